// The composed picture's blurred drop shadow (or the spread glow around it)
// and its fading reflection below. They work on images only, so they run
// the same on every platform.
#pragma once
#include <cstdint>

class c32bppDIB;

// Shadow styles.
enum ShadowStyle : int32_t { kShadowNone = 0, kShadowDrop = 1, kShadowSpread = 2 };

// Draws the source's shadow (blur depth held within 0..10, colour
// 0x00BBGGRR) into target: style 1 at (0, 0), so that it falls `depth`
// pixels right of and below the picture drawn there next; style 2 centred
// on the target; any other style nothing. Angle turns it about its centre.
// Returns the layers added (one).
int32_t DrawDropShadow(const c32bppDIB& source, c32bppDIB& target, int32_t style, int32_t depth, int32_t color,
                       int32_t opacity, float angle);

// The height of a picture of height h with a reflection of `percent` (0.1 to
// 1.0) below it: round((percent + 1) * h), halves to even.
int32_t ReflectionHeight(int32_t height, float percent);

struct ReflectionArgs {
    float Percent = 0.3f;   // share of the picture's height mirrored below it
    float Offset = 0.6f;    // strength of the mirrored row nearest the picture
    int32_t BackColor = 0;  // painted behind the picture part (not the strip)
    int32_t BackOpacity = 0;  // percent; 0 paints nothing
    bool HighQuality = false;
    bool Darken = false;    // pixel effect 2 on the mirrored part
};

// Replaces picture by one of the same width and ReflectionHeight rows: the
// picture on its back colour, then its bottom rows mirrored and fading to
// nothing. Returns the layers added. A picture without pixels stays empty.
int32_t MakeReflection(c32bppDIB& picture, const ReflectionArgs& args);
