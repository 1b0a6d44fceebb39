// Parametric ninja skeleton shared by both characters: one Look (proportions, colours, hair)
// per character and one Pose per frame. Side view, facing right, y down; the origin is the
// sprite's reference point (centre of the source frame).
//
// Drawing runs twice over the same parts: first every part is stroked wide in ink, which
// gives the figure one strong outer contour, then each part is painted with a thin inner
// line, a cel shadow on the side away from the key light and a light rim on its back edge.
#pragma once
#include "assetgen/common.hpp"

#include <vector>

namespace bolimo::sprites {

using assetgen::Pt;
using assetgen::Rgba;

enum class Hair { Ponytail, Afro };
enum class Face { Normal, Fierce, Hurt, Happy, Blink, Knocked, Shout };
enum class SwordAt { Back, NearHand, FarHand, Gone };
enum class Hand { Fist, Open, Flat, Peace };

struct Look {
    // lengths in px at source scale (the game draws both sheets at scale 1)
    double headR = 18, neck = 3, torso = 28;
    double thigh = 21, shin = 20, foot = 10;
    double upperArm = 14, forearm = 13;
    double shoulderW = 9, chestW = 9, waistW = 6.5, hipW = 9;
    double limbR = 4.6, handR = 4.4, legR = 6.0, ankleR = 3.8;
    double blade = 56, handle = 13, bladeW = 3.2;
    double outer = 3.4; // outer contour of the whole figure
    double inner = 1.5; // lines between parts
    Hair hair = Hair::Ponytail;
    bool hood = true;   // hooded head with a slit for the eyes
    bool scarf = false; // lowered mask worn as a neck scarf with tails
    bool lashes = true;
    bool bust = true;
    Rgba suit, suitFar, pants, pantsFar, sash, band, skin, hairCol, boots, wraps, guardCol, trim;
    Rgba steel, grip, guard, scabbard, iris, brow, blush, trail;
};

struct Pose {
    double x = 0, y = 0;            // hip, relative to the reference point
    double rot = 0;                 // whole-body rotation (deg, clockwise) about the body centre
    double torso = 8;               // lean (deg, + forward)
    double head = 0;                // extra head tilt (deg, + nods forward)
    double armN = -10, elbowN = 40; // near arm: shoulder angle from straight down (+ forward), elbow bend
    double armF = 10, elbowF = 40;  // far arm
    double legN = 10, kneeN = 15;   // near leg: hip angle from down (+ forward), knee bend (+ back)
    double legF = -10, kneeF = 15;
    double footN = 0, footF = 0; // foot tilt (+ toes up)
    SwordAt sword = SwordAt::Back;
    double swordAng = -60;    // blade direction (deg, 0 = forward, -90 = up) when in hand
    bool bladeBehind = false; // a blade in the near hand passes behind the body (on the shoulder)
    double trail = 0;         // swing arc behind the blade (deg of arc, sign = swing direction)
    double flow = 0.5;        // how strongly tails stream back (0 hanging .. 1 flat; < 0 forward)
    double rise = 0;          // upward draught on the tails (falling: > 0)
    double wave = 0;          // phase of the tails' wave (radians)
    double bounce = 0;        // ponytail lift against the body's bob (deg, + up)
    double breath = 0;        // chest swell 0..1
    double sheathTilt = 0;    // scabbard turned further back (deg), e.g. to clear the ground
    Face face = Face::Normal;
    Hand handN = Hand::Fist, handF = Hand::Fist;
    bool speedLines = false; // streaks behind the body (charge)
    bool skid = false;       // dust and streaks along the ground (slide)
};

Pose lerp(const Pose& a, const Pose& b, double t);

struct Skeleton {
    Pt hip, neck, head, pivot;
    double torsoAng = 0, headAng = 0; // absolute, radians: direction hip->neck; head's up axis
    Pt shN, elN, haN, shF, elF, haF;
    Pt hipN, knN, anN, toN, hipF, knF, anF, toF;
    Pt hilt, guard, tip, pommel;
    Pt sheathTop, sheathEnd; // scabbard on the back
};

Skeleton solve(const Look& look, const Pose& pose);
void drawNinja(cairo_t* cr, const Look& look, const Pose& pose);

// Lowest y of anything drawn for the pose, outer contour included.
double lowestPoint(const Look& look, const Pose& pose);

// Tapered ribbon along a centre line with one half-width per point (tails, hair, trails).
void ribbonPath(cairo_t* cr, const std::vector<Pt>& centre, const std::vector<double>& halfW);

// A katana lying along a direction, for the loose sword picture.
void drawKatana(cairo_t* cr, const Look& look, Pt hilt, double angleDeg, double scale = 1.0);

} // namespace bolimo::sprites
