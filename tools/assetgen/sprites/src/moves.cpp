#include "moves.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace bolimo::sprites {

namespace {
constexpr double kTau = 2 * 3.14159265358979323846;

struct LegKey {
    double hip, knee, foot;
};

// Near leg over one stride, eight keys 45 degrees apart; the far leg runs half a cycle later.
// Foot tilts are against the shin, so the stance keys carry what keeps the sole flat.
//   0 contact: heel strikes ahead, leg almost straight
//   1 down: knee gives, the body at its lowest
//   2 passing: leg under the body
//   3 up: push-off from the toes, the body at its highest
//   4-7: the leg swings through: trails, heel kicks up, knee drives forward, reaches ahead
constexpr std::array<LegKey, 8> kStride = {{{26, 6, -4},
                                            {12, 56, 44},
                                            {0, 22, 18},
                                            {-22, 12, -6},
                                            {-40, 52, -38},
                                            {-18, 112, -26},
                                            {30, 120, -14},
                                            {50, 64, 4}}};

LegKey legAt(double phase) {
    double u = std::fmod(phase, kTau);
    if (u < 0) u += kTau;
    u = u / kTau * 8.0;
    const int i = static_cast<int>(std::floor(u)) % 8;
    const double t = u - std::floor(u);
    const LegKey& a = kStride[static_cast<std::size_t>(i)];
    const LegKey& b = kStride[static_cast<std::size_t>((i + 1) % 8)];
    return {a.hip + (b.hip - a.hip) * t, a.knee + (b.knee - a.knee) * t, a.foot + (b.foot - a.foot) * t};
}
} // namespace

Pose grounded(const Look& lk, Pose p, double groundY) {
    p.y += groundY - lowestPoint(lk, p);
    return p;
}

double runLift(double phase) {
    // Airborne just after each push-off (keys 3 and 7).
    const double c = std::cos(2 * phase - 3 * kTau / 8 * 2);
    return 3.0 * std::max(0.0, c) * std::max(0.0, c);
}

Pose runPose(double ph) {
    Pose p;
    const LegKey n = legAt(ph), f = legAt(ph + kTau / 2);
    p.legN = n.hip;
    p.kneeN = n.knee;
    p.footN = n.foot;
    p.legF = f.hip;
    p.kneeF = f.knee;
    p.footF = f.foot;
    // Arms swing against the legs: near arm back while the near foot is ahead.
    const double c = std::cos(ph - 0.25);
    p.armN = 10 - 54 * c;
    p.elbowN = 88 - 20 * c;
    p.armF = 10 + 54 * c;
    p.elbowF = 88 + 20 * c;
    // Lean a little more as the body sinks, head steady.
    const double sink = std::sin(2 * ph); // +1 at the down keys
    p.torso = 15 + 2.5 * std::max(0.0, sink);
    p.head = -p.torso * 0.55;
    p.flow = 1.0;
    p.wave = ph;
    p.bounce = 10 * sink;
    p.face = Face::Fierce;
    return p;
}

Pose idlePose(double ph) {
    Pose p;
    const double b = std::sin(ph);
    p.breath = 0.5 + 0.5 * b;
    p.torso = 4 + 1.2 * b;
    p.head = -2 - 1.5 * b;
    p.legN = 18;
    p.kneeN = 22 + 3 * b;
    p.legF = -14;
    p.kneeF = 12 + 3 * b;
    p.footN = 4;
    p.footF = 2;
    p.armN = 14 + 3 * b;
    p.elbowN = 34 - 4 * b;
    p.armF = -14 - 3 * b;
    p.elbowF = 30;
    p.flow = 0.3 + 0.06 * b;
    p.wave = ph;
    p.bounce = -3 * b;
    return p;
}

