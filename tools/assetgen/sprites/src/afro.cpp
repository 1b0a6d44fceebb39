// The hero: tall and broad, teal suit with a golden sash and headband around a big afro,
// brown skin, open face with a goatee, the lowered mask worn as a scarf. He never lets go
// of his long sword (until he dies).
#include "gen.hpp"
#include "moves.hpp"

#include <cmath>

namespace bolimo::sprites {
using namespace assetgen;

Look afroLook() {
    Look k;
    k.headR = 18.5;
    k.neck = 4;
    k.torso = 32;
    k.thigh = 24;
    k.shin = 23;
    k.foot = 11;
    k.upperArm = 16.5;
    k.forearm = 15.5;
    k.shoulderW = 13;
    k.chestW = 12;
    k.waistW = 9;
    k.hipW = 10.5;
    k.limbR = 5.8;
    k.legR = 7.0;
    k.ankleR = 4.6;
    k.handR = 5.2;
    k.blade = 76;
    k.handle = 19;
    k.bladeW = 4.4;
    k.outer = 3.6;
    k.inner = 1.6;
    k.hair = Hair::Afro;
    k.hood = false;
    k.scarf = true;
    k.lashes = false;
    k.bust = false;
    k.suit = Rgba::hex(0x22838d);
    k.suitFar = Rgba::hex(0x165b64);
    k.pants = Rgba::hex(0x1e7480);
    k.pantsFar = Rgba::hex(0x134d56);
    k.sash = Rgba::hex(0xffbf1f);
    k.band = Rgba::hex(0xffbf1f);
    k.trim = Rgba::hex(0xffd873);
    k.skin = Rgba::hex(0x9c5c37);
    k.hairCol = Rgba::hex(0x33200f);
    k.boots = Rgba::hex(0x1f2b32);
    k.wraps = Rgba::hex(0x27363f);
    k.guardCol = Rgba::hex(0x27363f);
    k.steel = Rgba::hex(0xe9eef5);
    k.grip = Rgba::hex(0x3b2616);
    k.guard = Rgba::hex(0xffc93a);
    k.scabbard = Rgba::hex(0x1d2a30);
    k.iris = Rgba::hex(0x4a2a12);
    k.brow = Rgba::hex(0x1c110a);
    k.blush = Rgba::hex(0xc0503a);
    k.trail = Rgba::hex(0xffd36b);
    return k;
}

namespace {

// Feet line in the 512 source: 50 below the reference point, plus the 10 units the profile
// lifts the sprite.
constexpr double kGround = 60.0;

Pose G(const Look& lk, Pose p, double lift = 0) {
    return grounded(lk, p, kGround - lift);
}

Pose armed(Pose p, double ang) {
    p.sword = SwordAt::NearHand;
    p.swordAng = ang;
    return p;
}

std::vector<Pose> afroPoses(const Look& lk) {
    std::vector<Pose> f(46);
    // 1-8: run, the blade trailing low behind him.
    for (int i = 0; i < 8; ++i) {
        const double ph = 2 * kPi * i / 8.0;
        Pose p = runPose(ph);
        const double c = std::cos(ph - 0.25);
        p.armN = -18 - 22 * c;
        p.elbowN = 48 + 10 * c;
        p = armed(p, 170 - 6 * c);
        f[static_cast<std::size_t>(1 + i)] = G(lk, p, runLift(ph));
    }
    // 9: landing crouch, 10: apex of a jump (in-betweens).
    f[9] = G(lk, armed(jumpPose(4), 172));
    f[10] = G(lk, armed(jumpPose(2), -60), 16);
    // 11-13: death; the sword has flown away.
    for (int k = 0; k < 3; ++k) {
        Pose p = deathPose(k);
        p.sword = SwordAt::Gone;
        f[static_cast<std::size_t>(11 + k)] = G(lk, p, k == 0 ? 6 : 0);
    }
    // 14-17: gathering for the charge; 18: the charge.
    f[14] = G(lk, chargePose(0));
    f[15] = G(lk, lerp(chargePose(0), chargePose(1), 0.5));
    f[16] = G(lk, chargePose(1));
    f[17] = G(lk, chargePose(2), 3);
    f[18] = G(lk, chargePose(3), 7);
    // 19-22: strike 1, a wide horizontal sweep (19, 20, 21, back through 20, 22).
    {
        const Pose b = strikeStance(Pose{});
        Pose p = b;
        p.torso = -8;
        p.head = 4;
        p.armN = -140;
        p.elbowN = 60;
        p.swordAng = -172;
        p.armF = 50;
        p.elbowF = 50;
        f[19] = G(lk, p);
        p = b;
        p.torso = 6;
        p.armN = 160;
        p.elbowN = 15;
        p.swordAng = -62;
        p.trail = 85;
        p.armF = 10;
        f[20] = G(lk, p);
        p = b;
        p.torso = 18;
        p.head = -8;
        p.armN = 95;
        p.elbowN = 0;
        p.swordAng = 4;
        p.trail = 140;
        p.armF = -40;
        p.face = Face::Shout;
        f[21] = G(lk, p);
        p = b;
        p.torso = 20;
        p.head = -8;
        p.armN = 55;
        p.elbowN = 10;
        p.swordAng = 52;
        p.trail = 0;
        p.armF = -50;
        p.elbowF = 40;
        f[22] = G(lk, p);
    }
    // 23-26: strike 2, raised high then a crushing chop. 24 (blade high, a shout) and 23
    // also open the finish.
    {
        const Pose b = strikeStance(Pose{});
        Pose p = b;
        p.torso = -4;
        p.armN = -175;
        p.elbowN = 50;
        p.swordAng = -135;
        p.armF = 160;
        p.elbowF = 30;
        p.legN = 28;
        p.kneeN = 20;
        p.legF = -22;
        p.kneeF = 10;
        f[23] = G(lk, p);
        p = b;
        p.torso = -8;
        p.head = -10;
        p.armN = 140;
        p.elbowN = -10;
        p.swordAng = -96;
        p.armF = 70;
        p.elbowF = 80;
        p.legN = 22;
        p.kneeN = 14;
        p.legF = -18;
        p.kneeF = 10;
        p.face = Face::Shout;
        p.flow = 0.6;
        f[24] = G(lk, p);
        p = b;
        p.torso = 26;
        p.head = -10;
        p.armN = 90;
        p.elbowN = 0;
        p.swordAng = 10;
        p.trail = 145;
        p.armF = 40;
        p.elbowF = 60;
        p.face = Face::Shout;
        f[25] = G(lk, p);
        p = b;
        p.torso = 28;
        p.head = -10;
        p.armN = 46;
        p.elbowN = 5;
        p.swordAng = 62;
        p.trail = 0;
        p.armF = 20;
        p.elbowF = 70;
        f[26] = G(lk, p);
    }
    // 27-33: strike 3, a rising cut that lifts him off the ground (33 opens the jump).
    {
        const Pose b = strikeStance(Pose{});
        Pose p = b;
        p.torso = 28;
        p.legN = 55;
        p.kneeN = 95;
        p.legF = -20;
        p.kneeF = 80;
        p.footF = 20;
        p.armN = -20;
        p.elbowN = 30;
        p.swordAng = 150;
        p.armF = 30;
        p.elbowF = 60;
        f[27] = G(lk, p);
        p.torso = 22;
        p.armN = 30;
        p.elbowN = 10;
        p.swordAng = 100;
        p.trail = -55;
        f[28] = G(lk, p);
        p = b;
        p.torso = 10;
        p.legN = 45;
        p.kneeN = 60;
        p.legF = -30;
        p.kneeF = 30;
        p.footF = -20;
        p.armN = 80;
        p.elbowN = 0;
        p.swordAng = 20;
        p.trail = -115;
        p.face = Face::Shout;
        f[29] = G(lk, p);
        p.torso = 2;
        p.armN = 125;
        p.elbowN = 0;
        p.swordAng = -40;
        p.trail = -125;
        p.legN = 50;
        p.kneeN = 80;
        f[30] = G(lk, p, 6);
        p.torso = -4;
        p.armN = 160;
        p.elbowN = 5;
        p.swordAng = -80;
        p.trail = -110;
        p.legN = 60;
        p.kneeN = 100;
        p.legF = -20;
        p.kneeF = 60;
        f[31] = G(lk, p, 12);
        Pose up = armed(jumpPose(0), -85);
        up.armN = 118;
        up.elbowN = 8;
        up.face = Face::Shout;
        f[33] = G(lk, up, 10);
        f[32] = lerp(f[31], f[33], 0.5);
        f[32].trail = -70;
    }
    // 34: rising tuck, 35: falling, blade held high.
    f[34] = armed(jumpPose(1), -70);
    f[34].armN = 118;
    f[34].elbowN = 10;
    f[34] = G(lk, f[34], 20);
    f[35] = armed(jumpPose(3), -96);
    f[35].armN = 112;
    f[35].elbowN = 30;
    f[35].handN = Hand::Fist;
    f[35] = G(lk, f[35], 2);
    // 36-38: idle, the blade resting on his shoulder.
    for (int i = 0; i < 3; ++i) {
        Pose p = idlePose(2 * kPi * i / 3.0);
        p.armN = 28 + 2 * std::sin(2 * kPi * i / 3.0);
        p.elbowN = 128;
        p = armed(p, -158);
        p.bladeBehind = true;
        p.armF = -12;
        p.elbowF = 30;
        f[static_cast<std::size_t>(36 + i)] = G(lk, p);
    }
    // 39-41: slide, the blade trailing low behind.
    for (int k = 0; k < 3; ++k) {
        Pose p = slidePose(k);
        p.handN = Hand::Fist;
        p.armN = -40;
        p.elbowN = 10;
        p = armed(p, 182);
        f[static_cast<std::size_t>(39 + k)] = G(lk, p);
    }
    // 42-45: celebration: the sword comes off his shoulder and goes up high while the other
    // fist pumps, with a laugh.
    {
        const double armN[] = {28, 92, 138, 152}, elbowN[] = {128, 70, 22, 10};
        const double blade[] = {-158, -104, -84, -78};
        const double armF[] = {-12, 20, 55, 70}, elbowF[] = {30, 80, 115, 120};
        for (int i = 0; i < 4; ++i) {
            Pose p = idlePose(i * 0.8);
            p.face = i >= 2 ? Face::Shout : Face::Happy;
            p.torso = 2 - 3.0 * i;
            p.head = -3.0 * i;
            p = armed(p, blade[i]);
            p.bladeBehind = i == 0;
            p.armN = armN[i];
            p.elbowN = elbowN[i];
            p.armF = armF[i];
            p.elbowF = elbowF[i];
            p.legN = 22;
            p.kneeN = 12;
            p.legF = -18;
            p.kneeF = 8;
            p.flow = 0.3 + 0.1 * i;
            f[static_cast<std::size_t>(42 + i)] = G(lk, p, i == 3 ? 4.0 : 0.0);
        }
    }
    f.erase(f.begin());
    return f;
}

} // namespace

void genAfro(const Ctx& ctx) {
    const Look lk = afroLook();
    auto frames = renderFrames(lk, afroPoses(lk), 512, "afro2");
    writePackedSheet(ctx.img, "afro", frames);
}

} // namespace bolimo::sprites
