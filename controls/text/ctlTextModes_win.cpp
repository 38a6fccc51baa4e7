// What a click does in each mode: the edit box, the choice list, and the
// colour, file, folder and font pickers (through the dialog seam, wide
// forms throughout); the edit box's keys with the time mask.
#include <string>
#include <cwchar>

#include "base/WideText_win.h"
#include "base/WinHandles_win.h"
#include "controls/text/FieldValueTexts.h"
#include "controls/text/FieldEditBox_win.h"
#include "controls/text/TimeMask.h"
#include "controls/text/ctlText_win.h"
#include "forms/Dialogs_win.h"
#include "forms/FileDialogRequest_win.h"
#include "forms/MessageLoop_win.h"

namespace {
// A face name in a LOGFONTW: at most 31 units, a surrogate pair never cut.
void CopyFaceName(LOGFONTW& lf, const std::u16string& name) {
    // One unit of the array is kept for the closing NUL. When the cut would fall between the
    // halves of a surrogate pair, the first half is dropped as well.
    size_t n = std::min<size_t>(name.size(), LF_FACESIZE - 1);
    if (n > 0 && n < name.size() && name[n - 1] >= 0xD800 && name[n - 1] <= 0xDBFF) --n;
    for (size_t i = 0; i < n; ++i) lf.lfFaceName[i] = static_cast<wchar_t>(name[i]);
    lf.lfFaceName[n] = L'\0';
}

// The filter as the dialog takes it: every "|" a NUL, two NULs at the end.
std::wstring DialogFilter(const std::u16string& filter) {
    std::wstring out = ToWide(filter);
    for (wchar_t& c : out)
        if (c == L'|') c = L'\0';
    out.push_back(L'\0');
    out.push_back(L'\0');
    return out;
}
}  // namespace

// The selection comes after ClickHandling because that call refills the edit box and, in text
// mode, shows it. With the box hidden there is nothing to select.
void ctlText::ClickIt(bool fullselect) {
    ClickHandling();
    if (fullselect && MyTxt_ && MyTxt_->Visible()) {
        MyTxt_->SetSelStart(0);
        MyTxt_->SetSelLength(static_cast<int32_t>(MyTxt_->Text().size()));
    }
}

void ctlText::UserControl_Click() { ClickHandling(); }

// A disabled field ignores the click altogether; one that is not editable still raises Click but
// opens nothing. Click is raised before the mode, size and title are read, so what a handler
// changes there already counts for this click. Both child controls are brought up to date before
// the mode is looked at, and the repaint at the end shows what a picker stored.
void ctlText::ClickHandling() {
    if (!model_.Enabled()) return;
    Click.Raise();
    if (!model_.Editable()) return;
    const int32_t W = static_cast<int32_t>(ScaleWidth()), H = static_cast<int32_t>(ScaleHeight());
    const int32_t t = model_.TitleText().empty() ? 0 : model_.TitleWidth();
    PrepareEditBox(W, H, t);
    PrepareChoiceBox(W, H, t);
    switch (model_.ModeStyle()) {
    case kModeText:
        if (MyTxt_) {
            MyTxt_->SetVisible(true);
            MyTxt_->SetFocus();
        }
        break;
    case kModeChoice:
        if (cmbCombo_ && cmbCombo_->ListCount() > 0) ToggleDropDown();
        break;
    case kModeColor: PickColorMode(); break;
    case kModeFile: PickFileMode(); break;
    case kModeFolder: PickFolderMode(); break;
    case kModeFont: PickFontMode(); break;
    default: break;
    }
    PaintField(0, true);
}

void ctlText::PrepareEditBox(int32_t W, int32_t H, int32_t t) {
    if (!MyTxt_) return;
    // Room kept at the right for the drop-down symbol. With W 200, a title of 60 and the symbol
    // shown, the box starts at 64 and is 113 wide (200 - 60 - 19 - 8).
    const int32_t d = model_.ShowDropDownSymbol() != 0 ? 19 : 0;
    MyTxt_->Move(static_cast<float>(t + 4), 3, static_cast<float>(std::max(W - t - d - 8, 0)),
                 static_cast<float>(std::max(H - 6, 0)));
    MyTxt_->SetBackColor(model_.BackColor());
    MyTxt_->SetForeColor(model_.StoredForeColor());
    const std::u16string& text = model_.Text();
    const std::u16string password = MyTxt_->PasswordChar();
    // The tooltip must not reveal a password, so it repeats the password character once for each
    // unit of the text.
    MyTxt_->SetToolTipText(password.empty() ? text : std::u16string(text.size(), password[0]));
    MyTxt_->SetText(text);  // a change runs the edit box's change handling
    MyTxt_->SetLocked(model_.StoredLocked());
    editAdapter_->SetAlignment(model_.Alignment());
}

