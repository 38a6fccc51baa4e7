/*
 * Works channel by channel on packed colours: split, compute in double, round half to even, pack
 * again. MakeRGB does not mask, so a channel outside 0..255 carries into its neighbours.
 */
#include "base/ColorRoutines.h"

#include "base/Numbers.h"

int32_t MakeRGB(int32_t red, int32_t green, int32_t blue) {
    // Unsigned arithmetic: out-of-range channels wrap as the 32-bit sum would.
    return static_cast<int32_t>(static_cast<uint32_t>(red) + static_cast<uint32_t>(green) * 256u +
                                static_cast<uint32_t>(blue) * 65536u);
}

ChannelTriple SplitRGB(int32_t color) {
    ChannelTriple t;
    t.red = color & 255;
    // Division truncates toward zero where a shift would not: -1 / 256 is 0, so the sentinel -1
    // gives green 0, not 255.
    t.green = (color / 256) & 255;
    t.blue = (color / 65536) & 255;
    return t;
}

int32_t AdjustColorLightness(int32_t color, float factor) {
    const ChannelTriple c = SplitRGB(color);
    const double shift = static_cast<double>(factor) * 255.0;
    auto adjust = [&](int32_t channel) {
        int32_t v = RoundHalfEven(shift + channel);
        // One bound is enough per sign, as a channel starts within 0..255. With factor 0.5 the
        // shift is 127.5: 200 gives 328, cut to 255, and 3 gives 130.5, rounded to 130.
        if (factor > 0) {
            if (v > 255) v = 255;
        } else if (v < 0) {
            v = 0;
        }
        return v;
    };
    return MakeRGB(adjust(c.red), adjust(c.green), adjust(c.blue));
}

int32_t BlendColor(int32_t color1, int32_t color2, float ratio) {
    const ChannelTriple a = SplitRGB(color1);
    const ChannelTriple b = SplitRGB(color2);
    const double r = ratio;
    // A ratio outside 0..1 extrapolates past either colour. From 10 to 20 at 0.25 gives 12.5,
    // rounded to 12.
    auto mix = [&](int32_t c1, int32_t c2) { return RoundHalfEven(c1 + (c2 - c1) * r); };
    return MakeRGB(mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue));
}

uint32_t ColorARGB(int32_t alpha, int32_t red, int32_t green, int32_t blue) {
    return (static_cast<uint32_t>(alpha & 255) << 24) | (static_cast<uint32_t>(red & 255) << 16) |
           (static_cast<uint32_t>(green & 255) << 8) | static_cast<uint32_t>(blue & 255);
}
