// The list's input: mouse, keys, the smooth scroll, the row click with its
// check box, expand box and editors, the choosers, and the editors' notices.
#include <cmath>

#include "app/modCommon.h"
#include "base/Numbers.h"
#include "controls/list/ListColorText.h"
#include "controls/list/ListboxModel.h"
#include "render/layers/CropSelection.h"

namespace {
// 13 is Enter both as a key code and as a typed character, so ListKeyDown and the editors'
// KeyPress notices share it.
constexpr int16_t kKeyEnter = 13;
constexpr int16_t kKeyEnd = 35;
constexpr int16_t kKeyHome = 36;
}  // namespace

// The bounds are strict and leave out the edge pixels. At a width of 300 with a strip of 17, whole
// x from 2 to 281 are rows and 283 to 298 are strip; 282 belongs to neither.
bool ListboxModel::InRowsArea(float x, float y) const {
    const int32_t w = SurfaceWidth(), h = SurfaceHeight();
    return x > 1 && x < w - paint_.StripWidth - 1 && y > 1 && y < h - paint_.TipReserve - 1;
}

bool ListboxModel::InStripArea(float x, float y) const {
    const int32_t w = SurfaceWidth(), h = SurfaceHeight(), s = paint_.StripWidth;
    return s > 0 && x > w - s - 1 && x < w - 1 && y > 1 && y < h - paint_.TipReserve - 1;
}

// A press ends what was going on before, an open editor or a running smooth scroll, and records
// where it began. The selection does not change until ListMouseUp finds the release on the same
// row.
void ListboxModel::ListMouseDown(int16_t button, int16_t shift, float x, float y) {
    if (!props_.Enabled) return;
    FocusCatcher();
    pressPosition_ = RoundHalfEven(y);
    // Stays set until the button is released, so a thumb drag goes on when the pointer leaves the
    // strip.
    if (InStripArea(x, y)) stripPressed_ = true;
    CloseEditors();
    SetScrollTimer(false);
    if (!InRowsArea(x, y)) {
        pressedRow_ = -1;
        return;
    }
    pressedRow_ = RowAtY(y, scroll_.offset, props_.ItemHeight, ListCount());
    // listIndex_ is still the row selected before this press; pressedRow_ is the one under the
    // pointer.
    MouseDown.Raise(button, shift, x, y, listIndex_);
}

void ListboxModel::ListMouseMove(int16_t button, int16_t, float, float y) {
    if (!props_.Enabled || button != 1) return;
    currentPosition_ = RoundHalfEven(y);
    // The distance dragged is also the number of ticks: 200 pixels give 200 ticks. Each further
    // move measures again from the press and restarts the count.
    ticksLeft_ = tickTotal_ = RoundHalfEven(std::abs(static_cast<double>(y) - pressPosition_));
    // Without ScrollEffect a drag over the rows also places the offset like a thumb drag. With it,
    // such a drag only sets the travel, and ScrollTick does the moving.
    if (stripPressed_ || !props_.ScrollEffect) {
        // The repaint comes from the scroll bar's Change.
        scroll_.offset = ThumbDragOffset(y, paint_.ThumbLength, SurfaceHeight(), paint_.TipReserve, scroll_.maxOffset);
        MirrorScrollBar();
    } else {
        SetScrollTimer(true);
    }
}

void ListboxModel::ListMouseUp(int16_t button, int16_t shift, float x, float y) {
    if (!props_.Enabled) return;
    // Raised before the selection moves, so a Click handler still finds the old row in listIndex_.
    if (button == 1) Click.Raise();
    stripPressed_ = false;
    Redraw(x > props_.TitleWidth && props_.TitleStyle > 0 ? 3 : 0, u"UserControl_MouseUp");
    if (!InRowsArea(x, y) || !props_.Selectable) return;
    const int32_t row = RowAtY(y, scroll_.offset, props_.ItemHeight, ListCount());
    // The row is worked out with the present offset, so a list that scrolled during the press may
    // give another row and no selection. Both can be -1 in the blank space under the last row: the
    // selection is then cleared and ClickIt finds no row.
    if (row == pressedRow_) {
        listIndex_ = row;
        IndexChange.Raise();
        Redraw(0, u"UserControl_MouseUp");
        // Handlers may change the rows while messages run; ClickIt is given the number and looks
        // the row up afterwards.
        LetMessagesRun();
        ClickIt(row, button, shift, x, y);
    }
    MouseMove.Raise(button, shift, x, y, row);
    MouseUp.Raise(button, shift, x, y, row);
}