void ctlText::PrepareChoiceBox(int32_t W, int32_t H, int32_t t) {
    if (!cmbCombo_) return;
    // Lines the combo box up with the field's bottom edge and keeps its own height, so its list
    // opens below the field.
    cmbCombo_->Move(static_cast<float>(t), static_cast<float>(H) - cmbCombo_->Height(),
                    static_cast<float>(std::max(W - t, 0)), cmbCombo_->Height());
    cmbCombo_->SetBackColor(model_.BackColor());
    cmbCombo_->SetForeColor(model_.StoredForeColor());
    SelectChoice(model_.Text());
    // A drop-down list has no edit part to lock.
}

// Selects the first item equal to the text, or none (-1) when there is no match. settingChoices_
// is up during the change so that OnChoiceClick does not take a click raised by it for the user's
// choice.
void ctlText::SelectChoice(const std::u16string& text) {
    if (!cmbCombo_) return;
    int32_t found = -1;
    for (int32_t i = 0; i < cmbCombo_->ListCount() && found < 0; ++i)
        if (cmbCombo_->List(i) == text) found = i;
    settingChoices_ = true;
    cmbCombo_->SetListIndex(found);
    settingChoices_ = false;
}

void ctlText::ToggleDropDown() {
    HWND list = cmbCombo_->hWnd();
    const bool dropped = SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0) != 0;
    SendMessageW(list, CB_SHOWDROPDOWN, dropped ? FALSE : TRUE, 0);
    DoEvents();
}

// Reached by a click in the list and by Enter. The comparison with the stored text keeps a second
// arrival with the same item from raising ValueChange again.
void ctlText::OnChoiceClick() {
    if (settingChoices_ || !cmbCombo_) return;
    const std::u16string chosen = cmbCombo_->Text();
    if (chosen == model_.Text()) return;
    model_.StoreText(chosen);
    PaintField(0, true);
    if (model_.ModeStyle() == kModeChoice) ValueChange.Raise();
}

void ctlText::OnChoiceLostFocus() {
    // The list's text when an item is chosen; with none chosen (a Text
    // that is none of the items) the field keeps its text.
    if (cmbCombo_ && cmbCombo_->ListIndex() >= 0) model_.StoreText(cmbCombo_->Text());
    PaintField(0, true);
    CheckFocusLeft();
}

void ctlText::PickColorMode() {
    // Filled only before the first use: the dialog writes the user's custom colours back into this
    // array, and they are offered again the next time.
    if (!customColorsUsed_) {
        customColors_.fill(0xFEFEFEFE);
        customColorsUsed_ = true;
    }
    CHOOSECOLORW request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = HoldingWindow();
    request.rgbResult = static_cast<COLORREF>(TextToColor(model_.Text()));
    request.lpCustColors = customColors_.data();
    request.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
    if (!Dialogs().ChooseColor(request)) return;
    // Keeps the three colour bytes, so the text has at most six digits and TextToColor reads the
    // same colour back.
    const std::u16string text = ColorToText(static_cast<int32_t>(request.rgbResult & 0xFFFFFF));
    // Texts are compared, not colours: a stored "0000FF" and a chosen "FF" are the same red but
    // count as a change.
    if (text == model_.Text()) return;
    model_.StoreText(text);
    ValueChange.Raise();
}

void ctlText::PickFileMode() {
    // Held in a local because the request keeps only a pointer to it; it has to live until AskOpen
    // returns.
    const std::wstring filter = DialogFilter(model_.FileFilter());
    // The part before the last backslash is passed on. The leading :: picks the free function over
    // the member of the same name.
    FileDialogRequest dialog(HoldingWindow(), ToWide(::GetFilePath(model_.Text(), u"\\")));
    OPENFILENAMEW& request = dialog.Fields();
    request.lpstrFilter = filter.c_str();
    request.nFilterIndex = 0;
    request.Flags = OFN_EXPLORER;
    if (dialog.AskOpen()) {
        model_.StoreText(ToU16(dialog.ChosenPath()));
    } else if (model_.FileClear()) {
        model_.StoreText(u"");
    }
    // Raised after a cancelled dialog as well, unlike in the colour and font pickers, which return
    // early.
    ValueChange.Raise();
}

void ctlText::PickFolderMode() {
    const std::u16string& prompt = model_.TitleTextLong().empty() ? model_.TitleText() : model_.TitleTextLong();
    std::wstring folder = Dialogs().BrowseForFolder(HoldingWindow(), ToWide(prompt), L"");
    if (!folder.empty()) {
        if (folder.back() != L'\\') folder.push_back(L'\\');
        model_.StoreText(ToU16(folder));
    } else if (model_.FileClear()) {
        model_.StoreText(u"");
    }
    ValueChange.Raise();
}

