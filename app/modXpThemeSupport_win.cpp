/*
 * Draws graphical buttons in the current visual style by subclassing their windows, and starts up
 * the common controls. FixThemeSupport installs the hooks; pvRedirectButton then answers WM_PAINT
 * through pvDrawButton and turns mouse, focus and enable messages into invalidations, which lead
 * back to WM_PAINT. What those messages must remember for the painting is kept as properties on
 * the button's window, so there is no separate record per button. Without version 6 of the common
 * controls nothing is hooked, and while theming is off the button hook passes its messages on
 * unchanged.
 */
#include "app/modXpThemeSupport_win.h"

#include <commctrl.h>
#include <shlwapi.h>
#include <uxtheme.h>

#include <cmath>

#include "app/ThemeButtonState.h"
#include "base/Numbers.h"
#include "base/WinHandles_win.h"

namespace {
bool& InitFlag() {
    static bool done = false;
    return done;
}
}  // namespace

bool IsComCtl6Loaded() {
    // Only looks the library up and never loads it, so no reference is taken and none has to be
    // released. Major version 6 gives true, 5 gives false.
    HMODULE comctl = GetModuleHandleW(L"comctl32.dll");
    if (!comctl) return false;
    auto getVersion = reinterpret_cast<DLLGETVERSIONPROC>(
        reinterpret_cast<void*>(GetProcAddress(comctl, "DllGetVersion")));
    if (!getVersion) return false;
    DLLVERSIONINFO info{};
    info.cbSize = sizeof(info);  // the 20-byte version structure
    if (FAILED(getVersion(&info))) return false;
    return info.dwMajorVersion > 5;
}

void InitThemedControls() {
    // The flag is set at the end even when version 6 is absent, so ThemedControlsInitialised says
    // that this ran, not that themed controls are available.
    if (InitFlag()) return;
    if (IsComCtl6Loaded()) {
        // shell32 stays loaded for the process: its themed dialogs need it.
        LoadLibraryW(L"shell32.dll");
        INITCOMMONCONTROLSEX icc{};
        icc.dwSize = sizeof(icc);
        icc.dwICC = ICC_USEREX_CLASSES;
        InitCommonControlsEx(&icc);
    }
    InitFlag() = true;
}

bool ThemedControlsInitialised() { return InitFlag(); }

// Nothing is cached: pvRedirectButton asks again for each message, so a switch of theme takes
// effect with the next one.
bool pvIsThemed() {
    return IsAppThemed() && IsThemeActive() && (GetThemeAppProperties() & STAP_ALLOW_CONTROLS) != 0;
}

COLORREF pvTranslateColor(int32_t oleColor) {
    // The system-colour form has its top bit set, hence the sign test: 0x8000000F is negative and
    // its low byte 15 is COLOR_BTNFACE. Other values already have COLORREF's layout, so 255 is
    // pure red.
    if (oleColor < 0) return GetSysColor(oleColor & 0xFF);
    return static_cast<COLORREF>(oleColor);
}

void pvDrawRect(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, COLORREF color) {
    UniqueGdiObject brush(CreateSolidBrush(color));
    if (!brush) return;
    // FillRect leaves out the right and bottom edges, so x 5 with width 10 paints columns 5 to 14.
    const RECT r{x, y, x + width, y + height};
    FillRect(dc, &r, static_cast<HBRUSH>(brush.get()));
}

namespace {
constexpr int32_t kPushButton = 1;  // BP_PUSHBUTTON
// Names of window properties used as flags: a non-null value means set. "Hot" selects the
// highlighted look in pvDrawButton; "Painted" records that the themed drawing has run at least
// once.
const wchar_t kHot[] = L"Hot";
const wchar_t kPainted[] = L"Painted";
// Remembers between the before and after halves of one message that
// redrawing was switched off.
const wchar_t kRedrawOff[] = L"QmRedrawOff";

// A picture object may exist and still wrap no image, so a zero handle counts as no picture, just
// like a null pointer.
bool HasHandle(IPicture* picture) {
    if (!picture) return false;
    OLE_HANDLE handle = 0;
    return SUCCEEDED(picture->get_Handle(&handle)) && handle != 0;
}

int32_t TwipsPerPixelX() {
    WindowDC screen(nullptr);
    const int dpi = screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSX) : 96;
    // An inch has 1440 twips: 96 dpi gives 15 twips per pixel, 120 dpi gives 12. The fallback of
    // 15 also keeps a zero dpi out of the division.
    return dpi > 0 ? 1440 / dpi : 15;
}

}  // namespace

