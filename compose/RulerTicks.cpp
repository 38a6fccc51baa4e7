/*
 * Works out the centred picture's origin and steps ticks from one edge of it to the other, both
 * rulers sharing one loop.
 */
#include "compose/RulerTicks.h"

#include "base/Numbers.h"

namespace {
std::vector<RulerTick> Ticks(int32_t start, int32_t step, int32_t limit, int32_t end) {
    std::vector<RulerTick> ticks;
    // A side of 0 gives a step of 0, with which the loop would never end.
    if (step <= 0) return ticks;
    // Counted in 64 bits, so adding the step near the top of int32_t cannot overflow.
    for (int64_t v = start; v <= limit; v += step) {
        // A tick past the picture's far edge is drawn on it.
        const int32_t at = static_cast<int32_t>(v > end ? end : v);
        ticks.push_back({at, at - start, at == start || at == end});
    }
    return ticks;
}
}  // namespace

PictureOrigin PictureOriginOnWorkArea(int32_t areaWidth, int32_t areaHeight, int32_t width, int32_t height,
                                      int32_t reservedHeight) {
    PictureOrigin o;
    o.rawX = (areaWidth - width) / 2.0;
    o.rawY = (areaHeight - height - reservedHeight) / 2.0;
    o.x = RoundHalfEven(o.rawX);
    o.y = RoundHalfEven(o.rawY);
    return o;
}

int32_t RulerStep(int32_t side) {
    if (side <= 63) return side;
    // 640 gives 64, while 1024 goes through 102 to 10.
    int32_t v = side;
    while (v >= 100) v /= 10;
    return v;
}

std::vector<RulerTick> HorizontalRulerTicks(int32_t width, int32_t areaWidth, int32_t offX) {
    const int32_t limit = width + RoundHalfEven((areaWidth - width) / 2.0);
    return Ticks(offX, RulerStep(width), limit, offX + width);
}

std::vector<RulerTick> VerticalRulerTicks(int32_t height, int32_t offY) {
    return Ticks(offY, RulerStep(height), offY + height, offY + height);
}
