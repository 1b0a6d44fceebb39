/*
 * Draws and exports pictures with cairo, and reads JPEGs back into canvases. The drawing helpers
 * take a cairo context, build a path or pattern on it and paint; the two path builders stop short
 * of painting, so the caller fills or strokes. Work that touches pixels directly, in the
 * desaturation and the JPEG loader, brackets its row access with flush and markDirty so cairo's
 * view and the memory agree. JPEG decoding runs through libjpeg, whose fatal errors jump back into
 * the decoder and come out as exceptions.
 */
#include "pic.hpp"

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace bolimo::pictures {

void Out::png(const std::string& name, const Canvas& c) {
    assetgen::writePng(c, dir_ / (name + ".png"));
    // Recorded after the write, so a write that throws leaves no entry in the list.
    written_.push_back(name + ".png");
}

void Out::jpg(const std::string& name, const Canvas& c) {
    assetgen::writeJpeg(c, dir_ / (name + ".jpg"), 88);
    written_.push_back(name + ".jpg");
}

void fillRect(cairo_t* cr, double x, double y, double w, double h, const Rgba& c) {
    // Save and restore cover the source colour but not the current path. Call this with no path
    // pending, or the fill would paint that too and then clear it.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    assetgen::setSource(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
}

void vGradient(cairo_t* cr, double x, double y, double w, double h,
               const std::vector<std::pair<double, Rgba>>& stops) {
    cairo_save(cr);
    // Stop offsets run from 0 at y to 1 at y + h: with y = 100 and h = 50, a stop at 0.5 lands on
    // 125. The x coordinates don't matter, as the axis is vertical.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    for (const auto& [o, c] : stops)
        assetgen::addStop(p, o, c);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context took its own reference when the source was set; this drops ours.
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void hGradient(cairo_t* cr, double x, double y, double w, double h,
               const std::vector<std::pair<double, Rgba>>& stops) {
    cairo_save(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + w, 0);
    for (const auto& [o, c] : stops)
        assetgen::addStop(p, o, c);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void radialGlow(cairo_t* cr, double cx, double cy, double r, const Rgba& inner, const Rgba& outer) {
    cairo_save(cr);
    // The inner circle has radius 0, so the colour blends from the very centre out to r, where the
    // arc below cuts it off.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    assetgen::addStop(p, 0, inner);
    assetgen::addStop(p, 1, outer);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// Appends a subpath without painting or clearing what is already there, so several outlines can be
// combined before one fill.
void path(cairo_t* cr, const std::vector<Pt>& pts, bool close) {
    if (pts.empty()) return;
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (std::size_t i = 1; i < pts.size(); ++i)
        cairo_line_to(cr, pts[i].x, pts[i].y);
    if (close) cairo_close_path(cr);
}

// Builds a closed silhouette: up from yBottom at x0, along the sampled curve, and back down at x1.
// The step must be positive or the loop never ends.
void ridgePath(cairo_t* cr, double x0, double x1, double yBottom, const std::function<double(double)>& y,
               double step) {
    cairo_move_to(cr, x0, yBottom);
    for (double x = x0; x < x1; x += step)
        cairo_line_to(cr, x, y(x));
    // Samples the right edge exactly, even when step doesn't divide the width: from 0 to 10 by 4
    // the loop visits 0, 4 and 8, and this adds 10.
    cairo_line_to(cr, x1, y(x1));
    cairo_line_to(cr, x1, yBottom);
    cairo_close_path(cr);
}

// Sums sine pairs whose wave counts are whole numbers, so the value at x + period equals that at x
// and the ends of a strip meet. The same seed gives the same phases, which lets a caller evaluate
// it point by point.
double wrapNoise(double x, double period, std::uint64_t seed, int octaves, int baseWaves) {
    Rng rng(seed);
    double v = 0, amp = 1, norm = 0;
    int waves = baseWaves;
    for (int o = 0; o < octaves; ++o) {
        const double ph = rng.range(0, 2 * kPi);
        const double ph2 = rng.range(0, 2 * kPi);
        v += amp * (0.6 * std::sin(2 * kPi * waves * x / period + ph) +
                    0.4 * std::sin(2 * kPi * (waves + 1) * x / period + ph2));
        norm += amp;
        amp *= 0.5;
        waves *= 2;
    }
    // Dividing by the summed amplitudes keeps the result within -1 to 1; three octaves give 1 +
    // 0.5 + 0.25 = 1.75. At least one octave is needed, or this is 0 / 0.
    return v / norm;
}

void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgba& c, double w) {
    cairo_save(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_width(cr, w);
    // Round caps extend the line by w / 2 beyond both ends.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    assetgen::setSource(cr, c);
    cairo_stroke(cr);
    cairo_restore(cr);
}

TextStyle font(const std::string& family, double size, const Rgba& fill, double outline, const Rgba& ink,
               bool bold) {
    TextStyle st;
    st.family = family;
    st.size = size;
    st.fill = fill;
    st.outlineWidth = outline;
    st.outline = ink;
    st.bold = bold;
    return st;
}

void text(cairo_t* cr, const std::string& s, double x, double y, const TextStyle& st) {
    assetgen::drawText(cr, s, x, y, st);
}

void sfx(cairo_t* cr, const std::string& s, double x, double y, double size, double angleDeg,
         const Rgba& fill, const Rgba& fill2) {
    cairo_save(cr);
    // Moving the origin first makes the text turn about (x, y), and later offsets, including the
    // shadow's, are in the rotated frame.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, deg(angleDeg));
    const Rgba ink = hex(0x1a1420);
    TextStyle st = font("Bebas Neue", size, ink, size * 0.10, ink);
    st.letterSpacing = size * 0.02;
    // Drop shadow, then outline, then a two-tone fill split by a clip.
    cairo_save(cr);
    cairo_translate(cr, size * 0.05, size * 0.06);
    text(cr, s, 0, 0, st);
    cairo_restore(cr);
    st.fill = fill;
    text(cr, s, 0, 0, st);
    cairo_save(cr);
    // Covers the half plane below y = 0 in the rotated frame, so the colour split tilts with the
    // text.
    cairo_rectangle(cr, -2000, 0.0, 4000, 2000);
    cairo_clip(cr);
    TextStyle lower = st;
    // The outline from the previous pass stays; drawing it again here would serve no purpose under
    // the second fill.
    lower.outlineWidth = 0;
    lower.fill = fill2;
    text(cr, s, 0, 0, lower);
    cairo_restore(cr);
    cairo_restore(cr);
}

void desaturate(Canvas& c, double amount, const Rgba& tint, double tintAmount) {
    c.flush();
    for (int y = 0; y < c.height(); ++y) {
        std::uint32_t* row = c.row(y);
        for (int x = 0; x < c.width(); ++x) {
            const std::uint32_t p = row[x];
            const double a = static_cast<double>(p >> 24);
            double r = static_cast<double>((p >> 16) & 0xFF);
            double g = static_cast<double>((p >> 8) & 0xFF);
            double b = static_cast<double>(p & 0xFF);
            // Luma weights sum to 1, so greys keep their value. Opaque pure red at amount 1 gives
            // 0.3 * 255 = 76.5 in each channel, stored as 77.
            const double l = 0.3 * r + 0.59 * g + 0.11 * b;
            r = r + (l - r) * amount;
            g = g + (l - g) * amount;
            b = b + (l - b) * amount;
            // Channels are premultiplied by alpha, so the tint is scaled by a before mixing;
            // otherwise transparent pixels would pick up colour.
            r = r + (tint.r * a - r) * tintAmount;
            g = g + (tint.g * a - g) * tintAmount;
            b = b + (tint.b * a - b) * tintAmount;
            // Clamping before adding 0.5 caps the sum at 255.5, which truncates to 255 and can't
            // spill into the neighbouring channel.
            auto q = [](double v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0, 255.0) + 0.5); };
            row[x] = (p & 0xFF000000u) | (q(r) << 16) | (q(g) << 8) | q(b);
        }
    }
    c.markDirty();
}

namespace {
struct JpegErr {
    // Must stay the first member: jpegFail casts libjpeg's pointer to it back to the whole struct.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char msg[JMSG_LENGTH_MAX];
};
void jpegFail(j_common_ptr info) {
    auto* e = reinterpret_cast<JpegErr*>(info->err);
    (*info->err->format_message)(info, e->msg);
    // libjpeg requires that error_exit never return, so control goes back to the setjmp in
    // decodeJpeg.
    std::longjmp(e->jump, 1);
}
} // namespace

// setjmp lives here alone: the caller's objects are not automatics of this frame.
static bool decodeJpeg(FILE* f, std::vector<unsigned char>& rgb, int& w, int& h, char* msg) {
    jpeg_decompress_struct info{};
    JpegErr err{};
    info.err = jpeg_std_error(&err.mgr);
    // Set after jpeg_std_error, which installs a default handler that ends the process.
    err.mgr.error_exit = &jpegFail;
    // Armed before the first libjpeg call that can fail. The message is copied out because err
    // dies with this frame; msg must hold JMSG_LENGTH_MAX bytes.
    if (setjmp(err.jump) != 0) {
        jpeg_destroy_decompress(&info);
        std::snprintf(msg, JMSG_LENGTH_MAX, "%s", err.msg);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, f);
    jpeg_read_header(&info, TRUE);
    // Goes between reading the header, which picks a default output space, and starting
    // decompression, which fixes it. Greyscale files then also yield three bytes per pixel.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    w = static_cast<int>(info.output_width);
    h = static_cast<int>(info.output_height);
    rgb.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rp =
            rgb.data() + static_cast<std::size_t>(info.output_scanline) * static_cast<std::size_t>(w) * 3;
        // Advances output_scanline, which both ends the loop and selects the next destination row.
        jpeg_read_scanlines(&info, &rp, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

Canvas readJpeg(const std::filesystem::path& p) {
    // The deleter closes the file on the throwing paths as well.
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(p.c_str(), "rb"), &std::fclose);
    if (!f) throw std::runtime_error("cannot open " + p.string());
    std::vector<unsigned char> rgb;
    int w = 0, h = 0;
    char msg[JMSG_LENGTH_MAX] = {0};
    if (!decodeJpeg(f.get(), rgb, w, h, msg)) throw std::runtime_error(p.string() + ": " + msg);
    Canvas c(w, h);
    c.flush();
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = c.row(y);
        const unsigned char* src = rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 3;
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(x) * 3;
            // Alpha is forced to 255, so the premultiplied colour equals the decoded one and needs
            // no scaling.
            row[x] = 0xFF000000u | (static_cast<std::uint32_t>(src[i]) << 16) |
                     (static_cast<std::uint32_t>(src[i + 1]) << 8) | src[i + 2];
        }
    }
    c.markDirty();
    return c;
}

} // namespace bolimo::pictures
