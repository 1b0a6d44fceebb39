// The desktop's settings file: what is saved is read back, and a file that is not ours to read
// is kept aside whole while the game goes on with the defaults.
#include "support/carpeta.hpp"

#include "engine/files.hpp"
#include "engine/log.hpp"
#include "shell/desktop_settings.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using bolimo::DesktopSettings;
using bolimo::DesktopSettingsFile;

namespace {

// Checks loading and saving of desktop settings against real files in a temporary folder. The
// fixture gives each test its own folder and gathers log text in log_, so a test can check both
// the settings returned and the reason logged. Tests write a file by hand or through save(), call
// load(), then compare the result with an expected DesktopSettings and look at what is left on
// disk.
std::string leeTodo(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream ss;
    // Inserting an empty or unopened file adds no characters and sets failbit on ss, yet str()
    // still returns "". An empty result therefore does not prove that the file exists.
    ss << in.rdbuf();
    return ss.str();
}

class Ajustes : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = bolimo::test::carpetaTemporal("ajustes");
        // The sink captures this, so it has to be replaced before the fixture is destroyed;
        // TearDown does that first.
        bolimo::engine::setLogSink(
            [this](bolimo::engine::LogLevel, std::string_view t) { log_ += std::string(t) + "\n"; });
    }
    void TearDown() override {
        bolimo::engine::setLogSink({});
        fs::remove_all(dir_);
    }
    fs::path dir_;
    std::string log_;
};

TEST_F(Ajustes, EveryFieldSurvivesASaveAndALoad) {
    bolimo::engine::Files files(dir_);
    DesktopSettings s;
    s.musicVolume = 35;
    s.effectsVolume = 0;
    s.fullscreen = true;
    s.windowW = 1600;
    s.windowH = 900;
    s.keepAspect = false;
    s.smooth = false;
    s.hidpi = false;
    s.flashing = "pulse";
    s.language = "fr";
    s.keys = {{"O", {"X", "J"}}, {"UP", {"W", "Up", "Space"}}};
    s.pad = {{"START", {"start"}}, {"A", {"b"}}};
    ASSERT_TRUE(DesktopSettingsFile(files).save(s));
    // A second DesktopSettingsFile does the loading, so nothing held by the object that saved can
    // make the comparison pass.
    EXPECT_EQ(DesktopSettingsFile(files).load(), s);
    // Nothing else was written beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(Ajustes, MissingFileAndMissingOrWrongFieldsGiveTheDefaults) {
    bolimo::engine::Files files(dir_);
    EXPECT_EQ(DesktopSettingsFile(files).load(), DesktopSettings{});
    EXPECT_FALSE(fs::exists(dir_ / DesktopSettings::FILE_NAME)) << "loading alone writes nothing";
    // Field by field: a good one is kept, a wrong or out-of-range one falls back alone.
    std::ofstream(dir_ / DesktopSettings::FILE_NAME)
        << R"({"musicVolume": 40, "effectsVolume": 250, "fullscreen": "yes", "windowW": 20, "windowH": 900,
               "flashing": "strobe", "language": "ko", "keys": {"O": ["K", 3, ""]}, "future": 1})";
    const DesktopSettings s = DesktopSettingsFile(files).load();
    DesktopSettings esperado;
    esperado.musicVolume = 40;
    esperado.language = "ko";
    // Bad list entries are dropped one by one: from ["K", 3, ""] only "K" stays. The unknown
    // "future" entry does no harm, and windowH is expected at its default although the file says
    // 900.
    esperado.keys = {{"O", {"K"}}};
    EXPECT_EQ(s, esperado);
    EXPECT_TRUE(fs::exists(dir_ / DesktopSettings::FILE_NAME)) << "a readable file is never moved";
}

// Each bad file is moved aside whole, the defaults are used, and the next save writes a good
// file without touching the one kept aside.
TEST_F(Ajustes, AFileThatIsNotOursIsKeptAsideAndTheDefaultsUsed) {
    struct Caso {
        const char* nombre;
        std::function<void(const fs::path&)> pon;
        const char* motivo;
    };
    const std::vector<Caso> casos = {
        {"not JSON", [](const fs::path& p) { std::ofstream(p) << "{\"musicVolume\": 40,"; },
         "is not a JSON object"},
        {"JSON but not an object", [](const fs::path& p) { std::ofstream(p) << "[1, 2, 3]"; },
         "is not a JSON object"},
        {"over the size limit",
         [](const fs::path& p) {
             // Valid JSON, 16 bytes over MAX_BYTES with the text around the x's, so size is the
             // only ground for refusing it.
             std::ofstream(p) << "{\"language\": \"" << std::string(DesktopSettings::MAX_BYTES, 'x') << "\"}";
         },
         "is larger than"},
        {"a folder",
         [](const fs::path& p) {
             fs::create_directory(p);
             std::ofstream(p / "inside.txt") << "keep me";
         },
         "is not a regular file"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Starting from an empty folder makes the kept file .bad-1 in each case.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The first two cases expect the same message, so text left from one could satisfy the
        // next.
        log_.clear();
        const fs::path f = dir_ / DesktopSettings::FILE_NAME;
        c.pon(f);
        // Read before load() moves the file away; for a folder, the file inside stands for its
        // contents.
        const std::string antes = fs::is_directory(f) ? leeTodo(f / "inside.txt") : leeTodo(f);
        bolimo::engine::Files files(dir_);
        EXPECT_EQ(DesktopSettingsFile(files).load(), DesktopSettings{});
        EXPECT_NE(log_.find(c.motivo), std::string::npos) << log_;
        const fs::path aparte = dir_ / (std::string(DesktopSettings::FILE_NAME) + ".bad-1");
        ASSERT_TRUE(fs::exists(aparte)) << log_;
        EXPECT_EQ(fs::is_directory(aparte) ? leeTodo(aparte / "inside.txt") : leeTodo(aparte), antes);
        DesktopSettings s;
        s.musicVolume = 10;
        ASSERT_TRUE(DesktopSettingsFile(files).save(s));
        EXPECT_EQ(DesktopSettingsFile(files).load().musicVolume, 10);
        EXPECT_EQ(fs::is_directory(aparte) ? leeTodo(aparte / "inside.txt") : leeTodo(aparte), antes);
    }
}

TEST_F(Ajustes, ASecondBadFileDoesNotReplaceTheFirstKeptAside) {
    bolimo::engine::Files files(dir_);
    const fs::path f = dir_ / DesktopSettings::FILE_NAME;
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // load() reads it.
    std::ofstream(f) << "first";
    DesktopSettingsFile(files).load();
    // The first load() has freed this path. Were the file still there, opening it would truncate
    // "first".
    std::ofstream(f) << "second";
    DesktopSettingsFile(files).load();
    EXPECT_EQ(leeTodo(dir_ / "settings.json.bad-1"), "first");
    EXPECT_EQ(leeTodo(dir_ / "settings.json.bad-2"), "second");
}

} // namespace
