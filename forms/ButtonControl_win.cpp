/*
 * Keeps a button's caption, style, mask colour and pictures, and paints the button itself when its
 * style is 1. Setters store the value first and touch the window if there is one, so they also
 * work before it is created. Notifications about the button arrive in OnReflected, which turns a
 * click into OnClicked and a draw request into DrawGraphical and leaves the rest to Control.
 */
#include "forms/ButtonControl_win.h"

#include "app/ThemeButtonState.h"
#include "base/WideText_win.h"
#include "forms/CommandButton_win.h"
#include "forms/Form_win.h"
#include "forms/ScreenMetrics_win.h"
#include "forms/Surface_win.h"

namespace {
// Gives 0 for a null picture or a failed query. HIMETRIC units are hundredths of a millimetre, so
// 2540 of them make 96 pixels at 96 DPI.
int32_t PictureWidth(IPicture* p) {
    OLE_XSIZE_HIMETRIC w = 0;
    return p && SUCCEEDED(p->get_Width(&w)) ? HimetricToPixel(w, TwipsPerPixelX()) : 0;
}
int32_t PictureHeight(IPicture* p) {
    OLE_YSIZE_HIMETRIC h = 0;
    return p && SUCCEEDED(p->get_Height(&h)) ? HimetricToPixel(h, TwipsPerPixelY()) : 0;
}
bool HasHandle(IPicture* p) {
    OLE_HANDLE handle = 0;
    return p && SUCCEEDED(p->get_Handle(&handle)) && handle != 0;
}
}  // namespace

ButtonControl::ButtonControl(Container& container, std::u16string name, int16_t index, int32_t maskColor)
    : Control(container, std::move(name), index), maskColor_(maskColor) {}

std::wstring ButtonControl::ThemedView::Caption() const { return ToWide(b_.Caption()); }

bool ButtonControl::ThemedView::ActiveControlHasDefault() const {
    // Of the standard kinds only the command button has a Default property.
    return dynamic_cast<CommandButton*>(b_.ParentForm().ActiveControl()) != nullptr;
}

void ButtonControl::SetCaption(std::u16string caption) {
    caption_ = std::move(caption);
    if (hWnd()) SetWindowTextW(hWnd(), ToWide(caption_).c_str());
}

void ButtonControl::SetStyle(int16_t style) {
    // Any value other than 1 is stored as 0.
    style_ = style == 1 ? 1 : 0;
    ApplyType();
}

void ButtonControl::ApplyType() {
    if (!hWnd()) return;
    SendMessageW(hWnd(), BM_SETSTYLE, style_ == 1 ? BS_OWNERDRAW : StandardType(), TRUE);
    InvalidateRect(hWnd(), nullptr, TRUE);
}

void ButtonControl::SetUseMaskColor(bool on) {
    useMaskColor_ = on;
    if (hWnd()) InvalidateRect(hWnd(), nullptr, FALSE);
}

void ButtonControl::SetMaskColor(int32_t color) {
    maskColor_ = color;
    if (hWnd()) InvalidateRect(hWnd(), nullptr, FALSE);
}

void ButtonControl::Keep(ComPtr<IPicture>& slot, IPicture* picture) {
    // The reference is added before the slot lets go of its old one; otherwise assigning the
    // picture it already holds could free it.
    if (picture) picture->AddRef();
    slot.reset(picture);
    if (hWnd()) InvalidateRect(hWnd(), nullptr, FALSE);
}

void ButtonControl::ReadDesign(const PropertySet& design) {
    SetCaption(design.ReadText(u"Caption", caption_));
    SetStyle(design.ReadInt16(u"Style", style_));
    useMaskColor_ = design.ReadBool(u"UseMaskColor", useMaskColor_);
    maskColor_ = design.ReadColor(u"MaskColor", maskColor_);
}

bool ButtonControl::OnReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
        OnClicked();
        result = 0;
        return true;
    }
    if (msg == WM_DRAWITEM) {
        DrawGraphical(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
        result = TRUE;
        return true;
    }
    return Control::OnReflected(msg, wp, lp, result);
}

void ButtonControl::DrawGraphical(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    // A button that is on is drawn pressed even when the mouse is not holding it.
    const bool down = (item.itemState & ODS_SELECTED) != 0 || IsOn();
    pvDrawRect(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, ResolveColor(Control::BackColor()));
    // BF_ADJUST shrinks r to the area inside the edge, and the layout below works from that.
    DrawEdge(dc, &r, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);

    IPicture* shown = picture_.get();
    // Without a picture of its own for the state, the button falls back to the normal one, which
    // is drawn greyed further down when disabled.
    if (disabled && HasHandle(disabledPicture_.get())) shown = disabledPicture_.get();
    else if (!disabled && down && HasHandle(downPicture_.get())) shown = downPicture_.get();
    if (!HasHandle(shown)) shown = nullptr;

    RECT text = r;
    if (!caption_.empty()) {
        const std::wstring caption = ToWide(caption_);
        HGDIOBJ oldFont = SelectObject(dc, FontHandle());
        RECT measured = r;
        // Measures without drawing; the wrapped height decides where the caption goes.
        DrawTextW(dc, caption.c_str(), -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
        const int32_t height = measured.bottom - measured.top;
        // With a picture the caption stands at the bottom, the picture above it.
        text.top = shown ? r.bottom - height - 1 : r.top + (r.bottom - r.top - height) / 2;
        // With r from 2 to 22 and a caption 13 high, the text runs from 5 to 18 when alone and
        // from 8 to 21 below a picture.
        text.bottom = text.top + height;
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, disabled ? GetSysColor(COLOR_GRAYTEXT) : ResolveColor(ForeColor()));
        DrawTextW(dc, caption.c_str(), -1, &text, DT_WORDBREAK | DT_CENTER);
        SelectObject(dc, oldFont);
        // Leaves the picture the space above the caption to be centred in.
        r.bottom = text.top;
    }
    if (shown) {
        const int32_t w = PictureWidth(shown), h = PictureHeight(shown);
        const int32_t x = r.left + (r.right - r.left - w) / 2;
        const int32_t y = r.top + (r.bottom - r.top - h) / 2;
        const COLORREF mask = ResolveColor(maskColor_);
        if (disabled && shown != disabledPicture_.get()) {
            pvDrawDisabledPicture(shown, dc, x, y, w, h, mask);
        } else if (useMaskColor_) {
            pvDrawTransparentPicture(shown, dc, x, y, w, h, mask);
        } else {
            OLE_XSIZE_HIMETRIC hw = 0;
            OLE_YSIZE_HIMETRIC hh = 0;
            shown->get_Width(&hw);
            shown->get_Height(&hh);
            // Picture coordinates run upwards, so the target starts at the bottom edge with a
            // negative height; otherwise the image would be upside down.
            shown->Render(dc, x, y + h, w, -h, 0, 0, hw, hh, nullptr);
        }
    }
    if (item.itemState & ODS_FOCUS) {
        // Taken from the item again, because r has been shrunk by the edge and the caption.
        RECT focus = item.rcItem;
        InflateRect(&focus, -4, -4);
        DrawFocusRect(dc, &focus);
    }
}
