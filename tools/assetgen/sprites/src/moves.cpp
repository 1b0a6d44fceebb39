#include "moves.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bolimo::sprites {

double lowestFoot(const Look& lk, const Pose& p) {
  const Skeleton s = solve(lk, p);
  return std::max({s.anN.y + lk.ankleR, s.toN.y + lk.ankleR * 0.8, s.anF.y + lk.ankleR,
                   s.toF.y + lk.ankleR * 0.8, s.knN.y + lk.legR * 0.82, s.knF.y + lk.legR * 0.82,
                   s.haN.y + lk.handR, s.haF.y + lk.handR, s.sheathEnd.y + lk.bladeW}) +
         lk.outline;
}

Pose grounded(const Look& lk, Pose p, double groundY) {
  p.y += groundY - lowestFoot(lk, p);
  return p;
}

Pose runPose(double ph) {
  Pose p;
  auto legAt = [](double f, double& hip, double& knee, double& foot) {
    hip = 14 + 42 * std::sin(f);
    const double c = std::max(0.0, std::cos(f - 0.35));
    knee = 16 + 92 * std::pow(c, 1.3);
    foot = -28 * std::max(0.0, std::cos(f - 0.9)) + 8 * std::max(0.0, std::sin(f));
  };
  legAt(ph, p.legN, p.kneeN, p.footN);
  legAt(ph + 3.14159265358979, p.legF, p.kneeF, p.footF);
  p.torso = 16 + 2 * std::cos(2 * ph);
  p.head = -10;
  p.armN = 10 - 48 * std::sin(ph);
  p.elbowN = 80 + 14 * std::sin(ph);
  p.armF = 10 + 48 * std::sin(ph);
  p.elbowF = 80 - 14 * std::sin(ph);
  p.flow = 0.95;
  p.wave = ph;
  p.face = Face::Fierce;
  return p;
}

Pose idlePose(double ph) {
  Pose p;
  const double b = std::sin(ph);
  p.torso = 4 + 1.5 * b;
  p.head = -2 - 1.5 * b;
  p.legN = 20;
  p.kneeN = 24 + 3 * b;
  p.legF = -16;
  p.kneeF = 14 + 3 * b;
  p.footN = 6;
  p.footF = 2;
  p.armN = 22 + 3 * b;
  p.elbowN = 62;
  p.armF = -12 - 3 * b;
  p.elbowF = 46;
  p.flow = 0.25;
  p.wave = ph;
  return p;
}

Pose jumpPose(int k) {
  Pose p;
  switch (k) {
    case 0:  // take-off: one knee up, arms swing up
      p.torso = 12; p.head = -8;
      p.legN = 75; p.kneeN = 95; p.legF = -20; p.kneeF = 35; p.footF = -30; p.footN = -10;
      p.armN = 150; p.elbowN = 25; p.armF = -40; p.elbowF = 40;
      p.flow = 0.55; p.face = Face::Fierce;
      break;
    case 1:  // rising tuck
      p.torso = 14; p.head = -10;
      p.legN = 85; p.kneeN = 120; p.legF = 30; p.kneeF = 115; p.footF = -20; p.footN = -15;
      p.armN = 130; p.elbowN = 35; p.armF = 160; p.elbowF = 20;
      p.flow = 0.35; p.face = Face::Fierce;
      break;
    case 2:  // apex
      p.torso = 10; p.head = -4;
      p.legN = 70; p.kneeN = 105; p.legF = 15; p.kneeF = 80; p.footF = -25;
      p.armN = 100; p.elbowN = 40; p.armF = 120; p.elbowF = 30;
      p.flow = 0.6;
      break;
    case 3:  // falling: legs reach down, arms up and out, tails stream upwards
      p.torso = 4; p.head = 6;
      p.legN = 25; p.kneeN = 30; p.legF = -15; p.kneeF = 55; p.footN = -10; p.footF = -25;
      p.armN = 140; p.elbowN = 30; p.armF = 115; p.elbowF = 35;
      p.flow = 1.45;
      break;
    default:  // landing crouch
      p.torso = 24; p.head = -14;
      p.legN = 60; p.kneeN = 105; p.legF = -5; p.kneeF = 95; p.footF = 30;
      p.armN = 50; p.elbowN = 60; p.armF = -30; p.elbowF = 50;
      p.flow = 0.5;
      break;
  }
  p.wave = k * 0.9;
  return p;
}

