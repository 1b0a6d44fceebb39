// Checks of the generated character, effect, pickup and HUD sheets.
#include "assetgen/common.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace bolimo::assetgen;

namespace {

// Checks the packed sheets, loose pictures and sequence files against the values the game relies
// on. Paths and name lists come in as build-time macros, and the tests read frame data through
// sheet(), decoding the PNG as well where sizes or pixels matter. Most tests only read finished
// files; the last one runs the generator again and compares its output byte for byte. Frame
// numbers in sequence files, in pose lists and in most failure messages start at 1, while
// info.frames is indexed from 0. SCOPED_TRACE adds the sheet and often the frame to a failure
// raised inside the loops.
const fs::path kImg = SPRITES_IMG_DIR;
const fs::path kData = SPRITES_DATA_DIR;

// Cuts a comma-separated macro value into names. Empty pieces are dropped, so "a,,b" gives a and b
// and a trailing comma adds no nameless sheet. Spaces are kept as part of a name.
std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string item;
    while (std::getline(ss, item, ',')) {
        if (!item.empty()) out.push_back(item);
    }
    return out;
}

// Filled during static initialisation, before any test body runs. An empty list would make the
// loops over it pass without checking anything.
const std::vector<std::string> kSheets = split(SPRITES_SHEETS);
const std::vector<std::string> kPictures = split(SPRITES_PICTURES);

SheetInfo sheet(const std::string& name) {
    return readSheetJson(kImg / (name + ".json"));
}

// Binary mode keeps every byte as stored, which the byte comparison in the generator test needs. A
// file that cannot be opened yields an empty string rather than an error, so callers that must
// tell the two apart check existence first.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SpriteFiles, EveryPromisedFileExistsAndLoads) {
    for (const auto& s : kSheets) {
        SCOPED_TRACE(s);
        // ASSERT rather than EXPECT: the lines below read these files, so a missing one ends the
        // whole test here and later names are not visited.
        ASSERT_TRUE(fs::exists(kImg / (s + ".png")));
        ASSERT_TRUE(fs::exists(kImg / (s + ".json")));
        const SheetInfo info = sheet(s);
        const Canvas png = readPng(kImg / (s + ".png"));
        EXPECT_EQ(png.width(), info.width);
        EXPECT_EQ(png.height(), info.height);
    }
    for (const auto& p : kPictures) {
        SCOPED_TRACE(p);
        ASSERT_TRUE(fs::exists(kImg / (p + ".png")));
        const Canvas png = readPng(kImg / (p + ".png"));
        // Loading alone would accept a fully transparent picture; the visible part must be at
        // least 5 px wide.
        EXPECT_GT(opaqueBounds(png).w, 4);
    }
    // These are the sequence files in the data directory, kept apart from the sheet descriptions
    // of the same names in the image directory.
    for (const char* d : {"chica", "afro", "fxgolpechica", "fxgolpeafro", "fxhumoCorrer", "fxmuerteEnemigo",
                          "moneda", "botonesTactiles"}) {
        EXPECT_TRUE(fs::exists(kData / (std::string(d) + ".json"))) << d;
    }
}

TEST(SpriteSheets, FramesInsideTheSheetAndApart) {
    for (const auto& s : kSheets) {
        SCOPED_TRACE(s);
        const SheetInfo info = sheet(s);
        ASSERT_FALSE(info.frames.empty());
        for (std::size_t i = 0; i < info.frames.size(); ++i) {
            const FrameInfo& f = info.frames[i];
            SCOPED_TRACE(f.name);
            EXPECT_GE(f.tex.x, 0);
            EXPECT_GE(f.tex.y, 0);
            EXPECT_LE(f.tex.x + f.tex.w, info.width);
            EXPECT_LE(f.tex.y + f.tex.h, info.height);
            // Texture and trim rectangles must have equal size because a frame is copied unscaled
            // from the sheet to its trimmed place in the source frame.
            EXPECT_EQ(f.tex.w, f.trim.w);
            EXPECT_EQ(f.tex.h, f.trim.h);
            EXPECT_GE(f.trim.x, 0);
            EXPECT_GE(f.trim.y, 0);
            EXPECT_LE(f.trim.x + f.trim.w, f.srcW);
            EXPECT_LE(f.trim.y + f.trim.h, f.srcH);
            // Compares each frame only with the earlier ones, so every pair is tested once.
            for (std::size_t j = 0; j < i; ++j) {
                const Rect& a = f.tex;
                const Rect& b = info.frames[j].tex;
                // Strict comparisons treat rectangles as half-open, so frames may share an edge.
                // In fxmuerteEnemigo, frame 4 covers y 146 to 198 and frame 1 starts at y 198: 198
                // < 198 is false, hence no overlap.
                const bool overlap = a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
                EXPECT_FALSE(overlap) << "frame " << i + 1 << " overlaps frame " << j + 1;
            }
        }
    }
}

