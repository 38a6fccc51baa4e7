// The button's in-place fields: a borderless text box over the caption area
// (Mode 3; with TextFormat 1 a time editor for "##:##:##,###") and the
// drop-down list of a hidden combo box (Mode 4). Both write the caption
// value directly, without the Caption property's events and pattern test.
#include <windows.h>

#include <algorithm>

#include "base/Text.h"
#include "controls/button/TimeText.h"
#include "controls/button/ctlButton_win.h"
#include "forms/ComboBox_win.h"
#include "forms/MessageLoop_win.h"
#include "forms/TextBox_win.h"

namespace {
bool ComboDropped(HWND combo) { return combo && SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }

// Opens the list when it was closed, closes it when it was open. The state
// is the one before the items were rebuilt: rebuilding may close the list
// by itself, and the click would then open it again.
void ToggleComboDropDown(HWND combo, bool wasDropped) {
    if (!combo) return;
    SendMessageW(combo, CB_SHOWDROPDOWN, wasDropped ? FALSE : TRUE, 0);
    // Lets the messages caused by opening or closing the list run before the caller goes on.
    DoEvents();
}

// The field's alignment for the caption's: left and right as they are; the
// centred placements (centre, top centre, bottom centre) centre the text.
int16_t FieldAlignment(int32_t captionAlignment) {
    switch (captionAlignment) {
    case 1: return 1;
    case 2: case 3: case 4: return 2;
    default: return 0;
    }
}
}  // namespace

bool ctlButton::TextBoxVisible() const { return txtText_ && txtText_->Visible(); }

// The width kept free at the left for the title, 0 unless there is a title text and a positive
// width. Both in-place fields start to the right of it.
int32_t ctlButton::TitleArea() const { return !Title().empty() && TitleWidth() > 0 ? TitleWidth() : 0; }

// Only name, size and bold follow the Font property; the other attributes stay those of the canvas
// font.
FontSpec ctlButton::FieldFont() {
    FontSpec f = Canvas().Font();
    f.name = Font().name;
    f.size = Font().size;
    f.bold = Font().bold;
    return f;
}

// Wires the child controls to this object. The text field's handlers keep the caption, the
// selection and the forwarded events in step, while the combo's three handlers all end in
// CommitCombo.
void ctlButton::ConnectFields() {
    if (txtText_) {
        txtText_->Change.Connect([this] { TextFieldChanged(); });
        txtText_->Click.Connect([this] { Click.Raise(); });
        txtText_->DblClick.Connect([this] { DblClick.Raise(); });
        txtText_->KeyDown.Connect([this](int16_t& key, int16_t shift) { TextFieldKeyDown(key, shift); });
        txtText_->KeyPress.Connect([this](int16_t& ascii) { TextFieldKeyPress(ascii); });
        // Leaving the field is what closes it; the text needs no commit here because
        // TextFieldChanged has kept the caption current.
        txtText_->LostFocus.Connect([this] {
            txtText_->SetVisible(false);
            RedrawButton(true);
        });
        // Keeps the shift state that the button's own mouse events report up to date while the
        // pointer is over the field.
        txtText_->MouseMove.Connect([this](int16_t, int16_t shift, float, float) { lastShift_ = shift; });
        txtText_->MouseUp.Connect([this](int16_t, int16_t, float, float) {
            if (TextFormat() == 1) SelectTimePart();
        });
        txtText_->MouseDown.Connect([this](int16_t button, int16_t, float, float) {
            if (TextFormat() != 1) return;
            // A right press would move the caret out of the part: the field
            // is disabled over the selection.
            if (button == 2) txtText_->SetEnabled(false);
            SelectTimePart();
            if (!txtText_->Enabled()) txtText_->SetEnabled(true);
        });
    }
    if (cmbCombo_) {
        // Picking an item and pressing Enter commit without a fade, losing the focus with one. The
        // paths may follow each other, as CommitCombo ignores a text that is already the caption.
        cmbCombo_->Click.Connect([this] { CommitCombo(false); });
        cmbCombo_->KeyPress.Connect([this](int16_t& ascii) {
            if (ascii == 13) CommitCombo(false);
        });
        cmbCombo_->LostFocus.Connect([this] { CommitCombo(true); });
    }
}

// Lays the field over the caption area, copies the button's look and caption into it, then shows
// and focuses it. It stays open until it loses the focus or, in the time format, until Enter or
// Escape.
void ctlButton::OpenTextField() {
    if (!txtText_) return;
    const float t = static_cast<float>(TitleArea());
    const bool iconArea = !IconText().empty() || icon_;
    const float w = ScaleWidth(), h = ScaleHeight();
    txtText_->SetMousePointer(0);
    txtText_->SetBorderStyle(0);
    txtText_->SetFont(FieldFont());
    // Example: width 200, height 30, title 40, icon 16, drop-down symbol and border shown. Left is
    // 40 + 24 = 64, width 200 - 40 - 15 - 32 - 2 = 111, height 22 and top 4.
    const float left = t + (iconArea ? static_cast<float>(IconSize() + 8) : 0.0f);
    const float width = w - t - (ShowDropDownSymbol() != 0 ? 15.0f : 0.0f) -
                        2.0f * (iconArea ? static_cast<float>(IconSize()) / 2.0f + 8.0f : 0.0f) -
                        (ShowBorder() != 0 ? 2.0f : 0.0f);
    const float height = h - 8;
    // On a very small control the subtractions go below zero, so both sizes are held at 0 or more.
    txtText_->Move(left, (h - height) / 2, std::max(width, 0.0f), std::max(height, 0.0f));
    txtText_->SetBackColor(BackColor());
    txtText_->SetForeColor(ForeColor());
    txtText_->SetText(caption_);
    txtText_->SetLocked(false);
    txtText_->SetAlignment(FieldAlignment(Alignment()));
    if (TextFormat() == 1) {
        // In "##:##:##,###" positions 6 and 7 are the third pair, so editing starts with that part
        // selected.
        txtText_->SetSelStart(6);
        txtText_->SetSelLength(2);
    }
    txtText_->SetVisible(true);
    txtText_->SetFocus();
}

