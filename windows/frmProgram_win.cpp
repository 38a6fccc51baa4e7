/*
 * Lets the user set up a slideshow and writes it out as a program file. Form_Load fills both lists
 * and the path field from the settings and the main window's elements, and wires their events. A
 * change in Listbox1 may yield a new field state, which ApplyFieldState puts into the path field
 * and the enabled state of Listbox2. The OK button runs BuildSlideshowProgram, which locks the
 * inputs, hands both lists and the path to WriteSlideshowProgram and reports the result. The
 * disabled OK button serves as the busy mark that Form_QueryUnload tests, and Form_Unload stores
 * the rows and the path.
 */
#include "windows/frmProgram_win.h"

#include "app/SettingsStore_win.h"
#include "app/clsDES.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "app/WindowOpacity.h"
#include "app/modWindowServices_win.h"
#include "app/SettingText.h"
#include "base/ColorRoutines.h"
#include "base/FileUnicode_win.h"
#include "base/WideText_win.h"
#include "controls/button/ctlButton_win.h"
#include "controls/list/ctlListbox_win.h"
#include "controls/text/ctlText_win.h"
#include "forms/Dialogs_win.h"
#include "windows/SecondaryWindow_win.h"
#include "image/c32bppDIB.h"
#include "render/layers/IElementList.h"
#include "windows/SlideshowWriter_win.h"

namespace {
// The element list of a window opened without one: no rows.
class NoElements : public IElementList {
public:
    // A count of 0 leaves no valid index, so the getters below answer with empty values and the
    // setters do nothing.
    int32_t ListCount() const override { return 0; }
    void SetListIndex(int32_t) override {}
    std::u16string List(int32_t) const override { return {}; }
    bool ListIndexChecked(int32_t) const override { return false; }
    std::u16string ListOther(int32_t) const override { return {}; }
    void Clear() override {}
    void AddItem(const std::u16string&, const std::u16string&, const std::u16string&, bool,
                 const std::u16string&) override {}
    void SetRefresh(bool) override {}
};

// A stored value; a missing one reads the settings table's default for the
// secondary windows (which the rows pass as well).
std::u16string Stored(std::u16string_view name, std::u16string_view) {
    return ToU16(ReadSetting(name, SettingReader::SecondaryWindow));
}
}  // namespace

// The services hold plain pointers to the elements, the picture and the system. The form does not
// delete them, so the caller must keep them alive until the window has closed.
frmProgram::frmProgram(ProgramWindowServices services) : Form(u"frmProgram"), services_(std::move(services)) {
    SetBorderStyle(1);  // fixed single
}

frmProgram::~frmProgram() = default;

// The owner is stored before Load because Form_Load takes the icon from it. Centring comes after
// Load, since Form_Load sets the final size and leaves the position alone.
void frmProgram::ShowModalOver(HWND owner) {
    ownerWindow_ = owner;
    if (!Load()) return;
    CentreOverOwner(hWnd(), owner);
    Dialogs().ShowModal(*this, owner);
}

// The look shared by both lists. Only the width of the title column differs: 96 for the property
// rows and 180 for the button rows.
void frmProgram::DressList(ctlListbox& list, int32_t titleWidth) {
    DressThemedList(list, App());
    list.SetShowHighlight(false);
    list.SetShowGridLine(true);
    list.SetTitleStyle(2);
    list.SetTitleWidth(titleWidth);
    list.SetItemHeight(25);
    list.SetShowSystemScrollBar(true);
    list.SetEditable(true);
}

