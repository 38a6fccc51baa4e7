// Word-art path bytes on any input: a path that is taken in can be measured,
// walked to its end, boxed, warped and written back unchanged.
// Seeds: none
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "render/wordart/clsWApath.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    clsWApath path;
    if (!path.ImportPath(std::span(data, size))) {
        if (path.Model()) __builtin_trap();
        return 0;
    }
    path.SetCachePathPoints(true);
    const int32_t sections = path.MarkerCount();
    for (int32_t k = 0; k <= sections && k < 64; ++k) {
        const double len = path.Length(k);
        float x = 0, y = 0;
        for (double d : {0.0, len / 3, len / 2, len, len + 1}) path.NavigatePath(d, x, y, k, true);
        BoxF box;
        path.GetBoundingBox(true, box, k);
        path.GetBoundingBox(false, box, k);
        if (auto clone = path.ClonePath(k)) {
            if (!clone->IsWellFormed()) __builtin_trap();
        }
    }
    std::vector<uint8_t> out;
    if (!path.ExportPath(out)) __builtin_trap();
    clsWApath back;
    if (!back.ImportPath(out) || back.Model()->types != path.Model()->types) __builtin_trap();
    const std::array<PathPoint, 4> from = {PathPoint{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const std::array<PathPoint, 4> to = {PathPoint{0, 0}, {2, 0}, {0, 3}, {4, 5}};
    path.WarpPath_PTR(from, to, 1);
    path.SetAngle(33);
    path.ApplyTransformations();
    return 0;
}
