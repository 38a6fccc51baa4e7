/*
 * Works out where overlays lie on the work area, as plain arithmetic without any drawing or stored
 * state. A box starts from the picture origin, becomes corners, and the corners give the handle
 * centres and the caption test.
 */
#include "mainwindow/canvas/SelectionGeometry.h"

#include "app/SettingText.h"
#include "base/Numbers.h"

// The composition draws the picture by the same rule.
WorkAreaPoint PictureOrigin(int32_t workAreaWidth, int32_t workAreaHeight, int32_t outputWidth,
                            int32_t outputHeight, int32_t splitterHeight, int32_t statusHeight) {
    // Both bars count as one height taken from the bottom.
    const auto o = PictureOriginOnWorkArea(workAreaWidth, workAreaHeight, outputWidth, outputHeight,
                                           splitterHeight + statusHeight);
    return {o.x, o.y};
}

SelectionBox ElementSelectionBox(WorkAreaPoint origin, std::u16string_view posText, std::u16string_view sizeText) {
    const NumberPair p = NumbersAroundX(posText), s = NumbersAroundX(sizeText);
    return {static_cast<float>(origin.x + p.first), static_cast<float>(origin.y + p.second), static_cast<float>(s.first),
            static_cast<float>(s.second)};
}

RectCorners SelectionCorners(const SelectionBox& b) {
    // A box at 10 of width 50 runs from 11 to 61.
    return {b.left + 1, b.top + 1, b.left + b.width + 1, b.top + b.height + 1};
}

std::array<HandleCentre, 8> HandleCentres(const RectCorners& r) {
    const float mx = (r.x1 + r.x2) / 2, my = (r.y1 + r.y2) / 2;
    return {{{r.x1, r.y1}, {r.x2, r.y1}, {r.x1, r.y2}, {r.x2, r.y2}, {r.x1, my}, {r.x2, my}, {mx, r.y1}, {mx, r.y2}}};
}

// An extent of exactly 60 gets no caption.
bool CaptionFits(const RectCorners& r) { return r.x2 - r.x1 > 60 && r.y2 - r.y1 > 60; }

bool InsidePicture(WorkAreaPoint origin, int32_t outputWidth, int32_t outputHeight, float x, float y) {
    // The point stays a fraction here, so 0.5 pixel past the right or bottom edge is already
    // outside.
    const float u = x - origin.x, v = y - origin.y;
    return u >= 0 && v >= 0 && u <= outputWidth && v <= outputHeight;
}
