// Parametric ninja skeleton shared by both characters: one Look (proportions, colours, hair)
// per character and one Pose per frame. Side view, facing right, y down; the origin is the
// sprite's reference point (centre of the source frame).
#pragma once
#include "assetgen/common.hpp"

#include <vector>

namespace bolimo::sprites {

using assetgen::Pt;
using assetgen::Rgba;

enum class Hair { Ponytail, Afro };
enum class Face { Normal, Fierce, Hurt, Happy, Blink, Knocked, Shout };
enum class SwordAt { Back, NearHand, FarHand, Gone };

struct Look {
  // lengths in px at source scale
  double headR = 19, neck = 3, torso = 30;
  double thigh = 22, shin = 21, foot = 10;
  double upperArm = 15, forearm = 14;
  double shoulderW = 10, waistW = 7.5, hipW = 9.5;
  double limbR = 5.2, handR = 4.6, legR = 6.2, ankleR = 4.3;
  double blade = 58, handle = 14, bladeW = 3.4;
  double outline = 2.6;
  Hair hair = Hair::Ponytail;
  bool mask = true;    // cloth over the lower face
  bool lashes = true;
  Rgba suit, suitFar, sash, band, skin, hairCol, boots, gloves, steel, grip, guard, scabbard;
};

struct Pose {
  double x = 0, y = 0;       // hip, relative to the reference point
  double rot = 0;            // whole-body rotation (deg, clockwise) about the body centre
  double torso = 8;          // lean (deg, + forward)
  double head = 0;           // extra head tilt (deg, + nods forward)
  double armN = -10, elbowN = 40;  // near arm: shoulder angle from straight down (+ forward), elbow bend
  double armF = 10, elbowF = 40;   // far arm
  double legN = 10, kneeN = 15;    // near leg: hip angle from down (+ forward), knee bend (+ back)
  double legF = -10, kneeF = 15;
  double footN = 0, footF = 0;     // foot tilt (+ toes up)
  SwordAt sword = SwordAt::Back;
  double swordAng = -60;     // blade direction (deg, 0 = forward, -90 = up) when in hand
  double trail = 0;          // swing trail behind the blade (deg of arc, sign = swing direction)
  double flow = 0.5;         // how strongly tails and hair stream back (0 hanging .. 1 flat)
  double wave = 0;           // phase of the tails' wave (radians)
  Face face = Face::Normal;
  bool openHandF = false;    // far hand open (waving)
  bool peace = false;        // near hand makes a V sign (celebration)
};

Pose lerp(const Pose& a, const Pose& b, double t);

struct Skeleton {
  Pt hip, neck, head, pivot;
  double torsoAng = 0, headAng = 0;  // absolute, radians: direction hip->neck; head's up axis
  Pt shN, elN, haN, shF, elF, haF;
  Pt hipN, knN, anN, toN, hipF, knF, anF, toF;
  Pt hilt, guard, tip, pommel;
  Pt sheathTop, sheathEnd;  // scabbard on the back
};

Skeleton solve(const Look& look, const Pose& pose);
void drawNinja(cairo_t* cr, const Look& look, const Pose& pose);

// Tapered ribbon along a centre line with one half-width per point (tails, hair, trails).
void ribbonPath(cairo_t* cr, const std::vector<Pt>& centre, const std::vector<double>& halfW);

// A katana lying along a direction, for the loose sword picture.
void drawKatana(cairo_t* cr, const Look& look, Pt hilt, double angleDeg, double scale = 1.0);

}  // namespace bolimo::sprites
