// The list's window: creation of its children, its saved set and life
// cycle, and the window side of the list model.
#include "controls/list/ctlListbox_win.h"

#include <commdlg.h>

#include <algorithm>

#include "app/modCommon.h"
#include "app/modCommon_win.h"
#include "app/modMain.h"
#include "base/Numbers.h"
#include "base/WideText_win.h"
#include "controls/list/ItemTextRules.h"
#include "controls/list/ListColorText.h"
#include "forms/Dialogs_win.h"
#include "forms/FileDialogRequest_win.h"
#include "forms/ScreenFonts_win.h"

#include "controls/list/ListPainter_win.h"
#include "controls/list/ListPicture_win.h"
#include "forms/Form_win.h"
#include "forms/MessageLoop_win.h"
#include "forms/PictureResources_win.h"
#include "forms/ScreenMetrics_win.h"

ctlListbox::ctlListbox(Container& container, std::u16string name, int16_t index)
    : UserControl(container, std::move(name), index) {}

ctlListbox::~ctlListbox() {
    // The children go while the list can still hear their last notices.
    End();
    Children().Clear();
    // Children() owned the controls, so these members would dangle after Clear. The handlers and
    // overrides test them for null before use.
    ctlScrollbar1_ = nullptr;
    cmbCombo_ = nullptr;
    cmbComboMW_ = nullptr;
    txtText_ = nullptr;
}

// The children are created, then configured, and connected last, so that setting the bar's limits
// or selecting the catcher's middle entry does not run the list's own handlers. Each child is
// tested before use, since the rest of the class also treats a missing child as a normal case.
void ctlListbox::UserControl_Initialize() {
    ctlScrollbar1_ = Children().Add<VScrollBar>(u"ctlScrollbar1");
    cmbCombo_ = Children().Add<ComboBox>(u"cmbCombo");
    cmbComboMW_ = Children().Add<ComboBox>(u"cmbComboMW");
    txtText_ = Children().Add<TextBox>(u"txtText");
    Canvas().SetFillStyle(1);
    if (cmbCombo_) {
        cmbCombo_->SetVisible(false);
        cmbCombo_->ZOrder(0);
    }
    if (txtText_) {
        txtText_->SetBorderStyle(0);
        // The text editor takes the combo box's height for now; ShowTextEditor replaces it with
        // one measured from the font.
        if (cmbCombo_) txtText_->SetHeight(cmbCombo_->Height());
        txtText_->SetVisible(false);
        txtText_->ZOrder(0);
    }
    // The timer stays off until scrolling starts it through SetScrollTimer.
    tmrTimer_.SetEnabled(false);
    tmrTimer_.SetInterval(10);
    if (ctlScrollbar1_) {
        // The bar's range is fixed however long the list is. The model converts between pixel
        // offsets and bar values, so adding rows changes the conversion and not these limits.
        ctlScrollbar1_->SetMax(kScrollBarMax);
        ctlScrollbar1_->SetMin(0);
    }
    if (cmbComboMW_) {
        cmbComboMW_->SetVisible(false);
        cmbComboMW_->ZOrder(0);
        // Order matters: with the middle entry selected, one key press or wheel notch upwards
        // lands on "Up" and one downwards on "Down".
        for (const char16_t* item : {u"Up", u"Idle", u"Down"}) cmbComboMW_->AddItem(item);
        cmbComboMW_->SetListIndex(1);
        // A catcher of 100 by 20 goes to -200, -40, wholly outside the surface. It is shown there
        // and not hidden, because a hidden window cannot take the keyboard focus.
        cmbComboMW_->Move(-2 * cmbComboMW_->Width(), -2 * cmbComboMW_->Height(), cmbComboMW_->Width(),
                          cmbComboMW_->Height());
        cmbComboMW_->SetVisible(true);
    }
    ConnectChildren();
    // Every property starts with its creation value (the model's own).
}

