#include "render/effects/PointEffectRows.h"

#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/Numbers.h"

namespace {
uint32_t LoadWord(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

void StoreWord(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// v with its colour bytes from colours where its alpha is not 0.
uint32_t KeepAlpha(uint32_t v, uint32_t colours) {
    return (v >> 24) == 0 ? v : (v & 0xFF000000u) | (colours & 0x00FFFFFFu);
}

uint8_t ScaledByte(uint32_t v, uint16_t scale) {
    const uint32_t y = ((v << 8) * scale) >> 16;  // v times the factor, 7 fractional bits
    const uint32_t r = (y + 63 + ((y >> 7) & 1)) >> 7;
    return static_cast<uint8_t>(r > 255 ? 255 : r);
}

// Half of x rounded to even, for a small integer x: a half (odd x) goes to
// the even neighbour.
int32_t HalfToEven(int32_t x) { return (x + ((x >> 1) & 1)) >> 1; }

#if defined(__SSE2__)
// The pixels whose alpha is 0 (all ones in their lane).
__m128i Hidden(__m128i v) { return _mm_cmpeq_epi32(_mm_srli_epi32(v, 24), _mm_setzero_si128()); }

// v with the colour bytes of colours, where visible.
__m128i BlendColours(__m128i v, __m128i colours) {
    const __m128i keep = _mm_or_si128(Hidden(v), _mm_set1_epi32(static_cast<int32_t>(0xFF000000u)));
    return _mm_or_si128(_mm_and_si128(keep, v), _mm_andnot_si128(keep, colours));
}

// Four pixels at a time from the row's start: the colour bytes of the
// visible ones become those of colours(v), v the four pixels as loaded.
// Gives the first pixel left over.
template <typename Colours>
int32_t MapFourAtATime(uint8_t* row, int32_t width, Colours colours) {
    int32_t x = 0;
    for (; x + 4 <= width; x += 4) {
        uint8_t* p = row + 4 * x;
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), BlendColours(v, colours(v)));
    }
    return x;
}

// Four pixels in 16-bit lanes blue, green, red, alpha, two per register,
// through f, and packed back into bytes (which clamps into 0..255).
template <typename F>
__m128i ByWideLanes(__m128i v, F f) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(f(_mm_unpacklo_epi8(v, zero)), f(_mm_unpackhi_epi8(v, zero)));
}
#endif

// The pixels of the row from x on, one at a time: the colour bytes of the
// visible ones become those of colours(pixel).
template <typename Colours>
void MapOneAtATime(uint8_t* row, int32_t x, int32_t width, Colours colours) {
    for (; x < width; ++x) {
        uint8_t* q = row + 4 * x;
        StoreWord(q, KeepAlpha(LoadWord(q), colours(q)));
    }
}
}  // namespace

uint8_t GreyOf(uint8_t blue, uint8_t green, uint8_t red) {
    return ClampByte(RoundHalfEven(green * 0.59 + red * 0.30 + blue * 0.11));
}

void GreyscaleRow(uint8_t* row, int32_t width) {
    int32_t x = 0;
#if defined(__SSE2__)
    // s = 59 green + 30 red + 11 blue is 100 times the exact grey; the
    // doubles differ from s / 100 by far less than the 0.01 that separates
    // it from a half, so grey is (s + 50) / 100 rounded down, which is
    // (s + 50) * 5243 >> 19 for every s up to 25500.
    x = MapFourAtATime(row, width, [](__m128i v) {
        const __m128i low = _mm_set1_epi32(0xFF);
        const __m128i b = _mm_and_si128(v, low);
        const __m128i g = _mm_and_si128(_mm_srli_epi32(v, 8), low);
        const __m128i r = _mm_and_si128(_mm_srli_epi32(v, 16), low);
        // Products and sums stay below 2^16 in the low half of each lane.
        const __m128i s = _mm_add_epi32(_mm_add_epi32(_mm_mullo_epi16(g, _mm_set1_epi32(59)),
                                                      _mm_mullo_epi16(r, _mm_set1_epi32(30))),
                                        _mm_mullo_epi16(b, _mm_set1_epi32(11)));
        const __m128i rounded = _mm_add_epi32(s, _mm_set1_epi32(50));
        const __m128i estimate = _mm_srli_epi32(_mm_mulhi_epu16(rounded, _mm_set1_epi32(5243)), 3);
        const __m128i tie = _mm_cmpeq_epi32(_mm_mullo_epi16(estimate, _mm_set1_epi32(100)), rounded);
        // Where s ends in 50 the doubles' own rounding decides: the four
        // pixels go through GreyOf's arithmetic, two lanes of doubles at a
        // time (the conversion rounds halves to even, as RoundHalfEven).
        __m128i grey = estimate;
        if (_mm_movemask_epi8(_mm_andnot_si128(Hidden(v), tie)) != 0) {
            auto exact = [](__m128i b2, __m128i g2, __m128i r2) {
                const __m128d sum = _mm_add_pd(_mm_add_pd(_mm_mul_pd(_mm_cvtepi32_pd(g2), _mm_set1_pd(0.59)),
                                                          _mm_mul_pd(_mm_cvtepi32_pd(r2), _mm_set1_pd(0.30))),
                                               _mm_mul_pd(_mm_cvtepi32_pd(b2), _mm_set1_pd(0.11)));
                return _mm_cvtpd_epi32(sum);
            };
            grey = _mm_unpacklo_epi64(exact(b, g, r),
                                      exact(_mm_srli_si128(b, 8), _mm_srli_si128(g, 8), _mm_srli_si128(r, 8)));
        }
        return _mm_or_si128(_mm_or_si128(grey, _mm_slli_epi32(grey, 8)), _mm_slli_epi32(grey, 16));
    });
#endif
    MapOneAtATime(row, x, width, [](const uint8_t* q) { return GreyOf(q[0], q[1], q[2]) * 0x010101u; });
}

