/*
 * Turns pointer positions into boxes, row numbers and texts by arithmetic on the arguments,
 * keeping no state between calls. HoverHandle yields the handle number that HandlePointer and
 * SizedSelection both switch on, so the three must agree on the numbering. The box PickElementRow
 * finds can be passed to DragRectangle, whose offsets SizedSelection needs to move the element.
 * The pointer and the selection share one coordinate system, while hit boxes and the editor's
 * texts count from the picture's corner; the origin converts between the two.
 */
#include "mainwindow/canvas/WorkAreaRules.h"

#include <cmath>

#include "app/SettingText.h"
#include "base/Numbers.h"
#include "render/layers/IElementList.h"

namespace {
bool Between(float low, float value, float high) { return low < value && value < high; }

std::u16string PairText(double a, double b) { return DecimalNumberText(a) + u"x" + DecimalNumberText(b); }
}  // namespace

int16_t HoverHandle(const SelectionBox& b, float x, float y, float h) {
    const float L = b.left, T = b.top, R = b.left + b.width, B = b.top + b.height;
    // With left 100, width 200 and a half size of 4, x = 102 is on the left edge (96 to 104). At
    // exactly 104 it is neither on the edge nor along the side, so such a point can give only 0 or
    // -1.
    const bool atL = Between(L - h, x, L + h), atR = Between(R - h, x, R + h);
    const bool atT = Between(T - h, y, T + h), atB = Between(B - h, y, B + h);
    const bool alongX = Between(L + h, x, R - h), alongY = Between(T + h, y, B - h);
    // The order matters for a small box, where the edge zones overlap: with a width of 6 and a
    // half size of 4 a point can be on both the left and right edge, and the top-left corner then
    // wins.
    if (atL && atT) return 1;
    if (atR && atB) return 2;
    if (atR && atT) return 3;
    if (atL && atB) return 4;
    if (alongX && atT) return 5;
    if (alongX && atB) return 6;
    if (atR && alongY) return 7;
    if (atL && alongY) return 8;
    if (Between(L, x, R) && Between(T, y, B)) return 0;
    return -1;
}

int16_t HandlePointer(int16_t handle) {
    static constexpr int16_t kPointers[] = {5, 8, 8, 6, 6, 7, 7, 9, 9};
    return handle >= 0 && handle <= 8 ? kPointers[handle] : 0;
}

SelectionBox SizedSelection(const SelectionBox& b, int16_t handle, float X, float Y, float offsetX, float offsetY) {
    const float L = b.left, T = b.top, R = b.left + b.width, B = b.top + b.height;
    // The edges opposite the handle stay fixed. Dragging handle 1 of a 200 by 100 box at (100, 50)
    // to (120, 70) keeps the corner at (300, 150) and gives 180 by 80; at X = 300 the width would
    // be 0, so the old box is returned.
    auto box = [&](bool ok, float l, float t, float w, float h) { return ok ? SelectionBox{l, t, w, h} : b; };
    switch (handle) {
    case 1: return box(R - X > 0 && B - Y > 0, X, Y, R - X, B - Y);
    case 2: return box(X - L > 0 && Y - T > 0, L, T, X - L, Y - T);
    case 3: return box(X - L > 0 && B - Y > 0, L, Y, X - L, B - Y);
    case 4: return box(R - X > 0 && Y - T > 0, X, T, R - X, Y - T);
    case 5: return box(B - Y > 0 && R - L > 0, L, Y, R - L, B - Y);
    case 6: return box(Y - T > 0 && R - L > 0, L, T, R - L, Y - T);
    case 7: return box(X - L > 0 && B - T > 0, L, T, X - L, B - T);
    case 8: return box(R - X > 0 && B - T > 0, X, T, R - X, B - T);
    // The offsets keep the pointer at the same spot inside the box, which therefore does not jump
    // to the pointer when the move starts.
    default: return {X - offsetX, Y - offsetY, b.width, b.height};
    }
}

ElementRowHit PickElementRow(const IElementList& rows, int32_t outputWidth, int32_t outputHeight, int32_t u,
                             int32_t v) {
    ElementRowHit hit;
    for (int32_t i = rows.ListCount() - 1; i >= 0; --i) {
        if (!rows.ListIndexChecked(i)) continue;
        hit.box = ElementHitRect(rows.ListOther(i), outputWidth, outputHeight);
        ++hit.tested;
        if (ElementHitRectHolds(hit.box, u, v)) {
            hit.row = i;
            break;
        }
    }
    return hit;
}

DragStart DragRectangle(std::u16string_view pos, std::u16string_view size, std::u16string_view rule,
                        const ElementHitBox& hit, WorkAreaPoint origin, float x, float y) {
    DragStart d;
    const bool numbers = pos.find(u'x') != std::u16string_view::npos && size.find(u'x') != std::u16string_view::npos;
    if (numbers) {
        const NumberPair s = NumbersAroundX(size);
        d.box.width = static_cast<float>(s.first);
        d.box.height = static_cast<float>(s.second);
        // One percentage or one minus sign in the rule is enough to give up the typed numbers for
        // both axes, since they are then not plain distances from the left and top.
        const bool plain = pos.find(u'%') == std::u16string_view::npos && rule.find(u'-') == std::u16string_view::npos;
        if (plain) {
            const NumberPair p = NumbersAroundX(pos);
            // A position of 35x40 with the origin at (10, 5) gives a box at (45, 45); a press at
            // (60, 50) then has the offset (15, 5).
            d.box.left = static_cast<float>(origin.x + p.first);
            d.box.top = static_cast<float>(origin.y + p.second);
        } else {
            // Where the press found it, so a plain click leaves it in place.
            d.box.left = static_cast<float>(origin.x + hit.left);
            d.box.top = static_cast<float>(origin.y + hit.top);
        }
    } else {
        d.box = {static_cast<float>(RoundHalfEven(x - hit.width / 2)),
                 static_cast<float>(RoundHalfEven(y - hit.height / 2)), static_cast<float>(hit.width),
                 static_cast<float>(hit.height)};
    }
    d.offsetX = x - d.box.left;
    d.offsetY = y - d.box.top;
    return d;
}

PlacementTexts PicturePlacement(float pressX, float pressY, float x, float y, WorkAreaPoint origin) {
    // The smaller coordinate is the corner, so the drag may run in any direction: from (300, 200)
    // to (100, 50) with the origin at (20, 10) gives the corner 80, 40 and the size 200, 150.
    return {PairText(std::fmin(pressX, x) - origin.x, std::fmin(pressY, y) - origin.y),
            PairText(std::fabs(pressX - x), std::fabs(pressY - y))};
}

std::u16string PointerStatusText(float x, float y, WorkAreaPoint origin) {
    return DecimalNumberText(x - origin.x) + u" x " + DecimalNumberText(y - origin.y);
}

ElementBoxTexts ElementBoxRows(const SelectionBox& b, WorkAreaPoint origin) {
    return {PairText(b.left - origin.x, b.top - origin.y), PairText(b.width, b.height)};
}