void ListboxModel::ListKeyDown(int16_t& keyCode, int16_t shift) {
    if (!props_.Enabled) return;
    const bool editing = TextEditorShown() || ComboEditorShown();
    // Home and End are left to an open editor, where they move within its text. End on an empty
    // list asks for index -1.
    if (keyCode == kKeyHome && !editing) SetListIndex(0);
    else if (keyCode == kKeyEnd && !editing) SetListIndex(ListCount() - 1);
    else if (keyCode == kKeyEnter) Click.Raise();
    Redraw(0, u"UserControl_KeyDown");
    KeyDown.Raise(keyCode, shift);
}

void ListboxModel::ListKeyUp(int16_t& keyCode, int16_t shift) { KeyUp.Raise(keyCode, shift != 0); }

void ListboxModel::ListDblClick() {
    if (!props_.Enabled) return;
    DblClick.Raise();
    // Looked up after the event, since its handler may have changed the rows or the selection.
    const ListboxItem* row = rows_.At(listIndex_);
    if (!row || row->ComboBoxItems.empty() || !props_.Editable || !row->Enable ||
        ChoicePieces(row->ComboBoxItems).size() < 2)
        return;
    const std::u16string key = row->ListKey;
    const int32_t i = ComboListIndexFromKey(key);
    // Goes to the next choice and wraps: with three choices, index 2 leads to 0, and -1 for no
    // choice also leads to 0.
    SetComboListIndexFromKey(key, i >= ComboListCountFromKey(key) - 1 ? 0 : i + 1);
    ItemChange.Raise(listIndex_, ListCount());
}

// ---- The smooth scroll.

void ListboxModel::StartSmoothScroll(int32_t direction, int32_t ticks) {
    // Imitates a drag over the whole height, so that ScrollTick needs only one rule for its
    // direction. With a height of 600 and a view of 575 the first step is 63 pixels, and 13 ticks
    // bring it down to 5.
    const int32_t h = SurfaceHeight();
    if (direction < 0 && scroll_.offset >= 1) {
        pressPosition_ = 0;
        currentPosition_ = h;
    } else if (direction > 0 && scroll_.offset < scroll_.maxOffset) {
        pressPosition_ = h;
        currentPosition_ = 0;
    } else {
        // Already at that end: the ticks run out without moving, rather than
        // going on in the direction of an earlier drag.
        currentPosition_ = pressPosition_;
    }
    // Equal counters make the first tick a full base step. With 0 ticks the first tick only stops
    // the timer.
    ticksLeft_ = tickTotal_ = ticks;
    SetScrollTimer(true);
}

void ListboxModel::StopSmoothScroll() {
    SetScrollTimer(false);
    Redraw(0, u"tmrTimer_Timer");
}

void ListboxModel::ScrollTick() {
    if (ticksLeft_ <= 0) {
        StopSmoothScroll();
        return;
    }
    // Taken before the count goes down, so the first tick uses the full share and the last one
    // still has 1 / tickTotal_ of it.
    const int32_t step =
        SmoothScrollStep(currentPosition_, pressPosition_, SurfaceHeight(), paint_.TipReserve, ticksLeft_, tickTotal_);
    --ticksLeft_;
    // A pointer above the press point raises the offset, one below lowers it. Equal positions move
    // nothing and let the ticks run out.
    if (currentPosition_ < pressPosition_) {
        scroll_.offset = scroll_.offset + step >= scroll_.maxOffset ? scroll_.maxOffset : scroll_.offset + step;
        MirrorScrollBar();
        // Stops at the end of the range at once rather than ticking on without effect.
        if (scroll_.offset == scroll_.maxOffset) StopSmoothScroll();
    } else if (currentPosition_ > pressPosition_) {
        scroll_.offset = scroll_.offset - step <= 0 ? 0 : scroll_.offset - step;
        MirrorScrollBar();
        if (scroll_.offset == 0) StopSmoothScroll();
    }
}

// With ScrollEffect the size of the value sets the length of the scroll: 120 gives 24 ticks.
// Without it only the sign counts, and the selection moves by one row.
void ListboxModel::Scroll(int32_t value) {
    if (value == 0) return;
    if (props_.ScrollEffect) {
        StartSmoothScroll(value < 0 ? -1 : 1, RoundHalfEven(std::abs(value) / 5.0));
    } else if (value < 0) {
        if (listIndex_ > 0) SetListIndex(listIndex_ - 1);
    } else if (listIndex_ < ListCount() - 1) {
        SetListIndex(listIndex_ + 1);
    }
}

