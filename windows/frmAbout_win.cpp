#include "windows/frmAbout_win.h"

#include <cmath>
#include <vector>

#include "app/SettingsStore_win.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "base/ColorRoutines.h"
#include "base/WideText_win.h"
#include "forms/Dialogs_win.h"
#include "image/c32bppDIB.h"
#include "render/primitives/DrawPrimitives_win.h"
#include "windows/CloseCountdown.h"
#include "windows/SecondaryWindow_win.h"

namespace {
constexpr int32_t kGrey = 0x808080;
constexpr int32_t kWhite = 0xFFFFFF;

// The banner's PNG bytes from the program's resources; empty when the
// module carries none.
std::vector<uint8_t> BannerBytes() {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, L"AboutBanner", MAKEINTRESOURCEW(10));  // RT_RCDATA
    if (!found) return {};
    HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return {};
    const auto* bytes = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(bytes, bytes + SizeofResource(module, found));
}

void Dress(ctlButton& b, const AppState& app, const std::u16string& caption) {
    b.SetStyle(app.ThemeStyle);
    b.SetForeColor(app.ThemeTextColor);
    b.SetBackColor(app.ThemeColor);
    b.SetBackColorHover(AdjustColorLightness(app.ThemeColor, 0.01f));
    b.SetBackColorPressed(AdjustColorLightness(app.ThemeColor, -0.1f));
    b.SetBorderColorHover(app.ThemeColor);
    b.SetShowCorner(true);
    b.SetCaption(caption);
}
}  // namespace

AboutLinks ProgramAboutLinks() { return {ToU16(ReadSetting(u"HomePage")), ToU16(ReadSetting(u"AuthorMail"))}; }

frmAbout::frmAbout(AboutLinks links) : Form(u"frmAbout"), links_(std::move(links)) {
    SetBorderStyle(4);  // fixed tool window: no task-bar button, no minimise or maximise box
    Timer1.SetEnabled(false);
    Timer1.SetInterval(1000);
    Timer1.Tick.Connect([this] { Timer1_Timer(); });
}

void frmAbout::ShowModal(HWND owner) {
    frmAbout box;
    box.ShowModalOver(owner);
}

void frmAbout::ShowModalOver(HWND owner) {
    ownerWindow_ = owner;
    if (!Load()) return;
    CentreOverOwner(hWnd(), owner);
    Dialogs().ShowModal(*this, owner);
}

void frmAbout::Form_Load() {
    const AppState& app = App();
    SetScaleMode(kScalePixels);  // 15 twips a unit: one pixel at 96 dpi
    SetFont(FontSpec{});         // Trebuchet MS 8.25 pt
    RECT outer{0, 0, static_cast<LONG>(DesignPx(7500)), static_cast<LONG>(DesignPx(4395))};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(hWnd(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(hWnd(), GWL_EXSTYLE)));
    SetWindowPos(hWnd(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    Picture1 = Children().Add<PictureBox>(u"Picture1");
    Picture1->SetBorderStyle(0);
    Picture1->SetScaleMode(kScalePixels);
    Picture1->SetAutoRedraw(true);
    Picture1->SetBackColor(kWhite);
    Picture1->Move(0, 0, DesignPx(7500), DesignPx(3750));
    const PropertySet design;  // designed buttons: loaded from a saved set
    const int32_t lefts[2] = {420, 1410};
    for (int16_t i = 0; i < 2; ++i) {
        Button2[i] = Children().Add<ctlButton>(u"Button2", i, &design);
        Button2[i]->Move(DesignPx(lefts[i]), DesignPx(3885), DesignPx(930), DesignPx(360));
        Button2[i]->Click.Connect([this, i] { Button2_Click(i); });
        Button2[i]->MouseMove.Connect([](int16_t, int16_t, float, float) {
            if (App().HandCursor) SetCursor(static_cast<HCURSOR>(App().HandCursor));
        });
    }
    Button1 = Children().Add<ctlButton>(u"Button1", kNoIndex, &design);
    Button1->Move(DesignPx(5550), DesignPx(3885), DesignPx(1545), DesignPx(360));
    Button1->Click.Connect([this] { Unload(); });

    // 1. and 2.
    n_ = 0;
    SetCaption(app.ProductName);
    TakeOwnerIcon(hWnd(), ownerWindow_);
    Canvas().SetBackColor(app.ThemeLightColor);
    // 3.
    Dress(*Button1, app, UiText(101));
    Dress(*Button2[0], app, UiText(111));
    Dress(*Button2[1], app, UiText(112));
    DrawBanner();
    // 4. The first tick comes at once.
    Timer1.SetInterval(1);
    Timer1.SetEnabled(true);
}

void frmAbout::DrawBanner() {
    const std::vector<uint8_t> bytes = BannerBytes();
    if (bytes.empty()) return;
    c32bppDIB banner;
    if (!banner.LoadPicture_Stream(bytes)) return;
    if (HDC dc = Picture1->hDC()) banner.Render(dc);
    Picture1->Refresh();
}

void frmAbout::Timer1_Timer() {
    const AppState& app = App();
    Timer1.SetInterval(1000);
    Canvas().Cls();
    if (HDC dc = Canvas().hDC()) {
        const HGDIOBJ oldFont = SelectObject(dc, Canvas().FontHandle());
        const int oldMode = SetBkMode(dc, TRANSPARENT);
        const int32_t y = static_cast<int32_t>(std::lrint(ScaleHeight() - 20.0f));
        DrawShadowText(dc, 10, y, ToWide(AboutCountdownLine(n_)), kGrey, kWhite);
        SetBkMode(dc, oldMode);
        SelectObject(dc, oldFont);
    }
    // The rule along the banner's bottom edge.
    const RECT banner = Picture1->PixelRect();
    const float w = static_cast<float>(banner.right - banner.left), h = static_cast<float>(banner.bottom - banner.top);
    Picture1->Line(0, h - 1, w, h - 1, app.ThemeColor);
    Picture1->Refresh();
    Canvas().Refresh();
    if (n_ >= kAboutCloseTicks) {
        Timer1.SetEnabled(false);
        Unload();
        return;
    }
    ++n_;
}

void frmAbout::Button2_Click(int16_t index) {
    std::wstring target;
    if (index == 0) target = ToWide(links_.homePage);
    else target = L"mailto:" + ToWide(links_.mailAddress) + L"?subject=" + ToWide(UiText(113));
    // Both links open in a normal window: a mail program asked to open
    // hidden would leave the user with nothing to see.
    Dialogs().ShellOpen(hWnd(), L"Open", target, L"", L"", SW_SHOWNORMAL);
}

