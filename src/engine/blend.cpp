/*
 * Blends, fades and stretches rows of 32-bit pixels on the processor. Each row function takes
 * eight pixels a step with AVX2 when gWide is on, then four a step with SSE2 where compiled in,
 * then one at a time; a single index passes through the stages, so each takes up where the last
 * stopped. One row can thus mix all three, and their formulas must agree to the bit or seams would
 * show. Stretching has two passes: LinearStretch::start tabulates positions and weights, then row
 * mixes two source rows into mixed_ and blends neighbours along it.
 */
#include "engine/blend.hpp"

#include <cstddef>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define BOLIMO_AVX2 1
// Lets a single function use AVX2 while the rest is built for the baseline processor. Such
// functions may only be reached once gWide is known to be true, or the program stops on an illegal
// instruction.
#define AVX2_FN __attribute__((target("avx2")))
#endif

namespace bolimo::engine {
namespace {

// x / 255 rounded down, for x up to 255 * 255.
constexpr uint32_t div255(uint32_t x) {
    // 254 gives 255 >> 8 = 0 and 255 gives 256 >> 8 = 1. The largest input, 65025, makes a sum of
    // 65280, which still fits 16 bits; the vector versions depend on that.
    return (x + 1 + (x >> 8)) >> 8;
}

// SDL's blend of a picture at full strength: each channel weighted and shifted on its own,
// the alpha channel weighted by 255; clear pixels leave the screen alone, solid ones replace it.
inline uint32_t blendOne(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    // Each product is cut by its own shift, so a little is lost: 200 over 100 at alpha 128 gives
    // 100 + 49 = 149, and an opaque screen pixel ends with alpha 127 + 126 = 253. Adding before
    // shifting would round differently.
    uint32_t out = (((255 * a) >> 8) + (((d >> 24) * (255 - a)) >> 8)) << 24;
    for (int k = 0; k < 24; k += 8) {
        const uint32_t sc = (s >> k) & 255, dc = (d >> k) & 255;
        out |= (((sc * a) >> 8) + ((dc * (255 - a)) >> 8)) << k;
    }
    return out;
}

// SDL's blend of a faded picture: the faded alpha premultiplied into the colour, the rest
// of the screen weighted by what it lets through.
inline uint32_t blendOneFaded(uint32_t s, uint32_t d, uint32_t mod) {
    // Alpha 200 at mod 128 becomes 100; a channel of 255 over 51 then gives 100 + 31 = 131. An
    // opaque screen pixel stays opaque here: 100 + 155 = 255.
    const uint32_t a = div255((s >> 24) * mod);
    uint32_t out = (a + div255((255 - a) * (d >> 24))) << 24;
    for (int k = 0; k < 24; k += 8) {
        const uint32_t sc = (s >> k) & 255, dc = (d >> k) & 255;
        out |= (div255(sc * a) + div255((255 - a) * dc)) << k;
    }
    return out;
}

#if defined(__SSE2__)
// div255 on eight unsigned 16-bit lanes; the shifts must be the logical ones, as values reach
// 65280.
inline __m128i div255x8(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
// Each pixel's alpha (16-bit lane 3 of its four) copied to its four lanes.
inline __m128i spreadAlpha(__m128i px) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, 0xFF), 0xFF);
}
// The alpha lanes of two pixels.
inline __m128i alphaLanes() {
    // _mm_set_epi16 lists the highest lane first, so the ones land in lanes 7 and 3.
    return _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
}

// Two pixels at full strength, in 16-bit lanes.
inline __m128i blendTwo(__m128i s, __m128i d) {
    const __m128i a = spreadAlpha(s);
    const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), a);
    const __m128i w =
        _mm_or_si128(a, _mm_srli_epi16(alphaLanes(), 8)); // the alpha channel is weighted by 255
    // Products reach 65025, so the low 16 bits that mullo keeps are the whole unsigned product.
    // The two shifts stay apart, as in blendOne.
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, w), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, inv), 8));
}