bool FixThemeSupport(std::span<const ThemeFixTarget> controls) {
    if (!IsComCtl6Loaded()) return false;
    for (const ThemeFixTarget& c : controls) {
        if (!c.hwnd) continue;
        if (c.kind == ThemeControlKind::Frame) {
            // Subclassing again with the same procedure and id replaces the entry instead of
            // stacking a second one, so a repeated call for the same window does no double work.
            SetWindowSubclass(c.hwnd, pvRedirectFrame, 0, 0);
        } else if ((c.kind == ThemeControlKind::CommandButton || c.kind == ThemeControlKind::OptionButton ||
                    c.kind == ThemeControlKind::CheckBox) &&
                   c.style == 1 && c.button) {
            // The raw button pointer travels as the subclass's reference data and is used at each
            // themed paint, so the object must live as long as the window stays hooked.
            SetWindowSubclass(c.hwnd, pvRedirectButton, 0, reinterpret_cast<DWORD_PTR>(c.button));
        }
    }
    return true;
}

LRESULT CALLBACK pvRedirectFrame(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
    // These two messages go straight to the default window procedure, past the frame's own
    // handling and any subclass installed earlier.
    if (msg == WM_MOUSELEAVE || msg == WM_PRINTCLIENT) return DefWindowProcA(wnd, msg, wp, lp);
    return DefSubclassProc(wnd, msg, wp, lp);
}

LRESULT CALLBACK pvRedirectButton(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
    const auto* button = reinterpret_cast<const IThemedButton*>(ref);
    // Read once, so the steps before and after the default handling agree even if the theme
    // changes in between.
    const bool themed = pvIsThemed();
    // Redrawing is switched off so that the button's own focus and enable handling cannot paint
    // its classic look over the themed one. A hidden button is left alone, because WM_SETREDRAW
    // with TRUE would make it visible.
    if ((msg == WM_SETFOCUS || msg == WM_ENABLE) && themed && IsWindowVisible(wnd)) {
        SendMessageW(wnd, WM_SETREDRAW, FALSE, 0);
        SetPropW(wnd, kRedrawOff, reinterpret_cast<HANDLE>(1));
    }
    if (msg == WM_PAINT && themed && IsWindowVisible(wnd) && button) {
        // Set before drawing; from here on a mouse move no longer has to force the first themed
        // paint.
        SetPropW(wnd, kPainted, reinterpret_cast<HANDLE>(1));
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        if (dc) pvDrawButton(wnd, dc, *button);
        EndPaint(wnd, &ps);
        return 0;
    }
    // The button handles the message first, so a repaint requested below finds its new pushed,
    // focus and enabled state.
    const LRESULT result = DefSubclassProc(wnd, msg, wp, lp);
    if (!themed) return result;
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_MOUSEHOVER:
        SetPropW(wnd, kHot, reinterpret_cast<HANDLE>(1));
        pvRedrawButton(wnd);
        break;
    case WM_SETFOCUS:
    case WM_ENABLE:
        // The property tells whether the first half switched redrawing off. IsWindowVisible cannot
        // be asked again here, since it reports false while redrawing is off.
        if (RemovePropW(wnd, kRedrawOff)) {
            SendMessageW(wnd, WM_SETREDRAW, TRUE, 0);
            if (msg == WM_ENABLE) InvalidateRect(wnd, nullptr, FALSE);
            else pvRedrawButton(wnd);
        }
        break;
    case WM_KILLFOCUS:
    case WM_MOUSELEAVE:
        SetPropW(wnd, kHot, nullptr);
        pvRedrawButton(wnd);
        break;
    case WM_MOUSEMOVE:
        // Tracking requests are used up, so each move renews them until the button is hot. After 1
        // ms of rest WM_MOUSEHOVER sets the property, and WM_MOUSELEAVE clears it, which lets the
        // next move start over.
        if (!GetPropW(wnd, kHot)) {
            TRACKMOUSEEVENT tme{};
            tme.cbSize = sizeof(tme);
            tme.dwFlags = TME_HOVER | TME_LEAVE;
            tme.hwndTrack = wnd;
            tme.dwHoverTime = 1;
            TrackMouseEvent(&tme);
        }
        if (!GetPropW(wnd, kPainted)) pvRedrawButton(wnd);
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        pvRedrawButton(wnd);
        break;
    case WM_NCDESTROY:
        // WM_NCDESTROY is the last message a window gets, so no later one can set these properties
        // again.
        RemovePropW(wnd, kHot);
        RemovePropW(wnd, kPainted);
        RemovePropW(wnd, kRedrawOff);
        break;
    default:
        break;
    }
    return result;
}

