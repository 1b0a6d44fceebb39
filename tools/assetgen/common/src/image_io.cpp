/*
 * Converts between canvases and picture files. Both writers flush the canvas, open the target file
 * and turn each premultiplied row into the layout their library expects: straight RGBA for PNG,
 * RGB over white for JPEG. Reading goes through Cairo's own PNG loader and copies the result into
 * a new Canvas.
 */
#include "assetgen/image_io.hpp"

#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace bolimo::assetgen {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr openForWrite(const std::filesystem::path& path) {
    std::error_code ec;
    // The error code is not examined: if the folder could not be made, the fopen below fails and
    // reports the path.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    FilePtr f(std::fopen(path.c_str(), "wb"));
    if (!f) throw std::runtime_error("cannot write " + path.string());
    return f;
}

// Straight-alpha RGBA bytes of one row of a premultiplied ARGB32 surface.
void unpremultiplyRow(const std::uint32_t* src, int width, std::uint8_t* dst) {
    for (int x = 0; x < width; ++x) {
        const std::uint32_t p = src[x];
        const std::uint32_t a = p >> 24;
        std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (a != 0 && a != 255) {
            // Rounded division that undoes the premultiply: red 64 at alpha 128 gives (16320 + 64)
            // / 128 = 128. Opaque pixels need no change, and alpha 0 is handled separately to
            // avoid dividing by zero. A component larger than its alpha would exceed 255, hence
            // the clamp.
            r = (r * 255 + a / 2) / a;
            g = (g * 255 + a / 2) / a;
            b = (b * 255 + a / 2) / a;
            if (r > 255) r = 255;
            if (g > 255) g = 255;
            if (b > 255) b = 255;
        } else if (a == 0) {
            r = g = b = 0;
        }
        // Bytes are stored one by one in R, G, B, A order, so the result does not depend on the
        // machine's endianness.
        dst[4 * x + 0] = static_cast<std::uint8_t>(r);
        dst[4 * x + 1] = static_cast<std::uint8_t>(g);
        dst[4 * x + 2] = static_cast<std::uint8_t>(b);
        dst[4 * x + 3] = static_cast<std::uint8_t>(a);
    }
}

} // namespace

void writePng(const Canvas& canvas, const std::filesystem::path& path) {
    canvas.flush();
    FilePtr f = openForWrite(path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) throw std::runtime_error("libpng init failed for " + path.string());
    png_infop info = png_create_info_struct(png);
    // Allocated before setjmp, because a libpng error jumps back there and must not skip the
    // destructor of an object created later.
    std::vector<std::uint8_t> rowBuf(static_cast<std::size_t>(canvas.width()) * 4);
    // libpng reports errors by jumping here, which makes setjmp return non-zero. The structs are
    // then released and the failure becomes an exception; a missing info struct takes the same
    // route.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("PNG write failed: " + path.string());
    }
    png_init_io(png, f.get());
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.width()),
                 static_cast<png_uint_32>(canvas.height()), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < canvas.height(); ++y) {
        unpremultiplyRow(canvas.row(y), canvas.width(), rowBuf.data());
        png_write_row(png, rowBuf.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered data may meet a full disk only now, and FileCloser drops the result of fclose, so
    // the flush is checked explicitly.
    if (std::fflush(f.get()) != 0) throw std::runtime_error("cannot write " + path.string());
}

void writeJpeg(const Canvas& canvas, const std::filesystem::path& path, int quality) {
    // Checked before the file is opened, so a bad quality does not truncate an existing picture.
    if (quality < 1 || quality > 100) {
        throw std::runtime_error("JPEG quality out of range for " + path.string());
    }
    canvas.flush();
    FilePtr f = openForWrite(path);
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f.get());
    cinfo.image_width = static_cast<JDIMENSION>(canvas.width());
    cinfo.image_height = static_cast<JDIMENSION>(canvas.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Derives its settings from the input colour space, so that has to be set first. Quality and
    // optimised coding come afterwards because this call would reset them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(canvas.width()) * 3);
    for (int y = 0; y < canvas.height(); ++y) {
        // Composite over white: pages are opaque, and a stray transparent pixel must not turn black.
        const std::uint32_t* src = canvas.row(y);
        for (int x = 0; x < canvas.width(); ++x) {
            const std::uint32_t p = src[x];
            const std::uint32_t a = p >> 24;
            // The colours are already multiplied by alpha, so white only adds 255 - a: clear
            // pixels become 255, and black at alpha 128 becomes 127. The sum fits a byte as long
            // as no component exceeds its alpha.
            const std::uint32_t inv = 255 - a;
            rgb[3 * static_cast<std::size_t>(x) + 0] = static_cast<std::uint8_t>(((p >> 16) & 0xFF) + inv);
            rgb[3 * static_cast<std::size_t>(x) + 1] = static_cast<std::uint8_t>(((p >> 8) & 0xFF) + inv);
            rgb[3 * static_cast<std::size_t>(x) + 2] = static_cast<std::uint8_t>((p & 0xFF) + inv);
        }
        JSAMPROW rowPtr = rgb.data();
        jpeg_write_scanlines(&cinfo, &rowPtr, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    if (std::fflush(f.get()) != 0) throw std::runtime_error("cannot write " + path.string());
}

// Painting into a fresh Canvas gives ARGB32 pixels and a ready context whatever format the loader
// chose.
Canvas readPng(const std::filesystem::path& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        throw std::runtime_error("cannot read PNG " + path.string());
    }
    Canvas c(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
    cairo_set_source_surface(c.cr(), s, 0, 0);
    // SOURCE copies the pixels with their alpha instead of blending them. The operator goes back
    // to OVER, Cairo's default, so that later drawing on the returned canvas blends normally.
    cairo_set_operator(c.cr(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(c.cr());
    cairo_set_operator(c.cr(), CAIRO_OPERATOR_OVER);
    // Drops only this function's reference; the context still holds one through its current
    // source.
    cairo_surface_destroy(s);
    return c;
}

} // namespace bolimo::assetgen
