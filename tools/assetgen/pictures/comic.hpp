// Comic-page building blocks shared by the book pages and the help cards.
#pragma once
#include "pic.hpp"

namespace bolimo::pictures {

// Inserts line breaks so no line is wider than maxWidth.
std::string wrapText(cairo_t* cr, const std::string& s, const TextStyle& st, double maxWidth);

// Paper with fibres and a soft vignette.
void paper(cairo_t* cr, double w, double h, const Rgba& base, std::uint64_t seed);
void halftone(cairo_t* cr, double w, double h, const Rgba& bg, const Rgba& dot, double step, double angleDeg);
void speedLines(cairo_t* cr, double w, double h, double cx, double cy, const Rgba& bg, const Rgba& line,
                std::uint64_t seed);
// A crop of the chapter's composed scene covering w x h; panX in 0..1 picks the part.
void sceneView(cairo_t* cr, const std::string& chapter, double w, double h, double panX, double zoom);
void captionBox(cairo_t* cr, double x, double y, double maxW, const std::string& s, bool dark);
// Speech bubble centred at (x, y) with its tail pointing at (tx, ty).
void speechBubble(cairo_t* cr, double x, double y, const std::string& s, double tx, double ty,
                  double size = 15);
// Runs draw(w, h) clipped to the polygon (in page coordinates), then inks its border.
void panel(cairo_t* cr, const std::vector<Pt>& poly,
           const std::function<void(cairo_t*, double, double)>& draw);

} // namespace bolimo::pictures
