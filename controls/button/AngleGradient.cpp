/*
 * Works out a two-colour linear gradient at a rounded whole degree, without any drawing calls. A
 * plan turns rectangle and angle into a table length and integer increments per column and row;
 * the table and the per-pixel indices are then built separately from that plan, and the last
 * function joins them into pixels. Table and indices must come from the same step count, since the
 * lookup has no bounds check.
 */
#include "controls/button/AngleGradient.h"

#include <algorithm>
#include <cmath>

#include "base/ColorRoutines.h"
#include "base/Numbers.h"

namespace {
// The constants as the drawing has always used them, single values widened.
constexpr double kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kHalfPi = 1.5707964f;
}  // namespace

AngleGradientWalk PlanAngleGradient(int32_t width, int32_t height, float angle) {
    AngleGradientWalk w;
    if (width < 1 || height < 1) {
        w.steps = 0;
        return w;
    }
    // Turns the angle into degrees clockwise from straight up. The remainder keeps its sign, so
    // 135 gives -45 and then 315: quadrant 3, rest 45.
    int32_t a = RoundHalfEven(90.0 - static_cast<double>(angle)) % 360;
    if (a < 0) a += 360;
    w.quadrant = a / 90;
    w.rest = a - 90 * w.quadrant;
    const bool even = w.quadrant % 2 == 0;
    // Even quadrants measure the rest from the vertical and odd ones from the horizontal, so the
    // ratio flips to give the diagonal's angle from the same axis.
    const double ratio = even ? static_cast<double>(width) / height : static_cast<double>(height) / width;
    const double t = std::atan(ratio) * kDegreesPerRadian;
    const double diagonal = std::sqrt(static_cast<double>(width) * width + static_cast<double>(height) * height);
    // Projects the diagonal onto the gradient direction. For 4 by 3 at angle 0, t is about 36.87
    // and 5 * sin(53.13) gives 4, the width.
    w.steps = RoundHalfEven(diagonal * std::sin((90.0 - std::fabs(w.rest - t)) * static_cast<double>(kRadiansPerDegree)));
    if (w.steps < 1) w.steps = 1;
    // Opposite directions share one walk and differ only in colour order, which keeps sx and sy
    // from going negative.
    w.swapColors = w.quadrant >= 2;
    const float r = static_cast<float>(w.rest) * kRadiansPerDegree;
    const float turned = even ? r : kHalfPi - r;
    w.sx = RoundHalfEven(std::sin(static_cast<double>(turned)) * 1000.0);
    w.sy = RoundHalfEven(std::cos(static_cast<double>(turned)) * 1000.0);
    w.bottomUp = even;
    return w;
}

std::vector<uint32_t> AngleGradientTable(int32_t color1, int32_t color2, int32_t steps) {
    std::vector<uint32_t> table;
    if (steps < 1) return table;
    const ChannelTriple c1 = SplitRGB(color1);
    const ChannelTriple c2 = SplitRGB(color2);
    const auto pixel = [](int32_t r, int32_t g, int32_t b) {
        return (static_cast<uint32_t>(r & 255) << 16) | (static_cast<uint32_t>(g & 255) << 8) | static_cast<uint32_t>(b & 255);
    };
    // Handled apart because last would be 0 and the division below would fail.
    if (steps == 1) {
        table.push_back(pixel(c1.red / 2 + c2.red / 2, c1.green / 2 + c2.green / 2, c1.blue / 2 + c2.blue / 2));
        return table;
    }
    table.reserve(static_cast<size_t>(steps));
    const int32_t last = steps - 1;
    for (int32_t i = 0; i < steps; ++i) {
        table.push_back(pixel(c1.red + (c2.red - c1.red) * i / last, c1.green + (c2.green - c1.green) * i / last,
                              c1.blue + (c2.blue - c1.blue) * i / last));
    }
    return table;
}

std::vector<int32_t> AngleGradientIndices(int32_t width, int32_t height, const AngleGradientWalk& walk) {
    std::vector<int32_t> indices;
    if (width < 1 || height < 1 || walk.steps < 1) return indices;
    indices.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    const int64_t last = walk.steps - 1;
    for (int32_t k = 0; k < height; ++k) {
        const int32_t row = walk.bottomUp ? height - 1 - k : k;  // k counts the rows as walked
        int32_t* out = indices.data() + static_cast<size_t>(row) * static_cast<size_t>(width);
        int64_t step = static_cast<int64_t>(k) * walk.sy;
        // Rounded increments can overrun the table on long rows: 4000 by 1 at angle 1 has 3999
        // steps and sx 1000, so the last column reaches 3999 and is held at 3998.
        for (int32_t j = 0; j < width; ++j, step += walk.sx) out[j] = static_cast<int32_t>(std::min(step / 1000, last));
    }
    return indices;
}

std::vector<uint32_t> AngleGradientPixels(int32_t width, int32_t height, float angle, int32_t color1, int32_t color2) {
    const AngleGradientWalk walk = PlanAngleGradient(width, height, angle);
    if (walk.steps < 1) return {};
    const std::vector<uint32_t> table =
        walk.swapColors ? AngleGradientTable(color2, color1, walk.steps) : AngleGradientTable(color1, color2, walk.steps);
    const std::vector<int32_t> indices = AngleGradientIndices(width, height, walk);
    std::vector<uint32_t> pixels(indices.size());
    // The DIB keeps the bottom row first.
    for (int32_t y = 0; y < height; ++y) {
        const int32_t* from = indices.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        uint32_t* to = pixels.data() + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width);
        for (int32_t x = 0; x < width; ++x) to[x] = table[static_cast<size_t>(from[x])];
    }
    return pixels;
}