// Two faded pixels, in 16-bit lanes.
inline __m128i blendTwoFaded(__m128i s, __m128i d, __m128i mod) {
    // The picture's alpha is faded first, and both the colour weight and the screen's weight come
    // from that rounded value, in the same order as blendOneFaded.
    const __m128i a = div255x8(_mm_mullo_epi16(spreadAlpha(s), mod));
    const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), a);
    // The colour premultiplied; the alpha channel is the faded alpha itself.
    const __m128i src = _mm_or_si128(_mm_andnot_si128(alphaLanes(), div255x8(_mm_mullo_epi16(s, a))),
                                     _mm_and_si128(alphaLanes(), a));
    return _mm_add_epi16(src, div255x8(_mm_mullo_epi16(d, inv)));
}
#endif

#if defined(BOLIMO_AVX2)
bool hasAvx2() {
    __builtin_cpu_init(); // may run before the runtime has looked at the processor
    return __builtin_cpu_supports("avx2");
}
// Read by blendRow, fadeRow and LinearStretch::row. It is a plain bool, so switch it only while no
// other thread is drawing.
bool gWide = hasAvx2();

// The same pixel work as the four-at-a-time code below, eight at a time: AVX2 works on two
// 128-bit halves side by side, and every step here keeps to its half, so the pixels come
// out in order.
AVX2_FN inline __m256i div255x16(__m256i x) {
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}
AVX2_FN inline __m256i spreadAlpha4(__m256i px) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(px, 0xFF), 0xFF);
}
AVX2_FN inline __m256i alphaLanes4() {
    return _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
}
// blendTwo on four pixels, two in each half.
AVX2_FN inline __m256i blendFour(__m256i s, __m256i d) {
    const __m256i a = spreadAlpha4(s);
    const __m256i inv = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    const __m256i w = _mm256_or_si256(a, _mm256_srli_epi16(alphaLanes4(), 8));
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s, w), 8),
                            _mm256_srli_epi16(_mm256_mullo_epi16(d, inv), 8));
}
// blendTwoFaded on four pixels; mod holds alphaMod in every lane.
AVX2_FN inline __m256i blendFourFaded(__m256i s, __m256i d, __m256i mod) {
    const __m256i a = div255x16(_mm256_mullo_epi16(spreadAlpha4(s), mod));
    const __m256i inv = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    const __m256i src =
        _mm256_or_si256(_mm256_andnot_si256(alphaLanes4(), div255x16(_mm256_mullo_epi16(s, a))),
                        _mm256_and_si256(alphaLanes4(), a));
    return _mm256_add_epi16(src, div255x16(_mm256_mullo_epi16(d, inv)));
}

// Blends the first pixels of the row eight at a time; returns how many it did.
AVX2_FN int blendRowWide(const uint32_t* src, uint32_t* dst, int n, uint8_t alphaMod) {
    // Only whole blocks are done: for n = 21 this returns 16 and leaves 5 pixels to the caller.
    // Loads and stores are unaligned, so a row may start at any pixel.
    const __m256i zero = _mm256_setzero_si256(), alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    if (alphaMod == 255) {
        for (; i + 8 <= n; i += 8) {
            const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
            const __m256i alpha = _mm256_and_si256(s, alphaMask);
            const __m256i clear = _mm256_cmpeq_epi32(alpha, zero),
                          solid = _mm256_cmpeq_epi32(alpha, alphaMask);
            // All eight are clear, so the screen is neither read nor written.
            if (_mm256_movemask_epi8(clear) == -1) continue;
            auto* out = reinterpret_cast<__m256i*>(dst + i);
            if (_mm256_movemask_epi8(solid) == -1) {
                _mm256_storeu_si256(out, s);
                continue;
            }
            const __m256i d = _mm256_loadu_si256(out);
            // Unpacking widens bytes to 16 bits within each half and packing narrows them within
            // the same half, so the two cancel out and no reordering is needed.
            __m256i r =
                _mm256_packus_epi16(blendFour(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero)),
                                    blendFour(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero)));
            // The arithmetic is not exact at the ends: a channel of 200 at alpha 255 would come
            // out as 200 * 255 >> 8 = 199. Clear and solid pixels in a mixed block therefore take
            // the screen's or the picture's value unchanged, as blendOne does.
            r = _mm256_blendv_epi8(r, d, clear);
            r = _mm256_blendv_epi8(r, s, solid);
            _mm256_storeu_si256(out, r);
        }
    } else {
        // No masks are needed here: with alpha 0 the source term is 0 and div255(255 * d) is d
        // again, so the formula itself leaves the screen alone.
        const __m256i mod = _mm256_set1_epi16(alphaMod);
        for (; i + 8 <= n; i += 8) {
            const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
            auto* out = reinterpret_cast<__m256i*>(dst + i);
            const __m256i d = _mm256_loadu_si256(out);
            _mm256_storeu_si256(
                out, _mm256_packus_epi16(
                         blendFourFaded(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), mod),
                         blendFourFaded(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), mod)));
        }
    }
    return i;
}

