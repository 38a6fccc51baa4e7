// The memory colours and the colour maps: fixed formulas over a pixel's own
// loaded red, green and blue, so the procedures work in place. The colour
// maps store their results wrapped to 8 bits; that is their look.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "base/Numbers.h"
#include "render/effects/modImageEffect.h"

namespace {
// Halves go to the even neighbour: 128 / 256 gives 0, 384 / 256 gives 2. The product of two
// channels, at most 65025, gives at most 254.
int32_t RoundDiv256(int32_t v) { return RoundHalfEven(v / 256.0); }
int32_t Half(int32_t v) { return RoundHalfEven(v / 2.0); }
}  // namespace

void modImageEffect::EffectMemoryColour(int32_t mode) {
    if (mode < 0 || mode > 8) {
        // An unknown mode still runs the pass over the picture but changes no pixel.
        ForEachVisiblePixel([](uint8_t*) {});
        return;
    }
    ForEachVisiblePixel([&](uint8_t* p) {
        const int32_t R = p[kRed], G = p[kGreen], B = p[kBlue];
        int32_t nb, ng, nr;
        if (mode <= 5) {
            // Blue is not read in modes 0 to 5. The terms shrink along the chain and stay below
            // 255, so they need no clamp. Red 200 and green 100 give 78, 30 and 9, which mode 0
            // stores as red, green and blue.
            const int32_t t1 = RoundDiv256(G * R);
            const int32_t t2 = RoundDiv256(G * t1);
            const int32_t t3 = RoundDiv256(t2 * t1);
            // Blue, green, red per mode.
            static constexpr int8_t order[6][3] = {{3, 2, 1}, {1, 2, 3}, {3, 1, 2},
                                                   {1, 3, 2}, {2, 3, 1}, {2, 1, 3}};
            // The entries of order count from 1, so slot 0 is only a filler.
            const int32_t t[4] = {0, t1, t2, t3};
            nb = t[order[mode][0]];
            ng = t[order[mode][1]];
            nr = t[order[mode][2]];
        } else {
            // Each step feeds the next unclamped, so clamping earlier would change the result. A
            // white pixel gives 508, 1012 and 1764, and only the copies c1 to c3 are cut to 255.
            const int32_t u1 = RoundDiv256(std::abs((2 * B - R + G) * R));
            const int32_t u2 = RoundDiv256(std::abs((2 * u1 - R + G) * G));
            const int32_t u3 = RoundDiv256(std::abs((2 * u2 - u1 + G) * G));
            const int32_t c1 = std::min(u1, 255), c2 = std::min(u2, 255), c3 = std::min(u3, 255);
            const int32_t a = RoundHalfEven((c3 + c2 + c1) / 3.0);
            if (mode == 6) { nb = c1; ng = c2; nr = a; }
            else if (mode == 7) { nb = a; ng = c2; nr = c1; }
            else { nb = c2; ng = c1; nr = a; }
        }
        p[kBlue] = static_cast<uint8_t>(nb);
        p[kGreen] = static_cast<uint8_t>(ng);
        p[kRed] = static_cast<uint8_t>(nr);
    });
}

void modImageEffect::EffectMemoryColourEx(float redWeight, float greenWeight, float blueWeight, float offset,
                                          bool additive, int32_t channelCode) {
    const double wr = static_cast<float>(redWeight / 100.0);
    const double wg = static_cast<float>(greenWeight / 100.0);
    const double wb = static_cast<float>(blueWeight / 100.0);
    // The narrowing to float can decide a tie: an offset of 10 becomes slightly more than 0.1, so
    // with t = 101 the sum lies just above 126.5 and gives 127, not the even 126.
    const double off = static_cast<float>(offset / 100.0);
    // Codes 1, 2 and 3 pick red, green and blue, 4 picks all three; with another code no channel
    // is written.
    const bool red = channelCode == 1 || channelCode == 4;
    const bool green = channelCode == 2 || channelCode == 4;
    const bool blue = channelCode == 3 || channelCode == 4;
    // The additive table S(i, u) = min(i + u, 255) is the clamped sum itself.
    auto put = [additive](uint8_t& channel, int32_t u) {
        channel = additive ? ClampByte(channel + u) : static_cast<uint8_t>(u);
    };
    ForEachVisiblePixel([&](uint8_t* p) {
        // u is complete before the first put, so writing red cannot affect what green and blue
        // receive.
        const int32_t t = RoundHalfEven(wr * p[kRed] + wg * p[kGreen] + wb * p[kBlue]);
        const int32_t u = ClampByte(RoundHalfEven(off * 255 + t));
        if (red) put(p[kRed], u);
        if (green) put(p[kGreen], u);
        if (blue) put(p[kBlue], u);
    });
}

void modImageEffect::EffectColourMap(int16_t mode) {
    // sin(v) x v and |sin(v) x 64| per channel value, both rounded.
    std::array<int32_t, 256> sinTimes, sinWave;
    for (int32_t v = 0; v < 256; ++v) {
        // The angle is in radians and the product may be negative: 4 gives -3, which is stored as
        // 253.
        sinTimes[v] = RoundHalfEven(std::sin(static_cast<double>(v)) * v);
        sinWave[v] = RoundHalfEven(std::abs(std::sin(static_cast<double>(v)) * 64));
    }
    ForEachVisiblePixel([&](uint8_t* p) {
        int32_t R = p[kRed], G = p[kGreen], B = p[kBlue];
        switch (mode) {
            // The arctangent takes the green already averaged. Red 100, green 50 and blue 100 give
            // green 75, then blue 311, stored as 55.
            case 0: G = Half(R + G); R = G; B = RoundHalfEven(B * 2 * std::atan(static_cast<double>(G))); break;
            case 1: G = Half(R + G); R = G; break;
            case 2: R = Half(R + B); B = R; break;
            case 3: G = Half(G + B); B = G; break;
            case 4: G = Half(B + G); B = G; R = RoundHalfEven(R * 2 * std::atan(static_cast<double>(G))); break;
            case 5: B = Half(B + R); R = B; G = RoundHalfEven(G * 2 * std::atan(static_cast<double>(R))); break;
            case 6: B = sinTimes[B]; R = sinTimes[R]; G = sinTimes[G]; break;
            case 7: {
                // |~(v + c)| is v + c + 1 for the non-negative sums here.
                const int32_t c = RoundHalfEven((R + G + B) / 12.0);
                // Each line builds on the one before, so green rises by 3c + 3 in all. Red 60,
                // green 120 and blue 60 give c = 20, then blue 141, red 162 and green 183.
                B = G + c + 1;
                R = B + c + 1;
                G = R + c + 1;
                break;
            }
            // Blue must take the old green before green is overwritten by red.
            case 8: B = G; G = R; break;
            case 9: R = Half(R); B = Half(G); G = R; break;
            case 10: B = Half(G); G = Half(R); break;
            case 11: R += sinWave[R]; G += sinWave[G]; B += sinWave[B]; break;
            // This leaves only the lambda, so an unknown mode skips the store for each pixel.
            default: return;
        }
        p[kRed] = static_cast<uint8_t>(R);
        p[kGreen] = static_cast<uint8_t>(G);
        p[kBlue] = static_cast<uint8_t>(B);
    });
}