void ctlListbox::ConnectChildren() {
    if (ctlScrollbar1_) {
        const auto changed = [this] {
            if (ctlScrollbar1_) ScrollBarChanged(ctlScrollbar1_->Value());
        };
        // Both notices take the same path, so the rows follow the thumb while it is dragged as
        // well as after it is let go.
        ctlScrollbar1_->Change.Connect(changed);
        ctlScrollbar1_->Scroll.Connect(changed);
        ctlScrollbar1_->GotFocus.Connect([this] { ScrollBarGotFocus(); });
        ctlScrollbar1_->LostFocus.Connect([this] { ScrollBarLostFocus(); });
    }
    if (cmbComboMW_) {
        // Back on "Idle" after every step, so the next key or notch moves it
        // again (setting it raises Click once more, which then does nothing).
        cmbComboMW_->Click.Connect([this] {
            if (!cmbComboMW_) return;
            const std::u16string step = cmbComboMW_->List(cmbComboMW_->ListIndex());
            if (step == u"Up") CatcherStep(-1);
            else if (step == u"Down") CatcherStep(1);
            // CatcherStep can run other code, so the pointer is tested again. After "Down" the
            // index is 2; setting 1 raises a nested Click that reads "Idle", finds the index
            // already 1 and ends there.
            if (cmbComboMW_ && cmbComboMW_->ListIndex() != 1) cmbComboMW_->SetListIndex(1);
        });
        // Page keys would jump to the first or last entry.
        cmbComboMW_->KeyDown.Connect([](int16_t& key, int16_t) {
            // The key arrives by reference, and zeroing it keeps the combo box from acting on it.
            if (key == VK_PRIOR || key == VK_NEXT) key = 0;
        });
    }
    if (cmbCombo_) {
        cmbCombo_->Click.Connect([this] {
            // filling_ is set while ShowComboEditor loads the entries, so that filling does not
            // count as a choice by the user.
            if (!filling_ && cmbCombo_) ComboEditorPicked(cmbCombo_->List(cmbCombo_->ListIndex()));
        });
        cmbCombo_->KeyPress.Connect([this](int16_t& key) { ComboEditorKeyPress(key); });
    }
    ConnectTextEditor();
    tmrTimer_.Tick.Connect([this] { ScrollTick(); });
}

void ctlListbox::ConnectTextEditor() {
    if (!txtText_) return;
    txtText_->Change.Connect([this] {
        // Text placed by ShowTextEditor also raises Change; the flag keeps it from being handled
        // as typing.
        if (!filling_) TextEditorChanged();
    });
    txtText_->KeyPress.Connect([this](int16_t& key) { TextEditorKeyPress(key); });
    txtText_->LostFocus.Connect([this] { TextEditorLostFocus(); });
    txtText_->DblClick.Connect([this] { TextEditorDblClick(); });
    // While the text editor covers a row, the list's window does not get these events itself, so
    // they are raised again as the list's own, provided the list is enabled.
    txtText_->Click.Connect([this] {
        if (Enabled()) Click.Raise();
    });
    txtText_->KeyDown.Connect([this](int16_t& key, int16_t shift) {
        // The key is passed on by reference, so a handler of the list's KeyDown can change or
        // cancel what the text box receives.
        if (Enabled()) KeyDown.Raise(key, shift);
    });
    txtText_->KeyUp.Connect([this](int16_t& key, int16_t shift) {
        // KeyUp carries the shift state as a yes or no, where KeyDown hands on the full value.
        if (Enabled()) KeyUp.Raise(key, shift != 0);
    });
    txtText_->MouseDown.Connect([this](int16_t b, int16_t s, float x, float y) {
        // The row reported is the current one, as the editor belongs to it; it is not looked up
        // from x and y, which go on unchanged.
        if (Enabled()) MouseDown.Raise(b, s, x, y, ListIndex());
    });
    txtText_->MouseMove.Connect([this](int16_t b, int16_t s, float x, float y) {
        if (Enabled()) MouseMove.Raise(b, s, x, y, ListIndex());
    });
    txtText_->MouseUp.Connect([this](int16_t b, int16_t s, float x, float y) {
        if (Enabled()) MouseUp.Raise(b, s, x, y, ListIndex());
    });
}

void ctlListbox::UserControl_MouseDown(int16_t button, int16_t shift, float x, float y) {
    ListMouseDown(button, shift, x, y);
}
void ctlListbox::UserControl_MouseMove(int16_t button, int16_t shift, float x, float y) {
    ListMouseMove(button, shift, x, y);
}
void ctlListbox::UserControl_MouseUp(int16_t button, int16_t shift, float x, float y) {
    ListMouseUp(button, shift, x, y);
}
void ctlListbox::UserControl_KeyDown(int16_t& keyCode, int16_t shift) { ListKeyDown(keyCode, shift); }
void ctlListbox::UserControl_KeyUp(int16_t& keyCode, int16_t shift) { ListKeyUp(keyCode, shift); }
void ctlListbox::UserControl_DblClick() { ListDblClick(); }
void ctlListbox::UserControl_GotFocus() { FocusCatcher(); }