// The weights add up to 256, so the sum is at most 255 * 256 = 65280 and fits an unsigned lane.
// Here the shift comes after the addition, unlike blendFour.
AVX2_FN inline __m256i fadeFour(__m256i s, __m256i d, __m256i w, __m256i inv) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(s, w), _mm256_mullo_epi16(d, inv)), 8);
}

AVX2_FN int fadeRowWide(const uint32_t* src, uint32_t* dst, int n, uint32_t m) {
    const __m256i zero = _mm256_setzero_si256(), w = _mm256_set1_epi16(static_cast<short>(m)),
                  inv = _mm256_set1_epi16(static_cast<short>(256 - m));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        auto* out = reinterpret_cast<__m256i*>(dst + i);
        const __m256i d = _mm256_loadu_si256(out);
        _mm256_storeu_si256(
            out, _mm256_packus_epi16(
                     fadeFour(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), w, inv),
                     fadeFour(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), w, inv)));
    }
    return i;
}

// Two source rows weighted into 16-bit channels, four pixels a step; returns how many done.
AVX2_FN int mixDownWide(const uint32_t* r0, const uint32_t* r1, int sw, int f0, int f1, uint16_t* mixed) {
    // Crossed on purpose: f0 is the share of the lower row r1, and f1 = 128 - f0 that of r0. The
    // sum is at most 255 * 128 = 32640, which stays positive as a signed 16-bit number; the madd
    // of the second pass needs that.
    const __m256i w0 = _mm256_set1_epi16(static_cast<short>(f0)),
                  w1 = _mm256_set1_epi16(static_cast<short>(f1));
    int x = 0;
    for (; x + 8 <= sw; x += 8) {
        for (int k = 0; k < 8; k += 4) {
            // cvtepu8 widens across both halves in order, unlike unpack, so mixed holds its pixels
            // in sequence as the other stages write them.
            const __m256i a =
                _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + x + k)));
            const __m256i b =
                _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + x + k)));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(mixed + static_cast<size_t>(x + k) * 4),
                                _mm256_add_epi16(_mm256_mullo_epi16(a, w1), _mm256_mullo_epi16(b, w0)));
        }
    }
    return x;
}

// Output pixels x and x+1 from their pairs in the mixed row, one in each half.
AVX2_FN inline __m256i acrossTwo(const uint16_t* m, const size_t* at4, const uint32_t* weights, size_t x) {
    // The first argument goes to the high half, so x ends up in the low one. Each load takes 8
    // channels: a mixed pixel and its right neighbour.
    const __m256i pair = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(m + at4[x + 1]),
                                             reinterpret_cast<const __m128i*>(m + at4[x]));
    // Interleaves each channel of the left pixel with the same channel of the right one, so that
    // madd yields left * low weight + right * high weight per channel.
    const __m256i ab = _mm256_unpacklo_epi16(pair, _mm256_srli_si256(pair, 8));
    const __m256i w = _mm256_set_m128i(_mm_set1_epi32(static_cast<int>(weights[x + 1])),
                                       _mm_set1_epi32(static_cast<int>(weights[x])));
    // Both passes scale by 128, hence 14 bits: a full channel gives 32640 * 128 = 4177920, and >>
    // 14 makes it 255 again.
    return _mm256_srli_epi32(_mm256_madd_epi16(ab, w), 14);
}

// Each output pixel from its pair in the mixed row, eight a step; returns how many done.
AVX2_FN int mixAcrossWide(const uint16_t* m, const size_t* at4, const uint32_t* weights, int dw,
                          uint32_t* out) {
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    int x = 0;
    for (; x + 8 <= dw; x += 8) {
        const auto u = static_cast<size_t>(x);
        // Packed, the halves hold x, x+2, x+4, x+6 and x+1, x+3, x+5, x+7: put back in order.
        const __m256i lo =
            _mm256_packs_epi32(acrossTwo(m, at4, weights, u), acrossTwo(m, at4, weights, u + 2));
        const __m256i hi =
            _mm256_packs_epi32(acrossTwo(m, at4, weights, u + 4), acrossTwo(m, at4, weights, u + 6));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                            _mm256_permutevar8x32_epi32(_mm256_packus_epi16(lo, hi), order));
    }
    return x;
}
#endif
} // namespace

