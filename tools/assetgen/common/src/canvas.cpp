/*
 * Holds the colour arithmetic and the pixel buffer that the drawing and image code work on. A
 * Canvas pairs an image surface with a context on it, releases both together and hands them over
 * on a move. Drawing goes through the context and pixel access through row(), so flush() belongs
 * between drawing and reading, and markDirty() after writing pixels directly.
 */
#include "assetgen/canvas.hpp"

#include <stdexcept>
#include <string>
#include <utility>

namespace bolimo::assetgen {

Rgba Rgba::hex(std::uint32_t rgb, double alpha) {
    return Rgba{static_cast<double>((rgb >> 16) & 0xFF) / 255.0,
                static_cast<double>((rgb >> 8) & 0xFF) / 255.0, static_cast<double>(rgb & 0xFF) / 255.0,
                alpha};
}

Rgba Rgba::mix(const Rgba& o, double t) const {
    // t is not clamped, so values outside 0..1 extrapolate. Alpha is blended as well, which is why
    // lighter() and darker() pass their own alpha along.
    return Rgba{r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

void setSource(cairo_t* cr, const Rgba& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void addStop(cairo_pattern_t* p, double offset, const Rgba& c) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a);
}

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        throw std::runtime_error("canvas: bad size " + std::to_string(width) + "x" + std::to_string(height));
    }
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("canvas: cannot allocate surface");
    }
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

// The source keeps its size but loses both pointers, so its destructor releases nothing and it
// must not be drawn on again.
Canvas::Canvas(Canvas&& o) noexcept
    : surface_(std::exchange(o.surface_, nullptr)), cr_(std::exchange(o.cr_, nullptr)), width_(o.width_),
      height_(o.height_) {}

Canvas& Canvas::operator=(Canvas&& o) noexcept {
    if (this != &o) {
        if (cr_) cairo_destroy(cr_);
        if (surface_) cairo_surface_destroy(surface_);
        surface_ = std::exchange(o.surface_, nullptr);
        cr_ = std::exchange(o.cr_, nullptr);
        width_ = o.width_;
        height_ = o.height_;
    }
    return *this;
}

const std::uint32_t* Canvas::row(int y) const {
    auto* base = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // The stride is in bytes and may exceed width * 4, so the offset is added before the cast to
    // 32-bit words. y is not range-checked.
    return reinterpret_cast<const std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * stride);
}

std::uint32_t* Canvas::row(int y) {
    auto* base = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    return reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * stride);
}

void Canvas::flush() const {
    cairo_surface_flush(surface_);
}
void Canvas::markDirty() const {
    cairo_surface_mark_dirty(surface_);
}

void Canvas::fill(const Rgba& c) {
    cairo_save(cr_);
    // SOURCE overwrites alpha too, so a transparent colour clears the canvas. A clip set on the
    // context still limits the area.
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    setSource(cr_, c);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

} // namespace bolimo::assetgen
