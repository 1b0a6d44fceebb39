// The hero: tall and broad, teal suit with a golden sash and headband around a big afro,
// brown skin, open face with a goatee. He never lets go of his long sword (until he dies).
#include "gen.hpp"
#include "moves.hpp"

#include <cmath>

namespace bolimo::sprites {
using namespace assetgen;

Look afroLook() {
  Look k;
  k.headR = 19;
  k.neck = 4;
  k.torso = 33;
  k.thigh = 24;
  k.shin = 23;
  k.foot = 11;
  k.upperArm = 16.5;
  k.forearm = 15.5;
  k.shoulderW = 12.5;
  k.waistW = 9;
  k.hipW = 10.5;
  k.limbR = 5.8;
  k.legR = 7.0;
  k.ankleR = 4.8;
  k.handR = 5.2;
  k.blade = 76;
  k.handle = 19;
  k.bladeW = 4.4;
  k.outline = 2.7;
  k.hair = Hair::Afro;
  k.mask = false;
  k.lashes = false;
  k.suit = Rgba::hex(0x21808a);
  k.suitFar = Rgba::hex(0x155a63);
  k.sash = Rgba::hex(0xffbf1f);
  k.band = Rgba::hex(0xffbf1f);
  k.skin = Rgba::hex(0xa0603c);
  k.hairCol = Rgba::hex(0x3d2616);
  k.boots = Rgba::hex(0x23313a);
  k.steel = Rgba::hex(0xe9eef5);
  k.grip = Rgba::hex(0x3b2616);
  k.guard = Rgba::hex(0xffc93a);
  k.scabbard = Rgba::hex(0x1d2a30);
  return k;
}

namespace {

// Feet line in the 512 source: 50 below the reference point, plus the 10 units the profile
// lifts the sprite.
constexpr double kGround = 60.0;

Pose G(const Look& lk, Pose p, double lift = 0) { return grounded(lk, p, kGround - lift); }

Pose armed(Pose p, double ang) {
  p.sword = SwordAt::NearHand;
  p.swordAng = ang;
  return p;
}

Pose stance(Pose p) {
  p.legN = 36; p.kneeN = 34; p.footN = 6;
  p.legF = -30; p.kneeF = 16; p.footF = -4;
  p.sword = SwordAt::NearHand;
  p.face = Face::Fierce;
  p.flow = 0.7;
  return p;
}

std::vector<Pose> afroPoses(const Look& lk) {
  std::vector<Pose> f(46);
  // 1-8: run, the blade trailing low behind him.
  for (int i = 0; i < 8; ++i) {
    const double ph = 2 * kPi * i / 8.0;
    Pose p = runPose(ph);
    p.armN = 5 - 38 * std::sin(ph);
    p.elbowN = 70;
    p = armed(p, 168 - 10 * std::sin(ph));
    f[static_cast<std::size_t>(1 + i)] = G(lk, p, 2.5 * std::max(0.0, -std::cos(2 * ph)));
  }
  // 9: landing crouch, 10: apex of a jump (in-betweens).
  f[9] = G(lk, armed(jumpPose(4), 170));
  f[10] = armed(jumpPose(2), -60);
  f[10].y = -4;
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
  f[17] = G(lk, chargePose(2));
  f[18] = G(lk, chargePose(3), 6);
  // 19-22: strike 1, a wide horizontal sweep.
  {
    const Pose b = stance(Pose{});
    Pose p = b; p.torso = -8; p.armN = -140; p.elbowN = 60; p.swordAng = -170; p.armF = 50; p.elbowF = 50;
    f[19] = G(lk, p);
    p = b; p.torso = 6; p.armN = 160; p.elbowN = 15; p.swordAng = -60; p.trail = 80; p.armF = 10;
    f[20] = G(lk, p);
    p = b; p.torso = 18; p.armN = 95; p.elbowN = 0; p.swordAng = 5; p.trail = 130; p.armF = -40;
    f[21] = G(lk, p);
    p = b; p.torso = 20; p.armN = 55; p.elbowN = 10; p.swordAng = 50; p.trail = 0; p.armF = -50; p.elbowF = 40;
    f[22] = G(lk, p);
  }
  // 23-26: strike 2, raised high then a crushing chop (23 and 24 also open the finish).
  {
    const Pose b = stance(Pose{});
    Pose p = b; p.torso = -4; p.armN = -175; p.elbowN = 50; p.swordAng = -135; p.armF = 160; p.elbowF = 30;
    p.face = Face::Fierce;
    f[23] = G(lk, p);
    p = b; p.torso = -8; p.head = -8; p.armN = 150; p.elbowN = -30; p.swordAng = -100; p.armF = 60; p.elbowF = 70;
    p.legN = 22; p.kneeN = 14; p.legF = -18; p.kneeF = 10; p.face = Face::Shout;
    f[24] = G(lk, p);
    p = b; p.torso = 26; p.armN = 90; p.elbowN = 0; p.swordAng = 10; p.trail = 140; p.armF = 40; p.elbowF = 60;
    f[25] = G(lk, p);
    p = b; p.torso = 28; p.armN = 45; p.elbowN = 5; p.swordAng = 62; p.trail = 0; p.armF = 20; p.elbowF = 70;
    f[26] = G(lk, p);
  }
  // 27-33: strike 3, a rising cut that lifts him off the ground (33 opens the jump).
  {
    const Pose b = stance(Pose{});
    Pose p = b; p.torso = 28; p.legN = 55; p.kneeN = 95; p.legF = -20; p.kneeF = 80; p.footF = 20;
    p.armN = -20; p.elbowN = 30; p.swordAng = 150; p.armF = 30; p.elbowF = 60;
    f[27] = G(lk, p);
    p.torso = 22; p.armN = 30; p.elbowN = 10; p.swordAng = 100; p.trail = -50;
    f[28] = G(lk, p);
    p = b; p.torso = 10; p.legN = 45; p.kneeN = 60; p.legF = -30; p.kneeF = 30; p.footF = -20;
    p.armN = 80; p.elbowN = 0; p.swordAng = 20; p.trail = -110;
    f[29] = G(lk, p);
    p.torso = 2; p.armN = 125; p.elbowN = 0; p.swordAng = -40; p.trail = -120; p.legN = 50; p.kneeN = 80;
    f[30] = G(lk, p, 6);
    p.torso = -4; p.armN = 160; p.elbowN = 5; p.swordAng = -80; p.trail = -110; p.legN = 60; p.kneeN = 100;
    p.legF = -20; p.kneeF = 60; p.face = Face::Shout;
    f[31] = G(lk, p, 12);
    Pose up = jumpPose(0);
    up = armed(up, -85);
    up.armN = 170; up.elbowN = 5; up.face = Face::Shout;
    f[32] = lerp(f[31], up, 0.5);
    f[32].y = f[31].y - 4;
    f[33] = up;
    f[33].y = -8;
  }
  // 34: rising, 35: falling.
  f[34] = armed(jumpPose(1), -70);
  f[34].armN = 150; f[34].elbowN = 20; f[34].y = -12;
  f[35] = armed(jumpPose(3), -120);
  f[35].armN = 150; f[35].elbowN = 20; f[35].y = -6;
  // 36-38: idle, blade resting forward and low.
  for (int i = 0; i < 3; ++i) {
    Pose p = idlePose(2 * kPi * i / 3.0);
    p.armN = 40 + 3 * std::sin(2 * kPi * i / 3.0);
    p.elbowN = 40;
    p = armed(p, -42);
    f[static_cast<std::size_t>(36 + i)] = G(lk, p);
  }
  // 39-41: slide, the blade held forward.
  for (int k = 0; k < 3; ++k) {
    Pose p = slidePose(k);
    p = armed(p, -168);
    f[static_cast<std::size_t>(39 + k)] = G(lk, p);
  }
  // 42-45: celebration: the sword rests on his shoulder, then goes up high in the far hand
  // while the near fist pumps, with a laugh.
  for (int i = 0; i < 4; ++i) {
    const double u = i / 3.0;
    Pose p = idlePose(u * 2.0);
    p.face = i == 3 ? Face::Shout : Face::Happy;
    p.torso = 2 - 8 * u;
    p.head = -4 - 10 * u;
    p.sword = SwordAt::FarHand;
    p.armF = 150 + 25 * u; p.elbowF = 100 - 95 * u;
    p.swordAng = -165 + 72 * u;
    p.armN = -10 + 70 * u; p.elbowN = 100 + 20 * u;
    p.legN = 24; p.kneeN = 10; p.legF = -20; p.kneeF = 8;
    p.flow = 0.3 + 0.2 * u;
    f[static_cast<std::size_t>(42 + i)] = G(lk, p, 4.0 * u);
  }
  f.erase(f.begin());
  return f;
}

}  // namespace

void genAfro(const Ctx& ctx) {
  const Look lk = afroLook();
  auto frames = renderFrames(lk, afroPoses(lk), 512, "afro2");
  writePackedSheet(ctx.img, "afro", frames);
}

}  // namespace bolimo::sprites
