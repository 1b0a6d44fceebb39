// MP3 output through libmp3lame: constant bit rate with a LAME info frame, so decoders that
// honour it (mpg123, used by SDL_mixer) drop the encoder's priming and padding samples.
#pragma once

#include <string>

#include "dsp.hpp"

namespace bolimo::audiogen {

struct Mp3Options {
    int kbps = 128;
    int quality = 5; // lame's 0 (best, slow) .. 9 (fast)
    // A loop: the encoder also sees the audio on the far side of the seam (the loop's end
    // before its start, its start after its end), and the info frame's delay and padding are
    // widened to match, so a gapless decoder returns exactly the loop with both edges coded as
    // accurately as its middle.
    bool loop = false;
};

// Writes `left` (mono) or `left`+`right` (stereo, same length) to `path`; throws on failure.
void writeMp3(const std::string& path, const Buf& left, const Buf* right, const Mp3Options& opt);

} // namespace bolimo::audiogen
