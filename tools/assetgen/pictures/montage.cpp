/*
 * Composes contact sheets from pictures already on disk. writeMontage walks the chapters in the
 * JSON and has composeScene rebuild a 960 x 640 screen back to front at two travel distances; both
 * go half size into fondos.png, one row per chapter, and the first also gets its own file. Page
 * pictures are then found by file name and laid out as a grid in paginas.png. Single pictures come
 * through load, which throws when one is missing, so an incomplete folder stops the run; absent
 * hero sheets are replaced by drawn figures.
 */
#include "pic.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>

namespace bolimo::pictures {

namespace {

// The PNG wins when both formats exist.
Canvas load(const std::filesystem::path& dir, const std::string& name) {
    const auto png = dir / (name + ".png");
    if (std::filesystem::exists(png)) return assetgen::readPng(png);
    const auto jpg = dir / (name + ".jpg");
    if (std::filesystem::exists(jpg)) return readJpeg(jpg);
    throw std::runtime_error("missing picture " + (dir / name).string());
}

// Draws a picture centred at (x, y) with scales, as the game's layers do.
void place(cairo_t* cr, const Canvas& c, double x, double y, double sx, double sy, double alpha = 1.0) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, sx, sy);
    // Half the size is subtracted so the picture's centre lies on the translated origin, which
    // makes the scaling act about the centre and not a corner.
    cairo_set_source_surface(cr, c.surface(), -c.width() / 2.0, -c.height() / 2.0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

// Covers the rectangle by repeating a tile from its top-left corner, clipped to the rectangle.
void tileRect(cairo_t* cr, const Canvas& t, double x, double y, double w, double h, double originY) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    // The tile needs a non-zero size or the steps would not advance. Whole tiles are painted and
    // the clip cuts the overhang: a tile 64 wide over a width of 150 is painted three times.
    for (double ty = originY; ty < y + h; ty += t.height())
        for (double tx = x; tx < x + w; tx += t.width()) {
            cairo_set_source_surface(cr, t.surface(), tx, ty);
            cairo_paint(cr);
        }
    cairo_restore(cr);
}

// Draws frame k (1-based) of sheet NAME with its source centre at (x, y); false if the sheet is absent.
bool drawSheetFrame(cairo_t* cr, const std::filesystem::path& dir, const std::string& name, int k, double x,
                    double y) {
    const auto json = dir / (name + ".json");
    const auto png = dir / (name + ".png");
    if (!std::filesystem::exists(json) || !std::filesystem::exists(png)) return false;
    // Sheets stay loaded between calls, since the heroes appear in every scene. The key is the
    // sheet name without its folder, which holds while one run reads a single folder.
    static std::map<std::string, std::pair<assetgen::SheetInfo, std::unique_ptr<Canvas>>> cache;
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache
                 .emplace(name, std::make_pair(assetgen::readSheetJson(json),
                                               std::make_unique<Canvas>(assetgen::readPng(png))))
                 .first;
    const auto& info = it->second.first;
    // std::clamp needs a lower bound that is not above the upper one, so an empty sheet must leave
    // before the next line.
    if (info.frames.empty()) return false;
    const auto& f =
        info.frames[static_cast<std::size_t>(std::clamp(k, 1, static_cast<int>(info.frames.size())) - 1)];
    // The frame is stored trimmed. The source's top left corner is found first and the trim offset
    // added: with srcW 100, trim.x 10 and x 240 the stored part starts at 240 - 50 + 10 = 200.
    const double ox = x - f.srcW / 2.0 + f.trim.x, oy = y - f.srcH / 2.0 + f.trim.y;
    cairo_save(cr);
    cairo_rectangle(cr, ox, oy, f.tex.w, f.tex.h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, it->second.second->surface(), ox - f.tex.x, oy - f.tex.y);
    cairo_paint(cr);
    cairo_restore(cr);
    return true;
}

// One screen of a chapter after the world has travelled `t` units.
Canvas composeScene(const std::filesystem::path& dir, const nlohmann::json& ch, double t) {
    Canvas scr(960, 640);
    cairo_t* cr = scr.cr();
    const auto& f = ch.at("fondo");
    place(cr, load(dir, f.at("nombre")), f.at("x"), f.at("y"), f.at("tamx"), f.at("tamy"));
    for (const char* layer : {"lejos", "medio"}) {
        const auto& L = ch.at(layer);
        const double period = L.at("periodo"), scale = L.at("escala");
        const double speed = std::string(layer) == "lejos" ? 0.25 : 0.5;
        // The layer moves slower than the world and wraps at its period. At t = 1700 `lejos` has
        // moved 425 and `medio` 850 before the wrap.
        const double off = std::fmod(t * speed, period);
        std::map<std::string, Canvas> pics;
        for (const auto& p : L.at("piezas"))
            pics.emplace(p.at("clave").get<std::string>(), load(dir, p.at("nombre")));
        const auto& centres = L.at("centros");
        const auto& order = L.at("orden");
        // `orden` is read with the same index as `centros`, so it must have at least as many
        // entries. Its values are `clave` names, and an unknown one throws.
        for (std::size_t i = 0; i < centres.size(); ++i)
            place(cr, pics.at(order[i].get<std::string>()), centres[i].get<double>() - off, L.at("y"), scale,
                  scale);
    }
    // Ground from x -100 to 1100 with its top at 527, a platform and a few props.
    const auto& s = ch.at("suelo");
    const double line = s.at("linea");
    const double top = 527;
    Canvas fill = load(dir, s.at("relleno").at("nombre"));
    Canvas edge = load(dir, s.at("borde").at("nombre"));
    // The ground slides left and jumps back every 128 units: t = 1700 leaves a remainder of 36, so
    // it starts at 4.
    const double gx0 = 40 - std::fmod(t, 128.0), gx1 = 900;
    tileRect(cr, fill, gx0, top, gx1 - gx0, 640 - top, top);
    // 32 pixels stay free at each end for the corner pieces. The strip is raised by `linea`, so
    // that row of the art, not its top, lies at y = 527.
    tileRect(cr, edge, gx0 + 32, top - line, gx1 - gx0 - 64, edge.height(), top - line);
    place(cr, load(dir, s.at("borde_izq").at("nombre")), gx0 + 16, top - line + 24, 1, 1);
    place(cr, load(dir, s.at("borde_dch").at("nombre")), gx1 - 16, top - line + 24, 1, 1);
    Canvas sideL = load(dir, s.at("lado_izq").at("nombre")), sideR = load(dir, s.at("lado_dch").at("nombre"));
    tileRect(cr, sideL, gx0, top - line + 48, 32, 640, top - line + 48);
    tileRect(cr, sideR, gx1 - 32, top - line + 48, 32, 640, top - line + 48);
    const auto& pl = ch.at("plataforma");
    const double pline = pl.at("linea");
    Canvas pc = load(dir, pl.at("centro").at("nombre"));
    const double px0 = 560, px1 = 816, py = 380;
    tileRect(cr, pc, px0 + 32, py - pline, px1 - px0 - 64, pc.height(), py - pline);
    place(cr, load(dir, pl.at("izq").at("nombre")), px0 + 16, py - pline + pc.height() / 2.0, 1, 1);
    place(cr, load(dir, pl.at("dch").at("nombre")), px1 - 16, py - pline + pc.height() / 2.0, 1, 1);
    double x = 120;
    for (const auto& a : ch.at("adornos")) {
        Canvas c = load(dir, a.at("nombre"));
        if (x + c.width() / 2.0 > 900) break;
        place(cr, c, x + c.width() / 2.0, top - c.height() / 2.0 + 2, 1, 1);
        x += c.width() + 16;
    }
    // The two heroes where they usually run, to judge how they read: their sprite sheets when
    // those have been drawn, otherwise the comic figures.
    if (!drawSheetFrame(cr, dir, "chica", 1, 240, top - 50))
        drawNinja(cr, 240, top + 2, 86, true, lookChica(), poseRun(0));
    if (!drawSheetFrame(cr, dir, "afro", 49 - 15, 420, 300))
        drawNinja(cr, 420, 300, 86, true, lookAfro(), poseJump());
    // At t = 1700 this is 960 - 600 = 360, so the overlay starts left of the middle in the second
    // scene but at the right edge in the first.
    double ox = 960 - std::fmod(t * 2, 1400.0);
    for (const auto& p : ch.at("delante").at("piezas")) {
        Canvas c = load(dir, p.at("nombre"));
        const std::string a = p.at("anclaje");
        const double y = a == "arriba" ? c.height() / 2.0 : a == "abajo" ? 640 - c.height() / 2.0 : 320;
        place(cr, c, ox, y, 1, 1, 0.6);
        ox += c.width() + 220;
    }
    return scr;
}

} // namespace

