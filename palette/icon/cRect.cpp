/*
 * Keeps a selection in image pixels together with a scaled copy for drawing. Changes to the
 * selection or the scale end in UpdateDisplay, except that Init and Clear zero both rectangles
 * directly. New code that writes selection_ or scale_ must do the same, or the drawn frame no
 * longer matches the selection.
 */
#include "palette/icon/cRect.h"

#include <algorithm>

#include "base/Numbers.h"

#ifndef _WIN32
// No GDI: no brush can exist.
void cRect::CreatePatternBrushes() {}
void cRect::Draw(HDC__*, int32_t, int32_t) const {}
#endif

void cRect::DestroyPatternBrushes() {
    for (SystemObject& brush : brushes_) brush.reset();
}

void cRect::Init(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    bounds_ = {X1, Y1, X2, Y2};
    Clear();
}

void cRect::Clear() {
    selection_ = {};
    display_ = {};
}

void cRect::SetCoords(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, bool CropMain) {
    selection_ = {std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
    if (CropMain)
        Crop();
    else
        UpdateDisplay();
}

std::optional<RectL> cRect::GetCoords() const {
    if (IsEmpty()) return std::nullopt;
    return selection_;
}

bool cRect::IsPointIn(int32_t X, int32_t Y) const {
    return X >= selection_.left && X < selection_.right && Y >= selection_.top && Y < selection_.bottom;
}

void cRect::Crop() {
    const RectL s = selection_;
    RectL cut{std::max(s.left, bounds_.left), std::max(s.top, bounds_.top), std::min(s.right, bounds_.right),
              std::min(s.bottom, bounds_.bottom)};
    if (cut.right <= cut.left || cut.bottom <= cut.top) cut = {};
    selection_ = cut;
    UpdateDisplay();
}

void cRect::Offset(int32_t dX, int32_t dY) {
    selection_.left += dX;
    selection_.right += dX;
    selection_.top += dY;
    selection_.bottom += dY;
    UpdateDisplay();
}

// The scale is set before SetCoords because that call computes the display rectangle from it.
// SetCoords runs without cropping, so a selection reaching outside the bounds is copied as it is.
void cRect::CloneTo(cRect& oRect) const {
    if (&oRect == this) return;
    oRect.DestroyPatternBrushes();
    oRect.brushIndex_ = 0;
    oRect.Init(bounds_.left, bounds_.top, bounds_.right, bounds_.bottom);
    oRect.scale_ = scale_;
    oRect.SetCoords(selection_.left, selection_.top, selection_.right, selection_.bottom);
}

void cRect::SetScaleFactor(float value) {
    // Comparisons with NaN are false, so this form of the test sends it to 0.001; testing for
    // value < 0.001f instead would let it through.
    scale_ = value >= 0.001f ? value : 0.001f;
    UpdateDisplay();
}

void cRect::UpdateDisplay() {
    const double f = scale_;
    // The extra pixel is added after scaling, so it stays one pixel at any zoom: columns 2 to 5 at
    // scale 4 give 8 to 21.
    display_ = {RoundHalfEven(selection_.left * f), RoundHalfEven(selection_.top * f),
                RoundHalfEven(selection_.right * f + 1), RoundHalfEven(selection_.bottom * f + 1)};
}

std::array<uint8_t, 8> cRect::PatternRows(int32_t brush) {
    // Each row is the one before turned right by one bit.
    static constexpr std::array<uint8_t, 8> kBase = {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1};
    // The remainder of a negative number is negative in C++, so 8 is added before the second
    // remainder: brush -1 becomes 7.
    const int32_t k = ((brush % 8) + 8) % 8;
    std::array<uint8_t, 8> rows;
    for (int32_t r = 0; r < 8; ++r) rows[r] = kBase[(r + k) % 8];
    return rows;
}