bool useWideVectors(bool on) {
#if defined(BOLIMO_AVX2)
    // Asking the processor again keeps the wide code off where it is not supported, whatever the
    // caller wants.
    gWide = on && hasAvx2();
    return gWide;
#else
    (void)on;
    return false;
#endif
}

void blendRow(const uint32_t* src, uint32_t* dst, int n, uint8_t alphaMod) {
    // For n = 21 the stages do 16, 4 and 1 pixels; without AVX2 they do 20 and 1.
    int i = 0;
#if defined(BOLIMO_AVX2)
    if (gWide) i = blendRowWide(src, dst, n, alphaMod);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    if (alphaMod == 255) {
        for (; i + 4 <= n; i += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            const __m128i alpha = _mm_and_si128(s, alphaMask);
            const __m128i clear = _mm_cmpeq_epi32(alpha, zero), solid = _mm_cmpeq_epi32(alpha, alphaMask);
            // Runs of clear or solid pixels, most of a layer, skip the arithmetic.
            if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
            auto* out = reinterpret_cast<__m128i*>(dst + i);
            if (_mm_movemask_epi8(solid) == 0xFFFF) {
                _mm_storeu_si128(out, s);
                continue;
            }
            const __m128i d = _mm_loadu_si128(out);
            __m128i r = _mm_packus_epi16(blendTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                         blendTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
            // SSE2 has no blend by mask, so the selection is built from and, andnot and or. It
            // restores the exact clear and solid pixels that blendTwo would round down.
            r = _mm_or_si128(_mm_andnot_si128(clear, r), _mm_and_si128(clear, d));
            r = _mm_or_si128(_mm_andnot_si128(solid, r), _mm_and_si128(solid, s));
            _mm_storeu_si128(out, r);
        }
    } else {
        const __m128i mod = _mm_set1_epi16(alphaMod);
        for (; i + 4 <= n; i += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            auto* out = reinterpret_cast<__m128i*>(dst + i);
            const __m128i d = _mm_loadu_si128(out);
            _mm_storeu_si128(
                out,
                _mm_packus_epi16(blendTwoFaded(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), mod),
                                 blendTwoFaded(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), mod)));
        }
    }
#endif
    // The choice of formula must match the one made above. They differ even for the same alpha: at
    // 128 over an opaque pixel, blendOne leaves alpha 253 and blendOneFaded 255.
    if (alphaMod == 255)
        for (; i < n; ++i)
            dst[i] = blendOne(src[i], dst[i]);
    else
        for (; i < n; ++i)
            dst[i] = blendOneFaded(src[i], dst[i], alphaMod);
}

void fadeRow(const uint32_t* src, uint32_t* dst, int n, uint8_t alphaMod) {
    // SDL's d + ((s - d) * m >> 8) per channel, written so that it never leaves 16 bits.
    const uint32_t m = alphaMod;
    int i = 0;
#if defined(BOLIMO_AVX2)
    if (gWide) i = fadeRowWide(src, dst, n, m);
#endif
#if defined(__SSE2__)
    // Picture 200 over screen 100 at alphaMod 64 gives (12800 + 19200) >> 8 = 125. The weight
    // never reaches 256, so even alphaMod 255 keeps 1/256 of the screen.
    const __m128i zero = _mm_setzero_si128(), w = _mm_set1_epi16(static_cast<short>(m)),
                  inv = _mm_set1_epi16(static_cast<short>(256 - m));
    auto two = [&](__m128i s, __m128i d) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s, w), _mm_mullo_epi16(d, inv)), 8);
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        auto* out = reinterpret_cast<__m128i*>(dst + i);
        const __m128i d = _mm_loadu_si128(out);
        _mm_storeu_si128(out, _mm_packus_epi16(two(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                               two(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero))));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t s = src[i], d = dst[i];
        uint32_t out = 0;
        for (int k = 0; k < 32; k += 8)
            out |= ((((s >> k) & 255) * m + ((d >> k) & 255) * (256 - m)) >> 8) << k;
        dst[i] = out;
    }
}

