// Checks of the generated hazard, civilian and decoration art and of the sequence tables
// that play it: files present and loadable, frames on their sheets without overlap, no pose
// cut at its frame edge, tiling pictures seamless, sequences pointing at real frames.
#include "assetgen/common.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace bolimo::assetgen;

namespace {

// Both folders come from the build as macros. A sheet's layout and its sequences share the name
// s.json, the layout in the first folder and the sequences in the second.
const fs::path kImg = HAZARDS_IMG_DIR;
const fs::path kData = HAZARDS_DATA_DIR;

// Cuts a comma separated list and drops empty items, so "a,,b," gives a and b. Spaces are kept and
// would become part of a file name.
std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string item;
    while (std::getline(ss, item, ',')) {
        if (!item.empty()) out.push_back(item);
    }
    return out;
}

// A still picture and the axes along which it repeats. An axis left false must have clear edges.
struct Picture {
    std::string name;
    bool tileX = false, tileY = false;
};

std::vector<std::string> sheets() {
    return split(HAZARDS_SHEETS);
}

// Reads entries such as "name" or "name:xy". The letters after the colon mark the repeating axes,
// so "name:x" sets tileX alone.
std::vector<Picture> pictures() {
    std::vector<Picture> out;
    for (const std::string& p : split(HAZARDS_PICTURES)) {
        Picture pic;
        const auto colon = p.find(':');
        // With no colon, find returns npos and substr then takes the whole entry.
        pic.name = p.substr(0, colon);
        if (colon != std::string::npos) {
            const std::string axes = p.substr(colon + 1);
            pic.tileX = axes.find('x') != std::string::npos;
            pic.tileY = axes.find('y') != std::string::npos;
        }
        out.push_back(pic);
    }
    return out;
}

std::uint8_t alpha(const Canvas& c, int x, int y) {
    return c.alphaAt(x, y);
}

// Mean difference of two pixel lines (premultiplied channels, 0..255).
double lineDiff(const Canvas& c, bool column, int a, int b) {
    // With column set, a and b are x positions compared down the height. Otherwise they are rows
    // compared across the width.
    const int n = column ? c.height() : c.width();
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t p = column ? c.row(i)[a] : c.row(a)[i];
        const std::uint32_t q = column ? c.row(i)[b] : c.row(b)[i];
        // Takes the four bytes of a pixel in turn, so the order of the channels doesn't matter.
        // The casts to int keep the difference from wrapping round when q is the larger.
        for (int sh = 0; sh < 32; sh += 8) {
            sum += std::abs(static_cast<int>((p >> sh) & 0xff) - static_cast<int>((q >> sh) & 0xff));
        }
    }
    // Averaged over four channels: lines that differ by 10 in one channel of each pixel score 2.5.
    return sum / (n * 4.0);
}

// Frame counts and the sequence names the game asks for, per sheet. A sheet absent from
// `named` has no sequence file.
const std::map<std::string, int> kFrames = {{"ninjaEspada", 8},
                                            {"ninjaBlanco", 8},
                                            {"ninjaSuriken", 4},
                                            {"cerbatana", 4},
                                            {"mono", 4},
                                            {"monoAgua", 2},
                                            {"mapache", 7},
                                            {"pandaMalo", 5},
                                            {"serpienteBarbuda", 5},
                                            {"cuervo", 5},
                                            {"murcielago", 3},
                                            {"fantasma", 3},
                                            {"gallina", 5},
                                            {"maestro", 3},
                                            {"fuego", 5},
                                            {"llamarada", 8},
                                            {"humotoxico", 4},
                                            {"rodillos", 2},
                                            {"suriken", 2},
                                            {"agujeroLanza", 2},
                                            {"columnaN6", 2},
                                            {"munecoNieve", 2},
                                            {"pinchoBambuPiedra", 2},
                                            {"sueloPinchos", 2},
                                            {"sueloRompe", 2},
                                            {"trampaGolpe", 2},
                                            {"valla", 2},
                                            {"corredor1", 3},
                                            {"corredor2", 5},
                                            {"corredor3", 6},
                                            {"corredor4", 4},
                                            {"corredor5", 6},
                                            {"corredor6", 6},
                                            {"corredor7", 5},
                                            {"burbujas", 4},
                                            {"burbujasAgua", 4},
                                            {"fuegoVerde", 4},
                                            {"objResplando", 2},
                                            {"pandaBueno", 4},
                                            {"humoColumna", 5},
                                            {"manoMono", 2}};

