/*
 * Runs the welcome window from loading to close and lends it to the quick-scheme code as its
 * working window. Form_Load has PlaceControls create the controls, then fills them from the texts,
 * the theme and the stored settings, and starts the countdown as its last step. From then on input
 * and timer ticks drive it: a release on a row hands this window and targets_ to ApplyQuickScheme,
 * which can call back through the IQuickSchemeWindow methods at the end. The button, Esc and the
 * run-out countdown end in Unload, and Form_Unload stores the check box. The clock in services_
 * feeds ticks_, so the countdown follows time and not the number of timer events.
 */
#include "windows/frmTip_win.h"

#include <algorithm>

#include "app/SettingText.h"
#include "app/SettingsStore_win.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "base/ColorRoutines.h"
#include "base/WideText_win.h"
#include "base/WinHandles_win.h"
#include "forms/Dialogs_win.h"
#include "forms/MessageLoop_win.h"
#include "windows/ICompositionRequests.h"
#include "windows/SecondaryWindow_win.h"

namespace {
constexpr int32_t kWhite = 0xFFFFFF;
// This is 0x800000, compared with the whole colour number, so the highest byte weighs most:
// 0x808080 lies above it and counts as light, 0x7FFFFF does not.
constexpr int32_t kWhiteTextAbove = 8388608;

FontSpec FontOf(const char16_t* name, float size) {
    FontSpec f;
    f.name = name;
    f.size = size;
    return f;
}
}  // namespace

WelcomeWindowServices SystemWelcomeServices(ISettingsRows& rows, ICompositionRequests& composition) {
    // The two references must be bound when the struct is made; the six functions start empty and
    // three of them are filled below.
    WelcomeWindowServices s{rows, composition, {}, {}, {}, {}, {}, {}};
    s.readSetting = [](std::u16string_view name) { return ToU16(ReadSetting(name)); };
    s.writeSetting = [](std::u16string_view name, std::u16string_view value) {
        WriteSetting(name, ToWide(std::u16string(value)));
    };
    s.clockMs = [] { return static_cast<int64_t>(GetTickCount64()); };
    return s;
}

// The parameter has been moved from by the time targets_ is built, so targets_ reads services_.
// That relies on services_ being declared before targets_ in the class, because members are
// initialised in declaration order.
frmTip::frmTip(WelcomeWindowServices services)
    : Form(u"frmTip"),
      services_(std::move(services)),
      targets_{services_.rows, services_.composition, services_.writeSetting, services_.setMaskKind,
               services_.clearCropSelection, services_.showTemplatePicker} {
    SetBorderStyle(1);  // fixed single
    // The clock is later called without a check, so an empty one is replaced here.
    if (!services_.clockMs) services_.clockMs = [] { return static_cast<int64_t>(GetTickCount64()); };
    Timer1.SetEnabled(false);
    Timer1.SetInterval(1);
    Timer1.Tick.Connect([this] { Timer1_Timer(); });
}

void frmTip::ShowModalOver(HWND owner) {
    // Set before Load, because Form_Load takes the icon from this window.
    ownerWindow_ = owner;
    if (!Load()) return;
    CentreOverOwner(hWnd(), owner);
    Dialogs().ShowModal(*this, owner);
}