TEST(SpriteSheets, NoPoseTouchesItsSourceFrameEdge) {
    // Sheets packed from our own trimmed art: a trim box touching the source edge means the
    // drawing was cut off there.
    for (const char* s : {"chica", "afro", "moneda", "trofeos"}) {
        SCOPED_TRACE(s);
        for (const FrameInfo& f : sheet(s).frames) {
            SCOPED_TRACE(f.name);
            EXPECT_GT(f.trim.x, 0);
            EXPECT_GT(f.trim.y, 0);
            EXPECT_LT(f.trim.x + f.trim.w, f.srcW);
            EXPECT_LT(f.trim.y + f.trim.h, f.srcH);
        }
    }
    // Fixed tables: the art must reach into its rectangle, not be a blank or a sliver.
    for (const char* s : {"fxgolpechica", "fxgolpeafro", "fxhumoCorrer", "fxmuerteEnemigo", "sushiMarcador",
                          "botonesTactiles", "botonesTactilesiPad", "botones_tutorial"}) {
        SCOPED_TRACE(s);
        const SheetInfo info = sheet(s);
        const Canvas png = readPng(kImg / (std::string(s) + ".png"));
        for (const FrameInfo& f : info.frames) {
            SCOPED_TRACE(f.name);
            // Counts pixels with alpha above 8 out of 255, so nearly invisible haze does not pass
            // for art.
            int opaque = 0;
            for (int y = f.tex.y; y < f.tex.y + f.tex.h; ++y) {
                for (int x = f.tex.x; x < f.tex.x + f.tex.w; ++x)
                    opaque += png.alphaAt(x, y) > 8;
            }
            // More than a tenth of the rectangle must be covered, with integer division. A 54 x 68
            // frame has 3672 pixels, the limit is 367, so 368 visible pixels are enough.
            EXPECT_GT(opaque, f.tex.w * f.tex.h / 10);
        }
    }
}

// One expected row: frame name, source size, then the trim rectangle in the source frame and the
// texture rectangle in the sheet. The order of the fields matters, since the tables below fill
// them by position.
struct Fixed {
    const char* name;
    int sw, sh;
    Rect trim, tex;
};

// Compares a sheet with its table row by row, so frame order counts as well as content. The size
// assertion protects the indexing below; when it fails it leaves only this helper, and the calling
// test goes on to the next table.
void expectTable(const std::string& sheetName, const std::vector<Fixed>& want) {
    SCOPED_TRACE(sheetName);
    const SheetInfo info = sheet(sheetName);
    ASSERT_EQ(info.frames.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        const FrameInfo& f = info.frames[i];
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(f.name, want[i].name);
        EXPECT_EQ(f.srcW, want[i].sw);
        EXPECT_EQ(f.srcH, want[i].sh);
        EXPECT_EQ(f.trim, want[i].trim);
        EXPECT_EQ(f.tex, want[i].tex);
    }
}