namespace {
// Where each destination pixel samples its source along one side, in SDL's fixed point:
// 16.16 positions of the pixel centres (rounded as SDL rounds), 7 bits of blend between a
// source pixel and the next; the edges clamp.
void sampling(int srcN, int dstN, std::vector<int>& index, std::vector<int>& frac) {
    constexpr int64_t kOne = 1 << 16;
    // Needs dstN of at least 1 and srcN of at least 2, which start checks. The arithmetic is
    // 64-bit because step * 32768 passes 32 bits. Worked through for 2 pixels onto 4: step is
    // 32768 and the centres fall at -16384, 16384, 49152 and 81920, giving index 0 each time with
    // fractions 0, 32, 96 and 128.
    const int64_t step = (static_cast<int64_t>(srcN) << 16) / dstN;
    // The first centre, half a step in, rounded to nearest as SDL does.
    int64_t fp = ((step * (kOne / 2) + 0x8000) >> 16) - kOne / 2;
    index.resize(static_cast<size_t>(dstN));
    frac.resize(static_cast<size_t>(dstN));
    for (size_t i = 0; i < static_cast<size_t>(dstN); ++i, fp += step) {
        if (fp < 0) {
            index[i] = 0;
            frac[i] = 0;
        } else if ((fp >> 16) > srcN - 2) {
            // Past the last pair, the index stays one short of the end and the full weight of 128
            // goes to the right pixel. Readers can then always take index + 1 without leaving the
            // source.
            index[i] = srcN - 2;
            frac[i] = 128;
        } else {
            index[i] = static_cast<int>(fp >> 16);
            // The top 7 of the 16 fraction bits, so 0 to 127; 128 appears only at the clamped end.
            frac[i] = static_cast<int>((fp >> 9) & 127);
        }
    }
}
} // namespace

// Prepares the tables for one picture and size. The pixels are not copied, so src must stay valid
// and unchanged until the last call to row; srcPitch is in bytes. Calling it again reuses the
// vectors' memory.
bool LinearStretch::start(const uint32_t* src, int srcPitch, int sw, int sh, int dw, int dh) {
    constexpr int kMost = 16384;
    if (sw < 2 || sh < 2 || dw < 1 || dh < 1 || sw > kMost || sh > kMost || dw > kMost || dh > kMost)
        return false;
    src_ = src;
    pitch_ = srcPitch;
    sw_ = sw;
    dw_ = dw;
    sampling(sw, dw, ix_, fx_);
    sampling(sh, dh, iy_, fy_);
    mixed_.resize(static_cast<size_t>(sw) * 4 + 8);
    at4_.resize(static_cast<size_t>(dw));
    weights_.resize(static_cast<size_t>(dw));
    for (size_t x = 0; x < static_cast<size_t>(dw); ++x) {
        // Counted in 16-bit channels, four to a pixel. The index is at most sw - 2, so the eight
        // channels read from here end within the mixed row.
        at4_[x] = static_cast<size_t>(ix_[x]) * 4;
        // The left pixel's weight sits in the low half and the right one's in the high half,
        // matching the interleaved order given to madd. A fraction of 32 stores 96 low and 32
        // high.
        weights_[x] = (static_cast<uint32_t>(fx_[x]) << 16) | static_cast<uint32_t>(128 - fx_[x]);
    }
    // mixed_ may still hold a row of the previous picture; -1 matches no real row and forces the
    // first one to be mixed.
    lastY_ = lastF_ = -1;
    return true;
}

