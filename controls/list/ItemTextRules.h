// The list's text rules, apart from the drawing: which font a row text is
// drawn in, and which copies of a text the text effects lay under it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The font selected into the surface being drawn on.
struct SurfaceFont {
    std::u16string faceName;
    float points = 8.25f;
    int32_t charset = 0;
};

// The fields of the logical font a row text is drawn in; all others are 0.
struct ItemFont {
    int32_t height = 0;  // negative: a character height in pixels
    int32_t weight = 400;
    int32_t charset = 0;
    int32_t quality = 0;  // 4 antialiased, 0 the default
    std::u16string faceName;  // at most 31 UTF-16 units
    bool operator==(const ItemFont&) const = default;
};

inline constexpr int32_t kMaxFaceNameUnits = 31;

// An empty name takes the surface font's name, a size of -1 its size rounded
// to whole points (halves to even); the height is -(points x dpi / 72)
// rounded as MulDiv rounds; antialiased only when smooth and the height is
// above 24 pixels. The face name is kept in UTF-16, cut to 31 units.
ItemFont MakeItemFont(std::u16string_view name, float size, bool bold, bool smooth, const SurfaceFont& surface,
                      int32_t dpiY);

// a x b / c rounded half away from zero, as the system's MulDiv; -1 when c is 0.
int32_t MulDivRounded(int32_t a, int32_t b, int32_t c);

// One pass of a text: its offset and colour.
struct TextPass {
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t color = 0;
    bool operator==(const TextPass&) const = default;
};

// The copies of the text effect (0 to 5; others as 0) in drawing order,
// the text itself last at no offset in the fore colour. Colours are as
// stored; the drawing resolves system colours.
std::vector<TextPass> TextEffectPasses(int32_t effect, int32_t foreColor, int32_t effectColor);
