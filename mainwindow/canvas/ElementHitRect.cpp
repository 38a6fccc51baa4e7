/*
 * Turns an element's texts into its box on the output picture and tests points against that box.
 * The record overload picks the three texts out and hands them to the text overload. A position
 * without a lower-case "x" goes to the renderer's placement, and one with an "x" is worked out
 * here.
 */
#include "mainwindow/canvas/ElementHitRect.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/SettingText.h"
#include "base/Numbers.h"
#include "render/layers/ElementLayout.h"
#include "render/layers/ElementRecord.h"

namespace {
// Cuts at lower-case "x" only: of "10x20x30", part 1 is "20". A part past the last "x" reads
// empty.
std::u16string_view Part(std::u16string_view text, size_t which) {
    for (size_t i = 0; i < which; ++i) {
        const size_t x = text.find(u'x');
        if (x == std::u16string_view::npos) return {};
        text.remove_prefix(x + 1);
    }
    return text.substr(0, text.find(u'x'));
}

bool IsMinus(std::u16string_view part, char16_t lower) {
    return part.size() == 2 && part[0] == u'-' && (part[1] == lower || part[1] == lower - (u'a' - u'A'));
}

int32_t Whole(double v) { return RoundHalfEven(v); }
}  // namespace

ElementHitBox ElementHitRect(std::u16string_view pos, std::u16string_view size, std::u16string_view rule,
                             int32_t outputWidth, int32_t outputHeight) {
    ElementHitBox box;
    box.width = Whole(Val(Part(size, 0)));
    box.height = Whole(Val(Part(size, 1)));
    if (pos.find(u'x') == std::u16string_view::npos) {
        // An anchor or the tile text: where the renderer puts the element's
        // top-left corner (it adds one pixel, which the hit test adds too).
        box.byNumbers = false;
        // When no position comes back, the box keeps left and top 0 with its size filled in.
        const auto p = ElementPosition(pos, rule, box.width, box.height, outputWidth, outputHeight, false);
        if (p) {
            box.left = p->x - 1;
            box.top = p->y - 1;
        }
        return box;
    }
    int32_t x = 0, y = 0;
    if (pos.find(u'%') != std::u16string_view::npos) {
        std::u16string clean(pos);
        clean.erase(std::remove(clean.begin(), clean.end(), u'%'), clean.end());
        // The product is taken in 64 bits before the division: 33.5% of 1280 becomes 34 * 1280 /
        // 100 = 435.
        x = static_cast<int32_t>(static_cast<int64_t>(outputWidth) * Whole(Val(Part(clean, 0))) / 100);
        y = static_cast<int32_t>(static_cast<int64_t>(outputHeight) * Whole(Val(Part(clean, 1))) / 100);
    } else {
        x = Whole(Val(Part(pos, 0)));
        y = Whole(Val(Part(pos, 1)));
    }
    // With output width 500, x 20 and width 100, "-x" gives 380.
    box.left = IsMinus(Part(rule, 0), u'x') ? outputWidth - x - box.width : x;
    box.top = IsMinus(Part(rule, 1), u'y') ? outputHeight - y - box.height : y;
    return box;
}

ElementHitBox ElementHitRect(std::u16string_view record, int32_t outputWidth, int32_t outputHeight) {
    const std::vector<std::u16string> f = SplitElementFields(record);
    auto field = [&f](size_t i) -> std::u16string_view { return i < f.size() ? std::u16string_view(f[i]) : u""; };
    return ElementHitRect(field(0), field(3), field(26), outputWidth, outputHeight);
}

bool ElementHitRectHolds(const ElementHitBox& b, int32_t u, int32_t v) {
    const int64_t l = b.left, t = b.top;
    // For left 10 and width 5, u may be 12 to 15. A box of width or height 1 or less holds no
    // point.
    return l + 1 < u && u < l + b.width + 1 && t + 1 < v && v < t + b.height + 1;
}
