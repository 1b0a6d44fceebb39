// Pose families shared by both ninjas; each character numbers and tunes them itself.
#pragma once
#include "rig.hpp"

#include <string>
#include <vector>

namespace bolimo::sprites {

Look chicaLook();
Look afroLook();

// The pose moved up or down so that its lowest point rests on groundY.
Pose grounded(const Look& look, Pose p, double groundY);

// One stride cycle over phase 0..2pi: contact (near foot ahead) at 0, down, passing, up,
// then the same for the far foot from pi. Lift of the body above the ground for the phase.
Pose runPose(double phase);
double runLift(double phase);
Pose idlePose(double phase); // breathing cycle
Pose jumpPose(int k);        // 0 take-off; 1 rising tuck; 2 apex; 3 falling; 4 landing crouch
Pose slidePose(int k);       // 0..2, on the hip with the near leg ahead
Pose deathPose(int k);       // 0 hit, 1 flung, 2 out cold (the game tips the sprite over)
Pose chargePose(int k);      // 0 crouch .. 3 full dash
Pose strikeStance(Pose p);   // feet apart, blade in the near hand

// One source frame per pose, reference point at the canvas centre; names prefix + 0001...
std::vector<assetgen::SourceFrame> renderFrames(const Look& look, const std::vector<Pose>& poses, int size,
                                                const std::string& prefix);

} // namespace bolimo::sprites