Pose jumpPose(int k) {
    Pose p;
    switch (k) {
    case 0: // take-off: near knee drives up, the far leg still pushing, arms swing up
        p.torso = 10;
        p.head = -8;
        p.legN = 82;
        p.kneeN = 100;
        p.footN = -10;
        p.legF = -16;
        p.kneeF = 22;
        p.footF = -42;
        p.armN = 112;
        p.elbowN = 45;
        p.armF = -48;
        p.elbowF = 40;
        p.flow = 0.45;
        p.rise = -0.55;
        p.face = Face::Fierce;
        break;
    case 1: // rising tuck: both knees at the chest, arms forward
        p.torso = 18;
        p.head = -14;
        p.legN = 108;
        p.kneeN = 140;
        p.footN = -18;
        p.legF = 90;
        p.kneeF = 135;
        p.footF = -24;
        p.armN = 70;
        p.elbowN = 70;
        p.armF = 115;
        p.elbowF = 40;
        p.flow = 0.5;
        p.rise = -0.25;
        p.face = Face::Fierce;
        break;
    case 2: // apex: opening out
        p.torso = 10;
        p.head = -6;
        p.legN = 62;
        p.kneeN = 95;
        p.footN = -15;
        p.legF = 20;
        p.kneeF = 90;
        p.footF = -25;
        p.armN = 110;
        p.elbowN = 40;
        p.armF = 130;
        p.elbowF = 30;
        p.flow = 0.45;
        p.rise = 0.2;
        break;
    case 3: // falling: arms up and out, legs reaching for the ground, tails streaming up
        p.torso = 2;
        p.head = 4;
        p.legN = 22;
        p.kneeN = 24;
        p.footN = -12;
        p.legF = -12;
        p.kneeF = 50;
        p.footF = -28;
        p.armN = 106;
        p.elbowN = 28;
        p.armF = -150;
        p.elbowF = -25;
        p.handN = Hand::Open;
        p.handF = Hand::Open;
        p.flow = 0.35;
        p.rise = 1.0;
        break;
    default: // landing crouch
        p.torso = 26;
        p.head = -16;
        p.legN = 62;
        p.kneeN = 108;
        p.footN = 0;
        p.legF = -6;
        p.kneeF = 98;
        p.footF = 32;
        p.armN = 55;
        p.elbowN = 60;
        p.armF = -34;
        p.elbowF = 45;
        p.flow = 0.5;
        p.rise = 0.3;
        break;
    }
    p.wave = k * 0.9;
    return p;
}

Pose slidePose(int k) {
    // Down on the hip: the near leg stretched ahead along the ground, the far leg folded
    // under it, the body leaning back with the near hand trailing on the ground, the far arm
    // forward for balance. The scabbard swings back to lie along the ground.
    Pose p;
    const double j = k == 1 ? 1.0 : (k == 2 ? -1.0 : 0.0);
    p.torso = -46 + j;
    p.head = 40 - j;
    p.legN = 88;
    p.kneeN = 6;
    p.footN = 16;
    p.legF = 84;
    p.kneeF = 156;
    p.footF = -100;
    p.armN = -50;
    p.elbowN = 8;
    p.handN = Hand::Flat;
    p.armF = 100 + 3 * j;
    p.elbowF = 40;
    p.sheathTilt = 122;
    p.skid = true;
    p.flow = 1.2;
    p.rise = 0.05;
    p.wave = k * 2.1;
    p.bounce = 3 * j;
    p.face = Face::Fierce;
    return p;
}

