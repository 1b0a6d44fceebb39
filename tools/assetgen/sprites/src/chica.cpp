// The heroine: slim, violet suit with pink sash and headband, black ponytail, masked face.
// Her sword rides on her back and is drawn for strikes and the charge.
#include "gen.hpp"
#include "moves.hpp"

#include <cmath>

namespace bolimo::sprites {
using namespace assetgen;

Look chicaLook() {
  Look k;
  k.headR = 19;
  k.torso = 28;
  k.thigh = 21;
  k.shin = 20;
  k.foot = 9.5;
  k.upperArm = 14;
  k.forearm = 13;
  k.shoulderW = 9;
  k.waistW = 6.5;
  k.hipW = 9;
  k.limbR = 4.6;
  k.legR = 5.8;
  k.ankleR = 4.0;
  k.handR = 4.3;
  k.blade = 56;
  k.handle = 13;
  k.bladeW = 3.2;
  k.outline = 2.4;
  k.hair = Hair::Ponytail;
  k.mask = true;
  k.lashes = true;
  k.suit = Rgba::hex(0x6a46b0);
  k.suitFar = Rgba::hex(0x4a2f86);
  k.sash = Rgba::hex(0xff4f9a);
  k.band = Rgba::hex(0xff4f9a);
  k.skin = Rgba::hex(0xffd8bd);
  k.hairCol = Rgba::hex(0x2a1f3d);
  k.boots = Rgba::hex(0x3a2a5c);
  k.steel = Rgba::hex(0xe6eef7);
  k.grip = Rgba::hex(0xd9387c);
  k.guard = Rgba::hex(0xf4c24e);
  k.scabbard = Rgba::hex(0x2e2142);
  return k;
}

namespace {

constexpr double kGround = 50.0;  // feet line below the reference point

Pose G(const Look& lk, Pose p, double lift = 0) { return grounded(lk, p, kGround - lift); }

Pose strikeStance(Pose p) {
  p.legN = 38; p.kneeN = 30; p.footN = 4;
  p.legF = -26; p.kneeF = 18; p.footF = -6;
  p.sword = SwordAt::NearHand;
  p.face = Face::Fierce;
  p.flow = 0.8;
  return p;
}

std::vector<Pose> chicaPoses(const Look& lk) {
  std::vector<Pose> f(76);  // 1-based
  for (int i = 0; i < 8; ++i) {
    const double ph = 2 * kPi * i / 8.0;
    f[static_cast<std::size_t>(1 + i)] = G(lk, runPose(ph), 2.5 * std::max(0.0, -std::cos(2 * ph)));
  }
  // 9: running with a hand reaching for the grip (between running and a strike).
  {
    Pose p = runPose(2 * kPi * 7.5 / 8.0);
    p.armN = 150; p.elbowN = 60;
    f[9] = G(lk, p);
  }
  // 10-12: death.
  for (int k = 0; k < 3; ++k) f[static_cast<std::size_t>(10 + k)] = G(lk, deathPose(k), k == 0 ? 6 : 0);
  // 13-16: gathering for the charge; 17-18: the charge.
  f[13] = G(lk, chargePose(0));
  f[14] = G(lk, lerp(chargePose(0), chargePose(1), 0.5));
  f[15] = G(lk, chargePose(1));
  f[16] = G(lk, lerp(chargePose(1), chargePose(2), 0.5));
  f[17] = G(lk, chargePose(2));
  f[18] = G(lk, chargePose(3), 6);
  // 19-36: spinning strike, a tucked somersault with the blade held out.
  for (int i = 0; i < 18; ++i) {
    Pose p;
    const double u = i / 17.0;
    p.rot = 20.0 * i;
    p.torso = 28;
    p.head = -10;
    p.legN = 95; p.kneeN = 135; p.footN = -10;
    p.legF = 70; p.kneeF = 125; p.footF = -15;
    p.armN = 95; p.elbowN = 0;
    p.armF = 60; p.elbowF = 80;
    p.sword = SwordAt::NearHand;
    p.swordAng = 0;
    p.trail = i == 0 ? 60 : 150;
    p.face = Face::Fierce;
    p.flow = 0.9;
    p.wave = i * 0.7;
    p.y = -14.0 - 10.0 * std::sin(u * kPi);
    f[static_cast<std::size_t>(19 + i)] = p;
  }
  // 37-41: strike 1, a forward horizontal cut.
  {
    Pose b = strikeStance(Pose{});
    Pose p = b; p.torso = -4; p.armN = -150; p.elbowN = 70; p.swordAng = -160; p.armF = 40; p.elbowF = 60;
    f[37] = G(lk, p);
    p = b; p.torso = 4; p.armN = 175; p.elbowN = 30; p.swordAng = -75; p.trail = 70; p.armF = 10;
    f[38] = G(lk, p);
    p = b; p.torso = 14; p.armN = 110; p.elbowN = 0; p.swordAng = -10; p.trail = 120; p.armF = -30;
    f[39] = G(lk, p);
    p = b; p.torso = 18; p.armN = 80; p.elbowN = 0; p.swordAng = 25; p.trail = 100; p.armF = -45;
    f[40] = G(lk, p);
    p = b; p.torso = 16; p.armN = 55; p.elbowN = 10; p.swordAng = 55; p.trail = 0; p.armF = -40; p.elbowF = 50;
    f[41] = G(lk, p);
  }
  // 42-48: strike 2, rising cut then a downward chop.
  {
    Pose b = strikeStance(Pose{});
    Pose p = b; p.torso = 10; p.armN = 20; p.elbowN = 20; p.swordAng = 150; p.armF = 30;
    f[42] = G(lk, p);
    p = b; p.torso = 6; p.armN = 70; p.elbowN = 5; p.swordAng = 60; p.trail = -60;
    f[43] = G(lk, p);
    p = b; p.torso = 0; p.armN = 130; p.elbowN = 0; p.swordAng = -40; p.trail = -110;
    f[44] = G(lk, p);
    p = b; p.torso = -6; p.armN = 170; p.elbowN = 20; p.swordAng = -110; p.trail = -60;
    f[45] = G(lk, p);
    p = b; p.torso = 12; p.armN = 125; p.elbowN = 5; p.swordAng = -30; p.trail = 90;
    f[46] = G(lk, p);
    p = b; p.torso = 22; p.armN = 75; p.elbowN = 0; p.swordAng = 40; p.trail = 110;
    f[47] = G(lk, p);
    p = b; p.torso = 18; p.armN = 45; p.elbowN = 15; p.swordAng = 70; p.trail = 0;
    f[48] = G(lk, p);
  }
  // 49-53: jump up, apex, fall, landing.
  f[49] = jumpPose(0); f[49].y = -6;
  f[50] = jumpPose(1); f[50].y = -12;
  f[51] = jumpPose(2); f[51].y = -12;
  f[52] = jumpPose(3); f[52].y = -6;
  f[53] = G(lk, jumpPose(4));
  // 54-56: slide.
  for (int k = 0; k < 3; ++k) f[static_cast<std::size_t>(54 + k)] = G(lk, slidePose(k));
  // 57-67: finish: skid to a stop, twirl and sheathe the blade, then a happy wave.
  {
    Pose p = idlePose(0);
    p.torso = -16; p.head = -6; p.legN = 48; p.kneeN = 8; p.footN = 20; p.legF = -28; p.kneeF = 50;
    p.armN = 60; p.elbowN = 30; p.armF = -50; p.elbowF = 30; p.flow = 0.9;
    f[57] = G(lk, p);
    p = idlePose(0.5); p.torso = -6; p.armN = 80; p.elbowN = 20; p.flow = 0.6;
    f[58] = G(lk, p);
    p = idlePose(1.0); p.sword = SwordAt::NearHand; p.armN = 95; p.elbowN = 30; p.swordAng = -95;
    p.trail = 120; p.face = Face::Fierce; p.flow = 0.5;
    f[59] = G(lk, p);
    p.swordAng = 60; p.armN = 70; p.trail = 140;
    f[60] = G(lk, p);
    p = idlePose(1.5); p.sword = SwordAt::NearHand; p.armN = -160; p.elbowN = 60; p.swordAng = -120;
    p.face = Face::Normal; p.flow = 0.4;
    f[61] = G(lk, p);
    p = idlePose(2.0); p.armN = 30; p.elbowN = 100; p.armF = -20; p.face = Face::Happy; p.flow = 0.3;
    f[62] = G(lk, p);
    p = jumpPose(2); p.armN = 118; p.elbowN = 10; p.armF = 150; p.elbowF = 15; p.face = Face::Happy;
    p.legN = 30; p.kneeN = 60; p.legF = -10; p.kneeF = 70;
    f[63] = G(lk, p, 10);
    for (int i = 0; i < 4; ++i) {
      const double ps = 2 * kPi * i / 4.0;
      Pose q = idlePose(ps);
      q.face = Face::Happy;
      q.torso = -2 + 2 * std::sin(ps);
      q.armN = 112 + 6 * std::sin(ps); q.elbowN = 8 + 8 * std::sin(ps); q.peace = true;
      q.armF = 165 + 15 * std::sin(ps); q.elbowF = 15 - 20 * std::cos(ps); q.openHandF = true;
      q.flow = 0.3;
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

}  // namespace

void genChica(const Ctx& ctx) {
  const Look lk = chicaLook();
  auto frames = renderFrames(lk, chicaPoses(lk), 256, "chica");
  writePackedSheet(ctx.img, "chica", frames);
}

}  // namespace bolimo::sprites