// Names are compared exactly, which is why the mixed .png and .PNG endings must stay as they are.
// Repacking a sheet or reordering its frames breaks this test even if the picture looks the same.
TEST(SpriteSheets, FixedTablesMatchTheGame) {
    expectTable("fxgolpechica", {{"fxgolpechica1.png", 128, 128, {65, 26, 54, 68}, {4, 172, 54, 68}},
                                 {"fxgolpechica2.png", 128, 128, {42, 21, 78, 88}, {156, 80, 78, 88}},
                                 {"fxgolpechica3_1.png", 128, 128, {19, 34, 88, 72}, {158, 4, 88, 72}},
                                 {"fxembistechica.png", 256, 128, {115, 20, 74, 84}, {62, 110, 74, 84}},
                                 {"fxembistechicarosa1.png", 256, 128, {0, 40, 148, 48}, {4, 58, 148, 48}},
                                 {"fxembistechicarosa2.png", 256, 128, {0, 41, 150, 50}, {4, 4, 150, 50}}});
    expectTable("fxgolpeafro", {{"fxgolpeafro1.png", 256, 256, {136, 63, 80, 116}, {162, 264, 80, 116}},
                                {"fxgolpeafro2.PNG", 256, 256, {78, 57, 158, 142}, {2, 182, 158, 142}},
                                {"fxgolpeafro3.png", 256, 256, {14, 23, 242, 178}, {2, 2, 242, 178}},
                                {"fxembisteafro.png", 256, 256, {113, 87, 82, 80}, {162, 182, 82, 80}},
                                {"fxembisteafroam1.png", 256, 256, {3, 101, 148, 62}, {2, 384, 148, 62}},
                                {"fxembisteafroam2.PNG", 256, 256, {0, 100, 152, 56}, {2, 326, 152, 56}}});
    expectTable("fxhumoCorrer", {{"humoCorrer0001.png", 64, 64, {21, 22, 14, 12}, {34, 0, 14, 12}},
                                 {"humoCorrer0002.png", 64, 64, {19, 17, 20, 24}, {32, 34, 20, 24}},
                                 {"humoCorrer0003.png", 64, 64, {16, 16, 32, 28}, {0, 34, 32, 28}},
                                 {"humoCorrer0004.png", 64, 64, {14, 12, 34, 34}, {0, 0, 34, 34}}});
    expectTable("fxmuerteEnemigo", {{"explMuerteEne0001.png", 64, 64, {5, 13, 46, 40}, {0, 198, 46, 40}},
                                    {"explMuerteEne0002.png", 64, 64, {0, 13, 64, 42}, {0, 54, 64, 42}},
                                    {"explMuerteEne0003.png", 64, 64, {3, 6, 60, 50}, {0, 96, 60, 50}},
                                    {"explMuerteEne0004.png", 64, 64, {2, 3, 58, 52}, {0, 146, 58, 52}},
                                    {"explMuerteEne0005.png", 64, 64, {0, 0, 64, 54}, {0, 0, 64, 54}}});
    expectTable("sushiMarcador", {{"sushi30001.png", 256, 128, {16, 8, 240, 72}, {0, 216, 240, 72}},
                                  {"sushi30002.png", 256, 128, {16, 8, 240, 72}, {0, 144, 240, 72}},
                                  {"sushi30003.png", 256, 128, {16, 8, 240, 72}, {0, 72, 240, 72}},
                                  {"sushi30004.png", 256, 128, {16, 8, 240, 72}, {0, 0, 240, 72}}});
    // Button hints: texture rectangles and frame/source sizes are the game's; names are ours.
    struct B {
        const char* sheet;
        int sw, sh;
        std::vector<Rect> tex;
    };
    const B buttons[] = {{"botonesTactiles",
                          256,
                          128,
                          {{0, 244, 256, 122},
                           {256, 122, 256, 122},
                           {0, 122, 256, 122},
                           {256, 0, 256, 122},
                           {0, 0, 256, 122}}},
                         {"botonesTactilesiPad",
                          256,
                          150,
                          {{256, 264, 256, 132},
                           {0, 134, 256, 132},
                           {0, 0, 256, 134},
                           {256, 132, 256, 132},
                           {256, 0, 256, 132}}},
                         {"botones_tutorial",
                          256,
                          132,
                          {{0, 270, 226, 132},
                           {229, 135, 226, 132},
                           {0, 135, 226, 132},
                           {229, 0, 226, 132},
                           {0, 0, 226, 132}}}};
    for (const B& b : buttons) {
        SCOPED_TRACE(b.sheet);
        const SheetInfo info = sheet(b.sheet);
        // Each button table has five rectangles, so this must hold before the loop indexes both
        // lists up to 4.
        ASSERT_EQ(info.frames.size(), 5u);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(info.frames[i].tex, b.tex[i]) << "frame " << i + 1;
            EXPECT_EQ(info.frames[i].srcW, b.sw);
            EXPECT_EQ(info.frames[i].srcH, b.sh);
        }
    }
}