void ListboxModel::CatcherStep(int32_t direction) {
    if (direction < 0) {
        // At an end of the range no timer is started, unlike in Scroll. A row height of 64 gives
        // 13 ticks.
        if (props_.ScrollEffect && scroll_.offset > 0)
            StartSmoothScroll(-1, RoundHalfEven(props_.ItemHeight / 5.0));
        else if (!props_.ScrollEffect && listIndex_ > 0)
            SetListIndex(listIndex_ - 1);
    } else if (direction > 0) {
        if (props_.ScrollEffect && scroll_.offset < scroll_.maxOffset)
            StartSmoothScroll(1, RoundHalfEven(props_.ItemHeight / 5.0));
        else if (!props_.ScrollEffect && listIndex_ < ListCount() - 1)
            SetListIndex(listIndex_ + 1);
    }
}

// ---- The row click.

void ListboxModel::ClickIt(int32_t index, int16_t button, int16_t, float x, float y) {
    // Tries the check box, then the expand box, then the editor, and stops at the first that
    // applies. The two boxes answer to any button, the editor only to button 1.
    ListboxItem* row = rows_.At(index);
    if (!row || !props_.Enabled || !row->Enable) {
        Redraw(0, u"ClickIt");
        return;
    }
    const int32_t pad = props_.padding;
    const int32_t titleWidth = props_.TitleStyle >= 1 ? props_.TitleWidth : 0;
    const int32_t rowTop = index * props_.ItemHeight - scroll_.offset;
    // Centres the 12 pixel check box: in a row of 64 it starts 26 pixels down. With a padding of 8
    // and no title it reacts between x 8 and 20.
    const int32_t c = RoundHalfEven((props_.ItemHeight - 12) / 2.0);
    if (props_.ShowCheckBox && x > titleWidth + pad && x < titleWidth + pad + 12 && y > rowTop + c &&
        y < rowTop + c + 12) {
        row->ItemChecked = !row->ItemChecked;
        ItemChange.Raise(index, ListCount());
        Redraw(0, u"ClickIt");
        return;
    }
    // The expand box is 10 pixels wide and ends here: a width of 300, padding 8 and a strip of 17
    // put it between x 265 and 275.
    const int32_t right = SurfaceWidth() - pad - paint_.StripWidth;
    if (!props_.Editable && props_.ExpandItemHeight > props_.ItemHeight && x > right - 10 && x < right &&
        y > rowTop + pad && y < rowTop + pad + 10) {
        row->ItemExpand = !row->ItemExpand;
        ItemChange.Raise(index, ListCount());
        Redraw(0, u"ClickIt");
        return;
    }
    // A click in the title column or in the height reserved for the tip box opens no editor.
    if (button != 1 || !props_.Editable || x <= titleWidth || y >= SurfaceHeight() - paint_.TipReserve) return;
    OpenEditor(index, *row);
}