// The catcher, which holds the focus, takes the wheel's notches and its
// Up or Down step scrolls the list. Wine delivers a notch to the window
// under the pointer instead: the list's own, or a child (the system scroll
// bar) that hands it on to the list. Such a notch goes to the catcher too,
// once; one that reached the catcher or its edit part directly is the
// catcher's already and never comes here.
LRESULT ctlListbox::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    // An unhandled wheel message is passed by default from a child to its parent, so the catcher
    // may send the notch straight back here. The flag lets that second arrival fall through to the
    // base class instead of circling between the two windows.
    if (msg == WM_MOUSEWHEEL && !handingNotch_ && cmbComboMW_ && cmbComboMW_->hWnd()) {
        handingNotch_ = true;
        const LRESULT result = SendMessageW(cmbComboMW_->hWnd(), msg, wp, lp);
        handingNotch_ = false;
        return result;
    }
    return UserControl::OnMessage(msg, wp, lp);
}

void ctlListbox::UserControl_ReadProperties(const PropertySet& set) { RestoreSavedSet(set, AmbientFont()); }

void ctlListbox::UserControl_WriteProperties(PropertySet& set) { WriteSavedSet(set, AmbientFont()); }

void ctlListbox::UserControl_Resize() { LayOut(); }

void ctlListbox::UserControl_Show() { Redraw(0, u"UserControl_Show"); }

void ctlListbox::UserControl_Terminate() {
    // End comes first so that notices sent while the children are removed cannot start a repaint.
    // The two editors stay until the destructor clears the rest.
    End();
    tmrTimer_.SetEnabled(false);
    Children().Remove(u"ctlScrollbar1");
    ctlScrollbar1_ = nullptr;
    Children().Remove(u"cmbComboMW");
    cmbComboMW_ = nullptr;
}

void ctlListbox::SetListImage(int32_t index, ComPtr<IPicture> picture) {
    ListboxModel::SetListImage(index, MakeListPicture(std::move(picture)));
}

// The leading colons select the free function; without them the name would resolve to this member.
void ctlListbox::RenderThumb(HDC dc, IPicture* picture, int32_t x, int32_t y, int32_t width, int32_t height) {
    ::RenderThumb(dc, picture, x, y, width, height, ThumbBlack());
}

void ctlListbox::About() {
    Dialogs().MessageBox(hWnd(), L"Clearvane - ListBox Control", ToWide(App().ProductName), MB_OK | MB_ICONINFORMATION);
}

int32_t ctlListbox::SurfaceWidth() const { return static_cast<int32_t>(ScaleWidth()); }
int32_t ctlListbox::SurfaceHeight() const { return static_cast<int32_t>(ScaleHeight()); }

// Redraw calls this last, once the row range, strip width and thumb length are stored, so the
// painter can read them from the list. Calling it directly would paint with the values of the
// previous repaint.
void ctlListbox::PaintList(int32_t mode) {
    if (!CanRepaint()) return;
    Canvas().SetBackColor(BackColor());
    ListPaintTarget target;
    target.dc = hDC();
    target.width = SurfaceWidth();
    target.height = SurfaceHeight();
    target.scrollTimerRunning = ScrollTimerOn();
    target.control = this;
    lastPaint_ = PaintListbox(*this, mode, target);
    Canvas().Refresh();
}

void ctlListbox::SizeScrollBar(int32_t height, bool visible) {
    if (!ctlScrollbar1_) return;
    // Left, top and width are carried over from the present rectangle, because only the height is
    // decided here. A surface of 10 with a tip box of 20 asks for -12, which is treated as 0.
    const RECT r = ctlScrollbar1_->PixelRect();
    // Every repaint asks; the window moves only when its height changes.
    if (r.bottom - r.top != std::max(height, 0))
        ctlScrollbar1_->Move(static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right - r.left),
                             static_cast<float>(std::max(height, 0)));
    if (ctlScrollbar1_->Visible() != visible) ctlScrollbar1_->SetVisible(visible);
}

void ctlListbox::PlaceScrollBar(int32_t left, int32_t top, int32_t width) {
    if (!ctlScrollbar1_) return;
    // The counterpart of SizeScrollBar: the height is carried over and the rest is set.
    const RECT r = ctlScrollbar1_->PixelRect();
    ctlScrollbar1_->Move(static_cast<float>(left), static_cast<float>(top), static_cast<float>(std::max(width, 0)),
                         static_cast<float>(r.bottom - r.top));
}

