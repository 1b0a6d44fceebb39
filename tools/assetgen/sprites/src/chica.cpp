// The heroine: slim, violet hood and suit with a pink sash and headband, black ponytail out
// of the top of the hood, big violet eyes in the face slit. Her sword rides on her back and
// is drawn for strikes and the charge.
#include "gen.hpp"
#include "moves.hpp"

#include <cmath>

namespace bolimo::sprites {
using namespace assetgen;

Look chicaLook() {
    Look k;
    k.headR = 18;
    k.neck = 3;
    k.torso = 27;
    k.thigh = 21;
    k.shin = 20;
    k.foot = 9.5;
    k.upperArm = 14;
    k.forearm = 13;
    k.shoulderW = 8.5;
    k.chestW = 8.4;
    k.waistW = 6.0;
    k.hipW = 8.8;
    k.limbR = 4.3;
    k.legR = 5.7;
    k.ankleR = 3.7;
    k.handR = 4.2;
    k.blade = 56;
    k.handle = 13;
    k.bladeW = 3.2;
    k.outer = 3.4;
    k.inner = 1.5;
    k.hair = Hair::Ponytail;
    k.hood = true;
    k.scarf = false;
    k.lashes = true;
    k.bust = true;
    k.suit = Rgba::hex(0x6f48b8);
    k.suitFar = Rgba::hex(0x4b2f8a);
    k.pants = Rgba::hex(0x6340aa);
    k.pantsFar = Rgba::hex(0x452a7e);
    k.sash = Rgba::hex(0xff4f9a);
    k.band = Rgba::hex(0xff4f9a);
    k.trim = Rgba::hex(0xff9cc8);
    k.skin = Rgba::hex(0xffd9bf);
    k.hairCol = Rgba::hex(0x30244a);
    k.boots = Rgba::hex(0x34275a);
    k.wraps = Rgba::hex(0x3e2f6e);
    k.guardCol = Rgba::hex(0x3e2f6e);
    k.steel = Rgba::hex(0xe6eef7);
    k.grip = Rgba::hex(0xd9387c);
    k.guard = Rgba::hex(0xf4c24e);
    k.scabbard = Rgba::hex(0x40295e);
    k.iris = Rgba::hex(0x7a3fd0);
    k.brow = Rgba::hex(0x30244a);
    k.blush = Rgba::hex(0xff6fa3);
    k.trail = Rgba::hex(0xff8cc6);
    return k;
}

namespace {

constexpr double kGround = 50.0; // feet line below the reference point

Pose G(const Look& lk, Pose p, double lift = 0) {
    return grounded(lk, p, kGround - lift);
}

std::vector<Pose> chicaPoses(const Look& lk) {
    std::vector<Pose> f(76); // 1-based
    // 1-8: run; 1 and 5 are the contacts.
    for (int i = 0; i < 8; ++i) {
        const double ph = 2 * kPi * i / 8.0;
        f[static_cast<std::size_t>(1 + i)] = G(lk, runPose(ph), runLift(ph));
    }
    // 9: running with the near hand reaching back for the grip (between running and a strike).
    {
        Pose p = runPose(2 * kPi * 2 / 8.0);
        p.armN = 165;
        p.elbowN = 55;
        f[9] = G(lk, p);
    }
    // 10-12: death.
    for (int k = 0; k < 3; ++k)
        f[static_cast<std::size_t>(10 + k)] = G(lk, deathPose(k), k == 0 ? 6 : 0);
    // 13-16: gathering for the charge; 17-18: the charge.
    f[13] = G(lk, chargePose(0));
    f[14] = G(lk, lerp(chargePose(0), chargePose(1), 0.5));
    f[15] = G(lk, chargePose(1));
    f[16] = G(lk, lerp(chargePose(1), chargePose(2), 0.5));
    f[17] = G(lk, chargePose(2), 3);
    f[18] = G(lk, chargePose(3), 7);
    // 19-36: spinning strike, a tucked somersault with the blade held out and a full ring.
    for (int i = 0; i < 18; ++i) {
        Pose p;
        const double u = i / 17.0;
        p.rot = 20.0 * i;
        p.torso = 30;
        p.head = -12;
        p.legN = 100;
        p.kneeN = 135;
        p.footN = -12;
        p.legF = 78;
        p.kneeF = 128;
        p.footF = -18;
        p.armN = 95;
        p.elbowN = 0;
        p.armF = 60;
        p.elbowF = 85;
        p.sword = SwordAt::NearHand;
        p.swordAng = 0;
        p.trail = i == 0 ? 70 : 165;
        p.face = Face::Fierce;
        p.flow = 0.9;
        p.wave = i * 0.7;
        p.y = -8.0 - 8.0 * std::sin(u * kPi);
        f[static_cast<std::size_t>(19 + i)] = p;
    }
    // 37-41: strike 1, a cut from over the shoulder sweeping forward and down.
    {
        const Pose b = strikeStance(Pose{});
        Pose p = b;
        p.torso = -6;
        p.head = 4;
        p.armN = 165;
        p.elbowN = 95;
        p.swordAng = -150;
        p.armF = 45;
        p.elbowF = 70;
        f[37] = G(lk, p);
        p = b;
        p.torso = 4;
        p.armN = 165;
        p.elbowN = 25;
        p.swordAng = -70;
        p.trail = 70;
        p.armF = 10;
        p.elbowF = 60;
        f[38] = G(lk, p);
        p = b;
        p.torso = 14;
        p.head = -6;
        p.armN = 100;
        p.elbowN = 0;
        p.swordAng = -8;
        p.trail = 130;
        p.armF = -30;
        p.face = Face::Shout;
        f[39] = G(lk, p);
        p = b;
        p.torso = 18;
        p.head = -8;
        p.armN = 76;
        p.elbowN = 0;
        p.swordAng = 30;
        p.trail = 115;
        p.armF = -45;
        f[40] = G(lk, p);
        p = b;
        p.torso = 16;
        p.head = -6;
        p.armN = 52;
        p.elbowN = 12;
        p.swordAng = 62;
        p.trail = 0;
        p.armF = -40;
        p.elbowF = 55;
        f[41] = G(lk, p);
    }
    // 42-48: strike 2, a rising cut from low behind, then a downward chop.
    {
        const Pose b = strikeStance(Pose{});
        Pose p = b;
        p.torso = 14;
        p.armN = -30;
        p.elbowN = 30;
        p.swordAng = 155;
        p.armF = 40;
        p.elbowF = 60;
        f[42] = G(lk, p);
        p = b;
        p.torso = 8;
        p.armN = 55;
        p.elbowN = 5;
        p.swordAng = 70;
        p.trail = -80;
        f[43] = G(lk, p);
        p = b;
        p.torso = 0;
        p.armN = 125;
        p.elbowN = 0;
        p.swordAng = -40;
        p.trail = -125;
        p.face = Face::Shout;
        f[44] = G(lk, p);
        p = b;
        p.torso = -6;
        p.armN = 170;
        p.elbowN = 25;
        p.swordAng = -110;
        p.trail = -65;
        f[45] = G(lk, p);
        p = b;
        p.torso = 12;
        p.armN = 125;
        p.elbowN = 5;
        p.swordAng = -30;
        p.trail = 90;
        f[46] = G(lk, p);
        p = b;
        p.torso = 22;
        p.head = -8;
        p.armN = 78;
        p.elbowN = 0;
        p.swordAng = 40;
        p.trail = 115;
        p.face = Face::Shout;
        f[47] = G(lk, p);
        p = b;
        p.torso = 18;
        p.head = -6;
        p.armN = 48;
        p.elbowN = 14;
        p.swordAng = 72;
        p.trail = 0;
        f[48] = G(lk, p);
    }
    // 49-53: jump up, rising tuck, apex, fall, landing.
    f[49] = G(lk, jumpPose(0), 8);
    f[50] = G(lk, jumpPose(1), 20);
    f[51] = G(lk, jumpPose(2), 16);
    f[52] = G(lk, jumpPose(3), 2);
    f[53] = G(lk, jumpPose(4));
    // 54-56: slide.
    for (int k = 0; k < 3; ++k)
        f[static_cast<std::size_t>(54 + k)] = G(lk, slidePose(k));
    // 57-67: finish: skid to a stop, twirl and sheathe the blade, a hop, then a happy wave.
    {
        Pose p = idlePose(0);
        p.torso = -16;
        p.head = -4;
        p.legN = 48;
        p.kneeN = 8;
        p.footN = 22;
        p.legF = -28;
        p.kneeF = 52;
        p.armN = 62;
        p.elbowN = 30;
        p.armF = -55;
        p.elbowF = 30;
        p.handF = Hand::Open;
        p.flow = -0.35;
        p.wave = 0.4; // the tails swing forward as she stops
        f[57] = G(lk, p);
        p = idlePose(0.5);
        p.torso = -6;
        p.armN = 80;
        p.elbowN = 20;
        p.flow = 0.05;
        p.wave = 1.2;
        f[58] = G(lk, p);
        p = idlePose(1.0);
        p.sword = SwordAt::NearHand;
        p.armN = 100;
        p.elbowN = 30;
        p.swordAng = -95;
        p.trail = 120;
        p.face = Face::Fierce;
        p.flow = 0.45;
        f[59] = G(lk, p);
        p.swordAng = 60;
        p.armN = 72;
        p.trail = 140;
        p.wave = 2.0;
        f[60] = G(lk, p);
        p = idlePose(1.5);
        p.sword = SwordAt::NearHand;
        p.armN = -165;
        p.elbowN = 55;
        p.swordAng = -118;
        p.face = Face::Normal;
        p.flow = 0.35;
        f[61] = G(lk, p);
        p = idlePose(2.0);
        p.armN = 28;
        p.elbowN = 105;
        p.armF = -20;
        p.face = Face::Happy;
        p.flow = 0.3;
        f[62] = G(lk, p);
        p = jumpPose(2);
        p.armN = 150;
        p.elbowN = 15;
        p.armF = 160;
        p.elbowF = 15;
        p.face = Face::Happy;
        p.handN = Hand::Open;
        p.handF = Hand::Open;
        p.legN = 32;
        p.kneeN = 62;
        p.legF = -12;
        p.kneeF = 72;
        p.rise = 0.3;
        f[63] = G(lk, p, 10);
        // 64-67: a V sign held up ahead, the other hand on the hip, bouncing on her toes.
        for (int i = 0; i < 4; ++i) {
            const double ps = 2 * kPi * i / 4.0;
            Pose q = idlePose(ps);
            q.face = Face::Happy;
            q.torso = -3 + 2 * std::sin(ps);
            q.head = -4 + 3 * std::sin(ps);
            q.armN = 116 + 6 * std::sin(ps);
            q.elbowN = 14 + 10 * std::cos(ps);
            q.handN = Hand::Peace;
            q.armF = -38;
            q.elbowF = -95;
            q.handF = Hand::Fist;
            q.legN = 14;
            q.kneeN = 10;
            q.footN = 0;
            q.legF = -12;
            q.kneeF = 8;
            q.flow = 0.3;
            q.bounce = 6 * std::cos(ps);
            f[static_cast<std::size_t>(64 + i)] = G(lk, q, 3.0 * (0.5 + 0.5 * std::sin(ps)));
        }
    }
    // 68-75: idle during the countdown, breathing; a blink on 74.
    for (int i = 0; i < 8; ++i) {
        Pose p = idlePose(2 * kPi * i / 8.0);
        if (i == 6) p.face = Face::Blink;
        f[static_cast<std::size_t>(68 + i)] = G(lk, p);
    }
    f.erase(f.begin());
    return f;
}

} // namespace

void genChica(const Ctx& ctx) {
    const Look lk = chicaLook();
    auto frames = renderFrames(lk, chicaPoses(lk), 256, "chica");
    writePackedSheet(ctx.img, "chica", frames);
}

} // namespace bolimo::sprites
