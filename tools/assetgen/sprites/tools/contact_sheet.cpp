// Contact sheets: for every sheet (img/NAME.json beside img/NAME.png) one picture with all
// frames at their place in the untrimmed source frame, numbered, over mid-grey and over dark.
#include "assetgen/common.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace bolimo::assetgen;

namespace {

// Draws contact sheets from packed sprite sheets, undoing the trimming so that each frame appears
// where it sits in its source frame. main reads the options into a View, lists the JSON files of
// the image directory in sorted order and passes each chosen one to composeOne. That function
// sizes a grid, draws it twice over two backgrounds, and writes a PNG named after the sheet. A
// sheet that throws is reported and skipped, and the rest are still made.
struct View {
    double zoom = 0; // 0: fit cells to 256 px
    int first = 1, last = 1 << 30;
    int cols = 0;
};

void composeOne(const fs::path& json, const fs::path& outDir, const View& v) {
    const SheetInfo info = readSheetJson(json);
    fs::path png = json;
    png.replace_extension(".png");
    cairo_surface_t* sheet = cairo_image_surface_create_from_png(png.c_str());
    // Cairo reports a failed load through the surface's status, not a null pointer. Even the
    // failed surface is released before throwing; the good one is released by hand near the end.
    if (cairo_surface_status(sheet) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(sheet);
        throw std::runtime_error("cannot read " + png.string());
    }
    int maxW = 1, maxH = 1;
    for (const auto& f : info.frames) {
        maxW = std::max(maxW, f.srcW);
        maxH = std::max(maxH, f.srcH);
    }
    // Fitting only shrinks: a 512 px frame gets scale 0.5, while a 128 px one stays at 1.
    const double scale = v.zoom > 0 ? v.zoom : std::min(1.0, 256.0 / std::max(maxW, maxH));
    // The extra 8 leaves 4 px on either side; the extra 22 below is 18 px above the frame for its
    // number and 4 under it.
    const int cellW = static_cast<int>(std::ceil(maxW * scale)) + 8;
    const int cellH = static_cast<int>(std::ceil(maxH * scale)) + 22;
    const int total = static_cast<int>(info.frames.size());
    // first and last count from 1 and are inclusive: 3 and 5 give firstIdx 2 and n = 3. The huge
    // default for last is clamped to the frame count.
    const int firstIdx = std::clamp(v.first, 1, total) - 1;
    const int n = std::clamp(v.last, 1, total) - firstIdx;
    // Without --cols the grid stays near 2400 px wide. Cells of 264 px give 9 columns, and 45
    // frames then need (45 + 8) / 9 = 5 rows.
    const int cols = v.cols > 0 ? std::min(n, v.cols) : std::min(n, std::max(1, 2400 / cellW));
    const int rows = (n + cols - 1) / cols;
    const int titleH = 30;
    const int gridH = rows * cellH;
    Canvas c(cols * cellW, titleH + 2 * gridH);
    cairo_t* cr = c.cr();
    const Rgba bgs[2] = {Rgba::hex(0x808080), Rgba::hex(0x1c1c24)};
    for (int band = 0; band < 2; ++band) {
        const double y0 = titleH + band * gridH;
        setSource(cr, bgs[band]);
        cairo_rectangle(cr, 0, y0, c.width(), gridH);
        cairo_fill(cr);
        for (int i = 0; i < n; ++i) {
            const FrameInfo& f = info.frames[static_cast<std::size_t>(firstIdx + i)];
            const double cx = (i % cols) * cellW + 4;
            const double cy = y0 + (i / cols) * cellH + 18;
            const double fw = f.srcW * scale, fh = f.srcH * scale;
            // Source-frame box and its centre (the sprite's reference point).
            cairo_set_line_width(cr, 1);
            setSource(cr, band == 0 ? Rgba{0, 0, 0, 0.25} : Rgba{1, 1, 1, 0.2});
            // The half-pixel offset centres the 1 px line on a pixel row or column, which keeps it
            // sharp.
            cairo_rectangle(cr, cx + 0.5, cy + 0.5, fw - 1, fh - 1);
            cairo_move_to(cr, cx + fw / 2 - 4, cy + fh / 2);
            cairo_line_to(cr, cx + fw / 2 + 4, cy + fh / 2);
            cairo_move_to(cr, cx + fw / 2, cy + fh / 2 - 4);
            cairo_line_to(cr, cx + fw / 2, cy + fh / 2 + 4);
            cairo_stroke(cr);
            cairo_save(cr);
            cairo_rectangle(cr, cx, cy, fw, fh);
            cairo_clip(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, scale, scale);
            // Shifts the sheet so the frame's texture corner lands on its trim corner. With trim
            // (65, 26) and texture (4, 172) the shift is (61, -146), and 172 - 146 = 26.
            cairo_translate(cr, f.trim.x - f.tex.x, f.trim.y - f.tex.y);
            cairo_set_source_surface(cr, sheet, 0, 0);
            // Filling just the texture rectangle keeps neighbouring frames of the sheet out of the
            // cell.
            cairo_rectangle(cr, f.tex.x, f.tex.y, f.tex.w, f.tex.h);
            cairo_fill(cr);
            cairo_restore(cr);
            TextStyle ts;
            ts.size = 13;
            ts.align = 0;
            ts.fill = band == 0 ? Rgba::hex(0xffffff) : Rgba::hex(0xffe680);
            ts.outline = Rgba{0, 0, 0, 0.8};
            ts.outlineWidth = 1.5;
            drawText(cr, std::to_string(firstIdx + i + 1), cx + 2, cy - 8, ts);
        }
    }
    setSource(cr, Rgba::hex(0x303040));
    cairo_rectangle(cr, 0, 0, c.width(), titleH);
    cairo_fill(cr);
    TextStyle ts;
    ts.size = 18;
    ts.align = 0;
    const std::string title = json.stem().string() + "  (" + std::to_string(n) + " frames, sheet " +
                              std::to_string(info.width) + "x" + std::to_string(info.height) + ")";
    drawText(cr, title, 8, titleH / 2.0, ts);
    cairo_surface_destroy(sheet);
    writePng(c, outDir / (json.stem().string() + ".png"));
}

} // namespace

