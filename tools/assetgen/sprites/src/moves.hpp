// Pose families shared by both ninjas; each character numbers and tunes them itself.
#pragma once
#include "rig.hpp"

#include <string>
#include <vector>

namespace bolimo::sprites {

Look chicaLook();
Look afroLook();

// Lowest point of the feet, knees and hands (y) for a pose.
double lowestFoot(const Look& look, const Pose& p);
// The pose moved up or down so that its lowest foot rests on groundY.
Pose grounded(const Look& look, Pose p, double groundY);

Pose runPose(double phase);    // phase 0..2pi, one stride cycle
Pose idlePose(double phase);   // breathing cycle
Pose jumpPose(int k);          // 0, 1 rising; 2 apex; 3 falling; 4 landing crouch
Pose slidePose(int k);         // 0..2
Pose deathPose(int k);         // 0 hit, 1 limp, 2 stiff
Pose chargePose(int k);        // 0 crouch .. 3 full lunge

// One source frame per pose, reference point at the canvas centre; names prefix + 0001...
std::vector<assetgen::SourceFrame> renderFrames(const Look& look, const std::vector<Pose>& poses,
                                                int size, const std::string& prefix);

}  // namespace bolimo::sprites