void ctlListbox::SetScrollBarValue(int32_t value) {
    if (ctlScrollbar1_) ctlScrollbar1_->SetValue(value);
}

void ctlListbox::SetScrollBarSteps(int32_t smallStep, int32_t largeStep) {
    if (!ctlScrollbar1_) return;
    ctlScrollbar1_->SetSmallChange(smallStep);
    ctlScrollbar1_->SetLargeChange(largeStep);
}

// A missing editor counts as hidden and its text as empty, so the model needs no null tests of its
// own.
bool ctlListbox::TextEditorShown() const { return txtText_ && txtText_->Visible(); }
bool ctlListbox::ComboEditorShown() const { return cmbCombo_ && cmbCombo_->Visible(); }
std::u16string ctlListbox::TextEditorText() const { return txtText_ ? txtText_->Text() : std::u16string(); }
std::u16string ctlListbox::ComboEditorText() const { return cmbCombo_ ? cmbCombo_->Text() : std::u16string(); }

void ctlListbox::HideEditors() {
    if (txtText_) txtText_->SetVisible(false);
    if (cmbCombo_) cmbCombo_->SetVisible(false);
}

void ctlListbox::SetScrollTimer(bool on) { tmrTimer_.SetEnabled(on); }
bool ctlListbox::ScrollTimerOn() const { return tmrTimer_.Running(); }

void ctlListbox::FocusCatcher() {
    // Focus goes to the combo box outside the surface, whose selection steps turn arrow keys and
    // wheel notches into scrolling.
    if (cmbComboMW_) cmbComboMW_->SetFocus();
}

// Handlers may run inside this call and change the list, so values read before it may be out of
// date afterwards.
void ctlListbox::LetMessagesRun() { DoEvents(); }

void ctlListbox::MovePointerToRow(int32_t rowTop, int32_t rowHeight) {
    Form& form = ParentForm();
    RECT client{};
    GetClientRect(form.hWnd(), &client);
    const RECT placed = PixelRect();
    PointerFrame f;
    // The form reports its place and size in twips, while everything else in the frame is in
    // pixels. At 15 twips per pixel a Left of 3000 becomes 200.
    f.formLeft = form.Left() / TwipsPerPixelX();
    f.formTop = form.Top() / TwipsPerPixelY();
    f.formOuterWidth = form.Width() / TwipsPerPixelX();
    f.formOuterHeight = form.Height() / TwipsPerPixelY();
    // A client rectangle starts at 0, 0, so its right and bottom are the inner width and height.
    // Outer and inner sizes are both handed over because rows are placed within the client area,
    // whereas the form's position is that of its outer edge.
    f.formInnerWidth = client.right;
    f.formInnerHeight = client.bottom;
    f.controlLeft = placed.left;
    f.controlTop = placed.top;
    f.controlWidth = SurfaceWidth();
    const PointerPosition p = PointerAtRow(f, PaintState().StripWidth, rowTop, rowHeight, ScrollOffset());
    // SetCursorPos expects screen coordinates, so PointerAtRow has to turn the row's place in the
    // list into a place on the screen.
    SetCursorPos(p.x, p.y);
}

void ctlListbox::AnnounceProperty(std::u16string_view name) { PropertyChanged(name); }

void ctlListbox::ApplyFont(const FontSpec& font) {
    // The qualified name is needed: ListboxModel::SetFont calls ApplyFont, and going through it
    // would recurse.
    Control::SetFont(font);
    Canvas().SetFont(font);
    if (txtText_) txtText_->SetFont(font);
    if (cmbCombo_) cmbCombo_->SetFont(font);
}

ListPictureRef ctlListbox::LoadSavedPicture(const PictureRef& picture) {
    return MakeListPicture(LoadPictureResource(picture));
}

// ---- Editors and choosers.

namespace {
// Opens a closed drop-down list and closes an open one, then lets the
// pending messages run.
void ToggleDropDown(HWND combo) {
    const bool dropped = SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0;
    SendMessageW(combo, CB_SHOWDROPDOWN, dropped ? FALSE : TRUE, 0);
    // The messages run before returning, so the list has opened or closed by the time the caller
    // goes on. They may also run other handlers.
    DoEvents();
}
}  // namespace

int32_t ctlListbox::TextEditorHeight() const {
    // "M" in the list's font, as the surface measures it.
    HDC dc = const_cast<ctlListbox*>(this)->hDC();
    // The height is that of the font, whichever letter is measured, and the width is ignored. If
    // measuring fails, the zero set here is returned.
    SIZE size{};
    GetTextExtentPoint32W(dc, L"M", 1, &size);
    return size.cy;
}