void writeMontage(const std::filesystem::path& imgDir, const nlohmann::json& art,
                  const std::filesystem::path& outDir) {
    std::filesystem::create_directories(outDir);
    const auto& chs = art.at("capitulos");
    // Backgrounds: each chapter at the start and just before the far layer wraps.
    const int rows = static_cast<int>(chs.size());
    Canvas all(960, 320 * rows);
    int row = 0;
    for (const auto& ch : chs) {
        const std::string id = ch.at("id");
        Canvas a = composeScene(imgDir, ch, 0), b = composeScene(imgDir, ch, 1700);
        assetgen::writePng(a, outDir / ("escena_" + id + ".png"));
        cairo_t* cr = all.cr();
        cairo_save(cr);
        cairo_translate(cr, 0, row * 320);
        cairo_scale(cr, 0.5, 0.5);
        cairo_set_source_surface(cr, a.surface(), 0, 0);
        cairo_paint(cr);
        cairo_set_source_surface(cr, b.surface(), 960, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        text(cr, id, 8, row * 320 + 14, font("DejaVu Sans", 14, hex(0xffffff), 2, hex(0x000000)));
        ++row;
    }
    assetgen::writePng(all, outDir / "fondos.png");
    // Book pages, a quarter of their size, in reading order and then their locked forms.
    std::vector<std::string> pages;
    for (const auto& e : std::filesystem::directory_iterator(imgDir)) {
        const std::string n = e.path().filename().string();
        if (n.size() > 4 && n.substr(n.size() - 4) == ".jpg" &&
            (n.rfind("pag", 0) == 0 || n.rfind("ppag", 0) == 0))
            pages.push_back(n.substr(0, n.size() - 4));
    }
    // Directory order is unspecified, so sorting fixes the layout. Names compare as text, which
    // puts `pag` before `ppag` and keeps numbers in order while they have equal digits.
    std::sort(pages.begin(), pages.end());
    const int cols = 12, tw = 120, th = 160;
    // Rounds up: 13 pages need (13 + 11) / 12 = 2 rows. With no pages the max below keeps one row,
    // so the canvas has a height.
    const int prow = static_cast<int>((pages.size() + cols - 1) / cols);
    Canvas sheet(cols * tw, std::max(1, prow) * (th + 14));
    fillRect(sheet.cr(), 0, 0, sheet.width(), sheet.height(), hex(0x303036));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        Canvas p = load(imgDir, pages[i]);
        cairo_t* cr = sheet.cr();
        const double x = static_cast<double>(i % cols) * tw, y = static_cast<double>(i / cols) * (th + 14);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 0.25, 0.25);
        cairo_set_source_surface(cr, p.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        text(cr, pages[i], x + tw / 2.0, y + th + 7, font("DejaVu Sans", 10, hex(0xffffff)));
    }
    assetgen::writePng(sheet, outDir / "paginas.png");
}

} // namespace bolimo::pictures
