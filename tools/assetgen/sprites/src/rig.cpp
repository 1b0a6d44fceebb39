#include "rig.hpp"

#include <algorithm>
#include <cmath>

namespace bolimo::sprites {
using namespace assetgen;

namespace {

constexpr double kDeg = kPi / 180.0;

Pt add(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
Pt sub(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
Pt mul(Pt a, double k) { return {a.x * k, a.y * k}; }
double len(Pt a) { return std::hypot(a.x, a.y); }
Pt norm(Pt a) {
  const double l = len(a);
  return l > 1e-9 ? mul(a, 1.0 / l) : Pt{1, 0};
}
// Limb direction: angle from straight down, + towards the front (x+).
Pt down(double deg) { return {std::sin(deg * kDeg), std::cos(deg * kDeg)}; }
// Screen direction: 0 = forward, -90 = up.
Pt dirOf(double deg) { return {std::cos(deg * kDeg), std::sin(deg * kDeg)}; }
Pt rotAbout(Pt p, Pt c, double rad) {
  const double s = std::sin(rad), co = std::cos(rad);
  const Pt d = sub(p, c);
  return {c.x + d.x * co - d.y * s, c.y + d.x * s + d.y * co};
}

Shade tone(const Look& look, const Rgba& c) { return shadeOf(c, look.outline); }

void drawLimb(cairo_t* cr, const Look& look, std::vector<Pt> pts, std::vector<double> r,
              const Rgba& c) {
  drawShape(cr, [&](cairo_t* k) { limbPath(k, pts, r); }, tone(look, c));
}

}  // namespace

Pose lerp(const Pose& a, const Pose& b, double t) {
  auto L = [t](double x, double y) { return x + (y - x) * t; };
  Pose p = t < 0.5 ? a : b;
  p.x = L(a.x, b.x);
  p.y = L(a.y, b.y);
  p.rot = L(a.rot, b.rot);
  p.torso = L(a.torso, b.torso);
  p.head = L(a.head, b.head);
  p.armN = L(a.armN, b.armN);
  p.elbowN = L(a.elbowN, b.elbowN);
  p.armF = L(a.armF, b.armF);
  p.elbowF = L(a.elbowF, b.elbowF);
  p.legN = L(a.legN, b.legN);
  p.kneeN = L(a.kneeN, b.kneeN);
  p.legF = L(a.legF, b.legF);
  p.kneeF = L(a.kneeF, b.kneeF);
  p.footN = L(a.footN, b.footN);
  p.footF = L(a.footF, b.footF);
  p.swordAng = L(a.swordAng, b.swordAng);
  p.trail = L(a.trail, b.trail);
  p.flow = L(a.flow, b.flow);
  p.wave = L(a.wave, b.wave);
  return p;
}

Skeleton solve(const Look& lk, const Pose& p) {
  Skeleton s;
  s.hip = {p.x, p.y};
  const double t = p.torso * kDeg;
  const Pt d{std::sin(t), -std::cos(t)};  // spine, hip -> neck
  const Pt n{std::cos(t), std::sin(t)};   // chest side
  s.neck = add(s.hip, mul(d, lk.torso));
  const double ha = (p.torso + p.head) * kDeg;
  const Pt hu{std::sin(ha), -std::cos(ha)};
  s.head = add(add(s.neck, mul(d, lk.neck)), mul(hu, lk.headR * 0.92));
  const Pt sh = sub(s.neck, mul(d, lk.headR * 0.12 + 2.0));
  s.shN = add(sh, mul(n, 1.0));
  s.shF = sub(sh, mul(n, 2.5));
  s.elN = add(s.shN, mul(down(p.armN), lk.upperArm));
  s.haN = add(s.elN, mul(down(p.armN + p.elbowN), lk.forearm));
  s.elF = add(s.shF, mul(down(p.armF), lk.upperArm));
  s.haF = add(s.elF, mul(down(p.armF + p.elbowF), lk.forearm));
  s.hipN = add(s.hip, mul(n, 1.5));
  s.hipF = sub(s.hip, mul(n, 1.5));
  s.knN = add(s.hipN, mul(down(p.legN), lk.thigh));
  s.anN = add(s.knN, mul(down(p.legN - p.kneeN), lk.shin));
  s.toN = add(s.anN, mul(down(p.legN - p.kneeN + 90 + p.footN), lk.foot));
  s.knF = add(s.hipF, mul(down(p.legF), lk.thigh));
  s.anF = add(s.knF, mul(down(p.legF - p.kneeF), lk.shin));
  s.toF = add(s.anF, mul(down(p.legF - p.kneeF + 90 + p.footF), lk.foot));
  const Pt hand = p.sword == SwordAt::FarHand ? s.haF : s.haN;
  const Pt sd = dirOf(p.swordAng);
  s.hilt = hand;
  s.guard = add(hand, mul(sd, lk.handle * 0.45));
  s.pommel = sub(hand, mul(sd, lk.handle * 0.55));
  s.tip = add(s.guard, mul(sd, lk.blade));
  s.pivot = add(s.hip, mul(d, lk.torso * 0.35));
  s.torsoAng = std::atan2(d.y, d.x);
  s.headAng = std::atan2(hu.y, hu.x);
  if (p.rot != 0) {
    const double r = p.rot * kDeg;
    for (Pt* q : {&s.hip, &s.neck, &s.head, &s.shN, &s.elN, &s.haN, &s.shF, &s.elF, &s.haF,
                  &s.hipN, &s.knN, &s.anN, &s.toN, &s.hipF, &s.knF, &s.anF, &s.toF, &s.hilt,
                  &s.guard, &s.tip, &s.pommel}) {
      *q = rotAbout(*q, s.pivot, r);
    }
    s.torsoAng += r;
    s.headAng += r;
  }
  {
    const Pt dd{std::cos(s.torsoAng), std::sin(s.torsoAng)};
    const Pt nn{-dd.y, dd.x};
    const double a = 0.42;  // lean of the scabbard against the spine
    const Pt v = norm(add(mul(dd, -std::cos(a)), mul(nn, -std::sin(a))));
    s.sheathTop = add(add(s.neck, mul(dd, -2)), mul(nn, -4));
    s.sheathEnd = add(s.sheathTop, mul(v, lk.blade * 0.9));
  }
  return s;
}

void ribbonPath(cairo_t* cr, const std::vector<Pt>& c, const std::vector<double>& w) {
  if (c.size() < 2) return;
  std::vector<Pt> left, right;
  for (std::size_t i = 0; i < c.size(); ++i) {
    const Pt a = c[i == 0 ? 0 : i - 1];
    const Pt b = c[std::min(i + 1, c.size() - 1)];
    const Pt tn = norm(sub(b, a));
    const Pt nn{-tn.y, tn.x};
    const double hw = w[std::min(i, w.size() - 1)];
    left.push_back(add(c[i], mul(nn, hw)));
    right.push_back(sub(c[i], mul(nn, hw)));
  }
  std::vector<Pt> loop = left;
  for (auto it = right.rbegin(); it != right.rend(); ++it) loop.push_back(*it);
  smoothClosedPath(cr, loop, 0.45);
}

namespace {

// A streaming cloth tail from a knot, flowing backwards in world space.
void drawTail(cairo_t* cr, const Look& lk, Pt knot, double length, double width, double flow,
              double wave, double phaseShift, const Rgba& col) {
  const double droop = (1.0 - std::clamp(flow, 0.0, 1.6)) * 70.0 + 8.0;
  std::vector<Pt> c;
  std::vector<double> w;
  const int n = 7;
  Pt p = knot;
  for (int i = 0; i <= n; ++i) {
    const double u = static_cast<double>(i) / n;
    c.push_back(p);
    // Hair bulges after its tie and ends in a point; cloth tapers evenly.
    const bool hairLike = width > lk.headR * 0.3;
    w.push_back(hairLike ? width * (0.55 + 0.8 * std::sin(kPi * std::min(u, 0.999))) * (1.0 - 0.65 * u)
                         : width * (1.0 - 0.55 * u) * (i == 0 ? 0.7 : 1.0));
    // Straight back, bent downwards by the droop, rippling with the wave.
    const double delta = (droop * (0.4 + 0.6 * u) + std::sin(wave + phaseShift + u * 4.2) * 18.0 * (0.3 + u)) * kDeg;
    const Pt dd{-std::cos(delta), std::sin(delta)};
    p = add(p, mul(dd, length / n));
  }
  Shade s = tone(lk, col);
  drawShape(cr, [&](cairo_t* k) { ribbonPath(k, c, w); }, s);
}

void drawSwordAt(cairo_t* cr, const Look& lk, Pt pommel, Pt guard, Pt tip, bool sheathedGrip) {
  const Pt bd = norm(sub(tip, guard));
  const Pt bn{-bd.y, bd.x};
  if (!sheathedGrip) {
    // Blade: slight curve, bright edge.
    const double w = lk.bladeW;
    const Pt mid = add(mul(add(guard, tip), 0.5), mul(bn, -w * 0.6));
    std::vector<Pt> edge = {add(guard, mul(bn, w * 0.5)), add(mid, mul(bn, w * 0.5)),
                            add(tip, mul(bn, -w * 0.2)), add(mid, mul(bn, -w * 0.5)),
                            add(guard, mul(bn, -w * 0.5))};
    Shade s = tone(lk, lk.steel);
    s.outline = std::max(1.4, lk.outline * 0.7);
    s.dark = lk.steel.mix(Rgba::hex(0x6f7f99), 0.55);
    drawShape(cr, [&](cairo_t* k) { polygonPath(k, edge); }, s);
    cairo_move_to(cr, guard.x + bn.x * w * 0.2, guard.y + bn.y * w * 0.2);
    cairo_line_to(cr, tip.x, tip.y);
    strokeRound(cr, Rgba{1, 1, 1, 0.85}, 1.0);
  }
  // Grip.
  drawShape(cr, [&](cairo_t* k) { capsulePath(k, pommel.x, pommel.y, 2.3, guard.x, guard.y, 2.3); },
            tone(lk, lk.grip));
  // Wrap diamonds.
  for (int i = 1; i <= 3; ++i) {
    const Pt q = add(pommel, mul(sub(guard, pommel), i / 4.0));
    cairo_move_to(cr, q.x - bn.x * 1.6 - bd.x * 1.2, q.y - bn.y * 1.6 - bd.y * 1.2);
    cairo_line_to(cr, q.x + bn.x * 1.6 + bd.x * 1.2, q.y + bn.y * 1.6 + bd.y * 1.2);
    strokeRound(cr, lk.grip.lighter(0.45), 0.9);
  }
  // Guard (tsuba).
  drawShape(cr, [&](cairo_t* k) { ellipsePath(k, guard.x, guard.y, 1.8, 4.6, std::atan2(bd.y, bd.x)); },
            tone(lk, lk.guard));
}

void drawTrail(cairo_t* cr, const Skeleton& s, const Pose& p, const Look& lk) {
  if (std::abs(p.trail) < 1) return;
  const Pt c = s.hilt;
  const double r1 = len(sub(s.tip, c));
  const double r0 = std::max(6.0, r1 * 0.35);
  const double a1 = std::atan2(s.tip.y - c.y, s.tip.x - c.x);
  const double a0 = a1 - p.trail * kDeg;
  // Crescent: full width at the blade, thinning back along the arc.
  const int n = 18;
  std::vector<Pt> outer, inner;
  for (int i = 0; i <= n; ++i) {
    const double u = static_cast<double>(i) / n;
    const double a = a0 + (a1 - a0) * u;
    const double ri = r1 - (r1 - r0) * (0.15 + 0.85 * u * u);
    outer.push_back({c.x + std::cos(a) * r1, c.y + std::sin(a) * r1});
    inner.push_back({c.x + std::cos(a) * ri, c.y + std::sin(a) * ri});
  }
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, outer[0].x, outer[0].y);
  for (const Pt& q : outer) cairo_line_to(cr, q.x, q.y);
  for (auto it = inner.rbegin(); it != inner.rend(); ++it) cairo_line_to(cr, it->x, it->y);
  cairo_close_path(cr);
  const Pt o0 = outer.front(), o1 = outer.back();
  cairo_pattern_t* g = cairo_pattern_create_linear(o0.x, o0.y, o1.x, o1.y);
  addStop(g, 0.0, lk.sash.lighter(0.7).withAlpha(0.0));
  addStop(g, 0.6, lk.sash.lighter(0.6).withAlpha(0.45));
  addStop(g, 1.0, Rgba{1, 1, 1, 0.85});
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

void torsoPath(cairo_t* cr, const Look& lk, const Skeleton& s) {
  const Pt d{std::cos(s.torsoAng), std::sin(s.torsoAng)};
  const Pt n{-d.y, d.x};  // d rotated +90 (clockwise) = chest side
  // n must point forward when upright: d = (0,-1) -> n = (1, 0).
  const double L = len(sub(s.neck, s.hip));
  auto P = [&](double v, double u) { return add(s.hip, add(mul(d, u), mul(n, v))); };
  std::vector<Pt> pts = {P(-lk.hipW, -2),        P(-lk.waistW, L * 0.35), P(-lk.shoulderW, L * 0.8),
                         P(-lk.shoulderW * 0.6, L + 2), P(lk.shoulderW * 0.45, L + 2),
                         P(lk.shoulderW * 0.95, L * 0.75), P(lk.waistW, L * 0.3),
                         P(lk.hipW, -2),          P(0, -6)};
  smoothClosedPath(cr, pts, 0.5);
}

void drawTorso(cairo_t* cr, const Look& lk, const Skeleton& s) {
  drawShape(cr, [&](cairo_t* k) { torsoPath(k, lk, s); }, tone(lk, lk.suit));
  const Pt d{std::cos(s.torsoAng), std::sin(s.torsoAng)};
  const Pt n{-d.y, d.x};
  const double L = len(sub(s.neck, s.hip));
  auto P = [&](double v, double u) { return add(s.hip, add(mul(d, u), mul(n, v))); };
  // Sash band, clipped to the body.
  cairo_save(cr);
  cairo_new_path(cr);
  torsoPath(cr, lk, s);
  cairo_clip(cr);
  Shade band = tone(lk, lk.sash);
  band.outline = lk.outline * 0.5;
  drawShape(cr, [&](cairo_t* k) {
    polygonPath(k, {P(-20, L * 0.10), P(20, L * 0.10), P(20, L * 0.30), P(-20, L * 0.30)});
  }, band);
  // Collar cross-over.
  cairo_new_path(cr);
  const Pt c0 = P(-lk.shoulderW * 0.2, L + 1);
  const Pt c1 = P(lk.shoulderW * 0.55, L * 0.52);
  const Pt c2 = P(lk.shoulderW * 0.9, L * 0.8);
  cairo_move_to(cr, c0.x, c0.y);
  cairo_curve_to(cr, c0.x, c0.y, c1.x, c1.y, c1.x, c1.y);
  cairo_line_to(cr, c2.x, c2.y);
  strokeRound(cr, lk.suit.darker(0.45), 1.2);
  cairo_restore(cr);
  // Knot at the front of the sash.
  const Pt kn = P(lk.waistW * 0.9, L * 0.2);
  drawShape(cr, [&](cairo_t* k) { ellipsePath(k, kn.x, kn.y, 2.8, 3.4, s.torsoAng); }, band);
}

void drawBoot(cairo_t* cr, const Look& lk, Pt knee, Pt ankle, Pt toe, const Rgba& col) {
  const Pt up = add(ankle, mul(sub(knee, ankle), 0.38));
  drawShape(cr, [&](cairo_t* k) {
    capsulePath(k, up.x, up.y, lk.ankleR * 1.05, ankle.x, ankle.y, lk.ankleR);
    capsulePath(k, ankle.x, ankle.y, lk.ankleR, toe.x, toe.y, lk.ankleR * 0.8);
  }, tone(lk, col));
  // Shin wrap stripes.
  const Pt sd = norm(sub(ankle, up));
  const Pt sn{-sd.y, sd.x};
  for (int i = 1; i <= 2; ++i) {
    const Pt q = add(up, mul(sub(ankle, up), i / 3.0));
    cairo_move_to(cr, q.x - sn.x * lk.ankleR * 0.9, q.y - sn.y * lk.ankleR * 0.9);
    cairo_line_to(cr, q.x + sn.x * lk.ankleR * 0.9, q.y + sn.y * lk.ankleR * 0.9);
    strokeRound(cr, col.lighter(0.3), 1.0);
  }
}

void drawLeg(cairo_t* cr, const Look& lk, Pt hip, Pt knee, Pt ankle, Pt toe, const Rgba& col,
             const Rgba& bootCol) {
  drawLimb(cr, lk, {hip, knee, ankle}, {lk.legR, lk.legR * 0.82, lk.ankleR}, col);
  drawBoot(cr, lk, knee, ankle, toe, bootCol);
}

void drawHand(cairo_t* cr, const Look& lk, Pt hand, Pt elbow, bool open, bool peace) {
  const Pt d = norm(sub(hand, elbow));
  Shade s = tone(lk, lk.skin);
  if (open || peace) {
    // Open palm with fingers, or two fingers up.
    const Pt tipC = add(hand, mul(d, lk.handR * 1.1));
    drawShape(cr, [&](cairo_t* k) {
      circlePath(k, hand.x, hand.y, lk.handR);
      if (peace) {
        const Pt n{-d.y, d.x};
        for (double side : {-0.45, 0.45}) {
          const Pt b = add(hand, mul(n, side * lk.handR));
          const Pt t = add(b, add(mul(d, lk.handR * 1.9), mul(n, side * lk.handR * 1.0)));
          capsulePath(k, b.x, b.y, lk.handR * 0.36, t.x, t.y, lk.handR * 0.32);
        }
      } else {
        ellipsePath(k, tipC.x, tipC.y, lk.handR * 0.95, lk.handR * 0.75, std::atan2(d.y, d.x));
      }
    }, s);
  } else {
    drawShape(cr, [&](cairo_t* k) { circlePath(k, hand.x, hand.y, lk.handR); }, s);
  }
  // Wrist cuff.
  const Pt w0 = sub(hand, mul(d, lk.handR * 0.85));
  const Pt w1 = sub(hand, mul(d, lk.handR * 1.25));
  Shade cs = tone(lk, lk.band);
  cs.outline = lk.outline * 0.6;
  drawShape(cr, [&](cairo_t* k) { capsulePath(k, w0.x, w0.y, lk.limbR * 0.68, w1.x, w1.y, lk.limbR * 0.7); }, cs);
}

void drawEye(cairo_t* cr, const Look& lk, double x, double y, double rx, double ry, Face f,
             bool far) {
  const Rgba ink = inkColour();
  switch (f) {
    case Face::Happy: {
      cairo_new_path(cr);
      cairo_arc_negative(cr, x, y + ry * 0.4, rx * 0.95, -0.15, -kPi + 0.15);
      strokeRound(cr, ink, 2.0);
      return;
    }
    case Face::Blink: {
      cairo_new_path(cr);
      cairo_move_to(cr, x - rx, y + ry * 0.2);
      cairo_curve_to(cr, x - rx * 0.3, y + ry * 0.55, x + rx * 0.3, y + ry * 0.55, x + rx, y + ry * 0.2);
      strokeRound(cr, ink, 1.8);
      return;
    }
    case Face::Hurt: {
      cairo_new_path(cr);
      cairo_move_to(cr, x - rx * 0.8, y - ry * 0.7);
      cairo_line_to(cr, x + rx * 0.6, y);
      cairo_line_to(cr, x - rx * 0.8, y + ry * 0.7);
      strokeRound(cr, ink, 2.0);
      return;
    }
    case Face::Knocked: {
      cairo_new_path(cr);
      cairo_move_to(cr, x - rx * 0.8, y - ry * 0.6);
      cairo_line_to(cr, x + rx * 0.8, y + ry * 0.6);
      cairo_move_to(cr, x + rx * 0.8, y - ry * 0.6);
      cairo_line_to(cr, x - rx * 0.8, y + ry * 0.6);
      strokeRound(cr, ink, 1.9);
      return;
    }
    default: break;
  }
  // Open eye: white, iris, pupil, highlight; lid line on top.
  const double lid = (f == Face::Fierce || f == Face::Shout) ? 0.35 : 0.0;
  cairo_save(cr);
  cairo_new_path(cr);
  ellipsePath(cr, x, y, rx, ry);
  cairo_clip_preserve(cr);
  setSource(cr, Rgba::hex(0xffffff));
  cairo_fill(cr);
  const Rgba iris = lk.hair == Hair::Afro ? Rgba::hex(0x5a3518) : Rgba::hex(0x4a2a7a);
  const double ix = x + rx * 0.28, iy = y + ry * 0.08;
  cairo_new_path(cr);
  ellipsePath(cr, ix, iy, rx * 0.72, ry * 0.78);
  setSource(cr, iris);
  cairo_fill(cr);
  cairo_new_path(cr);
  ellipsePath(cr, ix + rx * 0.05, iy, rx * 0.42, ry * 0.5);
  setSource(cr, ink);
  cairo_fill(cr);
  cairo_new_path(cr);
  circlePath(cr, ix - rx * 0.18, iy - ry * 0.3, std::max(0.9, rx * 0.22));
  setSource(cr, Rgba{1, 1, 1, 0.95});
  cairo_fill(cr);
  if (lid > 0) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x - rx * 1.5, y - ry * 1.5, rx * 3, ry * (0.5 + lid * 2.2));
    setSource(cr, lk.skin.darker(0.1));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  cairo_new_path(cr);
  ellipsePath(cr, x, y, rx, ry);
  strokeRound(cr, ink, 1.1);
  // Upper lid, heavier; lashes for the heroine.
  cairo_new_path(cr);
  const double ly = y - ry * (1.0 - lid * 1.6);
  cairo_move_to(cr, x - rx * 1.05, ly + ry * 0.35);
  cairo_curve_to(cr, x - rx * 0.5, ly - ry * 0.15, x + rx * 0.5, ly - ry * 0.15, x + rx * 1.1, ly + ry * 0.25);
  strokeRound(cr, ink, far ? 1.6 : 2.1);
  if (lk.lashes && !far) {
    cairo_move_to(cr, x + rx * 1.05, ly + ry * 0.25);
    cairo_line_to(cr, x + rx * 1.55, ly - ry * 0.1);
    cairo_move_to(cr, x + rx * 0.8, ly);
    cairo_line_to(cr, x + rx * 1.25, ly - ry * 0.42);
    strokeRound(cr, ink, 1.4);
  }
}

void afroPath(cairo_t* cr, double R) {
  // A big round cloud of puffs around the crown, reaching well above and behind the head.
  const double cx = -0.32 * R, cy = -0.62 * R;
  circlePath(cr, cx, cy, 1.52 * R);
  const int n = 15;
  for (int i = 0; i < n; ++i) {
    const double a = -kPi * 0.98 + (2 * kPi) * i / n;
    const double bump = 0.40 * R + 0.06 * R * std::sin(i * 2.3);
    const double px = cx + std::cos(a) * 1.42 * R;
    const double py = cy + std::sin(a) * 1.36 * R;
    if (py > 0.30 * R) continue;  // nothing below the jaw line
    if (px > 0.55 * R && py > -0.45 * R) continue;  // keep the face clear
    circlePath(cr, px, py, bump);
  }
}

void drawHead(cairo_t* cr, const Look& lk, const Skeleton& s, const Pose& p) {
  const double R = lk.headR;
  const Rgba ink = inkColour();
  cairo_save(cr);
  cairo_translate(cr, s.head.x, s.head.y);
  // Head frame: x forward, y down; headAng is the up axis, so rotate by headAng + 90 deg.
  const double rot = s.headAng + kPi / 2;
  cairo_rotate(cr, rot);
  const double light = -2.3 - rot;

  if (lk.hair == Hair::Afro) {
    Shade hs = tone(lk, lk.hairCol);
    hs.lightAngle = light;
    hs.radial = true;
    hs.rimColour = lk.hairCol.lighter(0.35);
    hs.rim = 2.5;
    drawShape(cr, [&](cairo_t* k) { afroPath(k, R); }, hs);
    // Curl texture.
    cairo_save(cr);
    cairo_new_path(cr);
    afroPath(cr, R);
    cairo_clip(cr);
    Rng rng(7);
    for (int i = 0; i < 34; ++i) {
      const double a = rng.range(0, 2 * kPi), rr = rng.range(0.3, 1.7) * R;
      const double x = -0.32 * R + std::cos(a) * rr, y = -0.62 * R + std::sin(a) * rr;
      cairo_new_path(cr);
      cairo_arc(cr, x, y, R * 0.13, a, a + 2.4);
      strokeRound(cr, lk.hairCol.lighter(0.22), 1.2);
    }
    cairo_restore(cr);
  }

  // Face.
  Shade fs = tone(lk, lk.skin);
  fs.lightAngle = light;
  fs.radial = true;
  fs.split = 0.62;
  drawShape(cr, [&](cairo_t* k) {
    circlePath(k, 0, 0, R);
    if (lk.hair == Hair::Afro) {
      // Jaw and chin a little stronger.
      ellipsePath(k, 0.25 * R, 0.45 * R, 0.72 * R, 0.55 * R, 0.2);
    }
  }, fs);

  // Hair over the crown (heroine: a cap with bangs; hero: the afro's front edge).
  cairo_save(cr);
  cairo_new_path(cr);
  circlePath(cr, 0, 0, R + lk.outline * 0.5);
  cairo_clip(cr);
  Shade hc = tone(lk, lk.hairCol);
  hc.lightAngle = light;
  hc.outline = lk.hair == Hair::Afro ? 0 : lk.outline * 0.6;
  drawShape(cr, [&](cairo_t* k) {
    std::vector<Pt> cap = {{-1.2 * R, 0.65 * R}, {-1.25 * R, -1.3 * R}, {1.2 * R, -1.3 * R},
                           {1.05 * R, -0.60 * R}, {0.75 * R, -0.42 * R}, {0.55 * R, -0.56 * R},
                           {0.30 * R, -0.40 * R}, {0.05 * R, -0.52 * R}, {-0.28 * R, -0.25 * R},
                           {-0.48 * R, 0.2 * R}, {-0.62 * R, 0.60 * R}};
    if (lk.hair == Hair::Afro) {
      cap = {{-1.2 * R, 0.5 * R}, {-1.25 * R, -1.3 * R}, {1.2 * R, -1.3 * R},
             {1.0 * R, -0.55 * R}, {0.35 * R, -0.42 * R}, {-0.2 * R, -0.2 * R},
             {-0.30 * R, 0.25 * R}, {-0.42 * R, 0.42 * R}};
    }
    polygonPath(k, cap);
  }, hc);
  // Headband across the forehead.
  Shade bs = tone(lk, lk.band);
  bs.lightAngle = light;
  bs.outline = lk.outline * 0.6;
  drawShape(cr, [&](cairo_t* k) {
    polygonPath(k, {{-1.3 * R, -0.74 * R}, {1.3 * R, -0.64 * R}, {1.3 * R, -0.40 * R},
                    {-1.3 * R, -0.50 * R}});
  }, bs);
  if (lk.mask) {
    Shade ms = tone(lk, lk.suit);
    ms.lightAngle = light;
    ms.outline = lk.outline * 0.6;
    drawShape(cr, [&](cairo_t* k) {
      cairo_new_sub_path(k);
      cairo_move_to(k, -1.3 * R, 0.48 * R);
      cairo_curve_to(k, -0.6 * R, 0.34 * R, 0.2 * R, 0.34 * R, 1.3 * R, 0.22 * R);
      cairo_line_to(k, 1.3 * R, 1.3 * R);
      cairo_line_to(k, -1.3 * R, 1.3 * R);
      cairo_close_path(k);
    }, ms);
    // Fold lines of the cloth.
    cairo_new_path(cr);
    cairo_move_to(cr, 0.15 * R, 0.55 * R);
    cairo_curve_to(cr, 0.4 * R, 0.62 * R, 0.65 * R, 0.6 * R, 0.9 * R, 0.5 * R);
    strokeRound(cr, lk.suit.darker(0.4), 1.0);
  }
  cairo_restore(cr);

  // Eyes: 3/4 view, the near eye larger.
  const double er = R * (lk.hair == Hair::Afro ? 0.16 : 0.23);
  const double ey = lk.hair == Hair::Afro ? -0.06 * R : -0.02 * R;
  drawEye(cr, lk, 0.14 * R, ey, er * 0.92, er * 1.2, p.face, false);
  drawEye(cr, lk, 0.62 * R, ey - 0.02 * R, er * 0.6, er * 1.1, p.face, true);
  // Brows.
  const bool fierce = p.face == Face::Fierce || p.face == Face::Shout;
  const double bw = lk.hair == Hair::Afro ? 2.6 : 1.6;
  cairo_new_path(cr);
  cairo_move_to(cr, 0.02 * R, ey - er * (fierce ? 1.45 : 1.85));
  cairo_line_to(cr, 0.40 * R, ey - er * (fierce ? 1.10 : 1.95));
  cairo_move_to(cr, 0.58 * R, ey - er * (fierce ? 1.05 : 1.85));
  cairo_line_to(cr, 0.84 * R, ey - er * (fierce ? 1.35 : 1.75));
  strokeRound(cr, lk.hair == Hair::Afro ? lk.hairCol : ink, bw);

  if (!lk.mask) {
    // Nose, mouth, goatee.
    cairo_new_path(cr);
    cairo_move_to(cr, 0.92 * R, 0.05 * R);
    cairo_curve_to(cr, 1.1 * R, 0.22 * R, 1.06 * R, 0.3 * R, 0.9 * R, 0.32 * R);
    strokeRound(cr, lk.skin.darker(0.45), 1.4);
    cairo_new_path(cr);
    switch (p.face) {
      case Face::Happy:
      case Face::Shout: {
        std::vector<Pt> m = {{0.45 * R, 0.48 * R}, {0.98 * R, 0.44 * R}, {0.80 * R, 0.78 * R},
                             {0.58 * R, 0.75 * R}};
        cairo_new_path(cr);
        smoothClosedPath(cr, m, 0.4);
        setSource(cr, Rgba::hex(0x5a1a1a));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.3);
        setSource(cr, ink);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 0.5 * R, 0.5 * R);
        cairo_line_to(cr, 0.95 * R, 0.47 * R);
        strokeRound(cr, Rgba::hex(0xffffff), 1.6);
        break;
      }
      case Face::Hurt:
      case Face::Knocked:
        circlePath(cr, 0.72 * R, 0.58 * R, 0.12 * R);
        setSource(cr, Rgba::hex(0x5a1a1a));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.2);
        setSource(cr, ink);
        cairo_stroke(cr);
        break;
      case Face::Fierce:
        cairo_move_to(cr, 0.5 * R, 0.56 * R);
        cairo_line_to(cr, 0.95 * R, 0.52 * R);
        strokeRound(cr, ink, 1.6);
        break;
      default:
        cairo_move_to(cr, 0.48 * R, 0.52 * R);
        cairo_curve_to(cr, 0.62 * R, 0.64 * R, 0.85 * R, 0.6 * R, 0.97 * R, 0.45 * R);
        strokeRound(cr, ink, 1.6);
        break;
    }
    drawShape(cr, [&](cairo_t* k) {
      ellipsePath(k, 0.72 * R, 0.93 * R, 0.2 * R, 0.12 * R, -0.2);
    }, [&] {
      Shade g = tone(lk, lk.hairCol);
      g.outline = 1.0;
      return g;
    }());
  }
  cairo_restore(cr);
}