uint8_t HalfContrastOf(uint8_t value, uint8_t mean, bool stronger) {
    // (v - m) 0.5 + v = (3v - m) / 2; (v - m) (-0.5) + v = (v + m) / 2.
    const int32_t twice = stronger ? 3 * value - mean : value + mean;
    return ClampByte(HalfToEven(twice));
}

void HalfContrastRow(uint8_t* row, int32_t width, bool stronger) {
    int32_t x = 0;
#if defined(__SSE2__)
    auto half = [stronger](__m128i c) {
        // Each lane gets its pixel's blue + green + red from the lanes
        // turned by one and by two places (alpha gets 3 alpha, unused).
        const __m128i t1 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, _MM_SHUFFLE(3, 0, 2, 1)), _MM_SHUFFLE(3, 0, 2, 1));
        const __m128i t2 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, _MM_SHUFFLE(3, 1, 0, 2)), _MM_SHUFFLE(3, 1, 0, 2));
        const __m128i sum = _mm_add_epi16(_mm_add_epi16(c, t1), t2);
        // sum / 3 = sum * 43691 >> 17 for every sum up to 765.
        const __m128i mean = _mm_srli_epi16(_mm_mulhi_epu16(sum, _mm_set1_epi16(static_cast<int16_t>(43691))), 1);
        const __m128i twice = stronger ? _mm_sub_epi16(_mm_add_epi16(_mm_add_epi16(c, c), c), mean) : _mm_add_epi16(c, mean);
        return _mm_srai_epi16(_mm_add_epi16(twice, _mm_and_si128(_mm_srai_epi16(twice, 1), _mm_set1_epi16(1))), 1);
    };
    x = MapFourAtATime(row, width, [&](__m128i v) { return ByWideLanes(v, half); });
#endif
    MapOneAtATime(row, x, width, [stronger](const uint8_t* q) {
        const uint8_t mean = static_cast<uint8_t>((q[0] + q[1] + q[2]) / 3);
        return HalfContrastOf(q[0], mean, stronger) | static_cast<uint32_t>(HalfContrastOf(q[1], mean, stronger)) << 8 |
               static_cast<uint32_t>(HalfContrastOf(q[2], mean, stronger)) << 16;
    });
}

std::optional<uint16_t> FixedPointScaleFor(const uint8_t* table, double factor) {
    if (!(factor > 0) || factor >= 2) return std::nullopt;
    const auto scale = static_cast<uint16_t>(std::lround(factor * 32768.0));
    for (uint32_t v = 0; v < 256; ++v)
        if (ScaledByte(v, scale) != table[v]) return std::nullopt;
    return scale;
}

void ScaleChannelsRow(uint8_t* row, int32_t width, uint16_t scale) {
    int32_t x = 0;
#if defined(__SSE2__)
    auto scaled = [scale](__m128i c) {
        const __m128i y = _mm_mulhi_epu16(_mm_slli_epi16(c, 8), _mm_set1_epi16(static_cast<int16_t>(scale)));
        const __m128i even = _mm_and_si128(_mm_srli_epi16(y, 7), _mm_set1_epi16(1));
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(y, _mm_set1_epi16(63)), even), 7);
    };
    x = MapFourAtATime(row, width, [&](__m128i v) { return ByWideLanes(v, scaled); });
#endif
    MapOneAtATime(row, x, width, [scale](const uint8_t* q) {
        return ScaledByte(q[0], scale) | static_cast<uint32_t>(ScaledByte(q[1], scale)) << 8 |
               static_cast<uint32_t>(ScaledByte(q[2], scale)) << 16;
    });
}
