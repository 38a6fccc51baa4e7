/*
 * Draws the list's texts, lines and boxes on a device context with GDI. A text with an effect
 * becomes a series of passes, each drawn by DrawItemText, which builds a font from the requested
 * name and size and the DC's current font. The previous font and text colour go back into the DC
 * afterwards. One process-wide pointer names the recorder that gets a copy of each text call;
 * while it is null nothing is recorded.
 */
#include "controls/list/ListDrawing_win.h"

#include <cmath>
#include <cwchar>

#include "base/WideText_win.h"
#include "base/WinHandles_win.h"
#include "controls/ControlDrawing_win.h"
#include "controls/list/ItemTextRules.h"
#include "forms/Surface_win.h"
#include "forms/UserControl_win.h"

namespace {
// Returned by reference so that the recorder's constructor and destructor can set the pointer
// itself.
ItemTextRecorder*& Recorder() {
    static ItemTextRecorder* recorder = nullptr;
    return recorder;
}

// Reads the DC's font, or gives the default SurfaceFont when there is none to read. lfHeight is
// negative for a character height, hence the absolute value: -16 at 96 dpi is 12 points.
SurfaceFont SurfaceFontOf(HDC dc, int32_t dpiY) {
    SurfaceFont f;
    LOGFONTW lf{};
    HGDIOBJ current = GetCurrentObject(dc, OBJ_FONT);
    if (!current || !GetObjectW(current, sizeof(lf), &lf)) return f;
    f.faceName = ToU16(lf.lfFaceName);
    f.points = static_cast<float>(std::abs(lf.lfHeight) * 72.0 / dpiY);
    f.charset = lf.lfCharSet;
    return f;
}
}  // namespace

ItemTextRecorder::ItemTextRecorder() { Recorder() = this; }
ItemTextRecorder::~ItemTextRecorder() {
    // A recorder built later replaces the earlier one, so the earlier one must not clear the
    // pointer when it goes.
    if (Recorder() == this) Recorder() = nullptr;
}

void DrawItemText(HDC dc, const std::wstring& text, const RECT& rect, int32_t color, UINT format, int32_t dx,
                  int32_t dy, const std::wstring& fontName, float fontSize, bool bold, bool smooth) {
    // The resolution is a divisor in SurfaceFontOf, so a DC that reports none is taken as 96 dpi.
    const int32_t dpiY = GetDeviceCaps(dc, LOGPIXELSY) > 0 ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    const ItemFont rule = MakeItemFont(ToU16(fontName), fontSize, bold, smooth, SurfaceFontOf(dc, dpiY), dpiY);
    LOGFONTW lf{};
    lf.lfHeight = rule.height;
    lf.lfWeight = rule.weight;
    lf.lfCharSet = static_cast<BYTE>(rule.charset);
    lf.lfQuality = static_cast<BYTE>(rule.quality);
    const std::wstring face = ToWide(rule.faceName);
    std::wmemcpy(lf.lfFaceName, face.c_str(), face.size());
    UniqueGdiObject font(CreateFontIndirectW(&lf));
    HGDIOBJ oldFont = font ? SelectObject(dc, font.get()) : nullptr;
    const COLORREF oldColor = GetTextColor(dc);
    RECT moved = rect;
    OffsetRect(&moved, dx, dy);
    const COLORREF resolved = ResolveColor(color);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, resolved);
    // A row shows its text as it is: a stored value such as "&HE1D6D5" keeps
    // its "&" instead of underlining the letter after it.
    DrawTextW(dc, text.c_str(), -1, &moved, format | DT_NOPREFIX);
    if (Recorder()) Recorder()->calls.push_back({text, moved, format, resolved, lf});
    SetTextColor(dc, oldColor);
    // The old font goes back before `font` leaves scope, because GDI does not delete a font that
    // is still selected into a DC.
    if (oldFont) SelectObject(dc, oldFont);
}

void DrawTextEffect(HDC dc, const std::wstring& text, const RECT& rect, UINT format, int32_t foreColor,
                    int32_t effectColor, int32_t effect, const std::wstring& fontName, float fontSize, bool bold) {
    // Passes are drawn in the order given, so a later one covers an earlier one where they
    // overlap.
    for (const TextPass& pass : TextEffectPasses(effect, foreColor, effectColor))
        DrawItemText(dc, text, rect, pass.color, format, pass.dx, pass.dy, fontName, fontSize, bold, true);
}

void DrawLine(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color, int32_t width) {
    PenLine(dc, x1, y1, x2, y2, width, color);
}

void DrawBox(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t color, int32_t penWidth,
             bool filled) {
    UniqueGdiObject pen(CreatePen(PS_SOLID, penWidth, ResolveColor(color)));
    HGDIOBJ oldPen = pen ? SelectObject(dc, pen.get()) : nullptr;
    if (filled) {
        UniqueGdiObject brush(CreateSolidBrush(ResolveColor(color)));
        const RECT r{left, top, right, bottom};
        if (brush) FillRect(dc, &r, static_cast<HBRUSH>(brush.get()));
    } else {
        // A corner ellipse of 0 x 0 makes RoundRect draw square corners.
        RoundRect(dc, left, top, right, bottom, 0, 0);
    }
    if (oldPen) SelectObject(dc, oldPen);
}

void CopyContainerBackground(UserControl& control, uint8_t alpha) { control.BlendContainerPicture(control.hDC(), alpha); }