int main(int argc, char** argv) {
    fs::path img, out;
    // Steps in pairs and looks only for the two required paths; the optional settings are read in
    // a second pass.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--img") == 0)
            img = argv[i + 1];
        else if (std::strcmp(argv[i], "--out") == 0)
            out = argv[i + 1];
    }
    if (img.empty() || out.empty()) {
        std::cerr << "usage: contact_sheet_tool --img <assets/img> --out <dir> [--only NAME] [--zoom Z] "
                     "[--first K] [--last K] [--cols N]\n";
        return 2;
    }
    std::string only;
    View view;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--only") == 0) only = argv[i + 1];
        if (std::strcmp(argv[i], "--zoom") == 0) view.zoom = std::atof(argv[i + 1]);
        if (std::strcmp(argv[i], "--first") == 0) view.first = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--last") == 0) view.last = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--cols") == 0) view.cols = std::atoi(argv[i + 1]);
    }
    std::vector<fs::path> sheets;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(img, ec)) {
        if (e.path().extension() == ".json") sheets.push_back(e.path());
    }
    // A listing error leaves the loop early, so it is checked afterwards and ends the run with
    // code 1.
    if (ec) {
        std::cerr << "contact_sheet_tool: cannot list " << img << ": " << ec.message() << "\n";
        return 1;
    }
    // Directory order is unspecified; sorting makes the processing order repeatable.
    std::sort(sheets.begin(), sheets.end());
    int rc = 0, made = 0;
    for (const auto& s : sheets) {
        if (!only.empty() && s.stem() != only) continue;
        try {
            composeOne(s, out, view);
            ++made;
        } catch (const std::exception& e) {
            std::cerr << "contact_sheet_tool: " << e.what() << "\n";
            rc = 1;
        }
    }
    std::cout << "contact sheets: " << made << " written to " << out.string() << "\n";
    return rc;
}
