#pragma once
// Pixel work of the software renderer done by hand: blending translucent pictures into its
// pixels and stretching pictures smoothly, giving exactly the pixels SDL's own code gives,
// several pixels at a time (SDL blends one at a time, and the translucent layers of a level
// cover the whole screen several times a frame).
#include <cstddef>
#include <cstdint>
#include <vector>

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

// The same stretch a row at a time, for drawing a picture whose size changes every frame
// straight onto the screen. Rows asked for in order share their blended source rows.
class LinearStretch {
  public:
    // False, keeping nothing, where stretchLinear would be.
    bool start(const uint32_t* src, int srcPitch, int sw, int sh, int dw, int dh);
    // Destination row y (0 ≤ y < dh) as dw pixels into `out`.
    void row(int y, uint32_t* out);

  private:
    const uint32_t* src_ = nullptr;
    int pitch_ = 0, sw_ = 0, dw_ = 0;
    std::vector<int> ix_, fx_, iy_, fy_;
    std::vector<uint16_t> mixed_;   // one blended source row: four 16-bit channels a pixel
    std::vector<size_t> at4_;       // where each pixel's pair starts in the mixed row
    std::vector<uint32_t> weights_; // its two weights side by side as 16-bit halves
    int lastY_ = -1, lastF_ = -1;
};

} // namespace bolimo::engine