// Requires a successful start. Rows may come in any order, but mixed_ and the last-row marks
// change here, so one object must not serve two threads at once.
void LinearStretch::row(int y, uint32_t* out) {
    auto line = [this](int at) {
        return reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(src_) +
                                                 static_cast<std::ptrdiff_t>(at) * pitch_);
    };
    const int sw = sw_, dw = dw_;
    const int sy = iy_[static_cast<size_t>(y)], f0 = fy_[static_cast<size_t>(y)], f1 = 128 - f0;
    // mixed_ depends only on the source row and its weight. Stretching 2 rows to 8, rows 0 and 1
    // both clamp to row 0 with weight 0, so the second skips this pass.
    if (sy != lastY_ || f0 != lastF_) {
        // Down the column first: this row of the source and the next, weighted.
        const uint32_t* r0 = line(sy);
        const uint32_t* r1 = line(sy + 1);
        int x = 0;
#if defined(BOLIMO_AVX2)
        if (gWide) x = mixDownWide(r0, r1, sw, f0, f1, mixed_.data());
#endif
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128(), w0 = _mm_set1_epi16(static_cast<short>(f0)),
                      w1 = _mm_set1_epi16(static_cast<short>(f1));
        for (; x + 4 <= sw; x += 4) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + x));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + x));
            auto* to = reinterpret_cast<__m128i*>(mixed_.data() + static_cast<size_t>(x) * 4);
            _mm_storeu_si128(to, _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), w1),
                                               _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), w0)));
            _mm_storeu_si128(to + 1, _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), w1),
                                                   _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), w0)));
        }
#endif
        // Columns left over from the vector steps, or all of them without SSE2, stored in the same
        // layout: channel k of pixel x at x * 4 + k.
        for (; x < sw; ++x)
            for (int k = 0; k < 4; ++k)
                mixed_[static_cast<size_t>(x) * 4 + static_cast<size_t>(k)] =
                    static_cast<uint16_t>(((r0[x] >> (8 * k)) & 255) * static_cast<uint32_t>(f1) +
                                          ((r1[x] >> (8 * k)) & 255) * static_cast<uint32_t>(f0));
        lastY_ = sy;
        lastF_ = f0;
    }
    // Then across: each pixel from its two mixed neighbours, weighted, shifted once.
    const uint16_t* m = mixed_.data();
    int x = 0;
#if defined(BOLIMO_AVX2)
    if (gWide) x = mixAcrossWide(m, at4_.data(), weights_.data(), dw, out);
#endif
#if defined(__SSE2__)
    // One output pixel as four 32-bit channels; w must hold that pixel's weight pair repeated four
    // times.
    auto one = [&](int at, __m128i w) {
        const __m128i pair =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(m + at4_[static_cast<size_t>(at)]));
        const __m128i ab = _mm_unpacklo_epi16(pair, _mm_srli_si128(pair, 8));
        return _mm_srli_epi32(_mm_madd_epi16(ab, w), 14);
    };
    for (; x + 4 <= dw; x += 4) {
        // Loads the weight pairs of four output pixels; each shuffle below repeats one of them
        // across the register. The packs saturate, but no value exceeds 255, so nothing is
        // clipped.
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights_.data() + x));
        const __m128i lo =
            _mm_packs_epi32(one(x, _mm_shuffle_epi32(w, 0x00)), one(x + 1, _mm_shuffle_epi32(w, 0x55)));
        const __m128i hi =
            _mm_packs_epi32(one(x + 2, _mm_shuffle_epi32(w, 0xAA)), one(x + 3, _mm_shuffle_epi32(w, 0xFF)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < dw; ++x) {
        // The leftover pixels use the tables directly, with the same weights and the single shift
        // by 14, so they match the vector steps.
        const size_t i = static_cast<size_t>(ix_[static_cast<size_t>(x)]) * 4;
        const uint32_t g0 = static_cast<uint32_t>(fx_[static_cast<size_t>(x)]), g1 = 128 - g0;
        uint32_t px = 0;
        for (size_t k = 0; k < 4; ++k)
            px |= (((m[i + k] * g1 + m[i + 4 + k] * g0) >> 14) & 255) << (8 * k);
        out[x] = px;
    }
}

bool stretchLinear(const uint32_t* src, int srcPitch, int sw, int sh, uint32_t* dst, int dstPitch, int dw,
                   int dh) {
    // One per thread, kept between calls, so repeated stretches reuse its buffers and threads do
    // not disturb each other's mixed row.
    thread_local LinearStretch stretch;
    if (!stretch.start(src, srcPitch, sw, sh, dw, dh)) return false;
    for (int y = 0; y < dh; ++y)
        stretch.row(y, reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(dst) +
                                                   static_cast<std::ptrdiff_t>(y) * dstPitch));
    return true;
}

} // namespace bolimo::engine
