// Checks on the generated pictures: every listed file is there with its size, tiling
// pictures join without a seam, and the generator is deterministic and rejects bad data.
#include "pic.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;
using bolimo::pictures::Canvas;

namespace {

// Root folder of the pictures under test, fixed at build time by a macro. The file names in these
// tests are joined to it, so the pictures must have been generated there before the tests run.
const fs::path kImg = BOLIMO_PICTURES_IMG;

// Parses the data file afresh on each call, so a caller may change its copy, as the generator test
// does when it swaps a painter name. A file that can't be opened or parsed makes parse throw,
// which fails the calling test.
nlohmann::json levelArt() {
    std::ifstream in(BOLIMO_PICTURES_ART);
    return nlohmann::json::parse(in);
}

// Picks the decoder by extension: exactly ".jpg" goes to the JPEG reader, and whatever else to the
// PNG reader. The name must therefore carry its extension.
Canvas load(const std::string& file) {
    const fs::path p = kImg / file;
    if (p.extension() == ".jpg") return bolimo::pictures::readJpeg(p);
    return bolimo::assetgen::readPng(p);
}

// Lets seamExcess use one loop for both directions. line counts across the join and i runs along
// it: px(c, 63, 5, false) reads column 63 of row 5, while with rows true the same numbers mean row
// 63, column 5.
std::uint32_t px(const Canvas& c, int line, int i, bool rows) {
    return rows ? c.row(line)[i] : c.row(i)[line];
}
// Mean absolute difference over the four 8-bit channels of a pixel. Because they are averaged,
// their order doesn't matter. Opaque 336699 against e0c040 gives (89 + 90 + 173 + 0) / 4 = 88.
double diff(std::uint32_t u, std::uint32_t v) {
    double d = 0;
    for (int s = 0; s < 32; s += 8)
        d += std::abs(static_cast<int>((u >> s) & 0xFF) - static_cast<int>((v >> s) & 0xFF));
    return d / 4.0;
}

// How much more the last column of p and the first column of q differ than each does from
// its own neighbour (mean per channel, 0..255); with rows, the same for the last and first
// rows. Art that runs on across the join scores near 0, even where a thin line crosses it;
// a seam between two unrelated edges scores high.
double seamExcess(const Canvas& p, const Canvas& q, bool rows) {
    // Both pictures need at least two lines across the join, since lines a - 1 and 1 are read
    // below. The length n comes from p alone, so q must be at least as long along the join.
    const int a = (rows ? p.height() : p.width()) - 1;
    const int n = rows ? p.width() : p.height();
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const double across = diff(px(p, a, i, rows), px(q, 0, i, rows));
        // The larger inner step next to the join is the contrast the art already has there. Only
        // what exceeds it counts: across 30 with beside 28 adds 2, not 30.
        const double beside = std::max(diff(px(p, a - 1, i, rows), px(p, a, i, rows)),
                                       diff(px(q, 0, i, rows), px(q, 1, i, rows)));
        // Clamped at zero for each pixel pair, so smooth stretches can't cancel out a broken one
        // elsewhere along the edge.
        sum += std::max(0.0, across - beside);
    }
    return sum / n;
}

// Highest mean excess that still counts as continuous, in channel levels of 0..255. Being a mean,
// it holds for pictures of any length along the join.
constexpr double kSeamLimit = 4.0;

// Walks the tree depth first and copies each object that has a "nombre". The copies let callers
// pass a temporary document. Plain values end the recursion, and a picture listed twice is
// collected twice.
void collectNames(const nlohmann::json& j, std::vector<nlohmann::json>& out) {
    if (j.is_object()) {
        if (j.contains("nombre")) out.push_back(j);
        // Runs for named objects too, so pictures nested inside a named one are still found.
        for (const auto& [k, v] : j.items())
            collectNames(v, out);
    } else if (j.is_array()) {
        for (const auto& v : j)
            collectNames(v, out);
    }
}