Pt headPoint(const Skeleton& s, double x, double y) {
  const double rot = s.headAng + kPi / 2;
  const double c = std::cos(rot), sn = std::sin(rot);
  return {s.head.x + x * c - y * sn, s.head.y + x * sn + y * c};
}

}  // namespace

void drawKatana(cairo_t* cr, const Look& lk, Pt hilt, double angleDeg, double scale) {
  cairo_save(cr);
  cairo_translate(cr, hilt.x, hilt.y);
  cairo_scale(cr, scale, scale);
  const Pt sd = dirOf(angleDeg);
  const Pt guard = mul(sd, lk.handle * 0.45);
  const Pt pommel = mul(sd, -lk.handle * 0.55);
  const Pt tip = add(guard, mul(sd, lk.blade));
  drawSwordAt(cr, lk, pommel, guard, tip, false);
  cairo_restore(cr);
}

void drawNinja(cairo_t* cr, const Look& lk, const Pose& p) {
  const Skeleton s = solve(lk, p);
  const double R = lk.headR;
  const Rgba farSuit = lk.suitFar;

  drawTrail(cr, s, p, lk);

  // Tails of the headband, then the ponytail: behind everything else.
  const Pt knot = headPoint(s, lk.hair == Hair::Afro ? -1.72 * R : -0.98 * R, -0.42 * R);
  drawTail(cr, lk, knot, R * 2.5, R * 0.2, p.flow, p.wave, 0.0, lk.band.darker(0.12));
  drawTail(cr, lk, add(knot, {0, 1.5}), R * 2.0, R * 0.18, p.flow * 0.8, p.wave, 1.7, lk.band);
  if (lk.hair == Hair::Ponytail) {
    const Pt root = headPoint(s, -0.75 * R, -0.72 * R);
    drawTail(cr, lk, root, R * 2.5, R * 0.42, p.flow * 0.9, p.wave, 0.9, lk.hairCol);
    drawShape(cr, [&](cairo_t* k) { circlePath(k, root.x, root.y, R * 0.2); }, tone(lk, lk.band));
  }

  // Far limbs.
  const bool farSword = p.sword == SwordAt::FarHand;
  drawLimb(cr, lk, {s.shF, s.elF, s.haF}, {lk.limbR, lk.limbR * 0.9, lk.limbR * 0.8}, farSuit);
  if (farSword) {
    drawSwordAt(cr, lk, s.pommel, s.guard, s.tip, false);
  }
  drawHand(cr, lk, s.haF, s.elF, p.openHandF, false);
  drawLeg(cr, lk, s.hipF, s.knF, s.anF, s.toF, farSuit, lk.boots.darker(0.2));

  // Scabbard across the back, with the grip over the shoulder when sheathed.
  {
    const Pt top = s.sheathTop;
    const Pt bottom = s.sheathEnd;
    const Pt v = norm(sub(bottom, top));
    const Pt mouth = add(top, mul(v, -1.0));
    drawShape(cr, [&](cairo_t* k) {
      capsulePath(k, mouth.x, mouth.y, lk.bladeW * 0.9 + 0.6, bottom.x, bottom.y, lk.bladeW * 0.8);
    }, tone(lk, lk.scabbard));
    if (p.sword == SwordAt::Back) {
      const Pt g = add(top, mul(v, -1.5));
      const Pt pm = add(g, mul(v, -lk.handle));
      drawSwordAt(cr, lk, pm, g, g, true);
    }
  }

  // Sash tails at the back of the waist.
  {
    const Pt d{std::cos(s.torsoAng), std::sin(s.torsoAng)};
    const Pt n{-d.y, d.x};
    const Pt k = add(add(s.hip, mul(d, lk.torso * 0.2)), mul(n, -lk.waistW * 0.9));
    drawTail(cr, lk, k, lk.torso * 0.75, 2.4, p.flow * 0.7, p.wave, 2.4, lk.sash.darker(0.1));
  }

  drawTorso(cr, lk, s);
  drawLeg(cr, lk, s.hipN, s.knN, s.anN, s.toN, lk.suit, lk.boots);
  drawHead(cr, lk, s, p);
  if (p.sword == SwordAt::NearHand) drawSwordAt(cr, lk, s.pommel, s.guard, s.tip, false);
  drawLimb(cr, lk, {s.shN, s.elN, s.haN}, {lk.limbR * 1.05, lk.limbR * 0.92, lk.limbR * 0.82}, lk.suit);
  drawHand(cr, lk, s.haN, s.elN, false, p.peace);
}

}  // namespace bolimo::sprites
