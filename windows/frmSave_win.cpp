/*
 * Asks for the output format and its options and keeps the answers in the settings. Form_Load
 * builds and dresses the controls, wires them and sets them to the stored choices. The format in
 * Text2 drives the rest: Text2_ValueChange shows or hides the quality slider with its label and
 * refills Text3 with the choices of that format. The buttons record the answer in
 * App().SaveFlags[1] and unload, while Esc posts a close and leaves the flag alone. All ways out
 * pass through Form_Unload, which writes the settings.
 */
#include "windows/frmSave_win.h"

#include "app/SettingText.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "controls/button/ctlButton_win.h"
#include "controls/slider/ctlSlider_win.h"
#include "controls/text/ctlText_win.h"
#include "forms/Dialogs_win.h"
#include "forms/Label_win.h"
#include "forms/MessageLoop_win.h"
#include "forms/PictureBox_win.h"
#include "windows/SaveOptions.h"
#include "windows/SecondaryWindow_win.h"

namespace {
constexpr int16_t kEscape = 27;
}  // namespace

frmSave::frmSave(WindowSettings settings) : Form(u"frmSave"), settings_(std::move(settings)) {
    SetBorderStyle(1);  // fixed single
}

// The owner must be stored before Load, because Form_Load places the window over it and takes its
// icon.
void frmSave::ShowModalOver(HWND owner) {
    owner_ = owner;
    if (!Load()) return;
    Dialogs().ShowModal(*this, owner);
}