// Returns the raw status of std::system, which need not equal the program's exit code; callers
// therefore compare it with 0 only. The command goes through the shell, which is what makes the
// redirections in the tests work.
int run(const std::string& cmd) {
    return std::system(cmd.c_str());
}

// Reads the bytes unchanged, so comparing two results compares the files exactly. A file that
// can't be opened gives an empty string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

// Tests the measure itself: if seamExcess couldn't tell these two cases apart, the join tests
// below would prove nothing.
TEST(PictureSeams, TellsContinuousArtFromAHardSeam) {
    Canvas smooth(64, 16), seam(64, 16);
    bolimo::pictures::hGradient(smooth.cr(), 0, 0, 64, 16,
                                {{0, bolimo::pictures::hex(0x336699)}, {1, bolimo::pictures::hex(0x3a70a0)}});
    bolimo::pictures::fillRect(seam.cr(), 0, 0, 32, 16, bolimo::pictures::hex(0x336699));
    bolimo::pictures::fillRect(seam.cr(), 32, 0, 32, 16, bolimo::pictures::hex(0xe0c040));
    // Cairo needs a flush before pixels are read straight from memory. The halves get their own
    // flush below because px reads their rows directly.
    smooth.flush();
    seam.flush();
    // Cut each picture at x 32 and join the halves the way a tiling does.
    auto halves = [](const Canvas& c) {
        Canvas l(32, 16), r(32, 16);
        cairo_set_source_surface(l.cr(), c.surface(), 0, 0);
        cairo_paint(l.cr());
        // The offset of -32 moves column 32 of the source to column 0 of the right half.
        cairo_set_source_surface(r.cr(), c.surface(), -32, 0);
        cairo_paint(r.cr());
        l.flush();
        r.flush();
        return std::pair<Canvas, Canvas>(std::move(l), std::move(r));
    };
    auto [sl, sr] = halves(smooth);
    auto [hl, hr] = halves(seam);
    EXPECT_LT(seamExcess(sl, sr, false), kSeamLimit);
    // Both sides are flat colour, so beside is 0 and each row scores the full jump of about 88,
    // far over the limit.
    EXPECT_GT(seamExcess(hl, hr, false), kSeamLimit);
}

TEST(PictureLevelArt, EveryListedPictureExistsWithItsSize) {
    std::vector<nlohmann::json> pics;
    collectNames(levelArt(), pics);
    // Guards against an empty pass: if the key were renamed or the data cut down, the loop below
    // would check little or nothing.
    ASSERT_GT(pics.size(), 200u);
    for (const auto& p : pics) {
        const std::string name = p.at("nombre").get<std::string>() + ".png";
        SCOPED_TRACE(name);
        // Fatal on purpose, so that load is not called for a missing file.
        ASSERT_TRUE(fs::exists(kImg / name));
        Canvas c = load(name);
        EXPECT_EQ(c.width(), p.at("ancho").get<int>());
        EXPECT_EQ(c.height(), p.at("alto").get<int>());
    }
}

TEST(PictureLevelArt, ParallaxPicturesJoinAcrossTheirWrap) {
    for (const auto& ch : levelArt().at("capitulos")) {
        for (const char* layer : {"lejos", "medio"}) {
            const auto& L = ch.at(layer);
            std::vector<Canvas> pieces;
            for (const auto& p : L.at("piezas"))
                pieces.push_back(load(p.at("nombre").get<std::string>() + ".png"));
            // Each piece continues into the next one, and the last into the first (the wrap).
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                // The modulo closes the ring: with three pieces, piece 2 is held against piece 0.
                // A single piece is compared with its own other edge.
                const Canvas& a = pieces[i];
                const Canvas& b = pieces[(i + 1) % pieces.size()];
                SCOPED_TRACE(ch.at("id").get<std::string>() + " " + layer + " piece " + std::to_string(i));
                EXPECT_LT(seamExcess(a, b, false), kSeamLimit);
            }
            // The layout repeats its period: the pieces shown at x and x + period are the same.
            const auto& order = L.at("orden");
            // Turns the period into a step in "orden", taking 512 units per entry: a period of
            // 1536 gives 3, so entry 0 must equal entry 3. An order no longer than one period has
            // nothing to compare.
            const int per = L.at("periodo").get<int>() / 512;
            for (std::size_t i = 0; i + per < order.size(); ++i)
                EXPECT_EQ(order[i], order[i + per]);
        }
    }
}

