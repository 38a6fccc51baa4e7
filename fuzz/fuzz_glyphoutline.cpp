// Glyph outline bytes as the font engine would hand them: contours taken in
// form a path every walk can follow, refused ones leave the path as it was.
// Seeds: none
#include <cstdint>
#include <span>

#include "render/wordart/GlyphContours.h"
#include "render/wordart/PathBounds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PathModel path;
    path.AddLine(0, 0, 1, 1);
    if (!AppendGlyphContours(path, std::span(data, size), {3, 40, 0.02f})) {
        if (path.Count() != 2) __builtin_trap();
        return 0;
    }
    if (!path.IsWellFormed()) __builtin_trap();
    CurveBounds(path);
    return 0;
}
