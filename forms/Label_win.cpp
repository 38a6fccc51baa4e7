/*
 * Draws a caption over either a filled background or the container's persistent picture. The
 * setters store a value and invalidate the window, and the drawing happens later in Paint, which
 * serves both WM_PAINT and WM_PRINTCLIENT. Paint covers the whole client area itself, so no
 * separate erase step is needed.
 */
#include "forms/Label_win.h"

#include "base/WideText_win.h"
#include "forms/Container_win.h"
#include "forms/Surface_win.h"

Label::Label(Container& container, std::u16string name, int16_t index) : Control(container, std::move(name), index) {
    CreateControlWindow(kOwnClass, 0, 0, L"");
}

void Label::SetCaption(std::u16string caption) {
    caption_ = std::move(caption);
    if (hWnd()) InvalidateRect(hWnd(), nullptr, FALSE);
}

void Label::SetAlignment(int16_t alignment) {
    // An alignment outside 0..2 is ignored and the old one stays, whereas SetBackStyle turns every
    // value but 0 into 1.
    if (alignment < 0 || alignment > 2) return;
    alignment_ = alignment;
    if (hWnd()) InvalidateRect(hWnd(), nullptr, FALSE);
}

void Label::SetBackStyle(int16_t style) {
    backStyle_ = style == 0 ? 0 : 1;
    if (hWnd()) InvalidateRect(hWnd(), nullptr, FALSE);
}

void Label::ReadDesign(const PropertySet& design) {
    caption_ = design.ReadText(u"Caption", caption_);
    SetAlignment(design.ReadInt16(u"Alignment", 0));
    SetBackStyle(design.ReadInt16(u"BackStyle", 1));
}

void Label::Paint(HDC dc) {
    RECT r{};
    GetClientRect(hWnd(), &r);
    Surface* behind = backStyle_ == 0 ? ContainerOf().PersistentSurface() : nullptr;
    if (behind && behind->Shown()) {
        // The label's own position is the source offset, so a label at (40, 10) copies the picture
        // from (40, 10) on and lines up with what surrounds it.
        const RECT placed = PixelRect();
        BitBlt(dc, 0, 0, r.right, r.bottom, behind->Shown().dc(), placed.left, placed.top, SRCCOPY);
    } else {
        UniqueGdiObject brush(CreateSolidBrush(ResolveColor(BackColor())));
        FillRect(dc, &r, static_cast<HBRUSH>(brush.get()));
    }
    HGDIOBJ oldFont = SelectObject(dc, FontHandle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, IsWindowEnabled(hWnd()) ? ResolveColor(ForeColor()) : GetSysColor(COLOR_GRAYTEXT));
    // The numbers differ from Win32's, where DT_CENTER is 1 and DT_RIGHT is 2, so they must be
    // mapped and not passed through.
    const UINT align = alignment_ == 1 ? DT_RIGHT : alignment_ == 2 ? DT_CENTER : DT_LEFT;
    const std::wstring text = ToWide(caption_);
    DrawTextW(dc, text.c_str(), -1, &r, align | DT_WORDBREAK);
    SelectObject(dc, oldFont);
}

LRESULT Label::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    // Claiming the erase as done avoids flicker, as Paint fills the background anyway.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hWnd(), &ps);
        if (dc) Paint(dc);
        EndPaint(hWnd(), &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wp));
        return 0;
    default:
        return Control::OnMessage(msg, wp, lp);
    }
}
