// Cairo canvas and colours for the asset generators.
//
//   Canvas c(256, 256);                   // ARGB32, fully transparent
//   cairo_t* cr = c.cr();                 // draw with plain Cairo or the helpers in draw.hpp
//   writePng(c, dir / "img/name.png");    // image_io.hpp
//
// Canvas is move-only and owns both the surface and its context.
#pragma once
#include <cairo.h>

#include <cstdint>

namespace bolimo::assetgen {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;

    // 0xRRGGBB
    static Rgba hex(std::uint32_t rgb, double alpha = 1.0);
    Rgba mix(const Rgba& o, double t) const; // t = 0 -> *this, t = 1 -> o
    Rgba lighter(double t) const { return mix(Rgba{1, 1, 1, a}, t); }
    Rgba darker(double t) const { return mix(Rgba{0, 0, 0, a}, t); }
    Rgba withAlpha(double alpha) const { return Rgba{r, g, b, alpha}; }
};

void setSource(cairo_t* cr, const Rgba& c);
void addStop(cairo_pattern_t* p, double offset, const Rgba& c);

class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& o) noexcept;
    Canvas& operator=(Canvas&& o) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Premultiplied ARGB32 pixels (native-endian 32-bit words); flush() before reading.
    const std::uint32_t* row(int y) const;
    std::uint32_t* row(int y);
    std::uint8_t alphaAt(int x, int y) const { return static_cast<std::uint8_t>(row(y)[x] >> 24); }
    void flush() const;
    void markDirty() const;

    // Fills the whole canvas (replaces, does not blend).
    void fill(const Rgba& c);

  private:
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

} // namespace bolimo::assetgen