void ctlText::PickFontMode() {
    // Parts the stored text lacks come from the field's own font, so an empty text opens the
    // dialog on that font.
    const FontSpec start = ParseFontDescription(model_.Text(), model_.Font());
    HWND owner = HoldingWindow();
    WindowDC dc(owner);
    LOGFONTW lf{};
    // A positive lfHeight asks for a cell height, a negative one for a character height. Without a
    // device context 96 dots per inch are assumed.
    lf.lfHeight = FontCellHeight(start.size, dc.get() ? GetDeviceCaps(dc.get(), LOGPIXELSY) : 96);
    lf.lfWeight = start.weight;
    lf.lfItalic = start.italic;
    lf.lfUnderline = start.underline;
    lf.lfStrikeOut = start.strikethrough;
    lf.lfCharSet = static_cast<BYTE>(start.charset);
    CopyFaceName(lf, start.name);
    CHOOSEFONTW request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = owner;
    request.hDC = dc.get();
    request.lpLogFont = &lf;
    request.iPointSize = PointTenths(start.size);
    // CF_INITTOLOGFONTSTRUCT makes the dialog start from lf, and CF_LIMITSIZE makes the size
    // limits below count.
    request.Flags = CF_BOTH | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_LIMITSIZE | CF_FORCEFONTEXIST;
    request.rgbColors = 0;
    request.nSizeMin = 8;
    request.nSizeMax = 72;
    if (!Dialogs().ChooseFont(request)) return;
    // From here on lf and iPointSize hold the user's choice, written back by the dialog.
    FontSpec chosen;
    chosen.bold = lf.lfWeight > 400;
    chosen.italic = lf.lfItalic != 0;
    chosen.underline = lf.lfUnderline != 0;
    chosen.strikethrough = lf.lfStrikeOut != 0;
    chosen.size = static_cast<float>(WholePoints(request.iPointSize));
    chosen.charset = lf.lfCharSet;
    chosen.weight = static_cast<int16_t>(lf.lfWeight);
    // The face the system reports for the chosen font.
    chosen.name.clear();
    // The font is selected into a memory context and asked for its face, since Windows may supply
    // another face than the one named in lf. If that fails the name stays empty, and
    // ParseFontDescription later keeps the name it was given.
    UniqueGdiObject font(CreateFontIndirectW(&lf));
    UniqueMemoryDC measure(CreateCompatibleDC(dc.get()));
    if (font && measure) {
        HGDIOBJ old = SelectObject(measure.get(), font.get());
        wchar_t face[LF_FACESIZE] = {};
        if (GetTextFaceW(measure.get(), LF_FACESIZE, face) > 0) chosen.name = ToU16(face);
        // The old font goes back first, as a font still selected into a context cannot be deleted.
        SelectObject(measure.get(), old);
    }
    model_.StoreText(FontDescriptionText(chosen));
    ValueChange.Raise();
}

void ctlText::OnEditKeyDown(int16_t& keyCode, int16_t shift) {
    // Read before KeyDown is raised, since a handler may move the caret; OnEditKeyPress hands this
    // position to the time mask.
    caretAtKeyDown_ = MyTxt_ ? MyTxt_->SelStart() : 0;
    int16_t shiftRef = shift;
    KeyDown.Raise(keyCode, shiftRef);
}

// Enter closes the edit box. With text format 1 the mask decides what a key does, and InputError
// gets a copy of the key, so a handler cannot change it. KeyPress is raised in each case, but
// after the mask it carries 0.
void ctlText::OnEditKeyPress(int16_t& keyAscii) {
    if (keyAscii == 13) {
        if (MyTxt_) MyTxt_->SetVisible(false);
    } else if (model_.TextFormat() == 1 && MyTxt_) {
        const TimeMaskResult r = ApplyTimeMask(MyTxt_->Text(), caretAtKeyDown_, static_cast<char16_t>(keyAscii));
        if (r.outcome == TimeMaskResult::Outcome::InputError) {
            int16_t key = keyAscii;
            InputError.Raise(key);
        } else if (r.outcome == TimeMaskResult::Outcome::Accepted) {
            if (r.written) MyTxt_->SetText(r.text);
            MyTxt_->SetSelStart(r.caret);
            ValueChange.Raise();
        }
        // The mask has already written the digit, so the key is cancelled to keep the box from
        // entering it again. Dropped keys, such as letters and Backspace, end here too.
        keyAscii = 0;
        MyTxt_->SetFocus();
    }
    KeyPress.Raise(keyAscii);
    PaintField(0, true);
}

void ctlText::OnEditLostFocus() {
    fade_.RequestStop();
    // Hidden before the repaint, because PaintInput tells the plan whether the box is visible.
    if (MyTxt_) MyTxt_->SetVisible(false);
    PaintField(0, true);
    CheckFocusLeft();
}
