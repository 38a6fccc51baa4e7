/*
 * Works out the font fields and the text passes for a list row as plain values, with no drawing.
 * MakeItemFont fills gaps from the surface's font and uses MulDivRounded to turn points into
 * pixels. TextEffectPasses returns the copies in the order they are to be drawn.
 */
#include "controls/list/ItemTextRules.h"

#include <cstdlib>

#include "base/ColorRoutines.h"
#include "base/Numbers.h"

int32_t MulDivRounded(int32_t a, int32_t b, int32_t c) {
    if (c == 0) return -1;
    const int64_t product = static_cast<int64_t>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    // The sign is kept apart because integer division cuts towards zero. For 5 x 1 / 2 this is (10
    // + 2) / 4 = 3, and -5 gives -3.
    const int64_t magnitude = (std::llabs(product) * 2 + std::llabs(c)) / (2 * std::llabs(static_cast<int64_t>(c)));
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

ItemFont MakeItemFont(std::u16string_view name, float size, bool bold, bool smooth, const SurfaceFont& surface,
                      int32_t dpiY) {
    ItemFont f;
    const std::u16string_view face = name.empty() ? std::u16string_view(surface.faceName) : name;
    const int32_t points = RoundHalfEven(size == -1.0f ? surface.points : size);
    // A surface size of 8.25 becomes 8 points; at 96 dpi 768 / 72 is 10.67, so the height is -11.
    f.height = -MulDivRounded(points, dpiY, 72);
    f.weight = bold ? 700 : 400;
    f.charset = surface.charset;
    f.quality = (std::abs(f.height) > 24 && smooth) ? 4 : 0;
    size_t units = face.size() < kMaxFaceNameUnits ? face.size() : kMaxFaceNameUnits;
    // Never keep half of a surrogate pair.
    if (units == kMaxFaceNameUnits && units < face.size() && face[units - 1] >= 0xD800 && face[units - 1] < 0xDC00) --units;
    f.faceName = std::u16string(face.substr(0, units));
    return f;
}

std::vector<TextPass> TextEffectPasses(int32_t effect, int32_t foreColor, int32_t effectColor) {
    std::vector<TextPass> passes;
    const auto outline = [&](float factor) {
        // Four diagonal copies in one adjusted colour surround the text.
        const int32_t c = AdjustColorLightness(effectColor, factor);
        passes.insert(passes.end(), {{1, 1, c}, {1, -1, c}, {-1, 1, c}, {-1, -1, c}});
    };
    switch (effect) {
    case 1: passes.push_back({-1, -1, AdjustColorLightness(effectColor, 0.14f)}); break;
    case 2: passes.push_back({1, 1, AdjustColorLightness(effectColor, 0.14f)}); break;
    case 3: passes.push_back({1, 1, effectColor}); break;
    case 4: outline(0.1f); break;
    case 5: outline(-0.1f); break;
    default: break;
    }
    // Last, so that the text covers its own copies.
    passes.push_back({0, 0, foreColor});
    return passes;
}