void ctlButton::TextFieldChanged() {
    // The caption is stored before the events so that their handlers already find the new value.
    caption_ = txtText_->Text();
    Change.Raise();
    SelectedChange.Raise();
    RedrawButton(false);
}

void ctlButton::SelectTimePart() {
    // Widens a caret position to the whole time part around it, since the editor works on parts
    // and not on single positions.
    const TextSelection part = TimePartAt(txtText_->SelStart());
    txtText_->SetSelStart(part.start);
    txtText_->SetSelLength(part.length);
}

// Handles the time format's editing keys itself and sets key to 0 so the text box does not act on
// them as well. KeyDown is raised in every case, with 0 for a handled key. The mouse wheel also
// comes through here, as an Up or Down key.
void ctlButton::TextFieldKeyDown(int16_t& key, int16_t shift) {
    if (TextFormat() == 1 && txtText_) {
        const int32_t p = txtText_->SelStart();
        switch (key) {
        case 46: key = 0; break;  // Delete would break the pattern
        // Home, End, Left and Right move from part to part; when there is no part to go to the
        // selection stays, but the key is still consumed.
        case 36: case 35: case 37: case 39:
            savedSelStart_ = p;
            savedSelLength_ = txtText_->SelLength();
            if (const std::optional<TextSelection> part = TimeNavigation(key, p)) {
                txtText_->SetSelStart(part->start);
                txtText_->SetSelLength(part->length);
            }
            key = 0;
            break;
        // Up and Down step the part at the caret. The selection is saved before the text is
        // replaced and put back afterwards, so repeated presses keep stepping the same part.
        case 38: case 40:
            savedSelStart_ = p;
            savedSelLength_ = txtText_->SelLength();
            if (const std::optional<std::u16string> text = SteppedTimeText(txtText_->Text(), p, key, shift)) {
                txtText_->SetText(*text);
                txtText_->SetSelStart(savedSelStart_);
                txtText_->SetSelLength(savedSelLength_);
            }
            key = 0;
            break;
        // The key press that follows reads this position to know where the character belongs.
        default: savedSelStart_ = p; break;
        }
    }
    KeyDown.Raise(key, shift);
}

void ctlButton::TextFieldKeyPress(int16_t& ascii) {
    if (TextFormat() == 1 && txtText_) {
        // Enter and Escape both just hide the field; neither puts an earlier text back. Their code
        // is passed on to KeyPress unchanged.
        if (ascii == 13 || ascii == 27) {
            txtText_->SetVisible(false);
        } else {
            const TimeKeyPress r = TimeFieldKeyPress(txtText_->Text(), savedSelStart_, static_cast<char16_t>(ascii));
            if (r.kind == TimeKeyPress::Kind::InputError) InputError.Raise(ascii);
            if (r.kind == TimeKeyPress::Kind::Written) {
                txtText_->SetText(r.text);
                txtText_->SetSelStart(r.caret);
                Change.Raise();
                SelectedChange.Raise();
                RedrawButton(false);
            }
            // The text box must not insert the character itself: an accepted one has been written
            // with SetText and a refused one is dropped. KeyPress handlers therefore get 0.
            ascii = 0;
            txtText_->SetFocus();
        }
    }
    KeyPress.Raise(ascii);
}

void ctlButton::OpenComboList() {
    if (!cmbCombo_) return;
    const bool wasDropped = ComboDropped(cmbCombo_->hWnd());
    cmbCombo_->SetFont(FieldFont());
    const float left = static_cast<float>(TitleArea());
    const float height = cmbCombo_->Height();
    // The combo keeps its own height and rests on the control's bottom edge, so its list opens
    // from there.
    cmbCombo_->Move(left, ScaleHeight() - height, std::max(ScaleWidth() - left, 0.0f), height);
    cmbCombo_->SetBackColor(BackColor());
    cmbCombo_->SetForeColor(ForeColor());
    cmbCombo_->Clear();
    const std::u16string& items = ComboBoxItems();
    // "a|b" gives two items, a text without a bar gives one, and an empty text leaves the list
    // empty.
    if (items.find(u'|') != std::u16string::npos) {
        for (const std::u16string& item : SplitText(items, u"|")) cmbCombo_->AddItem(item);
    } else if (!items.empty()) {
        cmbCombo_->AddItem(items);
    }
    // Set after the items are rebuilt, so that CommitCombo sees a difference only once the user
    // has chosen something else.
    cmbCombo_->SetText(caption_);
    ToggleComboDropDown(cmbCombo_->hWnd(), wasDropped);
}

void ctlButton::CommitCombo(bool fade) {
    const std::u16string text = cmbCombo_->Text();
    // Stops a second commit of the same choice, for example when the focus leaves after a click,
    // from raising the events again.
    if (text == caption_) return;
    caption_ = text;
    Change.Raise();
    SelectedChange.Raise();
    RedrawButton(fade);
}
