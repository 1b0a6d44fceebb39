#include "engine/blend.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bolimo::engine {
namespace {

// x / 255 rounded down, for x up to 255 * 255.
constexpr uint32_t div255(uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// SDL's blend of a picture at full strength: each channel weighted and shifted on its own,
// the alpha channel weighted by 255; clear pixels leave the screen alone, solid ones replace it.
inline uint32_t blendOne(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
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
    const uint32_t a = div255((s >> 24) * mod);
    uint32_t out = (a + div255((255 - a) * (d >> 24))) << 24;
    for (int k = 0; k < 24; k += 8) {
        const uint32_t sc = (s >> k) & 255, dc = (d >> k) & 255;
        out |= (div255(sc * a) + div255((255 - a) * dc)) << k;
    }
    return out;
}

#if defined(__SSE2__)
inline __m128i div255x8(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
// Each pixel's alpha (16-bit lane 3 of its four) copied to its four lanes.
inline __m128i spreadAlpha(__m128i px) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, 0xFF), 0xFF);
}
// The alpha lanes of two pixels.
inline __m128i alphaLanes() {
    return _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
}

// Two pixels at full strength, in 16-bit lanes.
inline __m128i blendTwo(__m128i s, __m128i d) {
    const __m128i a = spreadAlpha(s);
    const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), a);
    const __m128i w =
        _mm_or_si128(a, _mm_srli_epi16(alphaLanes(), 8)); // the alpha channel is weighted by 255
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, w), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, inv), 8));
}

// Two faded pixels, in 16-bit lanes.
inline __m128i blendTwoFaded(__m128i s, __m128i d, __m128i mod) {
    const __m128i a = div255x8(_mm_mullo_epi16(spreadAlpha(s), mod));
    const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), a);
    // The colour premultiplied; the alpha channel is the faded alpha itself.
    const __m128i src = _mm_or_si128(_mm_andnot_si128(alphaLanes(), div255x8(_mm_mullo_epi16(s, a))),
                                     _mm_and_si128(alphaLanes(), a));
    return _mm_add_epi16(src, div255x8(_mm_mullo_epi16(d, inv)));
}
#endif

} // namespace

void blendRow(const uint32_t* src, uint32_t* dst, int n, uint8_t alphaMod) {
    int i = 0;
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
#if defined(__SSE2__)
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

} // namespace bolimo::engine
