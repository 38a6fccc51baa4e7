// The load steps that give the window's controls their run-time properties
// and bring back what the last run stored: buttons and fields (step 11),
// lists, layering and title (13), placement (14), check marks (15), radio
// choices (16), edit mode (17), persistent drawing (18) and repainting (19).
// Every read and every assignment stands alone: a value that does not
// convert leaves its item as the earlier steps left it.
#include <windows.h>

#include "app/SettingText.h"
#include "app/SettingsStore_win.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "app/modRegistry_win.h"
#include "base/WideText_win.h"
#include "controls/button/ctlButton_win.h"
#include "controls/list/ctlListbox_win.h"
#include "controls/text/ctlText_win.h"
#include "forms/PictureBox_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/RestoredState.h"
#include "mainwindow/frmMain_win.h"

namespace {
template <typename Kind>
Kind* Find(const frmMain& form, std::u16string_view name, int16_t index = kNoIndex) {
    return dynamic_cast<Kind*>(form.FindControl(name, index));
}

// The output sizes of the quick size box after "original size".
constexpr char16_t kQuickSizes[] =
    u"|32x32|48x48|64x64|75x75|96x96|120x120|128x128|150x150|180x180|200x200|200x300|240x240|240x320|240x400|"
    u"256x256|300x300|300x400|320x200|320x240|320x320|320x480|320x640|360x480|400x200|400x240|400x300|400x400|"
    u"480x240|480x272|480x320|480x480|480x640|480x720|480x800|480x854|512x512|640x480|640x640|720x480|720x720|"
    u"800x480|800x600|800x800|854x480";

// The stored text; none when the value is missing.
std::optional<std::u16string> Stored(std::u16string_view name) {
    static const std::wstring kMissing = L"\x01";
    const std::wstring text = RegReadString(HKEY_CURRENT_USER, ToWide(App().SettingsKey), ToWide(name), kMissing);
    if (text == kMissing) return std::nullopt;
    return ToU16(text);
}

int32_t TwipsPerPixelX() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? 1440 / dpi : 15;
}

// Where the window's edit mode shows: the File items of editing and the
// three buttons of the settings panel.
void ShowSettingsBarLeast(frmMain& form, bool visible) {
    for (const char16_t* item : {u"mnuSaveAs", u"mnuSavePreview", u"mnuLine2", u"mnuSaveTemplate", u"mnuSaveProgram",
                                 u"mnuLine4", u"mnuBatchProcessing", u"mnuLine5"})
        if (MenuItem* m = form.Menus().Find(item)) m->SetVisible(visible);
    for (const char16_t* button : {u"Button1", u"Button2", u"Button3"})
        if (Control* c = form.FindControl(button)) c->SetVisible(visible);
}
}  // namespace

void frmMain::SetUpButtonsAndFields() {
    if (auto* b = Find<ctlButton>(*this, u"Button1")) {
        b->SetRefresh(false);
        b->SetCaption(u"");
        b->SetIconSize(32);
        b->SetToolTipText(UiText(238));
        b->SetShowSeparator(true);
    }
    if (auto* b = Find<ctlButton>(*this, u"Button2")) {
        b->SetRefresh(false);
        b->SetCaption(u"");
        b->SetIconSize(32);
        b->SetToolTipText(UiText(237));
        b->SetShowSeparator(true);
    }
    if (auto* b = Find<ctlButton>(*this, u"Button3")) {
        b->SetRefresh(false);
        b->SetCaption(UiText(132) + u" | " + UiText(444));
        b->SetIconSize(32);
        b->SetShowDropDownSymbol(3);
        b->SetToolTipText(UiText(453));
        b->SetShowEffect(true);
    }
    if (auto* b = Find<ctlButton>(*this, u"Button4")) {
        b->SetRefresh(false);
        b->SetCaption(u"");
        b->SetIconSize(32);
    }
    if (auto* b = Find<ctlButton>(*this, u"Button5", 0)) {
        b->SetRefresh(false);
        b->SetCaption(UiText(287));
        b->SetShowEffect(true);
    }
    if (auto* b = Find<ctlButton>(*this, u"Button5", 1)) {
        b->SetRefresh(false);
        b->SetMode(2);
    }
    for (int16_t i = 0; i <= 5; ++i)
        if (auto* b = Find<ctlButton>(*this, u"Button6", i)) b->SetRefresh(false);
    if (auto* t = Find<ctlText>(*this, u"Text1")) {
        t->SetText(u"");
        t->SetModeStyle(kModeStatusBar);
        t->SetShowBorder(0);
        t->SetStatusBarResize(true);
        t->SetEnabled(true);
        t->SetVisible(true);
    }
    if (auto* t = Find<ctlText>(*this, u"Text2")) {
        t->SetText(u"");
        t->SetModeStyle(kModeChoice);
        t->SetTitleText(UiText(500));
        t->SetComboBoxItems(UiText(255) + kQuickSizes);
        t->SetTitleWidth(112);
        t->SetAlignment(2);
        t->SetShowDropDownSymbol(6);
        t->SetEnabled(true);
        t->SetEditable(true);
        t->SetVisible(false);
    }
}