TEST(SpriteSheets, NamedFramesAndSourceSizes) {
    struct N {
        const char* sheet;
        std::size_t count;
        int sw, sh;
        const char* first;
        const char* last;
    };
    // The leading space in the moneda names is part of the expected name, as in one of the relic
    // names below. Only the first and last names are compared, but the source size is checked on
    // every frame.
    for (const N& n : {N{"chica", 75, 256, 256, "chica0001.png", "chica0075.png"},
                       N{"afro", 45, 512, 512, "afro20001.png", "afro20045.png"},
                       N{"moneda", 5, 128, 128, " moneda0001.png", " moneda0005.png"}}) {
        SCOPED_TRACE(n.sheet);
        const SheetInfo info = sheet(n.sheet);
        ASSERT_EQ(info.frames.size(), n.count);
        EXPECT_EQ(info.frames.front().name, n.first);
        EXPECT_EQ(info.frames.back().name, n.last);
        for (const FrameInfo& f : info.frames) {
            EXPECT_EQ(f.srcW, n.sw);
            EXPECT_EQ(f.srcH, n.sh);
        }
    }
    const SheetInfo relics = sheet("trofeos");
    const std::vector<std::tuple<std::string, int, int>> want = {
        {"nada2.png", 128, 128},   {" gato2.png", 128, 128},   {"bilbainito2.png", 128, 128},
        {"bonsai2.png", 128, 128}, {"juguete2.png", 128, 128}, {"katanaoro2.png", 32, 128},
        {"mascara2.png", 128, 128}};
    // Order matters here too, and the katana is the one relic with a narrow source frame, 32 px
    // instead of 128.
    ASSERT_EQ(relics.frames.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(relics.frames[i].name, std::get<0>(want[i]));
        EXPECT_EQ(relics.frames[i].srcW, std::get<1>(want[i]));
        EXPECT_EQ(relics.frames[i].srcH, std::get<2>(want[i]));
    }
}

// Steps until a "normal" sequence of n positions at speed v stops: floor((n - 1) / v) + 1.
int normalSteps(std::size_t n, double v) {
    return static_cast<int>(std::floor(static_cast<double>(n - 1) / v)) + 1;
}

TEST(SequenceFiles, FramesExistAndTimingsHold) {
    // Maps each sequence file to the sheet its frame numbers refer to. The two names are equal in
    // every entry, but the lookup keeps them separate.
    const std::map<std::string, std::string> sheetOf = {{"chica", "chica"},
                                                        {"afro", "afro"},
                                                        {"fxgolpechica", "fxgolpechica"},
                                                        {"fxgolpeafro", "fxgolpeafro"},
                                                        {"fxhumoCorrer", "fxhumoCorrer"},
                                                        {"fxmuerteEnemigo", "fxmuerteEnemigo"},
                                                        {"moneda", "moneda"},
                                                        {"botonesTactiles", "botonesTactiles"}};
    // Indexed by file, then by sequence name, holding the number of positions and the speed. This
    // is what the duration checks below work from.
    std::map<std::string, std::map<std::string, std::pair<std::size_t, double>>> seqs;
    for (const auto& [data, sh] : sheetOf) {
        SCOPED_TRACE(data);
        const auto j = nlohmann::json::parse(readFile(kData / (data + ".json")));
        const std::size_t frames = sheet(sh).frames.size();
        for (const auto& s : j.at("sequences")) {
            const auto name = s.at("nombre").get<std::string>();
            const auto tipo = s.at("tipo").get<std::string>();
            EXPECT_TRUE(tipo == "normal" || tipo == "loop") << name;
            const double vel = s.at("vel").get<double>();
            EXPECT_GT(vel, 0.0) << name;
            const auto list = s.at("frames").get<std::vector<int>>();
            // An empty list must stop the test, since its zero length would otherwise reach
            // normalSteps.
            ASSERT_FALSE(list.empty()) << name;
            for (int k : list) {
                // Sequence entries count frames from 1, so both 1 and the frame count itself are
                // valid and 0 is not.
                EXPECT_GE(k, 1) << name;
                EXPECT_LE(static_cast<std::size_t>(k), frames) << name;
            }
            // The length is that of the list, not of the distinct frames, so a frame repeated to
            // hold a pose lengthens the sequence. A repeated sequence name overwrites the earlier
            // entry.
            seqs[data][name] = {list.size(), vel};
        }
    }
    // The player's rules rest on these durations.
    auto steps = [&](const char* d, const char* s) {
        const auto& e = seqs.at(d).at(s);
        return normalSteps(e.first, e.second);
    };
    // Changing the frame list or vel of a sequence can shift these totals. Both characters must
    // take the same number of steps for "final" and for "morir", while their blows differ.
    EXPECT_EQ(steps("chica", "final"), 159);
    EXPECT_EQ(steps("afro", "final"), 159);
    EXPECT_EQ(steps("chica", "golpe1"), 10);
    EXPECT_EQ(steps("chica", "golpe2"), 10);
    EXPECT_EQ(steps("chica", "golpe3"), 11);
    for (const char* g : {"golpe1", "golpe2", "golpe3"})
        EXPECT_EQ(steps("afro", g), 15) << g;
    EXPECT_EQ(steps("chica", "morir"), 19);
    EXPECT_EQ(steps("afro", "morir"), 19);
    EXPECT_EQ(steps("fxhumoCorrer", "ani"), 15);
    EXPECT_EQ(steps("fxmuerteEnemigo", "ani"), 19);
    for (const char* c : {"chica", "afro"}) {
        for (const char* s : {"correr", "golpe1", "golpe2", "golpe3", "sarra", "embiste", "saltoSubir",
                              "saltoBajar", "morir", "inicio", "final"}) {
            EXPECT_TRUE(seqs.at(c).count(s)) << c << " " << s;
        }
    }
    // Counts distinct names, as the map holds one entry for each.
    EXPECT_EQ(seqs.at("botonesTactiles").size(), 10u);
}

