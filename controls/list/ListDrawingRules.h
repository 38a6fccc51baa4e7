// The arithmetic of the list's thumbnails and four-corner gradients, apart
// from the drawing: where a picture lands in its box, and the colour steps
// along a gradient edge or line.
#pragma once
#include <cstdint>
#include <vector>

// 1 when the source has no size; otherwise the smaller of box / source over
// both sides (above 1 for small pictures, which are enlarged).
double FitRatio(int32_t sourceWidth, int32_t sourceHeight, int32_t boxWidth, int32_t boxHeight);

struct ThumbPlacement {
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ThumbPlacement&) const = default;
};
// A picture of pw x ph pixels fitted into the box, centred, its ratio kept.
ThumbPlacement PlaceThumb(int32_t pictureWidth, int32_t pictureHeight, int32_t x, int32_t y, int32_t width,
                          int32_t height);

// a / b as a single float; 0 when either is 0.
float SafeDivide(double a, double b);

// count + 1 colours from first to last (index 0 first, index count last),
// each channel stepping by (last - first) / count and rounded to a byte.
// Channels are the colour's bytes (red the low one).
std::vector<int32_t> ColorRamp(int32_t count, int32_t first, int32_t last);