// The sequence names that must be present for each sheet. A sheet left out here, such as monoAgua,
// must have no sequence file at all, so adding a sequence to one means adding an entry.
const std::map<std::string, std::set<std::string>> kNamed = {
    {"ninjaEspada", {"reposo", "ataca", "muere"}},
    {"ninjaBlanco", {"reposo", "ataca", "muere"}},
    {"ninjaSuriken", {"reposo", "ataca", "muere"}},
    {"cerbatana", {"reposo", "ataca", "muere"}},
    {"mono", {"reposo", "ataca", "muere"}},
    {"mapache", {"reposo", "ataca1", "ataca2", "muere"}},
    {"pandaMalo", {"reposo", "rabioso", "ataca", "muere"}},
    {"serpienteBarbuda", {"reposo", "ataca", "muere"}},
    {"cuervo", {"reposo", "planea", "vuela", "muere", "ataca"}},
    {"murcielago", {"vuela"}},
    {"fantasma", {"ani"}},
    {"gallina", {"andar", "volar", "comer"}},
    {"maestro", {"anim"}},
    {"fuego", {"ani"}},
    {"llamarada", {"ataca"}},
    {"humotoxico", {"anim"}},
    {"rodillos", {"anim"}},
    {"suriken", {"ani"}},
    {"corredor1", {"correr", "morir", "ani"}},
    {"corredor2", {"correr", "morir", "ani"}},
    {"corredor3", {"correr", "morir", "ani"}},
    {"corredor4", {"correr", "morir", "ani"}},
    {"corredor5", {"correr", "morir", "ani"}},
    {"corredor6", {"correr", "morir", "ani"}},
    {"corredor7", {"correr", "morir", "ani"}},
    {"burbujas", {"ani"}},
    {"burbujasAgua", {"ani"}},
    {"fuegoVerde", {"ani"}},
    {"objResplando", {"ani"}},
    {"pandaBueno", {"ani"}},
    {"humoColumna", {"ani"}},
    {"manoMono", {"ani"}}};

} // namespace

TEST(HazardArt, EveryFileExistsAndLoads) {
    for (const std::string& s : sheets()) {
        SCOPED_TRACE(s);
        EXPECT_TRUE(fs::exists(kImg / (s + ".json")));
        // An assertion here because reading a missing picture would add nothing. It ends the whole
        // test, so later names go unchecked until this file is present.
        ASSERT_TRUE(fs::exists(kImg / (s + ".png")));
        EXPECT_NO_THROW(readPng(kImg / (s + ".png")));
        EXPECT_NO_THROW(readSheetJson(kImg / (s + ".json")));
    }
    for (const Picture& p : pictures()) {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(fs::exists(kImg / (p.name + ".png")));
        EXPECT_NO_THROW(readPng(kImg / (p.name + ".png")));
    }
    // Catches a sheet that has an entry in kFrames but was left out of the build's list. The next
    // test covers the reverse, a listed name without an entry.
    EXPECT_EQ(sheets().size(), kFrames.size());
}

// Checks each frame's two rectangles: tex, its place on the packed sheet, and trim, the part of
// the source frame that holds the art.
TEST(HazardArt, FramesLieOnTheirSheetApartAndUnclipped) {
    for (const std::string& s : sheets()) {
        SCOPED_TRACE(s);
        const SheetInfo info = readSheetJson(kImg / (s + ".json"));
        const Canvas png = readPng(kImg / (s + ".png"));
        // Compared with the real picture first, because the bounds checks below rely on the size
        // written in the JSON.
        EXPECT_EQ(info.width, png.width());
        EXPECT_EQ(info.height, png.height());
        // Stops with a clear failure before kFrames.at, which throws for an unknown name.
        ASSERT_TRUE(kFrames.count(s));
        EXPECT_EQ(static_cast<int>(info.frames.size()), kFrames.at(s));
        for (std::size_t i = 0; i < info.frames.size(); ++i) {
            const FrameInfo& f = info.frames[i];
            SCOPED_TRACE("frame " + std::to_string(i + 1));
            // Equal sizes mean the art was packed without scaling or turning.
            EXPECT_EQ(f.tex.w, f.trim.w);
            EXPECT_EQ(f.tex.h, f.trim.h);
            EXPECT_GE(f.tex.x, 0);
            EXPECT_GE(f.tex.y, 0);
            // The far edge is exclusive, so equality is allowed: x 192 with width 64 just fits a
            // sheet 256 wide.
            EXPECT_LE(f.tex.x + f.tex.w, info.width);
            EXPECT_LE(f.tex.y + f.tex.h, info.height);
            // A pose reaching its source frame's edge has been cut off there.
            EXPECT_GT(f.trim.x, 0);
            // All four trim checks are strict, so at least one clear pixel is needed on each side.
            // In a source 64 wide, x 1 with width 62 passes and width 63 fails.
            EXPECT_GT(f.trim.y, 0);
            EXPECT_LT(f.trim.x + f.trim.w, f.srcW);
            EXPECT_LT(f.trim.y + f.trim.h, f.srcH);
            // Every frame of a sheet comes from the same source size, and shows something.
            EXPECT_EQ(f.srcW, info.frames[0].srcW);
            EXPECT_EQ(f.srcH, info.frames[0].srcH);
            // Rejects an almost empty frame: a 4 by 4 trim has area 16 and fails.
            EXPECT_GT(f.trim.w * f.trim.h, 16);
            // Comparing with earlier frames only visits each pair once.
            for (std::size_t j = 0; j < i; ++j) {
                const Rect& a = f.tex;
                const Rect& b = info.frames[j].tex;
                // Two rectangles overlap when they cross on both axes. Strict comparisons let
                // neighbours touch: one ending at x 10 and another starting there pass.
                EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
                    << "overlaps frame " << j + 1;
            }
        }
    }
}

