// The one set of colour arithmetic of the program. Colours are 0x00BBGGRR
// values (red in the low byte) held as signed 32-bit numbers: -1 serves as a
// sentinel in several places, so the routines take and give int32_t.
#pragma once
#include <cstdint>

struct ChannelTriple {
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
};

// red + green * 256 + blue * 65536, with no masking or clamping.
int32_t MakeRGB(int32_t red, int32_t green, int32_t blue);

// The channels by truncating division, so SplitRGB(-1) is (255, 0, 0).
ChannelTriple SplitRGB(int32_t color);

// Each channel plus factor * 255 (the factor's exact single value), rounded
// half to even, clamped at 255 for a positive factor and at 0 otherwise.
int32_t AdjustColorLightness(int32_t color, float factor);

// Each channel c1 + (c2 - c1) * ratio, rounded half to even, not clamped.
int32_t BlendColor(int32_t color1, int32_t color2, float ratio);

// The ARGB form of the GDI+ flat interface; only the low 8 bits of each
// argument count.
uint32_t ColorARGB(int32_t alpha, int32_t red, int32_t green, int32_t blue);