void frmMain::SetUpListsAndLayering() {
    // What the three lists share; Refresh off first, the visibility last.
    const auto common = [](ctlListbox& l, bool highlight) {
        l.SetRefresh(false);
        l.SetStyle(App().ThemeStyle);
        l.SetShowHighlight(highlight);
        l.SetShowGridLine(true);
        l.SetShowSystemScrollBar(false);
        l.SetScrollEffect(true);
        l.SetTitleWidth(80);
        l.SetItemHeight(25);
    };
    if (auto* l = Find<ctlListbox>(*this, u"Listbox2")) {
        common(*l, true);
        l->SetTitleStyle(2);
        l->SetPadding(6);
        l->SetEditable(false);
        l->SetDefaultText(UiText(320));
        l->SetShowCheckBox(true);
        l->SetHeight(168);
        l->SetVisible(false);
    }
    if (auto* l = Find<ctlListbox>(*this, u"Listbox3")) {
        common(*l, false);
        l->SetTitleStyle(2);
        l->SetEditable(true);
        l->SetWidth(300);
        // As high as the element list, which has just been given its height.
        if (Control* list2 = FindControl(u"Listbox2")) l->SetHeight(list2->Height());
        l->SetVisible(false);
    }
    if (auto* l = Find<ctlListbox>(*this, u"Listbox4")) {
        common(*l, false);
        l->SetHeight(25);
        l->SetVisible(false);
    }
    if (Control* top = FindControl(u"picTop")) top->SetVisible(false);
    // Each over all the others: Text2 ends in front.
    for (const char16_t* name : {u"Button2", u"Listbox1", u"Button1", u"Text1", u"picTop", u"Text2"})
        if (Control* c = FindControl(name)) c->ZOrder(0);
    SetCaption(App().AppTitleText);
}

// Adds the monitor's work area to the PlacementScreens in `data`, the
// primary monitor's first.
static BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    auto& s = *reinterpret_cast<PlacementScreens*>(data);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info)) return TRUE;
    const RECT& w = info.rcWork;
    const int32_t t = s.twipsPerPixel;
    const TwipsRect area{w.left * t, w.top * t, (w.right - w.left) * t, (w.bottom - w.top) * t};
    if (info.dwFlags & MONITORINFOF_PRIMARY) s.workAreas.insert(s.workAreas.begin(), area);
    else s.workAreas.push_back(area);
    return TRUE;
}

void frmMain::RestorePlacement() {
    const int32_t tpp = TwipsPerPixelX();
    PlacementScreens screens;
    screens.twipsPerPixel = tpp;
    screens.screenWidth = GetSystemMetrics(SM_CXSCREEN) * tpp;
    screens.screenHeight = GetSystemMetrics(SM_CYSCREEN) * tpp;
    screens.captionHeight = (GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYSIZEFRAME)) * tpp;
    screens.maxWidth = GetSystemMetrics(SM_CXMAXTRACK) * tpp;
    screens.maxHeight = GetSystemMetrics(SM_CYMAXTRACK) * tpp;
    EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&screens));
    const TwipsRect current{static_cast<int32_t>(Left()), static_cast<int32_t>(Top()), static_cast<int32_t>(Width()),
                            static_cast<int32_t>(Height())};
    const PlacementPlan plan = PlanPlacement(&Stored, current, screens);
    SetWindowState(plan.windowState);
    if (plan.applyRect)
        Move(static_cast<float>(plan.rect.left), static_cast<float>(plan.rect.top), static_cast<float>(plan.rect.width),
             static_cast<float>(plan.rect.height));
}

void frmMain::RestoreCheckMarks() {
    for (OptionMark mark : RestoredCheckMarks()) {
        if (mark == OptionMark::ToolbarOpacityButton) break;  // after the transparency's tag
        Options().SetChecked(mark, ReadCheckMark(ToU16(ReadSetting(SettingNameOf(mark)))));
    }
    // The tag first: the Image-menu handlers of the next step compute the
    // toolbar transparency from it.
    const std::u16string toolbar = ToU16(ReadSetting(SettingNameOf(RadioMenu::ToolbarOpacity)));
    if (const std::optional<int16_t> index = ReadChoiceIndex(toolbar)) Options().Choose(RadioMenu::ToolbarOpacity, *index);
    if (MenuItem* first = Menus().Find(u"mnuOptionToolbarOpacity", 0)) first->SetTag(toolbar);
    Options().SetChecked(OptionMark::ToolbarOpacityButton,
                         ReadCheckMark(ToU16(ReadSetting(SettingNameOf(OptionMark::ToolbarOpacityButton)))));
    if (const std::optional<int16_t> index =
            ReadChoiceIndex(ToU16(ReadSetting(SettingNameOf(RadioMenu::CreateCheckerBoard)))))
        Options().Choose(RadioMenu::CreateCheckerBoard, *index);
}

void frmMain::RestoreRadioChoices() {
    for (const RestoredRadio& radio : RestoredRadios()) {
        if (radio.handler.empty()) continue;  // restored with the check marks
        // Not a number: the handler is not called, the array keeps no mark.
        if (const std::optional<int16_t> index = ReadChoiceIndex(ToU16(ReadSetting(SettingNameOf(radio.radio)))))
            Commands().Dispatch(radio.handler, *index);
    }
}

void frmMain::ShowEditModeItems() {
    const bool editMode = Options().Checked(OptionMark::RefreshNow);
    if (context_ && context_->hooks.showSettingsBar) context_->hooks.showSettingsBar(editMode);
    else ShowSettingsBarLeast(*this, editMode);
}

void frmMain::KeepDrawings() {
    for (const char16_t* name : {u"picRegion", u"picDraw"})
        if (auto* box = Find<PictureBox>(*this, name)) box->SetAutoRedraw(true);
    Canvas().SetAutoRedraw(true);
}

void frmMain::RefreshLists() {
    for (const char16_t* name : {u"Listbox1", u"Listbox2", u"Listbox3", u"Listbox4"})
        if (auto* l = Find<ctlListbox>(*this, name)) l->SetRefresh(true);
}