void frmSave::Form_Load() {
    const AppState& app = App();
    SetWindowLongPtrW(hWnd(), GWL_STYLE,
                      GetWindowLongPtrW(hWnd(), GWL_STYLE) & ~static_cast<LONG_PTR>(WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    SetScaleMode(kScalePixels);
    PlaceCentredOver(hWnd(), owner_, static_cast<int32_t>(DesignPx(5940)), static_cast<int32_t>(DesignPx(3570)));
    SetFont(FontSpec{u"Trebuchet MS", 8.25f});

    // The header comes with its panel, picture and title already made; the three members just
    // point to them.
    const WindowHeader header = AddWindowHeader(*this, 5940);
    Text1 = header.panel;
    Image1 = header.picture;
    Label2 = header.title;
    Label2->Move(DesignPx(1260), DesignPx(240), DesignPx(4000), DesignPx(300));
    Text2 = Children().Add<ctlText>(u"Text2");
    Text2->Move(DesignPx(270), DesignPx(1320), DesignPx(5415), DesignPx(375));
    Text3 = Children().Add<ctlText>(u"Text3");
    Text3->Move(DesignPx(270), DesignPx(1800), DesignPx(5415), DesignPx(375));
    Label1 = Children().Add<Label>(u"Label1");
    // In twips the label runs from 1950 - 1200 = 750 over a width of 2220 to 2970, which leaves
    // 150 before the slider at 3120.
    Label1->SetAlignment(1);
    Label1->SetBackStyle(0);
    // Right-aligned and sized to its text: its right edge stays where the
    // designed label's text ended, beside the slider.
    Label1->Move(DesignPx(1950) - DesignPx(1200), DesignPx(2340), DesignPx(1200) + DesignPx(1020), DesignPx(240));
    ctlSlider1 = Children().Add<ctlSlider>(u"ctlSlider1");
    ctlSlider1->Move(DesignPx(3120), DesignPx(2340), DesignPx(2535), DesignPx(240));
    // Designed buttons, loaded from a saved set: only such a button hooks
    // its window and shows its hover and pressed looks.
    const PropertySet design;
    Button1 = Children().Add<ctlButton>(u"Button1", kNoIndex, &design);
    Button1->Move(DesignPx(2310), DesignPx(2970), DesignPx(1545), DesignPx(360));
    Button2 = Children().Add<ctlButton>(u"Button2", kNoIndex, &design);
    Button2->Move(DesignPx(3960), DesignPx(2970), DesignPx(1545), DesignPx(360));

    // The handlers are connected once all the controls exist, since Text2_ValueChange reaches
    // Text3, Label1 and the slider.
    Text2->ValueChange.Connect([this] { Text2_ValueChange(); });
    // The two fields report their own keys, so Esc is caught here as well as in Form_KeyDown.
    Text2->KeyDown.Connect([this](int16_t& keyCode, int16_t&) { CloseOnEscape(keyCode); });
    Text3->KeyDown.Connect([this](int16_t& keyCode, int16_t&) { CloseOnEscape(keyCode); });
    // The label gets its text in this handler and nowhere else, so it has to be connected before
    // the slider receives its opening value.
    ctlSlider1->ValueChanged.Connect([this] { ctlSlider1_ValueChanged(); });
    // The flag is set before Unload, so it holds the answer by the time ShowModalOver returns to
    // the opener.
    Button1->Click.Connect([this] {
        App().SaveFlags[1] = true;
        Unload();
    });
    Button2->Click.Connect([this] {
        App().SaveFlags[1] = false;
        Unload();
    });

    // 1.
    SetCaption(UiText(128));
    TakeOwnerIcon(hWnd(), owner_);
    Canvas().SetBackColor(app.ThemeLightColor);
    // Handles the messages already waiting. The handlers above may therefore run before the window
    // is fully dressed, which is one more reason to make all the controls first.
    DoEvents();
    ApplySecondaryWindowOpacity(hWnd(), settings_.read);
    // 2.
    Label2->SetCaption(UiText(128));
    Label2->SetForeColor(app.ThemeTextColor);
    Label2->SetFont(FontSpec{u"Trebuchet MS", 9.0f});
    // 3.
    for (ctlButton* button : {Button1, Button2}) DressThemedButton(*button, app);
    Button1->SetCaption(UiText(101));
    Button2->SetCaption(UiText(365));
    // 4.
    Text1->SetText(u"");
    Text1->SetTitleWidth(96);
    Text1->SetStyle(app.ThemeStyle);
    Text1->SetModeStyle(kModeText);
    Text1->SetForeColor(app.ThemeTextColor);
    Text1->SetBackColor(app.ThemeColor);
    Text1->SetShowBorder(0);
    Text1->SetProgressColor(app.ThemeDarkColor);
    Text1->SetEditable(false);
    Text1->SetEnabled(true);
    // 5. and 6.
    for (ctlText* list : {Text2, Text3}) {
        list->SetTitleWidth(96);
        list->SetStyle(app.ThemeStyle);
        list->SetModeStyle(kModeChoice);
        list->SetForeColor(app.ThemeTextColor);
        list->SetBackColor(app.ThemeColor);
        list->SetProgressColor(app.ThemeDarkColor);
        list->SetShowBorder(1);
        list->SetShowDropDownSymbol(6);
        list->SetEnabled(true);
    }
    Text2->SetText(u"JPEG");
    Text2->SetTitleText(UiText(225));
    // The choices go in before the index, which selects one of them.
    Text2->SetComboBoxItems(std::u16string(kSaveFormatChoices));
    Text2->SetListIndex(OpeningFormat(settings_.read));
    Text3->SetText(u"");
    // 7.
    ctlSlider1->SetRailStyle(2);
    // The range of 1 to 100 is set before the value, so that the value is measured against the
    // right limits.
    ctlSlider1->SetMax(100);
    ctlSlider1->SetMin(1);
    // A stored text that yields no number opens the slider at 85, the same value that is passed as
    // the default.
    ctlSlider1->SetValue(TextToLong(settings_.read(u"ImageQuality", u"85")).value_or(85));
    ctlSlider1->SetBackColor(app.ThemeLightColor);
    // 8.
    Text2_ValueChange();
    DrawHeaderIcon();
}

void frmSave::DrawHeaderIcon() {
    // The header's picture: the program's icon, as large as the box.
    HICON icon = owner_ ? reinterpret_cast<HICON>(SendMessageW(owner_, WM_GETICON, ICON_BIG, 0)) : nullptr;
    // With no owner, or an owner without a big icon, the system's application icon is used.
    // Neither icon belongs to this window, so neither is destroyed here.
    if (!icon) icon = LoadIconW(nullptr, IDI_APPLICATION);
    Image1->Canvas().SetBackColor(App().ThemeColor);
    Image1->Canvas().Cls();
    // The icon is stretched or shrunk to 48 x 48 pixels whatever its own size.
    if (HDC dc = Image1->Canvas().hDC()) DrawIconEx(dc, 0, 0, icon, 48, 48, 0, nullptr, DI_NORMAL);
    Image1->Refresh();
}

// Brings the other controls in line with the chosen format. Form_Load also calls it directly, so
// the first display does not depend on an event. When the format has no option list, Text3 keeps
// its title, choices and selection.
void frmSave::Text2_ValueChange() {
    const int32_t format = Text2->ListIndex();
    ctlSlider1->SetVisible(ShowsQuality(format));
    Label1->SetVisible(ShowsQuality(format));
    FormatOptionList list;
    if (!OptionListForFormat(format, settings_.read, list)) return;
    Text3->SetTitleText(list.title);
    Text3->SetComboBoxItems(list.choices);
    Text3->SetListIndex(list.shown);
}

void frmSave::ctlSlider1_ValueChanged() {
    Label1->SetCaption(QualityLabel(static_cast<int32_t>(ctlSlider1->Value())));
}

// The close is posted and not sent, so the key handler of the control has returned before its
// window goes away.
void frmSave::CloseOnEscape(int16_t keyCode) {
    // SaveFlags[1] stays as Save as set it: not confirmed.
    if (keyCode == kEscape) PostMessageW(hWnd(), WM_CLOSE, 0, 0);
}

void frmSave::Form_KeyDown(int16_t& keyCode, int16_t) { CloseOnEscape(keyCode); }

void frmSave::Form_Unload(bool&) {
    // The slider's visibility tells whether the quality applies, because Text2_ValueChange keeps
    // it in step with the format.
    const bool qualityShown = ctlSlider1->Visible();
    // Runs for Cancel and Esc as well as OK, so the choices are remembered even when the save is
    // called off. Unload is the last chance to read them from the controls.
    for (const SettingWrite& w : SettingsAtClose(Text2->ListIndex(), qualityShown,
                                                 static_cast<int32_t>(ctlSlider1->Value()), Text3->ListIndex()))
        settings_.write(w.name, w.value);
}