Pose slidePose(int k) {
  Pose p;
  const double j = (k == 1) ? 1.0 : (k == 2 ? -1.0 : 0.0);
  p.torso = -50 + j;
  p.head = 48;
  p.legN = 82 + j; p.kneeN = 4; p.footN = 20;
  p.legF = 62; p.kneeF = 142; p.footF = 10;
  p.armN = -75; p.elbowN = -10;
  p.armF = 95 + 3 * j; p.elbowF = 55;
  p.flow = 1.1;
  p.wave = k * 2.1;
  p.face = Face::Fierce;
  return p;
}

Pose deathPose(int k) {
  Pose p;
  switch (k) {
    case 0:
      p.torso = -22; p.head = -22;
      p.armN = 155; p.elbowN = 30; p.armF = 125; p.elbowF = 40;
      p.legN = 40; p.kneeN = 45; p.legF = -8; p.kneeF = 30; p.footN = 20;
      p.face = Face::Hurt; p.flow = 0.2;
      break;
    case 1:
      p.torso = -14; p.head = -30;
      p.armN = 120; p.elbowN = 50; p.armF = 95; p.elbowF = 55;
      p.legN = 30; p.kneeN = 35; p.legF = 5; p.kneeF = 40; p.footN = 25; p.footF = 20;
      p.face = Face::Knocked; p.flow = 0.1;
      break;
    default:
      p.torso = -4; p.head = -12;
      p.armN = 35; p.elbowN = 25; p.armF = -25; p.elbowF = 20;
      p.legN = 10; p.kneeN = 10; p.legF = -6; p.kneeF = 8; p.footN = 30; p.footF = 30;
      p.face = Face::Knocked; p.flow = 0.0;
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
    case 0:
      p.torso = 20; p.legN = 40; p.kneeN = 60; p.legF = -20; p.kneeF = 40;
      p.armN = 60; p.elbowN = 40; p.swordAng = -40; p.armF = -10; p.elbowF = 60;
      p.flow = 0.6;
      break;
    case 1:
      p.torso = 32; p.legN = 50; p.kneeN = 85; p.legF = -30; p.kneeF = 55; p.footF = -20;
      p.armN = -30; p.elbowN = 70; p.swordAng = 5; p.armF = 40; p.elbowF = 50;
      p.flow = 0.8;
      break;
    case 2:
      p.torso = 40; p.head = -20; p.legN = 55; p.kneeN = 80; p.legF = -40; p.kneeF = 45; p.footF = -30;
      p.armN = -50; p.elbowN = 95; p.swordAng = 0; p.armF = 60; p.elbowF = 30;
      p.flow = 1.0;
      break;
    default:  // full lunge: front leg forward, back leg stretched, blade straight ahead
      p.torso = 48; p.head = -30; p.legN = 72; p.kneeN = 28; p.footN = 10;
      p.legF = -62; p.kneeF = 8; p.footF = -20;
      p.armN = 88; p.elbowN = 2; p.swordAng = -2; p.armF = -60; p.elbowF = 15;
      p.flow = 1.3; p.face = Face::Shout;
      break;
  }
  p.wave = k * 1.3;
  return p;
}

std::vector<assetgen::SourceFrame> renderFrames(const Look& look, const std::vector<Pose>& poses,
                                                int size, const std::string& prefix) {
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

}  // namespace bolimo::sprites