void pvRedrawButton(HWND wnd) {
    RECT rc;
    GetClientRect(wnd, &rc);
    // Pending updates are dropped first; otherwise the corners outside the button's shape would
    // still be repainted along with the region invalidated below.
    ValidateRect(wnd, nullptr);
    HTHEME theme = OpenThemeData(wnd, L"BUTTON");
    if (!theme) return;
    HRGN region = nullptr;
    GetThemeBackgroundRegion(theme, nullptr, kPushButton, PBS_NORMAL, &rc, &region);
    CloseThemeData(theme);
    if (!region) return;
    InvalidateRgn(wnd, region, FALSE);
    DeleteObject(region);
}

void pvDrawButton(HWND wnd, HDC dc, const IThemedButton& button) {
    // The facts come from two sources: pushed and focused from the window itself, the rest from
    // the button object and the "Hot" property. ChooseButtonLook reduces them to one theme state
    // and one picture.
    const LRESULT stateWord = SendMessageW(wnd, BM_GETSTATE, 0, 0);
    ButtonFacts f;
    f.pushed = (stateWord & BST_PUSHED) != 0;
    f.focused = (stateWord & BST_FOCUS) != 0;
    f.value = button.Value();
    f.hot = GetPropW(wnd, kHot) != nullptr;
    f.enabled = button.Enabled();
    f.defaultLook = ButtonDefaultLook(button.Default(), GetFocus() == wnd, button.ActiveControlHasDefault());
    f.hasPicture = HasHandle(button.Picture());
    f.hasDownPicture = HasHandle(button.DownPicture());
    f.hasDisabledPicture = HasHandle(button.DisabledPicture());
    const ButtonLook look = ChooseButtonLook(f);
    IPicture* picture = look.picture == ButtonPicture::DownPicture       ? button.DownPicture()
                        : look.picture == ButtonPicture::DisabledPicture ? button.DisabledPicture()
                        : look.picture == ButtonPicture::Picture         ? button.Picture()
                                                                         : nullptr;

    RECT rc;
    GetClientRect(wnd, &rc);
    HTHEME theme = OpenThemeData(wnd, L"BUTTON");
    // Without a theme the whole client area serves as the content area.
    RECT content = rc;
    if (theme) {
        HRGN region = nullptr;
        if (SUCCEEDED(GetThemeBackgroundRegion(theme, dc, kPushButton, look.state, &rc, &region)) && region) {
            // Cutting the button's shape out of the clip region confines the parent's background
            // to what lies outside it, such as rounded corners. If the parent cannot draw, the
            // button's back colour fills that same area.
            ExtSelectClipRgn(dc, region, RGN_DIFF);
            if (FAILED(DrawThemeParentBackground(wnd, dc, &rc)))
                pvDrawRect(dc, 0, 0, rc.right, rc.bottom, pvTranslateColor(button.BackColor()));
            // The exclusion must go before the button background is drawn, since that covers
            // exactly the area cut out.
            SelectClipRgn(dc, nullptr);
            DeleteObject(region);
        }
        DrawThemeBackground(theme, dc, kPushButton, look.state, &rc, &rc);
        GetThemeBackgroundContentRect(theme, dc, kPushButton, look.state, &rc, &content);
    }
    if (f.focused) DrawFocusRect(dc, &content);
    const std::wstring caption = button.Caption();
    if (!caption.empty() && theme) {
        HGDIOBJ oldFont = SelectObject(dc, button.Font());
        RECT measured = content;
        DrawTextW(dc, caption.c_str(), -1, &measured, DT_CALCRECT | DT_WORDBREAK);
        RECT text = content;
        if (!picture) {
            // DT_CALCRECT moves only the bottom edge down to the text's height, so measured.bottom
            // includes content.top. With content from 3 to 22 and text 13 high it is 16, and the
            // text starts at (22 - 16) / 2 + 2 = 5.
            text.top = RoundHalfEven((content.bottom - measured.bottom) / 2.0 + 2);
            text.bottom = measured.bottom + text.top;
        } else {
            // With a picture the caption moves to the lower edge: the same numbers give 22 - 16 +
            // 1 = 7 as its top.
            text.top = content.bottom - measured.bottom + 1;
            text.bottom = content.bottom;
        }
        DrawThemeText(theme, dc, kPushButton, look.state, caption.c_str(), -1, DT_CENTER | DT_WORDBREAK, 0, &text);
        // The font belongs to the button, so it must not stay selected in the paint DC.
        SelectObject(dc, oldFont);
        content.bottom = text.top;  // a picture goes above the text
    }
    if (theme) CloseThemeData(theme);
    if (!picture) return;

    OLE_XSIZE_HIMETRIC hw = 0;
    OLE_YSIZE_HIMETRIC hh = 0;
    picture->get_Width(&hw);
    picture->get_Height(&hh);
    // The horizontal value converts the height as well, so pixels are taken as square.
    const int32_t tpp = TwipsPerPixelX();
    const int32_t w = HimetricToPixel(hw, tpp);
    const int32_t h = HimetricToPixel(hh, tpp);
    // Content from 3 to 97 and a picture 16 wide give 3 + (94 - 16) / 2 = 42. A picture larger
    // than the content gets a negative offset and overhangs on both sides.
    const int32_t x = content.left + RoundHalfEven((content.right - content.left - w) / 2.0);
    const int32_t y = content.top + RoundHalfEven((content.bottom - content.top - h) / 2.0);
    // The disabled look comes first and applies the mask colour whatever UseMaskColor says.
    if (!button.Enabled()) {
        pvDrawDisabledPicture(picture, dc, x, y, w, h, pvTranslateColor(button.MaskColor()));
    } else if (button.UseMaskColor()) {
        pvDrawTransparentPicture(picture, dc, x, y, w, h, pvTranslateColor(button.MaskColor()));
    } else {
        // HIMETRIC heights run upwards: the source starts at the bottom.
        picture->Render(dc, x, y + h, w, -h, 0, 0, hw, hh, nullptr);
    }
}