void frmProgram::Form_Load() {
    const AppState& a = App();
    // No minimise box (the fixed single frame brings one).
    SetWindowLongPtrW(hWnd(), GWL_STYLE, GetWindowLongPtrW(hWnd(), GWL_STYLE) & ~static_cast<LONG_PTR>(WS_MINIMIZEBOX));
    SetScaleMode(kScalePixels);
    SetFont(FontSpec{});  // Trebuchet MS 8.25
    // 7440 x 7545 twips of client area, so the status bar does not cover
    // the button row.
    RECT outer{0, 0, static_cast<LONG>(DesignPx(7440)), static_cast<LONG>(DesignPx(7545))};
    // Grows the client rectangle by the frame of the current style, so the style has to be changed
    // before this call. At 15 twips to the pixel the client area is 496 x 503 pixels; a frame of 3
    // pixels on each side would make left -3 and right 499, hence the width as right - left = 502.
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(hWnd(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(hWnd(), GWL_EXSTYLE)));
    SetWindowPos(hWnd(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    // 1. Caption, icon, back colour; 2. opacity.
    SetCaption(UiText(475));
    TakeOwnerIcon(hWnd(), ownerWindow_);
    Canvas().SetBackColor(a.ThemeLightColor);
    // Text that yields no number gives no value here, and the window's opacity is then left as it
    // is.
    if (const std::optional<int32_t> w = TextToLong(Stored(u"WindowsOpacity", u"5")))
        MakeWindowTransparent(hWnd(), SecondaryWindowAlpha(*w));

    // 3. The buttons.
    // Designed buttons, loaded from a saved set: only such a button hooks
    // its window and shows its hover and pressed looks.
    const PropertySet design;
    const int32_t lefts[2] = {3870, 5490};
    for (int16_t i = 0; i < 2; ++i) {
        ctlButton* b = ctlButton1[i] = Children().Add<ctlButton>(u"ctlButton1", i, &design);
        b->Move(DesignPx(lefts[i]), DesignPx(6750), DesignPx(1545), DesignPx(360));
        DressThemedButton(*b, a);
        b->SetCaption(UiText(i == 0 ? 101 : 126));
        // The index is captured by value, because the loop variable is gone by the time a click
        // arrives.
        b->Click.Connect([this, i] { ctlButton1_Click(i); });
    }

    // 4. The status bar along the bottom edge.
    Text1 = Children().Add<ctlText>(u"Text1");
    // The height is read after the window got its final size. In twips the bar starts at 7545 -
    // 345 = 7200, and the buttons end at 6750 + 360 = 7110, so 90 twips stay free between them.
    Text1->Move(0, ScaleHeight() - DesignPx(345), ScaleWidth(), DesignPx(345));
    DressThemedStatusBar(*Text1, a);
    Text1->SetVisible(true);

    // 5. The property rows.
    Listbox1 = Children().Add<ctlListbox>(u"Listbox1");
    Listbox1->Move(DesignPx(120), DesignPx(120), DesignPx(7200), DesignPx(3750));
    Listbox1->SetRefresh(false);
    DressList(*Listbox1, 96);
    for (const ListItemArgs& row : SlideshowPropertyRows(Stored, CurrentSettingEnvironment())) Listbox1->AddItem(row);
    Listbox1->SetRefresh(true);
    // Connected after the rows are in: the handler reads Text2, which is still null until step 7.
    Listbox1->ItemChange.Connect([this](int32_t index, int32_t) { Listbox1_ItemChange(index); });
    // The tip joins title and value, so a row titled Speed with the value 3 shows "Speed [3]". A
    // negative index or an empty value clears the tip.
    Listbox1->MouseMove.Connect([this](int16_t, int16_t, float, float, int32_t index) {
        const std::u16string text = index >= 0 ? Listbox1->List(index) : u"";
        Listbox1->SetToolTipText(text.empty() ? u"" : Listbox1->TitleText(index) + u" [" + text + u"]");
    });

    // 6. The button rows.
    Listbox2 = Children().Add<ctlListbox>(u"Listbox2");
    Listbox2->Move(DesignPx(120), DesignPx(3960), DesignPx(7200), DesignPx(2250));
    Listbox2->SetRefresh(false);
    DressList(*Listbox2, 180);
    static const NoElements none;
    // Stands in when the caller gave no key function, since calling an empty std::function throws.
    const auto noKey = [](int32_t) { return std::u16string(); };
    for (const ListItemArgs& row :
         SlideshowButtonRows(services_.elements ? *services_.elements : none,
                             services_.elementKey ? services_.elementKey : noKey, ToU16(ReadSetting(u"HomePage"))))
        Listbox2->AddItem(row);
    Listbox2->SetRefresh(true);
    Listbox2->MouseMove.Connect([this](int16_t, int16_t, float, float, int32_t index) {
        const std::u16string comment = index >= 0 ? Listbox2->ListComment(index) : u"";
        Listbox2->SetToolTipText(comment.empty() ? u"" : Listbox2->TitleText(index) + u" - " + comment);
    });

    // 7. The output program's path.
    Text2 = Children().Add<ctlText>(u"Text2");
    Text2->Move(DesignPx(120), DesignPx(6300), DesignPx(7200), DesignPx(345));
    Text2->SetFont(FontSpec{.name = u"Verdana"});
    Text2->SetTitleText(UiText(474));
    Text2->SetTitleWidth(96);
    Text2->SetModeStyle(kModeFile);
    Text2->SetStyle(a.ThemeStyle);
    Text2->SetForeColor(a.ThemeTextColor);
    Text2->SetBackColor(a.ThemeColor);
    Text2->SetShowBorder(-1);
    Text2->SetShowDropDownSymbol(3);
    Text2->SetProgressColor(a.ThemeDarkColor);
    Text2->SetEnabled(true);
    Text2->SetVisible(true);
    // The tip repeats the full path, which can be longer than the field shows.
    Text2->MouseMove.Connect([this](int16_t&, int16_t&, float&, float&) { Text2->SetToolTipText(Text2->Text()); });
    // Comes last because the state is worked out from the filled rows of Listbox1 and the stored
    // file name, and is applied to Text2 and Listbox2, which must both exist.
    ApplyFieldState(SlideshowFieldState(*Listbox1, Stored(kProgramFileNameKey, {})));
}

// This is where Listbox2 can become enabled; SetInputsEnabled only ever disables it.
void frmProgram::ApplyFieldState(const ProgramFieldState& state) {
    Text2->SetFileFilter(state.fileFilter);
    Text2->SetText(state.fileName);
    Listbox2->SetEnabled(state.buttonsEnabled);
}

// The current path goes in along with the changed row. When no state comes back, the filter, the
// path and Listbox2 stay as they are.
void frmProgram::Listbox1_ItemChange(int32_t index) {
    if (const std::optional<ProgramFieldState> state = SlideshowRowChanged(*Listbox1, index, Text2->Text()))
        ApplyFieldState(*state);
}

void frmProgram::ctlButton1_Click(int16_t index) {
    if (index == 0) BuildSlideshowProgram();
    else Unload();
}

// Locks or frees the window around a build. Switching on leaves Listbox2 alone, because whether it
// may be used depends on the property rows; the caller follows up with ApplyFieldState.
void frmProgram::SetInputsEnabled(bool on) {
    Text2->SetEnabled(on);
    Listbox1->SetEnabled(on);
    if (!on) Listbox2->SetEnabled(false);
    ctlButton1[0]->SetEnabled(on);
    ctlButton1[1]->SetEnabled(on);
}

// Runs one build from start to finish: checks the path, asks before replacing a file, locks the
// inputs, writes, reports and unlocks. An empty path ends it without a message.
void frmProgram::BuildSlideshowProgram() {
    const std::u16string path = Text2->Text();
    if (path.empty()) return;
    const std::wstring wide = ToWide(path);
    const std::wstring caption = ToWide(App().ProductName);
    // An existing file is replaced only after a Yes. MB_DEFBUTTON2 makes No the default, so a
    // quick Enter keeps the file.
    if (FileExistsUnicode(wide.c_str(), true) &&
        Dialogs().MessageBox(hWnd(), ToWide(UiText(245)) + L"\r\n" + wide, caption,
                             MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // No return may be added between here and SetInputsEnabled(true): the OK button would stay
    // disabled and Form_QueryUnload would refuse every later close.
    SetInputsEnabled(false);

    ISlideshowSystem* system = services_.system;
    static const c32bppDIB noPicture;
    // A system given by the caller takes precedence. Otherwise each build makes a new one that
    // replaces the one before and gets Text1, the status bar. It stays in ownSystem_ after this
    // call, which is why the empty picture is static and not a local.
    if (!system) {
        ownSystem_ = std::make_unique<ProgramSlideshowSystem>(services_.picture ? *services_.picture : noPicture,
                                                              *Text1);
        system = ownSystem_.get();
    }
    clsDES cipher;
    const bool written = WriteSlideshowProgram(
        {*Listbox1, *Listbox2, services_.pictureRect, path, App().ProductName, cipher}, *system);
    // Clears the progress after success and failure alike, before the result is shown.
    Text1->SetValue(0);
    if (written) {
        if (Dialogs().MessageBox(hWnd(), ToWide(UiText(349)) + L"\r\n" + wide, caption,
                                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
            Dialogs().ShellOpen(hWnd(), L"Open", wide, L"", L"", SW_SHOWNORMAL);
    } else {
        Dialogs().MessageBox(hWnd(), ToWide(UiText(499)) + L"\r\n" + wide, caption, MB_OK | MB_ICONEXCLAMATION);
    }
    SetInputsEnabled(true);
    // Works out the state again from the rows, which gives Listbox2 back its proper enabled state
    // after the lock.
    ApplyFieldState(SlideshowFieldState(*Listbox1, Text2->Text()));
}

// The null test covers a close request that comes before Form_Load has made the button. The result
// messages of a build appear before the inputs are freed, so a close is refused while they are
// open too.
void frmProgram::Form_QueryUnload(bool& cancel, UnloadMode) {
    // A build is running while the OK button is disabled.
    if (ctlButton1[0] && !ctlButton1[0]->Enabled()) cancel = true;
}

// A refused close stores nothing. Otherwise the rows and the path are stored however the window
// was closed; there is no way to leave it and drop the changes.
void frmProgram::Form_Unload(bool& cancel) {
    if (cancel) return;
    Listbox1->SetRefresh(false);
    StoreSlideshowRows(*Listbox1, [](std::u16string_view name, std::u16string_view value) {
        WriteSetting(name, ToWide(value));
    });
    WriteSetting(kProgramFileNameKey, ToWide(Text2->Text()));
}
