// Every generated asset loads the way the game loads it, and every animation table names
// frames its sheet has. Skipped when the build was configured without the generator.
#include "engine/sheet.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using bolimo::engine::SpriteSheet;

namespace {
const fs::path kAssets = BOLIMO_DEFAULT_ASSET_DIR;
const fs::path kData = BOLIMO_DEFAULT_DATA_DIR;

// A file that can't be opened gives an empty string, not an error, so the failure only shows when
// the caller parses the text.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Lists one directory without its subfolders. A missing directory gives an empty list, so callers
// check the count before they trust a loop over it. Extensions are compared with their dot and
// exact case: ".png" does not match "A.PNG".
std::vector<fs::path> filesIn(const fs::path& dir, std::initializer_list<const char*> exts) {
    std::vector<fs::path> out;
    if (!fs::is_directory(dir)) return out;
    for (const auto& e : fs::directory_iterator(dir))
        for (const char* x : exts)
            if (e.path().extension() == x) out.push_back(e.path());
    // directory_iterator promises no order; sorting keeps failures in the same order from run to
    // run.
    std::sort(out.begin(), out.end());
    return out;
}

class Assets : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running.
        if (!fs::is_directory(kAssets / "img")) GTEST_SKIP() << "no generated assets in " << kAssets;
    }
};
} // namespace

TEST_F(Assets, EveryPictureAndFrameTableLoads) {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    const auto pictures = filesIn(kAssets / "img", {".png", ".jpg"});
    // A floor on the count, because the loop below would pass on an empty or half-filled folder.
    EXPECT_GT(pictures.size(), 250u);
    for (const auto& p : pictures) {
        SDL_Surface* s = IMG_Load(p.c_str());
        ASSERT_NE(s, nullptr) << p << ": " << IMG_GetError();
        // replace_extension changes the path in place, so it works on a copy: "a.png" gives
        // "a.json" and p stays as it was.
        const fs::path table = fs::path(p).replace_extension(".json");
        if (p.extension() == ".png" && fs::exists(table)) {
            std::string err;
            auto frames = SpriteSheet::parse(slurp(table), err);
            ASSERT_TRUE(frames) << table << ": " << err;
            for (const auto& f : *frames) {
                // Touching the edge is allowed: on a sheet 128 wide, x 96 with w 32 fits and x 97
                // does not.
                EXPECT_LE(f.x + f.w, s->w) << table << " " << f.filename;
                EXPECT_LE(f.y + f.h, s->h) << table << " " << f.filename;
                // The frame, placed at its offset, must also stay inside its source size.
                EXPECT_LE(f.offX + f.w, f.sourceW) << table << " " << f.filename;
                EXPECT_LE(f.offY + f.h, f.sourceH) << table << " " << f.filename;
            }
        }
        SDL_FreeSurface(s);
    }
    IMG_Quit();
}

TEST_F(Assets, EverySoundAndMusicDecodes) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    // The device has to be open before the loads below, since Mix_LoadWAV converts each sound to
    // its format.
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    const auto sounds = filesIn(kAssets / "sound", {".mp3", ".wav", ".ogg"});
    const auto music = filesIn(kAssets / "music", {".mp3", ".ogg"});
    EXPECT_GE(sounds.size(), 30u);
    EXPECT_GE(music.size(), 5u);
    for (const auto& p : sounds) {
        Mix_Chunk* c = Mix_LoadWAV(p.c_str());
        // EXPECT lets the loop go on, so one run names each file that fails.
        EXPECT_NE(c, nullptr) << p << ": " << Mix_GetError();
        if (c) Mix_FreeChunk(c);
    }
    for (const auto& p : music) {
        Mix_Music* m = Mix_LoadMUS(p.c_str());
        EXPECT_NE(m, nullptr) << p << ": " << Mix_GetError();
        if (m) Mix_FreeMusic(m);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST_F(Assets, EveryAnimationTableFitsItsSheet) {
    const auto tables = filesIn(kData / "sheets", {".json"});
    ASSERT_FALSE(tables.empty());
    for (const auto& t : tables) {
        // The stem ties three files together: sheets/a.json needs img/a.png and img/a.json.
        const std::string name = t.stem().string();
        const fs::path frameTable = kAssets / "img" / (name + ".json");
        ASSERT_TRUE(fs::exists(kAssets / "img" / (name + ".png"))) << "no sheet picture for " << t;
        ASSERT_TRUE(fs::exists(frameTable)) << "no frame table for " << t;
        std::string err;
        auto frames = SpriteSheet::parse(slurp(frameTable), err);
        ASSERT_TRUE(frames) << frameTable << ": " << err;
        // With exceptions off, bad JSON comes back as a discarded value, which the next line
        // reports with the file's name.
        const auto j = nlohmann::json::parse(slurp(t), nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << t;
        for (const auto& seq : j.at("sequences"))
            for (const auto& f : seq.at("frames")) {
                // Frame numbers count from 1: with 12 frames, 1 and 12 pass while 0 and 13 fail.
                EXPECT_GE(f.get<int>(), 1) << t << " " << seq.at("nombre");
                EXPECT_LE(f.get<int>(), static_cast<int>(frames->size())) << t << " " << seq.at("nombre");
            }
    }
}

TEST_F(Assets, FontsNamedByTheGameOpen) {
    const auto j = nlohmann::json::parse(slurp(kAssets / "fonts" / "fonts.json"), nullptr, false);
    // This also stops on a missing or malformed file, as a discarded value is no object.
    ASSERT_TRUE(j.is_object());
    for (const char* key : {"TheRifleman", "default", "cjk"}) {
        // Must come before j[key]: on a const object, operator[] with an absent key is undefined
        // behaviour.
        ASSERT_TRUE(j.contains(key)) << key;
        EXPECT_TRUE(fs::is_regular_file(kAssets / "fonts" / j[key].get<std::string>())) << key;
    }
}