void ListboxModel::OpenEditor(int32_t index, ListboxItem& row) {
    const int32_t pad = props_.padding;
    const int32_t titleWidth = props_.TitleStyle >= 1 ? props_.TitleWidth : 0;
    const int32_t checkWidth = props_.ShowCheckBox ? 12 + pad : 0;
    const int32_t editorTop = RowsHeight(index - 1) - scroll_.offset;
    // -1 in a row's colour stands for the list's own colour.
    const EditorLook look{row.BackColor != -1 ? row.BackColor : props_.BackColor,
                          row.ForeColor != -1 ? row.ForeColor : props_.ForeColor};
    const auto boxOf = [&](int32_t height) {
        EditorBox box;
        // With a title of 64, padding 8 and a check box the editor starts at 64 + 8 + 20 = 92; a
        // surface of 300 with a strip of 17 leaves it 183 pixels.
        box.left = titleWidth + pad + checkWidth;
        box.width = SurfaceWidth() - pad - box.left - paint_.StripWidth;
        box.top = (props_.ShowBorder ? 1 : 0) + editorTop + RoundHalfEven((props_.ItemHeight - height) / 2.0);
        return box;
    };
    // The text and choice rows get an editor placed over the row, whose result arrives later
    // through the notices below. The chooser rows get their result here, and look their row up
    // again before writing to it.
    switch (row.ModeStyle) {
    case kRowText:
    case kRowReadOnly:
        ShowTextEditor(boxOf(TextEditorHeight()), row.Text, row.ModeStyle == kRowReadOnly || props_.Locked, look);
        break;
    case kRowChoice:
    case kRowFontNames:
    case kRowBarList:
        ShowComboEditor(boxOf(ComboEditorHeight()), ChoicesOfRow(row.ModeStyle, row.ComboBoxItems), row.Text,
                        row.ModeStyle == kRowBarList, look);
        break;
    case kRowColor: {
        // The reader takes a copy; the row's text is replaced only by a
        // confirmed colour.
        const std::u16string current = row.Text;
        int32_t chosen = 0;
        const bool confirmed = PickColor(ColorTextToColor(current), chosen);
        ListboxItem* again = rows_.At(index);  // the dialog's loop may have changed the rows
        // A cancelled dialog, a vanished row or the same text raises no ItemChange. The texts are
        // compared, so the same colour written in another form is still replaced.
        if (confirmed && again && ColorToHex(chosen) != again->Text) {
            again->Text = ColorToHex(chosen);
            Redraw(0, u"ClickIt");
            ItemChange.Raise(index, ListCount());
        }
        Redraw(0, u"ClickIt");
        break;
    }
    case kRowFile: {
        std::u16string path;
        const bool chosen = PickFile(row.SelectFileFilter, TextBefore(row.Text, u'\\', true), path);
        if (ListboxItem* again = rows_.At(index)) StoreChooserText(index, *again, path, !chosen);
        Redraw(0, u"ClickIt");
        break;
    }
    case kRowFolder: {
        const std::u16string folder = PickFolder(row.Title);
        // An empty folder counts as cancelled and is passed on without a backslash.
        if (ListboxItem* again = rows_.At(index))
            StoreChooserText(index, *again, folder.empty() ? folder : WithBackslash(folder), folder.empty());
        Redraw(0, u"ClickIt");
        break;
    }
    case kRowFont: {
        const std::u16string text = PickFont(FontFromText(row.Text));
        ListboxItem* again = rows_.At(index);
        // A cancelled font leaves the row as it is, even where SelectFileClear would empty a file
        // or folder row.
        if (text.empty() || !again) break;
        again->Text = text;
        ItemChange.Raise(index, ListCount());
        Redraw(0, u"ClickIt");
        break;
    }
    default: break;
    }
}

// Cancelling empties the row only if it has SelectFileClear; otherwise the old text stays and no
// event is raised. A chosen text raises ItemChange even when it equals the old one.
void ListboxModel::StoreChooserText(int32_t index, ListboxItem& row, const std::u16string& text, bool cancelled) {
    if (cancelled) {
        if (!row.SelectFileClear) return;
        row.Text.clear();
    } else {
        row.Text = text;
    }
    ItemChange.Raise(index, ListCount());
}

// ---- The editors' notices.

void ListboxModel::TextEditorChanged() { ItemChange.Raise(listIndex_, ListCount()); }

void ListboxModel::TextEditorKeyPress(int16_t& keyAscii) {
    if (keyAscii == kKeyEnter && listIndex_ >= 0 && props_.Editable) TextEditorLostFocus();
}

void ListboxModel::TextEditorLostFocus() {
    // The test makes a loss of focus that arrives once the editor is hidden do nothing.
    if (TextEditorShown()) CloseEditors();
}

void ListboxModel::TextEditorDblClick() {
    // The typed text is kept: it goes into its row as the editor hides.
    CloseEditors();
    // Comes after the close, so a handler finds the typed text in the row.
    if (props_.Enabled) DblClick.Raise();
}

void ListboxModel::ComboEditorPicked(const std::u16string& choice) {
    HideEditors();
    ListboxItem* row = rows_.At(listIndex_);
    // Picking the choice the row already shows only hides the editor, without a repaint or an
    // ItemChange.
    if (!row || !props_.Editable || choice == row->Text) return;
    row->Text = choice;
    Redraw(0, u"cmbCombo_Click");
    ItemChange.Raise(listIndex_, ListCount());
}

void ListboxModel::ComboEditorKeyPress(int16_t& keyAscii) {
    if (keyAscii != kKeyEnter || listIndex_ < 0 || !props_.Editable) return;
    CloseEditors();
    Redraw(0, u"cmbCombo_KeyPress");
    // Enter raises the event without comparing texts, so it also comes when nothing was changed.
    ItemChange.Raise(listIndex_, ListCount());
}
