/*
 * Turns the stored pen texts into numbers and a kind, and works out the boxes that pen marks fill.
 * Nothing is kept between calls, so a changed setting takes effect with the next read.
 */
#include "mainwindow/canvas/PenValues.h"

#include <algorithm>
#include <cmath>

#include "app/SettingText.h"
#include "app/modLanguage.h"
#include "base/Numbers.h"
#include "render/layers/CropSelection.h"
#include "render/layers/ElementLayout.h"

PenKind PenKindFromText(std::u16string_view text) {
    static constexpr std::pair<int32_t, PenKind> kKinds[] = {
        {417, PenKind::CutOut}, {378, PenKind::Dot}, {441, PenKind::Line}, {442, PenKind::Square}, {443, PenKind::DottedBox}};
    for (const auto& [id, kind] : kKinds)
        if (IsChoiceText(text, id)) return kind;
    return PenKind::None;
}

PenValues ReadPenValues(std::u16string_view widthText, std::u16string_view opacityText,
                        std::u16string_view colorText, std::u16string_view kindText) {
    PenValues p;
    p.width = std::max(0, RoundHalfEven(Val(widthText)));
    const int64_t scaled = RoundHalfEven(Val(opacityText) * 255);
    // The clamp follows the division: 50 gives 12750, then 127, while 120 gives 306 and is held to
    // 255.
    p.alpha = static_cast<uint8_t>(std::clamp<int64_t>(scaled / 100, 0, 255));
    p.color = ColorTextToColor(colorText);
    p.kind = PenKindFromText(kindText);
    return p;
}

PenBox PenDiscBox(float a, float b, int32_t width) {
    const float w = static_cast<float>(width);
    // Halves go to the even number, so with width 5 the centres 10 and 11 both give corner 8.
    return {static_cast<float>(RoundHalfEven(a - w / 2)), static_cast<float>(RoundHalfEven(b - w / 2)), w, w};
}

PenBox OrderedPenBox(float x1, float y1, float x2, float y2) {
    return {std::fmin(x1, x2), std::fmin(y1, y2), std::fabs(x2 - x1), std::fabs(y2 - y1)};
}