TEST(HazardArt, PicturesKeepClearOfTheirEdgesOrTileAcrossThem) {
    for (const Picture& p : pictures()) {
        SCOPED_TRACE(p.name);
        const Canvas c = readPng(kImg / (p.name + ".png"));
        // Counts pixels with any opacity at all on the two side edges and on the top and bottom
        // edges. Corner pixels count in both, so a picture that tiles along x alone must still
        // have clear corners.
        int edgeX = 0, edgeY = 0;
        for (int y = 0; y < c.height(); ++y) {
            edgeX += (alpha(c, 0, y) > 0) + (alpha(c, c.width() - 1, y) > 0);
        }
        for (int x = 0; x < c.width(); ++x) {
            edgeY += (alpha(c, x, 0) > 0) + (alpha(c, x, c.height() - 1) > 0);
        }
        if (!p.tileX) {
            EXPECT_EQ(edgeX, 0) << "art cut at the left or right edge";
        }
        if (!p.tileY) {
            EXPECT_EQ(edgeY, 0) << "art cut at the top or bottom edge";
        }
        // Across the wrap the last line must follow on from the first as smoothly as the
        // picture's own neighbouring lines follow each other.
        auto typical = [&](bool column, int n) {
            // The mean step between neighbouring lines, n - 1 of them, so the picture needs at
            // least two lines along a repeating axis.
            double sum = 0;
            for (int i = 1; i < n; ++i)
                sum += lineDiff(c, column, i - 1, i);
            return sum / (n - 1);
        };
        if (p.tileX) {
            const double seam = lineDiff(c, true, c.width() - 1, 0);
            // The limit scales with the picture's own roughness: a typical step of 1.5 allows a
            // seam below 6.5. The added 2.0 leaves room for flat pictures, whose typical step is
            // close to 0.
            EXPECT_LT(seam, typical(true, c.width()) * 3 + 2.0) << "seam across the horizontal wrap";
            // Two empty edges would match perfectly and pass the seam check, so a tiling picture
            // must also have art on them.
            EXPECT_GT(edgeX, 0);
        }
        if (p.tileY) {
            const double seam = lineDiff(c, false, c.height() - 1, 0);
            EXPECT_LT(seam, typical(false, c.height()) * 3 + 2.0) << "seam across the vertical wrap";
            EXPECT_GT(edgeY, 0);
        }
    }
}

// Goes through the listed sheets and checks each one's sequence file against kNamed for names and
// against kFrames for frame numbers.
TEST(HazardArt, SequencesNameTheGamesSequencesAndRealFrames) {
    for (const std::string& s : sheets()) {
        SCOPED_TRACE(s);
        const fs::path file = kData / (s + ".json");
        const auto named = kNamed.find(s);
        if (named == kNamed.end()) {
            // A leftover file counts as a failure too, so that table and folder can't drift apart.
            EXPECT_FALSE(fs::exists(file)) << "sheet without sequences has a sequence file";
            continue;
        }
        ASSERT_TRUE(fs::exists(file));
        std::ifstream in(file);
        nlohmann::json j;
        // A file that doesn't parse ends the test here, since the loops below need the parsed
        // object.
        ASSERT_NO_THROW(j = nlohmann::json::parse(in));
        std::set<std::string> names;
        for (const auto& seq : j.at("sequences")) {
            const std::string name = seq.at("nombre").get<std::string>();
            SCOPED_TRACE(name);
            names.insert(name);
            const std::string tipo = seq.at("tipo").get<std::string>();
            EXPECT_TRUE(tipo == "loop" || tipo == "normal");
            EXPECT_GT(seq.at("vel").get<double>(), 0.0);
            // A sequence with no frames would otherwise slip through, as the loop below would have
            // nothing to check.
            ASSERT_FALSE(seq.at("frames").empty());
            for (const auto& f : seq.at("frames")) {
                const int k = f.get<int>();
                // Frame numbers count from 1, as in the drawing functions, so a sheet of two
                // frames accepts 1 and 2 and rejects 0.
                EXPECT_GE(k, 1);
                EXPECT_LE(k, kFrames.at(s));
            }
        }
        // One direction only: a missing name fails, while an extra sequence in the file is
        // accepted if its contents pass the checks above.
        for (const std::string& want : named->second)
            EXPECT_TRUE(names.count(want)) << want;
    }
}
