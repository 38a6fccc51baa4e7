/*
 * Places secondary windows, gives them the theme's look and reads their settings as they open.
 * Positions come from the window and owner rectangles, with the work area standing in when the
 * owner's cannot be had. Colours come from the theme fields of AppState, and the hover, pressed
 * and grid shades are worked out from them at the call. Registry and composition host are wrapped
 * in the same pair of callbacks, whose read half has the signature the opacity helper takes.
 */
#include "windows/SecondaryWindow_win.h"

#include "app/SettingText.h"
#include "app/SettingsStore_win.h"
#include "app/modRegistry_win.h"
#include "base/WideText_win.h"
#include "app/WindowOpacity.h"
#include "app/modMain.h"
#include "app/modWindowServices_win.h"
#include "base/ColorRoutines.h"
#include "compose/IComposeHost.h"
#include "controls/button/ctlButton_win.h"
#include "controls/list/ctlListbox_win.h"
#include "controls/text/ctlText_win.h"
#include "forms/Form_win.h"
#include "forms/Label_win.h"
#include "forms/PictureBox_win.h"

WindowSettings StoredWindowSettings() {
    return {[](std::u16string_view name, std::u16string_view defaultValue) {
                // The settings key is fetched from App() on each read, so a pair made earlier
                // follows a later change of the key.
                return ToU16(ReadSettingsValue(ToWide(App().SettingsKey), ToWide(name), ToWide(defaultValue)));
            },
            [](std::u16string_view name, std::u16string_view value) { WriteSetting(name, ToWide(value)); }};
}

WindowSettings HostWindowSettings(IComposeHost& host) {
    // Both callbacks hold the host by reference, so it must outlive the returned pair and its
    // copies.
    return {[&host](std::u16string_view name, std::u16string_view defaultValue) {
                return host.ReadSetting(name, defaultValue);
            },
            [&host](std::u16string_view name, std::u16string_view value) { host.WriteSetting(name, value); }};
}

void CentreOverOwner(HWND window, HWND owner) {
    RECT w{}, o{};
    GetWindowRect(window, &w);
    if (!owner || !GetWindowRect(owner, &o)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &o, 0);
    // An owner from 100 to 900 and a window 300 wide give 100 + (800 - 300) / 2 = 350. A window
    // wider than its owner gets a negative offset and overhangs it on both sides.
    const int32_t x = o.left + ((o.right - o.left) - (w.right - w.left)) / 2;
    const int32_t y = o.top + ((o.bottom - o.top) - (w.bottom - w.top)) / 2;
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PlaceCentredOver(HWND window, HWND owner, int32_t clientWidth, int32_t clientHeight) {
    // The client rectangle grows by the frame of the window's current styles, so these must be
    // final before the call; FALSE counts no menu bar.
    RECT outer{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    const int32_t w = outer.right - outer.left, h = outer.bottom - outer.top;
    RECT o{};
    if (!owner || !GetWindowRect(owner, &o)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &o, 0);
    const int32_t x = o.left + ((o.right - o.left) - w) / 2;
    const int32_t y = o.top + ((o.bottom - o.top) - h) / 2;
    SetWindowPos(window, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TakeOwnerIcon(HWND window, HWND owner) {
    if (!owner) return;
    auto icon = reinterpret_cast<HICON>(SendMessageW(owner, WM_GETICON, ICON_BIG, 0));
    if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(owner, GCLP_HICON));
    if (!icon) return;
    // WM_SETICON passes no ownership: the handle must stay valid for as long as this window shows
    // it.
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

void ApplySecondaryWindowOpacity(HWND window,
                                 const std::function<std::u16string(std::u16string_view, std::u16string_view)>& read) {
    // The default passed to read covers a missing value, value_or a text that gives no number.
    const int32_t opacity = TextToLong(read(u"WindowsOpacity", u"5")).value_or(5);
    MakeWindowTransparent(window, SecondaryWindowAlpha(opacity));
}

void DressThemedButton(ctlButton& button, const AppState& app) {
    button.SetStyle(app.ThemeStyle);
    button.SetForeColor(app.ThemeTextColor);
    button.SetBackColor(app.ThemeColor);
    button.SetBackColorHover(AdjustColorLightness(app.ThemeColor, 0.01f));
    button.SetBackColorPressed(AdjustColorLightness(app.ThemeColor, -0.1f));
    button.SetBorderColorHover(app.ThemeColor);
    button.SetShowCorner(true);
}

void DressThemedList(ctlListbox& list, const AppState& app) {
    list.SetStyle(app.ThemeStyle);
    list.SetForeColor(app.ThemeTextColor);
    list.SetForeColorSelected(app.ThemeTextColor);
    list.SetItemColor(app.ThemeLightColor);
    list.SetBackColor(app.ThemeLightColor);
    list.SetItemColorPressed(app.ThemeDarkColor);
    const int32_t grid = AdjustColorLightness(app.ThemeLightColor, 0.1f);
    // Grid lines are a lighter shade of the background; when that comes out pure white, a slightly
    // darker shade is used.
    list.SetGridLineColor(grid == 0xFFFFFF ? AdjustColorLightness(app.ThemeLightColor, -0.05f) : grid);
}

void DressThemedStatusBar(ctlText& status, const AppState& app) {
    status.SetText(u"");
    status.SetStyle(app.ThemeStyle);
    status.SetForeColor(app.ThemeTextColor);
    status.SetBackColor(app.ThemeColor);
    status.SetModeStyle(kModeStatusBar);
    status.SetShowBorder(0);
    status.SetProgressColor(app.ThemeDarkColor);
    status.SetEnabled(true);
}

WindowHeader AddWindowHeader(Form& form, int32_t widthTwips) {
    ctlText* panel = form.Children().Add<ctlText>(u"Text1");
    // DesignPx divides in whole numbers, so the strip is 975 / 15 = 65 pixels high and a width of
    // 1000 twips becomes 66 pixels.
    panel->Move(0, 0, DesignPx(widthTwips), DesignPx(975));
    PictureBox* picture = panel->Children().Add<PictureBox>(u"Image1");
    picture->SetBorderStyle(0);
    picture->SetScaleMode(kScalePixels);
    picture->SetAutoRedraw(true);
    picture->Move(DesignPx(240), DesignPx(120), DesignPx(720), DesignPx(720));
    Label* title = panel->Children().Add<Label>(u"Label2");
    title->SetBackStyle(0);
    return {panel, picture, title};
}