int32_t ctlListbox::ComboEditorHeight() const {
    return cmbCombo_ ? static_cast<int32_t>(cmbCombo_->Height()) : 0;
}

void ctlListbox::DressEditor(Control& editor, const EditorLook& look) {
    // Works on a copy, so the list's own font keeps its weight. Both bold and weight are reset,
    // because either one left as it was would contradict the other; 400 is normal weight.
    FontSpec font = Font();
    font.bold = false;
    font.weight = 400;
    editor.SetFont(font);
    editor.SetBackColor(look.backColor);
    editor.SetForeColor(look.foreColor);
}

void ctlListbox::ShowTextEditor(const EditorBox& box, const std::u16string& text, bool readOnly,
                                const EditorLook& look) {
    if (!txtText_) return;
    // Everything up to the reset of this flag is setup, whose Change notices the handler ignores.
    filling_ = true;
    DressEditor(*txtText_, look);
    // The box supplies left, top and width; the height comes from the font and not from the box.
    txtText_->Move(static_cast<float>(box.left), static_cast<float>(box.top), static_cast<float>(box.width),
                   static_cast<float>(TextEditorHeight()));
    txtText_->SetText(text);
    txtText_->SetLocked(readOnly);
    txtText_->SetSelStart(0);
    // The whole text is selected, so typing replaces it. The length counts UTF-16 units: "Name"
    // selects 4.
    txtText_->SetSelLength(static_cast<int32_t>(text.size()));
    filling_ = false;
    // Shown before it is focused, since a hidden window cannot take the focus.
    txtText_->SetVisible(true);
    txtText_->SetFocus();
}

// The caller must have checked that cmbCombo_ exists and set filling_, because neither is done
// here.
void ctlListbox::FillChoices(const RowChoices& choices) {
    cmbCombo_->Clear();
    switch (choices.source) {
    case RowChoices::Source::Listed:
        for (const std::u16string& item : choices.items) cmbCombo_->AddItem(item);
        break;
    case RowChoices::Source::ScreenFonts: {
        std::vector<std::u16string> names;
        for (const std::wstring& name : ScreenFontNames()) names.push_back(ToU16(name));
        // Font names are collected first so they can be sorted as a whole before they enter the
        // combo box.
        SortChoices(names);
        for (const std::u16string& name : names) cmbCombo_->AddItem(name);
        break;
    }
    case RowChoices::Source::WindowsFolder: {
        std::u16string pattern = ToU16(GetSpecialFolderPath(hWnd(), L"36"));
        // The separator is added before the wildcard: "C:\Windows" becomes "C:\Windows\*.*".
        AppendBackslash(pattern);
        pattern += u"*.*";
        const std::wstring wide = ToWide(pattern);
        SendMessageW(cmbCombo_->hWnd(), CB_RESETCONTENT, 0, 0);
        // The combo box reads the folder and adds the names itself. SendMessageW returns after
        // that is done, so the local string lives long enough.
        SendMessageW(cmbCombo_->hWnd(), CB_DIR, 0x37, reinterpret_cast<LPARAM>(wide.c_str()));
        break;
    }
    }
}

void ctlListbox::ShowComboEditor(const EditorBox& box, const RowChoices& choices, const std::u16string& text,
                                 bool keepVisibility, const EditorLook& look) {
    if (!cmbCombo_) return;
    filling_ = true;
    DressEditor(*cmbCombo_, look);
    FillChoices(choices);
    cmbCombo_->Move(static_cast<float>(box.left), static_cast<float>(box.top), static_cast<float>(box.width),
                    cmbCombo_->Height());
    cmbCombo_->SetText(text);
    // Without keepVisibility the box is shown or hidden to match the lock. With it, a locked list
    // leaves the box as it was, and an unlocked one shows it.
    if (!keepVisibility) cmbCombo_->SetVisible(!Locked());
    else if (!Locked()) cmbCombo_->SetVisible(true);
    filling_ = false;
    // The focus first: Wine closes a dropped list whose combo box takes the
    // focus after it opened. A locked list shows no drop-down.
    cmbCombo_->SetFocus();
    // Taking the focus may run handlers, so the pointer is tested again. ToggleDropDown closes a
    // list that is already open, so this opens the choices only if they were closed.
    if (!Locked() && cmbCombo_) ToggleDropDown(cmbCombo_->hWnd());
}