Pose deathPose(int k) {
    // Drawn upright: the game tips the sprite over backwards while it falls.
    Pose p;
    switch (k) {
    case 0: // the hit: thrown back, arms flung up
        p.torso = -24;
        p.head = -12;
        p.armN = 155;
        p.elbowN = 30;
        p.armF = 122;
        p.elbowF = 42;
        p.legN = 42;
        p.kneeN = 48;
        p.legF = -10;
        p.kneeF = 34;
        p.footN = 20;
        p.footF = -10;
        p.handN = Hand::Open;
        p.handF = Hand::Open;
        p.face = Face::Hurt;
        p.flow = -0.7;
        p.rise = -0.3;
        break;
    case 1: // flung: limbs spread and loose
        p.torso = -12;
        p.head = -16;
        p.armN = 118;
        p.elbowN = 52;
        p.armF = 78;
        p.elbowF = 58;
        p.legN = 36;
        p.kneeN = 44;
        p.legF = -26;
        p.kneeF = 40;
        p.footN = 22;
        p.footF = 10;
        p.handN = Hand::Open;
        p.handF = Hand::Open;
        p.face = Face::Knocked;
        p.flow = -0.5;
        p.rise = 0.2;
        break;
    default: // out cold: stretched, arms slack
        p.torso = -3;
        p.head = -8;
        p.armN = 32;
        p.elbowN = 22;
        p.armF = -22;
        p.elbowF = 18;
        p.legN = 12;
        p.kneeN = 12;
        p.legF = -8;
        p.kneeF = 8;
        p.footN = 30;
        p.footF = 28;
        p.handN = Hand::Open;
        p.handF = Hand::Open;
        p.face = Face::Knocked;
        p.flow = 0.0;
        break;
    }
    p.wave = k;
    return p;
}

Pose chargePose(int k) {
    Pose p;
    p.sword = SwordAt::NearHand;
    p.face = Face::Fierce;
    switch (k) {
    case 0: // crouch, blade drawn back
        p.torso = 24;
        p.head = -14;
        p.legN = 42;
        p.kneeN = 72;
        p.legF = -22;
        p.kneeF = 50;
        p.footF = -10;
        p.armN = -40;
        p.elbowN = 60;
        p.swordAng = -165;
        p.armF = 30;
        p.elbowF = 70;
        p.flow = 0.6;
        break;
    case 1:
        p.torso = 34;
        p.head = -22;
        p.legN = 52;
        p.kneeN = 84;
        p.legF = -34;
        p.kneeF = 40;
        p.footF = -25;
        p.armN = 30;
        p.elbowN = 50;
        p.swordAng = -30;
        p.armF = 10;
        p.elbowF = 60;
        p.flow = 0.85;
        break;
    case 2: // the dash begins: lunging stride, blade coming level
        p.torso = 42;
        p.head = -28;
        p.legN = 58;
        p.kneeN = 82;
        p.legF = -46;
        p.kneeF = 30;
        p.footF = -32;
        p.armN = 70;
        p.elbowN = 20;
        p.swordAng = 8;
        p.armF = -45;
        p.elbowF = 40;
        p.flow = 1.1;
        p.speedLines = true;
        break;
    default: // full dash: leaning hard into it, blade straight ahead, back leg stretched
        p.torso = 50;
        p.head = -34;
        p.legN = 66;
        p.kneeN = 62;
        p.footN = 6;
        p.legF = -58;
        p.kneeF = 12;
        p.footF = -30;
        p.armN = 86;
        p.elbowN = 4;
        p.swordAng = -2;
        p.armF = -70;
        p.elbowF = 20;
        p.flow = 1.35;
        p.face = Face::Shout;
        p.speedLines = true;
        break;
    }
    p.wave = k * 1.3;
    return p;
}

Pose strikeStance(Pose p) {
    p.legN = 40;
    p.kneeN = 34;
    p.footN = 4;
    p.legF = -28;
    p.kneeF = 14;
    p.footF = -8;
    p.sword = SwordAt::NearHand;
    p.face = Face::Fierce;
    p.flow = 0.85;
    return p;
}

std::vector<assetgen::SourceFrame> renderFrames(const Look& look, const std::vector<Pose>& poses, int size,
                                                const std::string& prefix) {
    std::vector<assetgen::SourceFrame> out;
    out.reserve(poses.size());
    for (std::size_t i = 0; i < poses.size(); ++i) {
        char num[32];
        std::snprintf(num, sizeof num, "%04zu", i + 1);
        assetgen::SourceFrame f{prefix + num + ".png", assetgen::Canvas(size, size)};
        cairo_t* cr = f.canvas.cr();
        cairo_save(cr);
        cairo_translate(cr, size * 0.5, size * 0.5);
        drawNinja(cr, look, poses[i]);
        cairo_restore(cr);
        out.push_back(std::move(f));
    }
    return out;
}

} // namespace bolimo::sprites