void frmTip::PlaceControls() {
    // No minimise box (the fixed single frame brings one); the designed
    // size is that of the client area.
    SetWindowLongPtrW(hWnd(), GWL_STYLE,
                      GetWindowLongPtrW(hWnd(), GWL_STYLE) & ~static_cast<LONG_PTR>(WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    SetScaleMode(kScalePixels);
    SetFont(FontOf(u"Trebuchet MS", 8.25f));
    // At 15 twips a pixel the client area is 516 x 390. AdjustWindowRectEx grows the rectangle
    // outwards by the frame and caption, which makes left and top negative, so the outer size is
    // taken from the differences. The style is read after the boxes were removed from it, and
    // SWP_FRAMECHANGED makes Windows apply the changed style.
    RECT outer{0, 0, static_cast<LONG>(DesignPx(7740)), static_cast<LONG>(DesignPx(5850))};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(hWnd(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(hWnd(), GWL_EXSTYLE)));
    SetWindowPos(hWnd(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);

    const WindowHeader header = AddWindowHeader(*this, 7740);
    Text1 = header.panel;
    Image1 = header.picture;
    Label2 = header.title;
    Label2->SetFont(FontOf(u"Trebuchet MS", 9.0f));
    // The 10 x 10 size is provisional: SizeLabelToText keeps the position and sets the real size
    // once the caption is known.
    Label2->Move(DesignPx(1260), DesignPx(240), 10, 10);
    Label3 = Text1->Children().Add<Label>(u"Label3");
    Label3->SetBackStyle(0);
    Label3->Move(DesignPx(1260), DesignPx(570), 10, 10);

    ctlListbox1 = Children().Add<ctlListbox>(u"ctlListbox1");
    ctlListbox1->Move(DesignPx(270), DesignPx(1140), DesignPx(7200), DesignPx(4050));
    ctlListbox1->SetFont(FontOf(u"Trebuchet MS", 8.25f));
    // Loaded from a (default) saved set, as a designed button is: only such
    // a button hooks its window and hears its keys.
    const PropertySet design;
    Button1 = Children().Add<ctlButton>(u"Button1", kNoIndex, &design);
    Button1->Move(DesignPx(390), DesignPx(5370), DesignPx(2400), DesignPx(300));
    Button1->SetFont(FontOf(u"Verdana", 8.25f));
    Check1 = Children().Add<CheckBox>(u"Check1");
    Check1->Move(DesignPx(5880), DesignPx(5385), DesignPx(1605), DesignPx(270));

    Button1->Click.Connect([this] { Button1_Click(); });
    Button1->MouseMove.Connect([](int16_t, int16_t, float, float) {
        if (App().HandCursor) SetCursor(static_cast<HCURSOR>(App().HandCursor));
    });
    // A key press goes to the control that has the focus, not to the form, so these controls pass
    // Esc on themselves.
    Button1->KeyDown.Connect([this](int16_t& key, int16_t) { EscapeKey(key); });
    ctlListbox1->KeyDown.Connect([this](int16_t& key, int16_t) { EscapeKey(key); });
    Text1->KeyDown.Connect([this](int16_t& key, int16_t) { EscapeKey(key); });
    ctlListbox1->MouseUp.Connect(
        [this](int16_t, int16_t, float, float, int32_t index) { ApplyQuickScheme(index, *this, targets_); });
}

void frmTip::Form_Load() {
    const AppState& app = App();
    PlaceControls();
    // Light text is shifted down by a quarter and dark text up by a quarter, so the muted colour
    // moves towards the middle in either kind of theme.
    mutedColor_ = AdjustColorLightness(app.ThemeTextColor, app.ThemeTextColor > kWhiteTextAbove ? -0.25f : 0.25f);
    auto setting = [this](std::u16string_view name) {
        return services_.readSetting ? services_.readSetting(name) : std::u16string();
    };

    // 1.
    SetCaption(UiText(116));
    TakeOwnerIcon(hWnd(), ownerWindow_);
    Canvas().SetBackColor(app.ThemeLightColor);
    // 2.
    Check1->SetCaption(UiText(117));
    Check1->SetBackColor(app.ThemeLightColor);
    Check1->SetForeColor(mutedColor_);
    // Only the number 1 ticks the box; a missing number counts as 0.
    Check1->SetValue(LeadingNumberToLong(setting(u"ShowTip")).value_or(0) == 1 ? 1 : 0);
    // 3.
    ctlListbox& list = *ctlListbox1;
    list.SetRefresh(false);
    list.SetStyle(app.ThemeStyle);
    list.SetShowHighlight(true);
    list.SetShowGridLine(true);
    list.SetShowListTip(false);
    list.SetShowSystemScrollBar(false);
    list.SetScrollEffect(true);
    list.SetItemHeight(30);
    list.SetTitleStyle(0);
    list.SetTitleWidth(108);
    list.SetEditable(false);
    list.SetForeColor(app.ThemeTextColor);
    list.SetForeColorSelected(app.ThemeTextColor);
    list.SetItemColor(app.ThemeLightColor);
    list.SetBackColor(app.ThemeLightColor);
    list.SetItemColorPressed(app.ThemeDarkColor);
    // If the lighter shade comes out pure white, it would hardly show against an almost white row,
    // so the line takes a slightly darker shade than the row instead.
    const int32_t grid = AdjustColorLightness(app.ThemeLightColor, 0.1f);
    list.SetGridLineColor(grid == kWhite ? AdjustColorLightness(app.ThemeLightColor, -0.05f) : grid);
    // 4.
    for (const QuickSchemeRow& row : QuickSchemeRows()) list.AddItem(ListItemArgs{.ListKey = row.key, .Text = row.text});
    // 5. A position outside the rows selects none.
    list.SetRefresh(true);
    // The stored number is a position among the rows, so they must have been added before this.
    list.SetListIndex(LeadingNumberToLong(setting(u"UserMode")).value_or(-1));
    // 6.
    Label2->SetForeColor(app.ThemeTextColor);
    Label2->SetCaption(UiText(114));
    SizeLabelToText(*Label2);
    Label3->SetForeColor(mutedColor_);
    Label3->SetCaption(UiText(115));
    SizeLabelToText(*Label3);
    // 7. The later BackColor derives the state colours again from the light
    // shade, as the button control does for a new back colour.
    ctlButton& b = *Button1;
    DressThemedButton(b, app);
    b.SetBackColor(app.ThemeLightColor);
    b.SetForeColor(mutedColor_);
    b.SetCaption(WelcomeCountdownCaption(0));
    // 8.
    ctlText& t = *Text1;
    t.SetText(u"");
    t.SetTitleWidth(96);
    t.SetStyle(app.ThemeStyle);
    t.SetModeStyle(kModeText);
    t.SetForeColor(app.ThemeTextColor);
    t.SetBackColor(app.ThemeColor);
    t.SetProgressColor(app.ThemeDarkColor);
    t.SetBorderColor(app.ThemeColor);
    t.SetShowBorder(0);
    t.SetEditable(false);
    t.SetEnabled(true);
    t.SetVisible(true);
    DrawEmblem();
    // 9. The count starts here: the window has loaded.
    ticks_.Start(services_.clockMs());
    // The first tick comes almost at once and puts the running count on the button; Timer1_Timer
    // then slows the timer to 10 ms.
    Timer1.SetInterval(1);
    Timer1.SetEnabled(true);
}

// Fits a label to its caption, so caption and font must be set before the call. The label's own
// font is selected for the measurement, as a fresh DC would measure with the system font. A text
// of 100 x 14 pixels gives a label of 102 x 14; without a DC the size stays as it was.
void frmTip::SizeLabelToText(Label& label) {
    HDC dc = GetDC(label.hWnd());
    if (!dc) return;
    const HGDIOBJ old = SelectObject(dc, label.FontHandle());
    const std::wstring text = ToWide(label.Caption());
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(label.hWnd(), dc);
    label.Move(label.Left(), label.Top(), static_cast<float>(size.cx + 2), static_cast<float>(size.cy));
}

void frmTip::DrawEmblem() {
    // Our own emblem: a rounded tile in the theme's dark shade with a
    // lighter frame inside it and a white "Q".
    const AppState& app = App();
    HDC dc = Image1->hDC();
    if (!dc) return;
    const RECT r = Image1->PixelRect();
    const int32_t w = r.right - r.left, h = r.bottom - r.top;
    UniqueGdiObject back(CreateSolidBrush(static_cast<COLORREF>(app.ThemeColor)));
    RECT all{0, 0, w, h};
    FillRect(dc, &all, static_cast<HBRUSH>(back.get()));
    UniqueGdiObject tile(CreateSolidBrush(static_cast<COLORREF>(app.ThemeDarkColor)));
    UniqueGdiObject frame(CreatePen(PS_SOLID, 2, static_cast<COLORREF>(app.ThemeLightColor)));
    // The first objects are kept and put back before the function ends, because GDI does not
    // delete a brush or pen that is still selected into a DC.
    const HGDIOBJ oldBrush = SelectObject(dc, tile.get());
    const HGDIOBJ oldPen = SelectObject(dc, frame.get());
    RoundRect(dc, 1, 1, w - 1, h - 1, 14, 14);
    // With the hollow brush the second rectangle draws its outline only and leaves the tile's fill
    // visible. The brush returned here is the tile, not the original, so it is not kept.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    RoundRect(dc, 6, 6, w - 6, h - 6, 8, 8);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    LOGFONTW lf{};
    // A negative height asks for the character height without internal leading: a picture 48
    // pixels high gives -32.
    lf.lfHeight = -(h * 2 / 3);
    lf.lfWeight = FW_BOLD;
    lf.lfQuality = ANTIALIASED_QUALITY;
    wcscpy_s(lf.lfFaceName, L"Trebuchet MS");
    UniqueGdiObject font(CreateFontIndirectW(&lf));
    const HGDIOBJ oldFont = SelectObject(dc, font.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    DrawTextW(dc, L"Q", 1, &all, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, oldFont);
    Image1->Refresh();
}

// While the count is held the timer keeps running, but a tick neither changes the caption nor
// closes the window.
void frmTip::Timer1_Timer() {
    if (ticks_.Held()) return;
    Timer1.SetInterval(10);
    tickCount_ = ticks_.At(services_.clockMs());
    Button1->SetCaption(WelcomeCountdownCaption(tickCount_));
    // The count comes from the clock and can jump past the limit after a delay, so reaching or
    // passing it closes the window.
    if (tickCount_ >= kWelcomeCloseTicks) {
        Timer1.SetEnabled(false);
        Unload();
    }
}

void frmTip::Button1_Click() {
    // Stopped before composing, so that no tick can close the window while the image is made.
    Timer1.SetEnabled(false);
    Button1->SetVisible(false);
    services_.composition.CreateImage(u"", false);
    Unload();
}

void frmTip::EscapeKey(int16_t keyCode) {
    if (keyCode == VK_ESCAPE) Unload();
}

void frmTip::Form_KeyDown(int16_t& keyCode, int16_t) { EscapeKey(keyCode); }

// Child controls with windows of their own receive their own mouse messages, so the releases
// handled here are those sent to the form itself. They are still passed on to Form afterwards.
LRESULT frmTip::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        // A release on the window's own background: the user wants time.
        Timer1.SetEnabled(false);
        // Messages can arrive before PlaceControls has created the button.
        if (Button1) Button1->SetVisible(false);
        break;
    default:
        break;
    }
    return Form::OnMessage(msg, wp, lp);
}

void frmTip::Form_Unload(bool&) {
    Timer1.SetEnabled(false);
    // Any check box state other than 1, or a window without its controls, is stored as 0.
    if (services_.writeSetting) services_.writeSetting(u"ShowTip", Check1 && Check1->Value() == 1 ? u"1" : u"0");
}

// Before the list exists these two answer -1 and 0; the two text readers below have no such
// fallback and need a loaded window.
int32_t frmTip::ListIndex() const { return ctlListbox1 ? ctlListbox1->ListIndex() : -1; }
int32_t frmTip::ListCount() const { return ctlListbox1 ? ctlListbox1->ListCount() : 0; }
std::u16string frmTip::ListKey(int32_t index) const { return ctlListbox1->ListKey(index); }
std::u16string frmTip::List(int32_t index) const { return ctlListbox1->List(index); }
// Messages run here may include a click or key that closes this window, which IsOpen then reports.
void frmTip::LetMessagesRun() { DoEvents(); }
bool frmTip::IsOpen() const { return Loaded(); }

// Enter answers yes, as the first button is the default. Any result other than IDYES counts as no.
bool frmTip::AskYesNo(const std::u16string& question) {
    return Dialogs().MessageBox(hWnd(), ToWide(question), ToWide(App().ProductName),
                                MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1) == IDYES;
}

// Timer1 is left running; Timer1_Timer skips its work while ticks_ is held. The current time goes
// along with the change of state.
void frmTip::HoldCountdown(bool hold) { ticks_.Hold(hold, services_.clockMs()); }

// Unlike a hold, this has no counterpart that resumes: the timer stays off and the button hidden
// for the rest of this opening, while the window stays open.
void frmTip::StopCountdown() {
    Timer1.SetEnabled(false);
    Button1->SetVisible(false);
}
