#include "render/wordart/RubberBand.h"

#include <cmath>

#include "base/Numbers.h"

std::optional<RubberBand> StartRubberBand(int32_t left, int32_t top, int32_t width, int32_t height, float mouseX,
                                          float mouseY) {
    const double w = width, h = height;
    const int32_t side = RoundHalfEven(std::sqrt(w * w + h * h));
    if (side < 1) return std::nullopt;
    RubberBand b;
    b.side = side;
    b.offsetX = (side - width) / 2;
    b.offsetY = (side - height) / 2;
    b.x = left - b.offsetX;
    b.y = top - b.offsetY;
    b.width = b.height = side;
    b.grabX = RoundHalfEven(static_cast<double>(mouseX) - b.x);
    b.grabY = RoundHalfEven(static_cast<double>(mouseY) - b.y);
    return b;
}

namespace {
// Which edges of the rectangle a mode drags (0 moves it whole).
struct DraggedEdges {
    bool left, top, right, bottom;
};
constexpr DraggedEdges kEdges[9] = {
    {true, true, false, false},  // 0: both corners' x and y follow, no resizing
    {true, false, false, false}, {true, true, false, false},  {false, true, false, false},
    {false, true, true, false},  {false, false, true, false}, {false, false, true, true},
    {false, false, false, true}, {true, false, false, true},
};
}  // namespace

void UpdateRubberBand(RubberBand& b, float X, float Y, int32_t mode) {
    if (mode < 0 || mode > 8) return;
    // The rectangle's top-left corner if it followed the grab point.
    const double nx = static_cast<double>(X) - b.grabX;
    const double ny = static_cast<double>(Y) - b.grabY;
    const DraggedEdges e = kEdges[mode];
    // A dragged left or top edge takes up the difference in size; a dragged
    // right or bottom edge sizes from the start's square.
    if (mode != 0) {
        if (e.left) b.width = RoundHalfEven(b.x - nx + b.width);
        if (e.top) b.height = RoundHalfEven(b.y - ny + b.height);
        if (e.right) b.width = RoundHalfEven(b.side - (b.x - nx));
        if (e.bottom) b.height = RoundHalfEven(b.side - (b.y - ny));
    }
    if (e.left) b.x = RoundHalfEven(nx);
    if (e.top) b.y = RoundHalfEven(ny);
}

RubberBandResult FinishRubberBand(const RubberBand& b) {
    RubberBandResult r;
    r.scaleX = static_cast<float>(b.width) / static_cast<float>(b.side);
    r.scaleY = static_cast<float>(b.height) / static_cast<float>(b.side);
    r.newX = RoundHalfEven(static_cast<double>(r.scaleX) * b.offsetX + b.x);
    r.newY = RoundHalfEven(static_cast<double>(r.scaleY) * b.offsetY + b.y);
    return r;
}