TEST(PictureLevelArt, TilesRepeatWithoutSeams) {
    std::vector<nlohmann::json> pics;
    collectNames(levelArt(), pics);
    int checked = 0;
    for (const auto& p : pics) {
        // Only pictures that declare a repeat are held to it. The value may name x, y or both, and
        // each direction is tested by pairing the picture with itself.
        if (!p.contains("repite")) continue;
        const std::string name = p.at("nombre").get<std::string>() + ".png";
        SCOPED_TRACE(name);
        Canvas c = load(name);
        const std::string how = p.at("repite");
        if (how.find('x') != std::string::npos) {
            EXPECT_LT(seamExcess(c, c, false), kSeamLimit);
        }
        if (how.find('y') != std::string::npos) {
            EXPECT_LT(seamExcess(c, c, true), kSeamLimit);
        }
        ++checked;
    }
    // A floor on the number of tiles tested, so that the test can't pass because the "repite" keys
    // went missing.
    EXPECT_GE(checked, 9 * 7);
}

TEST(PictureGameFiles, EveryNamedPictureExistsWithItsSize) {
    // file includes the extension, because load chooses its decoder from it.
    struct Want {
        std::string file;
        int w, h; // 0 = any
    };
    std::vector<Want> want = {
        {"popup.png", 960, 640},      {"menu_of.png", 0, 0},         {"numerosNiveles.png", 0, 0},
        {"playBocadillo.png", 0, 0},  {"dedico.png", 0, 0},          {"menu_agenda.png", 0, 0},
        {"menu_sonido.png", 0, 0},    {"menu_vibracion.png", 0, 0},  {"menu_tachado.png", 0, 0},
        {"botones.jpg", 960, 640},    {"botonesOuya.jpg", 960, 640}, {"rampaMarcadores.png", 0, 0},
        {"controlesPause.png", 0, 0}, {"controlesAgenda.png", 0, 0}, {"controlesAgendaOuya.png", 0, 0},
        {"boton_salto.png", 0, 0},    {"boton_sarra.png", 0, 0},     {"boton_embiste.png", 0, 0},
        {"boton_golpe.png", 0, 0},    {"ceniza.png", 0, 0},          {"copos.png", 0, 0},
        {"flores.png", 0, 0},         {"luciernagas.png", 0, 0},     {"zorvikgames.jpg", 0, 0},
        {"logoVextara.jpg", 0, 0},    {"logoVextaraOUYA.jpg", 0, 0}, {"fxComic_mask.png", 0, 4}};
    // These names repeat the card list in generateUi; a card added there is checked only once it
    // is listed here too.
    for (const char* k : {"salto", "saltolargo", "doblesalto", "doblesaltolargo", "sarra", "ataque",
                          "saltoataque", "embestir", "saltoembestir", "aldeano", "sushi"})
        want.push_back({std::string("tut_") + k + ".png", 0, 0});
    for (const char* s : {"b1d", "b2d", "s1d", "s2d", "b1i", "b2i", "s1i", "s2i"})
        want.push_back({std::string("fxComic_") + s + ".png", 240, 0});
    // Book pages: the fixed pages, every level page and the locked form of pages 6 to 42.
    for (const char* p :
         {"pagMesaIzq", "pagPortada", "pagPortadaOUYA", "pagSelecChica", "pagSelecAfro", "pag01", "pag02",
          "pagCreditosIzqOUYA", "pagCreditosDchOUYA", "pagCreditosIzq", "pagCreditosDch", "ppag02"})
        want.push_back({std::string(p) + ".jpg", 480, 640});
    for (int c = 1; c <= 6; ++c)
        for (int l = 1; l <= 6; ++l) {
            // The two digits run from 11 to 66, which makes 36 pages and, with the "p" form of
            // each, 72 files.
            const std::string n = "pag" + std::to_string(c) + std::to_string(l);
            want.push_back({n + ".jpg", 480, 640});
            want.push_back({"p" + n + ".jpg", 480, 640});
        }
    for (const auto& w : want) {
        SCOPED_TRACE(w.file);
        ASSERT_TRUE(fs::exists(kImg / w.file));
        Canvas c = load(w.file);
        if (w.w) {
            EXPECT_EQ(c.width(), w.w);
        }
        if (w.h) {
            EXPECT_EQ(c.height(), w.h);
        }
    }
    // A strip stretched 200 times must cover the page height; the mask must pass a page-wide band.
    EXPECT_GE(load("fxComic_b1d.png").height() * 200, 640);
    // Counts the white pixels of row 1 with the alpha bits masked off. The count must be exactly
    // 480, the width the book pages are checked against above.
    Canvas mask = load("fxComic_mask.png");
    int white = 0;
    for (int x = 0; x < mask.width(); ++x)
        white += (mask.row(1)[x] & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_EQ(white, 480);
}

TEST(PictureGenerator, IsDeterministicAndRejectsBadData) {
    // The process id keeps runs going on at the same time out of each other's folder.
    const fs::path tmp = fs::temp_directory_path() / ("bolimo_pictures_test_" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    fs::create_directories(tmp / "a");
    fs::create_directories(tmp / "b");
    const std::string bin = BOLIMO_PICTURES_BIN;
    const std::string art = BOLIMO_PICTURES_ART;
    // Two runs with the same arguments into separate folders; both must succeed, or the comparison
    // below would mean nothing.
    ASSERT_EQ(run(bin + " --only ui --out " + (tmp / "a").string() + " --level-art " + art + " > /dev/null"),
              0);
    ASSERT_EQ(run(bin + " --only ui --out " + (tmp / "b").string() + " --level-art " + art + " > /dev/null"),
              0);
    int files = 0;
    for (const auto& e : fs::directory_iterator(tmp / "a")) {
        SCOPED_TRACE(e.path().filename().string());
        // A file that the second run didn't write reads as empty here, and so differs from any
        // file with content.
        EXPECT_EQ(slurp(e.path()), slurp(tmp / "b" / e.path().filename()));
        ++files;
    }
    EXPECT_GT(files, 30);
    // A broken data file and a data file naming an unknown painter: a message naming the file, exit 1.
    const fs::path bad = tmp / "broken.json";
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the generator starts.
    std::ofstream(bad) << "{\"capitulos\": [ {\"id\": \"tutorial\", ";
    const fs::path log = tmp / "log.txt";
    EXPECT_NE(run(bin + " --only levels --out " + (tmp / "a").string() + " --level-art " + bad.string() +
                  " 2> " + log.string()),
              0);
    EXPECT_NE(slurp(log).find("broken.json"), std::string::npos);
    nlohmann::json j = levelArt();
    // Only this one name is changed, so the rest of the file stays as valid as the real data and
    // the failure points at the painter lookup.
    j["capitulos"][0]["adornos"][0]["pintor"] = "no_such_painter";
    const fs::path odd = tmp / "odd.json";
    std::ofstream(odd) << j.dump();
    EXPECT_NE(run(bin + " --only levels --out " + (tmp / "a").string() + " --level-art " + odd.string() +
                  " 2> " + log.string()),
              0);
    const std::string msg = slurp(log);
    EXPECT_NE(msg.find("odd.json"), std::string::npos);
    EXPECT_NE(msg.find("no_such_painter"), std::string::npos);
    fs::remove_all(tmp);
}
