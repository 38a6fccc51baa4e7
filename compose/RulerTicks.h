// Where the composed picture lies on the work area and where the rulers
// above and left of it put their ticks. Pure arithmetic.
#pragma once
#include <cstdint>
#include <vector>

struct PictureOrigin {
    int32_t x = 0, y = 0;        // rounded, halves to even; the picture starts at (x + 1, y + 1)
    double rawX = 0, rawY = 0;   // before rounding (the labels are placed from these)
};

// Centred on the work area; `reservedHeight` (tool button and status bar)
// is taken off the height first.
PictureOrigin PictureOriginOnWorkArea(int32_t areaWidth, int32_t areaHeight, int32_t width, int32_t height,
                                      int32_t reservedHeight);

// The tick step of a side: its first two decimal digits above 63, else the
// side itself.
int32_t RulerStep(int32_t side);

struct RulerTick {
    int32_t position = 0;  // on the work area
    int32_t label = 0;     // position less the origin
    bool longTick = false; // at either end of the picture
};

// From offX while within the picture's width plus half the free width.
std::vector<RulerTick> HorizontalRulerTicks(int32_t width, int32_t areaWidth, int32_t offX);
std::vector<RulerTick> VerticalRulerTicks(int32_t height, int32_t offY);
