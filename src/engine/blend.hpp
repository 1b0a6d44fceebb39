#pragma once
// Pixel work of the software renderer done by hand: blending translucent pictures into its
// pixels and stretching pictures smoothly, giving exactly the pixels SDL's own code gives,
// several pixels at a time (SDL blends one at a time, and the translucent layers of a level
// cover the whole screen several times a frame).
#include <cstdint>

namespace bolimo::engine {

// Eight pixels at a time where the processor can (AVX2), four otherwise; on by default. Off
// lets the tests check the four-at-a-time code on a processor that has both. Returns
// whether the wider code is in use.
bool useWideVectors(bool on);

// Blends n ARGB8888 pixels over n 32-bit pixels of the same channel order (ARGB8888 or
// XRGB8888), the picture's alpha scaled by `alphaMod` (255: as it is).
void blendRow(const uint32_t* src, uint32_t* dst, int n, uint8_t alphaMod);

// Fades n pixels of an opaque XRGB8888 picture by `alphaMod` over n XRGB8888 pixels (the
// unused fourth bytes are blended like the others).
void fadeRow(const uint32_t* src, uint32_t* dst, int n, uint8_t alphaMod);

// SDL's bilinear stretch (what SDL_SoftStretchLinear gives) of sw × sh 32-bit pixels onto
// dw × dh, two to four times as fast; false, doing nothing, for a side under 2 pixels or past 16384.
bool stretchLinear(const uint32_t* src, int srcPitch, int sw, int sh, uint32_t* dst, int dstPitch, int dw,
                   int dh);

} // namespace bolimo::engine
