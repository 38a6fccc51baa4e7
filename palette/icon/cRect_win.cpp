// The marching ants of cRect through GDI pattern brushes.
#include <windows.h>

#include "palette/icon/cRect.h"

namespace {
void DeleteBrush(void* brush) { DeleteObject(static_cast<HBRUSH>(brush)); }
}  // namespace

void cRect::CreatePatternBrushes() {
    DestroyPatternBrushes();
    for (int32_t k = 0; k < 8; ++k) {
        // Rows of a one-bit bitmap are word-aligned: the pattern byte first.
        WORD bits[8];
        const auto rows = PatternRows(k);
        for (int32_t r = 0; r < 8; ++r) bits[r] = rows[r];
        HBITMAP pattern = CreateBitmap(8, 8, 1, 1, bits);
        if (!pattern) continue;
        if (HBRUSH brush = CreatePatternBrush(pattern)) brushes_[k] = SystemObject(brush, DeleteBrush);
        DeleteObject(pattern);
    }
}

void cRect::Draw(HDC hdc, int32_t xOffset, int32_t yOffset) const {
    const auto brush = static_cast<HBRUSH>(brushes_[brushIndex_].get());
    if (!hdc || IsEmpty() || !brush) return;
    // Clear pattern bits paint in the text colour, set bits in the
    // background colour: black and white ants.
    const COLORREF oldBack = SetBkColor(hdc, RGB(255, 255, 255));
    const COLORREF oldText = SetTextColor(hdc, RGB(0, 0, 0));
    const RECT r{display_.left + xOffset, display_.top + yOffset, display_.right + xOffset, display_.bottom + yOffset};
    FrameRect(hdc, &r, brush);
    SetTextColor(hdc, oldText);
    SetBkColor(hdc, oldBack);
}