TEST(CharacterPoses, FeetStayOnTheGroundLine) {
    // Running and idle frames stand on the same line, so the ninja does not bob off the ground
    // (the chica sprite sits at its reference point, afro's 10 units higher).
    struct C {
        const char* sheet;
        // Half the source height plus an offset: 128 + 50 = 178 for chica and 256 + 60 = 316 for
        // afro.
        int ground; // y of the feet in the source frame
        std::vector<int> frames;
    };
    for (const C& c :
         {C{"chica", 128 + 50, {1, 2, 3, 4, 5, 6, 7, 8, 68, 69, 70, 71, 72, 73, 74, 75, 54, 55, 56}},
          C{"afro", 256 + 60, {1, 2, 3, 4, 5, 6, 7, 8, 36, 37, 38, 39, 40, 41}}}) {
        SCOPED_TRACE(c.sheet);
        const SheetInfo info = sheet(c.sheet);
        for (int k : c.frames) {
            // The listed numbers start at 1, hence k - 1. The access is unchecked, so every number
            // must stay within the frame counts asserted for these sheets above.
            const FrameInfo& f = info.frames[static_cast<std::size_t>(k - 1)];
            // The trim's lower edge stands in for the feet, so anything drawn lower, such as a
            // hanging blade, would move it. With a tolerance of 4, chica may end anywhere from 174
            // to 182.
            const int bottom = f.trim.y + f.trim.h;
            EXPECT_NEAR(bottom, c.ground, 4) << "frame " << k;
        }
    }
}

TEST(Generator, TwoRunsGiveIdenticalBytes) {
    const fs::path tmp = fs::temp_directory_path() / "sprites_check_rerun";
    // Clears what an earlier run may have left, since a failed assertion below returns before the
    // final clean-up. Old files would otherwise be compared as if they were new.
    fs::remove_all(tmp);
    // Both paths are quoted so that spaces in them survive the shell.
    const std::string cmd = std::string("\"") + SPRITES_GEN + "\" --out \"" + tmp.string() + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // Walks the fresh output, so each file the generator writes must have an identical counterpart
    // in the image directory.
    for (const auto& e : fs::directory_iterator(tmp)) {
        SCOPED_TRACE(e.path().filename().string());
        ASSERT_TRUE(fs::exists(kImg / e.path().filename()));
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing whole binary files, as
        // EXPECT_EQ would.
        EXPECT_TRUE(readFile(e.path()) == readFile(kImg / e.path().filename()));
    }
    fs::remove_all(tmp);
}

} // namespace
