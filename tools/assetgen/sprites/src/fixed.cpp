/*
 * Renders frames for sheets whose layout is set in a table, and supplies the crescent used by the
 * strike flashes. writeFixed gives each row its own canvas, lets the callback draw on it and hands
 * the canvases, in table order, to writeFixedSheet. slashArc builds its glow from three nested
 * bands.
 */
#include "fixed.hpp"

#include <cmath>

namespace bolimo::sprites {
using namespace assetgen;

void writeFixed(const std::filesystem::path& dir, const std::string& name,
                const std::vector<FixedFrame>& table, const FrameArt& art) {
    std::vector<Canvas> sources;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const FixedFrame& f = table[i];
        Canvas c(f.srcW, f.srcH);
        cairo_t* cr = c.cr();
        // The clip lasts just for the callback, so art that paints without bounds, such as a
        // gradient, still stays inside the trim.
        cairo_save(cr);
        cairo_rectangle(cr, f.trim.x, f.trim.y, f.trim.w, f.trim.h);
        cairo_clip(cr);
        art(cr, f.trim, static_cast<int>(i));
        cairo_restore(cr);
        sources.push_back(std::move(c));
    }
    writeFixedSheet(dir, name, table, sources);
}

void slashArc(cairo_t* cr, double cx, double cy, double rx, double ry, double a0, double a1, double thick,
              const Rgba& glow, const Rgba& core) {
    auto band = [&](double t, double shrink) {
        const int n = 40;
        cairo_new_path(cr);
        for (int i = 0; i <= n; ++i) {
            const double u = static_cast<double>(i) / n;
            const double a = a0 + (a1 - a0) * u;
            const double px = cx + std::cos(a) * (rx - shrink), py = cy + std::sin(a) * (ry - shrink);
            if (i == 0)
                cairo_move_to(cr, px, py);
            else
                cairo_line_to(cr, px, py);
        }
        // The way back traces the inner edge. The width is zero at u = 0 and u = 1, which closes
        // both ends to points.
        for (int i = n; i >= 0; --i) {
            const double u = static_cast<double>(i) / n;
            const double a = a0 + (a1 - a0) * u;
            // Thickest two thirds along the swing, tapering at both ends.
            const double w = t * std::pow(std::sin(kPi * u), 0.8) * (0.55 + 0.45 * u);
            const double px = cx + std::cos(a) * (rx - shrink - w), py = cy + std::sin(a) * (ry - shrink - w);
            cairo_line_to(cr, px, py);
        }
        cairo_close_path(cr);
    };
    // Widest and faintest first: each later band is narrower and set further in, so it lands
    // inside the one before.
    band(thick, 0);
    setSource(cr, glow.withAlpha(glow.a * 0.55));
    cairo_fill(cr);
    band(thick * 0.72, thick * 0.12);
    setSource(cr, glow);
    cairo_fill(cr);
    band(thick * 0.38, thick * 0.2);
    setSource(cr, core);
    cairo_fill(cr);
}

} // namespace bolimo::sprites