bool ctlListbox::PickColor(int32_t color, int32_t& chosen) {
    // The slots are filled once per control. The dialog writes the user's custom colours back into
    // the same array, so they are offered again next time.
    if (!customColorsFilled_) {
        customColors_.fill(RGB(254, 254, 254));
        customColorsFilled_ = true;
    }
    CHOOSECOLORW request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = ParentForm().hWnd();
    request.rgbResult = static_cast<COLORREF>(color);
    request.lpCustColors = customColors_.data();
    // CC_RGBINIT makes the dialog start at the colour passed in; without it rgbResult would be
    // ignored on entry.
    request.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
    if (!Dialogs().ChooseColor(request)) {
        // 0 is also the value of black, so a caller must tell a cancel from a choice by the return
        // value.
        chosen = 0;
        return false;
    }
    chosen = static_cast<int32_t>(request.rgbResult);
    return true;
}

bool ctlListbox::PickFile(const std::u16string& filter, const std::u16string& initialFolder,
                            std::u16string& path) {
    std::wstring filterText = ToWide(filter);
    // The dialog wants the parts separated by nulls and an extra null at the end: "Text|*.txt"
    // becomes Text, null, *.txt, null, null.
    std::replace(filterText.begin(), filterText.end(), L'|', L'\0');
    filterText.append(2, L'\0');
    FileDialogRequest dialog(hWnd(), ToWide(initialFolder));
    OPENFILENAMEW& request = dialog.Fields();
    // The request keeps a bare pointer, so filterText must stay alive and unchanged until AskOpen
    // returns.
    request.lpstrFilter = filterText.c_str();
    request.lpstrTitle = L"Open";
    request.Flags = OFN_EXPLORER;
    // On cancel the caller's path keeps its former value.
    if (!dialog.AskOpen()) return false;
    path = ToU16(dialog.ChosenPath());
    return true;
}

std::u16string ctlListbox::PickFolder(const std::u16string& prompt) {
    return ToU16(Dialogs().BrowseForFolder(hWnd(), ToWide(prompt), L""));
}

std::u16string ctlListbox::PickFont(const FontSpec& font) {
    LOGFONTW face{};
    // At most 31 units, never half a surrogate pair.
    size_t units = std::min<size_t>(font.name.size(), kMaxFaceNameUnits);
    // If the 31st unit is 0xD83D, the first half of a pair, its partner has been cut off, so 30
    // units are copied. The zeroed structure supplies the terminating null.
    if (units == kMaxFaceNameUnits && font.name[units - 1] >= 0xD800 && font.name[units - 1] <= 0xDBFF) --units;
    for (size_t i = 0; i < units; ++i) face.lfFaceName[i] = static_cast<wchar_t>(font.name[i]);
    face.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    HDC dc = hDC();
    // A negative height asks for the character height without the leading. There are 72 points to
    // an inch, so 12 points at 96 dots per inch give -16. The size is rounded to whole points
    // first: 8.25 becomes 8, which gives -11.
    face.lfHeight = -MulDiv(RoundHalfEven(font.size), GetDeviceCaps(dc, LOGPIXELSY), 72);
    face.lfItalic = font.italic ? 1 : 0;
    face.lfUnderline = font.underline ? 1 : 0;
    face.lfStrikeOut = font.strikethrough ? 1 : 0;
    face.lfCharSet = static_cast<BYTE>(font.charset);
    CHOOSEFONTW request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = hWnd();
    request.hDC = dc;
    request.lpLogFont = &face;
    // CF_INITTOLOGFONTSTRUCT preselects the font described in face, CF_EFFECTS offers strikeout
    // and underline, and CF_FORCEFONTEXIST refuses a typed name that no font has.
    request.Flags = CF_SCREENFONTS | CF_PRINTERFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_FORCEFONTEXIST;
    request.rgbColors = 0;
    request.hInstance = GetModuleHandleW(nullptr);
    // The dialog writes the choice back into face, which is read below. Cancelling and an empty
    // face name both give empty text, so callers see them as the same result.
    if (!Dialogs().ChooseFont(request)) return u"";
    ChosenFont chosen;
    chosen.name = ToU16(face.lfFaceName);
    if (chosen.name.empty()) return u"";
    // The dialog reports tenths of a point, so 120 stands for 12 points.
    chosen.pointTenths = request.iPointSize;
    chosen.weight = face.lfWeight;
    chosen.italic = face.lfItalic != 0;
    chosen.charset = face.lfCharSet;
    chosen.strikeOut = face.lfStrikeOut != 0;
    chosen.underline = face.lfUnderline != 0;
    return FontText(chosen);
}
