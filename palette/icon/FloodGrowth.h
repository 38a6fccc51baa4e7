// The breadth-first growth of the icon canvas's flood fill: from a seed,
// neighbours left, right, up and down; each pixel is looked at once (the
// seed once more when it is met as a neighbour), members are queued whether
// they are painted or not, so the region grows through pixels the pixel
// mask leaves unpainted. 4-connected: no leak through a diagonal.
#pragma once
#include <cstdint>
#include <vector>

// member(x, y): whether a neighbour belongs to the region; paint(x, y): a
// member that passes the pixel mask. The caller paints the seed itself.
template <typename Member, typename Masked, typename Paint>
void GrowRegion(int32_t width, int32_t height, int32_t seedX, int32_t seedY, Member member, Masked passesMask,
                Paint paint) {
    struct Point {
        int32_t x, y;
    };
    std::vector<uint8_t> visited(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    std::vector<Point> queue{{seedX, seedY}};
    static constexpr int32_t kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (size_t i = 0; i < queue.size(); ++i) {
        const Point p = queue[i];
        for (const auto& step : kSteps) {
            const int32_t x = p.x + step[0], y = p.y + step[1];
            if (x < 0 || y < 0 || x >= width || y >= height) continue;
            uint8_t& seen = visited[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            if (seen) continue;
            seen = 1;
            if (!member(x, y)) continue;
            if (passesMask(x, y)) paint(x, y);
            queue.push_back({x, y});
        }
    }
}