void pvDrawTransparentPicture(IPicture* picture, HDC dc, int32_t x, int32_t y, int32_t w, int32_t h, COLORREF mask,
                              int32_t sx, int32_t sy, int32_t sw, int32_t sh) {
    OLE_HANDLE handle = 0;
    // A missing or empty picture draws nothing.
    if (!picture || FAILED(picture->get_Handle(&handle)) || handle == 0) return;
    if (sw == 0) sw = w;
    if (sh == 0) sh = h;
    if (sw <= 0 || sh <= 0) return;
    SHORT kind = PICTYPE_NONE;
    picture->get_Type(&kind);
    WindowDC screen(nullptr);
    UniqueMemoryDC memory(CreateCompatibleDC(screen.get()));
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and a bitmap
    // compatible with it would lose the colours.
    UniqueGdiObject bitmap(CreateCompatibleBitmap(screen.get(), sw, sh));
    if (!memory || !bitmap) return;
    HGDIOBJ old = SelectObject(memory.get(), bitmap.get());
    // OLE_HANDLE is 32 bits; 64-bit GDI handles are sign-extended from it.
    const auto h64 = reinterpret_cast<LPARAM>(LongToHandle(static_cast<LONG>(handle)));
    if (kind == PICTYPE_ICON) {
        // An icon leaves its transparent pixels untouched, so they keep the mask colour and drop
        // out in the TransparentBlt below.
        pvDrawRect(memory.get(), 0, 0, sw, sh, mask);
        DrawStateW(memory.get(), nullptr, nullptr, h64, 0, 0, 0, sw, sh, DST_ICON);
    } else if (kind == PICTYPE_BITMAP) {
        DrawStateW(memory.get(), nullptr, nullptr, h64, 0, 0, 0, sw, sh, DST_BITMAP);
    }
    TransparentBlt(dc, x, y, w, h, memory.get(), sx, sy, sw, sh, mask);
    // The bitmap is destroyed before the memory DC, in reverse order of declaration, and GDI
    // cannot delete a bitmap that is still selected.
    SelectObject(memory.get(), old);
}

void pvDrawDisabledPicture(IPicture* picture, HDC dc, int32_t x, int32_t y, int32_t w, int32_t h, COLORREF mask) {
    if (!HasHandle(picture) || w <= 0 || h <= 0) return;
    WindowDC screen(nullptr);
    UniqueMemoryDC memory(CreateCompatibleDC(screen.get()));
    UniqueGdiObject bitmap(CreateCompatibleBitmap(screen.get(), w, h));
    if (!memory || !bitmap) return;
    HGDIOBJ old = SelectObject(memory.get(), bitmap.get());
    // Masked-out pixels show this white, so the image passed to DrawStateW is the picture on a
    // plain ground.
    pvDrawRect(memory.get(), 0, 0, w, h, RGB(255, 255, 255));
    pvDrawTransparentPicture(picture, memory.get(), 0, 0, w, h, mask);
    // Deselected before use, as a bitmap handed to DrawStateW must not be selected into another
    // DC.
    SelectObject(memory.get(), old);
    DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(bitmap.get()), 0, x, y, w, h, DST_BITMAP | DSS_DISABLED);
}
