// What ctlListbox is apart from its window: its rows, the selection, the
// properties and presets, the saved set, the scroll state and the repaint's
// bookkeeping, and the ten events in their declared order. The window side
// (ctlListbox_win.h) derives from it and answers the hooks at the end: the
// surface, the child scroll bar, the inline editors, the timer, the focus
// and the drawing. Tests answer them with a stand-in.
//
// Every operation has the rows consistent before each event it raises;
// handlers may call back into the list. While Refresh is False nothing is
// painted and the scroll bookkeeping is left as it is; rows still change and
// every event still comes.
//
// Members by index take -1 for "no row" (empty reads, writes that do
// nothing); any other index outside the rows counts as -1.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/ISettingsRows.h"
#include "controls/list/ListChoices.h"
#include "controls/list/ListProperties.h"
#include "controls/list/ListRows.h"
#include "controls/list/ListScrollMath.h"
#include "forms/ControlEvent.h"
#include "render/layers/IElementEditorRows.h"
#include "render/layers/IElementList.h"

// One repaint that got past the Refresh gate: its mode and why it came.
struct ListRepaint {
    int32_t mode = 0;
    std::u16string reason;
    bool operator==(const ListRepaint&) const = default;
};

// What the last repaint worked out and the painter draws from.
struct ListPaintState {
    int32_t TipReserve = 0;
    int32_t StripWidth = 0;
    int32_t ThumbLength = 0;
    int32_t FirstVisibleRow = -1;
    int32_t LastVisibleRow = 0;
    int32_t FirstRow = 0;  // the rows the row loop visits
    int32_t LastRow = -1;
};

class ListboxModel : public ISettingsRows, public IElementList, public IElementEditorRows {
public:
    ListboxModel() = default;
    ~ListboxModel() override = default;
    ListboxModel(const ListboxModel&) = delete;
    ListboxModel& operator=(const ListboxModel&) = delete;

    // ---- Events, numbered as the control declares them.
    NumberedEvent<1> Click;
    NumberedEvent<2> DblClick;
    NumberedEvent<3> IndexChange;
    NumberedEvent<4, int16_t& /*Key*/, bool /*Shift*/> KeyUp;
    NumberedEvent<5, int16_t& /*KeyCode*/, int16_t /*Shift*/> KeyDown;
    NumberedEvent<6, int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/, int32_t /*Index*/> MouseDown;
    NumberedEvent<7, int16_t, int16_t, float, float, int32_t> MouseMove;
    NumberedEvent<8, int16_t, int16_t, float, float, int32_t> MouseUp;
    NumberedEvent<9, int32_t /*Index*/, int32_t /*Count*/> Change;
    NumberedEvent<10, int32_t /*Index*/, int32_t /*Count*/> ItemChange;

    // ---- Rows.
    // Always 0. With checkduplicate, a row equal in every compared field
    // makes the call do nothing at all.
    int32_t AddItem(const ListItemArgs& args);
    void AddItem(const std::u16string& key, const std::u16string& text, const std::u16string& other, bool checked,
                 const std::u16string& title) override;
    void AddEditorRow(const ElementEditorRow& row) override;
    void Clear() override;
    void RemoveItem(int32_t index);
    // 0 up one, 1 down one, 2 to the top, 3 to the end; the moved row is
    // selected.
    void SetItemArrange(int32_t index, int32_t arrangeMode);
    void SetItemArrangeToIndex(int32_t index, int32_t toIndex);
    int32_t ListCount() const override { return rows_.Count(); }
    // The row for the painter and for tests; null outside the rows.
    const ListboxItem* Row(int32_t index) const { return rows_.At(index); }
    // Its height (ExpandItemHeight when expanded; ItemHeight for -1), and
    // the summed heights of the rows 0 to `row` (-2: all rows, -1: none).
    int32_t RowHeight(int32_t row) const;
    int32_t RowsHeight(int32_t row) const;

    // ---- Fields by index.
    std::u16string List(int32_t index) const override;
    void SetList(int32_t index, std::u16string_view value);
    std::u16string ListKey(int32_t index) const override;
    void SetListKey(int32_t index, std::u16string_view value);  // "" is refused
    std::u16string TitleText(int32_t index) const;
    void SetTitleText(int32_t index, std::u16string_view value);
    std::u16string ListComment(int32_t index) const;
    void SetListComment(int32_t index, std::u16string_view value);
    std::u16string ListTitleComment(int32_t index) const;
    void SetListTitleComment(int32_t index, std::u16string_view value);
    std::u16string ListOther(int32_t index) const override;
    void SetListOther(int32_t index, std::u16string_view value);
    std::u16string PathFromIndex(int32_t index) const;
    void SetPathFromIndex(int32_t index, std::u16string_view value);
    std::u16string SelectedPath(int32_t index) const;
    void SetSelectedPath(int32_t index, std::u16string_view value);
    std::u16string FileFilter(int32_t index) const;
    void SetFileFilter(int32_t index, std::u16string_view value);
    bool FileClear(int32_t index) const;
    void SetFileClear(int32_t index, bool value);
    int32_t ItemMode(int32_t index) const;
    void SetItemMode(int32_t index, int32_t value);
    bool ItemEnabled(int32_t index) const;
    void SetItemEnabled(int32_t index, bool value);
    bool ItemExpanded(int32_t index) const;
    void SetItemExpanded(int32_t index, bool value);
    bool ListIndexChecked(int32_t index) const override;
    void SetListIndexChecked(int32_t index, bool value);
    int32_t ValueStartPoint(int32_t index) const;
    void SetValueStartPoint(int32_t index, int32_t value);
    int32_t ValueEndPoint(int32_t index) const;
    void SetValueEndPoint(int32_t index, int32_t value);
    int32_t ValueMax(int32_t index) const;
    void SetValueMax(int32_t index, int32_t value);
    ListPictureRef ListImage(int32_t index) const;
    void SetListImage(int32_t index, ListPictureRef picture);
    // The progress value as decimal text; a write takes a number (rounded
    // half to even) and leaves the value for any other text.
    std::u16string Value(int32_t index) const;
    void SetValue(int32_t index, std::u16string_view value);  // "" is refused

    // ---- Fields by key (the first row with exactly that key; "" names none).
    std::u16string ListFromKey(std::u16string_view key) const override;
    void SetListFromKey(std::u16string_view key, std::u16string_view value) override;
    std::u16string TextFromKey(std::u16string_view key) const;
    void SetTextFromKey(std::u16string_view key, std::u16string_view value);
    // The row's text as it shows now: while an editor is open over the row,
    // the editor's (which the row takes only when the edit is committed).
    std::u16string ShownTextFromKey(std::u16string_view key) const;
    std::u16string TextCommentFromKey(std::u16string_view key) const;
    void SetTextCommentFromKey(std::u16string_view key, std::u16string_view value);
    std::u16string TitleTextFromKey(std::u16string_view key) const override;
    void SetTitleTextFromKey(std::u16string_view key, std::u16string_view value);
    std::u16string TitleCommentFromKey(std::u16string_view key) const;
    void SetTitleCommentFromKey(std::u16string_view key, std::u16string_view value);
    std::u16string OtherTextFromKey(std::u16string_view key) const;
    void SetOtherTextFromKey(std::u16string_view key, std::u16string_view value);
    std::u16string PathFromKey(std::u16string_view key) const;
    void SetPathFromKey(std::u16string_view key, std::u16string_view value);
    std::u16string ComboItemFromKey(std::u16string_view key) const;
    void SetComboItemFromKey(std::u16string_view key, std::u16string_view value);
    bool ItemEnabledFromKey(std::u16string_view key) const;
    void SetItemEnabledFromKey(std::u16string_view key, bool value);
    bool ItemExpandedFromKey(std::u16string_view key) const;
    void SetItemExpandedFromKey(std::u16string_view key, bool value);

    // ---- The selection and the keyed choice members.
    int32_t ListIndex() const { return listIndex_; }
    // -1 to ListCount - 1 and only on a change: closes an open editor,
    // raises IndexChange, scrolls the row into view, repaints.
    void SetListIndex(int32_t index) override;
    // 0 for "" and for a key no row has.
    int32_t ListIndexFromKey(std::u16string_view key) const;
    int32_t ComboListIndexFromKey(std::u16string_view key) const override;
    void SetComboListIndexFromKey(std::u16string_view key, int32_t value) override;
    int32_t ComboListCountFromKey(std::u16string_view key) const;

    // ---- Properties (each let stores, tells the host, repaints).
    const ListboxProperties& Properties() const { return props_; }
    int32_t Style() const { return props_.Style; }
    void SetStyle(int32_t value);  // loads the preset
    void StopScroll();             // only switches the smooth-scroll timer off
    bool Locked() const { return props_.Locked; }
    void SetLocked(bool v) { Let(props_.Locked, v, u"Locked"); }
    bool MoveMouse() const { return props_.MoveMouse; }
    void SetMoveMouse(bool v) { Let(props_.MoveMouse, v, u"MoveMouse"); }
    bool ThumbBlack() const { return props_.ThumbBlack; }
    void SetThumbBlack(bool v) { Let(props_.ThumbBlack, v, u"ThumbBlack"); }
    bool Refresh() const override { return props_.Refresh; }
    // True repaints and raises Change.
    void SetRefresh(bool on) override;
    bool Enabled() const { return props_.Enabled; }
    // Acts only on a change; False first closes an open editor.
    void SetEnabled(bool on);
    bool ShowFocus() const { return props_.ShowFocus; }
    void SetShowFocus(bool v) { Let(props_.ShowFocus, v, u"ShowFocus"); }
    bool ShowSegmentationLine() const { return props_.ShowSegmentationLine; }
    void SetShowSegmentationLine(bool v) { Let(props_.ShowSegmentationLine, v, u"ShowSegmentationLine"); }
    bool ScrollEffect() const { return props_.ScrollEffect; }
    void SetScrollEffect(bool v) { Let(props_.ScrollEffect, v, u"ScrollEffect"); }
    bool ShowListIndexInTitle() const { return props_.ShowListIndexInTitle; }
    void SetShowListIndexInTitle(bool v) { Let(props_.ShowListIndexInTitle, v, u"ShowListIndexInTitle"); }
    bool ShowListTip() const { return props_.ShowListTip; }
    void SetShowListTip(bool v) { Let(props_.ShowListTip, v, u"ShowListTip"); }
    bool ShowHighlight() const { return props_.ShowHighlight; }
    void SetShowHighlight(bool v) { Let(props_.ShowHighlight, v, u"ShowHighlight"); }
    bool TransparentBack() const { return props_.TransparentBack; }
    void SetTransparentBack(bool v) { Let(props_.TransparentBack, v, u"TransparentBack"); }
    bool ShowScrollIndex() const { return props_.ShowScrollIndex; }
    void SetShowScrollIndex(bool v) { Let(props_.ShowScrollIndex, v, u"ShowScrollIndex"); }
    bool ShowGridLine() const { return props_.ShowGridLine; }
    void SetShowGridLine(bool v) { Let(props_.ShowGridLine, v, u"ShowGridLine"); }
    bool Editable() const { return props_.Editable; }
    void SetEditable(bool v) { Let(props_.Editable, v, u"Editable"); }
    bool ShowCheckBox() const { return props_.ShowCheckBox; }
    void SetShowCheckBox(bool v) { Let(props_.ShowCheckBox, v, u"ShowCheckBox"); }
    bool AutoSelectable() const { return props_.AutoSelectable; }
    void SetAutoSelectable(bool v) { Let(props_.AutoSelectable, v, u"AutoSelectable"); }
    bool Selectable() const { return props_.Selectable; }
    void SetSelectable(bool v) { Let(props_.Selectable, v, u"Selectable"); }
    int32_t ProgressBarHeight() const { return props_.ProgressBarHeight; }
    void SetProgressBarHeight(int32_t v) { Let(props_.ProgressBarHeight, v, u"ProgressBarHeight"); }
    int32_t ProgressBarStyle() const { return props_.ProgressBarStyle; }
    void SetProgressBarStyle(int32_t v) { Let(props_.ProgressBarStyle, v, u"ProgressBarStyle"); }
    int32_t TitleStyle() const { return props_.TitleStyle; }
    void SetTitleStyle(int32_t v) { Let(props_.TitleStyle, v, u"TitleStyle"); }
    int32_t ScrollIndexStyle() const { return props_.ScrollIndexStyle; }
    void SetScrollIndexStyle(int32_t v) { Let(props_.ScrollIndexStyle, v, u"ScrollIndexStyle"); }
    int32_t ScrollBarWidth() const { return props_.ScrollBarWidth; }
    void SetScrollBarWidth(int32_t v) { Let(props_.ScrollBarWidth, v, u"ScrollBarWidth"); }
    int32_t FocusStyle() const { return props_.FocusStyle; }
    void SetFocusStyle(int32_t v) { Let(props_.FocusStyle, v, u"FocusStyle"); }
    int32_t BorderStyle() const { return props_.BorderStyle; }
    void SetBorderStyle(int32_t v) { Let(props_.BorderStyle, v, u"BorderStyle"); }
    bool ShowSystemScrollBar() const { return props_.ShowSystemScrollBar; }
    // ScrollBarWidth becomes 17 (True) or 6, then the layout step runs.
    void SetShowSystemScrollBar(bool v);
    bool ShowBorder() const { return props_.ShowBorder; }
    void SetShowBorder(bool v) { Let(props_.ShowBorder, v, u"ShowBorder"); }
    int32_t TextAlign() const { return props_.TextAlign; }
    void SetTextAlign(int32_t v) { Let(props_.TextAlign, v, u"TextAlign"); }
    int32_t TitleAlign() const { return props_.TitleAlign; }
    void SetTitleAlign(int32_t v) { Let(props_.TitleAlign, v, u"TitleAlign"); }
    const FontSpec& Font() const { return props_.Font; }
    // Also the font of both inline editors.
    void SetFont(const FontSpec& font);
    int32_t ForeColor() const { return props_.ForeColor; }
    void SetForeColor(int32_t v) { Let(props_.ForeColor, v, u"ForeColor"); }
    int32_t ForeColorSelected() const { return props_.ForeColorSelected; }
    void SetForeColorSelected(int32_t v) { Let(props_.ForeColorSelected, v, u"ForeColorSelected"); }
    int32_t TextEffect() const { return props_.TextEffect; }
    void SetTextEffect(int32_t v) { Let(props_.TextEffect, v, u"TextEffect"); }
    int32_t TextEffectColor() const { return props_.TextEffectColor; }
    void SetTextEffectColor(int32_t v) { Let(props_.TextEffectColor, v, u"TextEffectColor"); }
    int32_t BorderColor() const { return props_.BorderColor; }
    void SetBorderColor(int32_t v) { Let(props_.BorderColor, v, u"BorderColor"); }
    int32_t BackColor() const { return props_.BackColor; }
    // BorderColor follows (shifted by -0.1) and ItemColor becomes the same.
    void SetBackColor(int32_t v);
    int32_t ItemColor() const { return props_.ItemColor; }
    void SetItemColor(int32_t v) { Let(props_.ItemColor, v, u"ItemColor"); }
    int32_t GridLineColor() const { return props_.GridLineColor; }
    void SetGridLineColor(int32_t v) { Let(props_.GridLineColor, v, u"GridLineColor"); }
    int32_t FocusColor() const { return props_.FocusColor; }
    void SetFocusColor(int32_t v) { Let(props_.FocusColor, v, u"FocusColor"); }
    int32_t SegmentationLineColor() const { return props_.SegmentationLineColor; }
    void SetSegmentationLineColor(int32_t v) { Let(props_.SegmentationLineColor, v, u"SegmentationLineColor"); }
    int32_t ItemColorPressed() const { return props_.ItemColorPressed; }
    void SetItemColorPressed(int32_t v) { Let(props_.ItemColorPressed, v, u"ItemColorPressed"); }
    int32_t ProgressBarPointColor() const { return props_.ProgressBarPointColor; }
    void SetProgressBarPointColor(int32_t v) { Let(props_.ProgressBarPointColor, v, u"ProgressBarPointColor"); }
    int32_t ProgressBarColor() const { return props_.ProgressBarColor; }
    void SetProgressBarColor(int32_t v) { Let(props_.ProgressBarColor, v, u"ProgressBarColor"); }
    ListPictureRef PictureImage() const { return props_.PictureImage.picture; }
    void SetPictureImage(ListPictureRef p) { LetPicture(props_.PictureImage, std::move(p), u"PictureImage"); }
    ListPictureRef PictureVideo() const { return props_.PictureVideo.picture; }
    void SetPictureVideo(ListPictureRef p) { LetPicture(props_.PictureVideo, std::move(p), u"PictureVideo"); }
    ListPictureRef PictureAudio() const { return props_.PictureAudio.picture; }
    void SetPictureAudio(ListPictureRef p) { LetPicture(props_.PictureAudio, std::move(p), u"PictureAudio"); }
    ListPictureRef PictureOther() const { return props_.PictureOther.picture; }
    void SetPictureOther(ListPictureRef p) { LetPicture(props_.PictureOther, std::move(p), u"PictureOther"); }
    ListPictureRef PictureCheckBox() const { return props_.PictureCheckBox.picture; }
    void SetPictureCheckBox(ListPictureRef p) { LetPicture(props_.PictureCheckBox, std::move(p), u"PictureCheckBox"); }
    ListPictureRef DefaultImage() const { return props_.DefaultImage.picture; }
    void SetDefaultImage(ListPictureRef p) { LetPicture(props_.DefaultImage, std::move(p), u"DefaultImage"); }
    int32_t ListTipBoxHeight() const { return props_.ListTipBoxHeight; }
    void SetListTipBoxHeight(int32_t v) { Let(props_.ListTipBoxHeight, v, u"ListTipBoxHeight"); }
    int32_t ItemHeight() const { return props_.ItemHeight; }
    // Sets ExpandItemHeight to the same first; neither tells the host.
    void SetItemHeight(int32_t v);
    int32_t ExpandItemHeight() const { return props_.ExpandItemHeight; }
    void SetExpandItemHeight(int32_t v);
    int32_t TitleWidth() const { return props_.TitleWidth; }
    void SetTitleWidth(int32_t v) { Let(props_.TitleWidth, v, u"TitleWidth"); }
    const std::u16string& ListTitle() const { return props_.ListTitle; }
    void SetListTitle(std::u16string_view v) { Let(props_.ListTitle, std::u16string(v), u"ListTitle"); }
    const std::u16string& ListTipText() const { return props_.ListTipText; }
    // The text it already has (exactly) changes nothing.
    void SetListTipText(std::u16string_view v);
    const std::u16string& DefaultText() const { return props_.DefaultText; }
    void SetDefaultText(std::u16string_view v) { Let(props_.DefaultText, std::u16string(v), u"DefaultText"); }
    const std::u16string& DefaultNullListText() const { return props_.DefaultNullListText; }
    void SetDefaultNullListText(std::u16string_view v) {
        Let(props_.DefaultNullListText, std::u16string(v), u"DefaultNullListText");
    }
    uint8_t Transparent() const { return props_.Transparent; }
    // Given again after every picture of a batch run: the same value paints
    // nothing.
    void SetTransparent(uint8_t v) {
        if (v != props_.Transparent) Let(props_.Transparent, v, u"Transparent");
    }
    int32_t Padding() const { return props_.padding; }
    void SetPadding(int32_t v) { Let(props_.padding, v, u"Padding"); }

    // ---- The list file.
    // False (the old file kept) when it could not be written.
    bool SaveListToFile(std::u16string_view fileName) const;
    // Empties the list first when asked, then appends one row per section;
    // false when the file could not be read.
    bool LoadListFromFile(std::u16string_view fileName, bool listClear);

    // ---- The repaint and the scroll state.
    // The one repaint: the Refresh gate, the scroll range, the tip reserve,
    // the strip and thumb, the rows to draw, then the drawing itself.
    void Redraw(int32_t mode, std::u16string_view reason);
    const ListPaintState& PaintState() const { return paint_; }
    int32_t ScrollOffset() const { return scroll_.offset; }
    int32_t MaxScrollOffset() const { return scroll_.maxOffset; }
    // Every repaint that gets past the gate is appended here while set.
    void SetRepaintLog(std::vector<ListRepaint>* log) { repaintLog_ = log; }

    // ---- Input, as the window hands it on (pixels of the surface).
    // A press closes an open editor into its row, stops a smooth scroll and
    // notes the pressed row; a release over the same row selects it and
    // runs ClickIt; a release raises MouseMove, then MouseUp, with the row
    // under it. Moving the mouse raises nothing.
    void ListMouseDown(int16_t button, int16_t shift, float x, float y);
    void ListMouseMove(int16_t button, int16_t shift, float x, float y);
    void ListMouseUp(int16_t button, int16_t shift, float x, float y);
    // Home, End and Enter first, then a repaint and KeyDown; every key of
    // the children comes here first.
    void ListKeyDown(int16_t& keyCode, int16_t shift);
    void ListKeyUp(int16_t& keyCode, int16_t shift);
    // The double-click step of a choice row to its next choice.
    void ListDblClick();
    // One 10 ms tick of the smooth scroll.
    void ScrollTick();
    // Below 0 toward the first row, above 0 toward the last: a smooth scroll
    // of |value| / 5 ticks, or one row without ScrollEffect.
    void Scroll(int32_t value);
    // Hands the keyboard focus to the keyboard and wheel catcher.
    void ActiveScrollSupport() { FocusCatcher(); }
    // The keyboard and wheel catcher moved: -1 "Up", 1 "Down".
    void CatcherStep(int32_t direction);
    // The click on a row: its check box, its expand box, or its editor.
    void ClickIt(int32_t index, int16_t button = 0, int16_t shift = 0, float x = 0, float y = 0);

    // ---- The inline editors' notices.
    void TextEditorChanged();
    void TextEditorKeyPress(int16_t& keyAscii);
    void TextEditorLostFocus();
    void TextEditorDblClick();
    // A choice was picked from the list editor.
    void ComboEditorPicked(const std::u16string& choice);
    void ComboEditorKeyPress(int16_t& keyAscii);

    // ---- The child scroll bar's notices (its value 0..10000).
    void ScrollBarChanged(int32_t value);
    void ScrollBarGotFocus();
    void ScrollBarLostFocus();

protected:
    // ---- Life cycle, run by the window side.
    // Restores the saved set: every key stored as it is (no let, preset or
    // repaint), pictures loaded, the font last.
    void RestoreSavedSet(const PropertySet& set, const FontSpec& windowFont);
    void WriteSavedSet(PropertySet& set, const FontSpec& windowFont) const;
    // The layout step: the scroll bar 1 pixel inside the right edge, then a
    // repaint.
    void LayOut();
    // From here on nothing repaints or scrolls.
    void End();

    // Stores an open editor's text into the pressed row (with its
    // ItemChange), hides both editors and repaints; nothing when none is open.
    void CloseEditors();
    // The row under the last press inside the rows area, or -1.
    int32_t pressedRow_ = -1;

    // ---- The window side.
    virtual int32_t SurfaceWidth() const = 0;
    virtual int32_t SurfaceHeight() const = 0;
    // Draws the whole list from the bookkeeping Redraw has just done.
    virtual void PaintList(int32_t mode) = 0;
    virtual void SizeScrollBar(int32_t height, bool visible) = 0;
    virtual void PlaceScrollBar(int32_t left, int32_t top, int32_t width) = 0;
    // Its Change comes back through ScrollBarChanged.
    virtual void SetScrollBarValue(int32_t value) = 0;
    virtual void SetScrollBarSteps(int32_t smallStep, int32_t largeStep) = 0;
    virtual bool TextEditorShown() const = 0;
    virtual bool ComboEditorShown() const = 0;
    virtual std::u16string TextEditorText() const = 0;
    virtual std::u16string ComboEditorText() const = 0;
    virtual void HideEditors() = 0;
    virtual void SetScrollTimer(bool on) = 0;
    virtual bool ScrollTimerOn() const = 0;
    // The focus to the keyboard and wheel catcher.
    virtual void FocusCatcher() = 0;
    virtual void LetMessagesRun() = 0;
    // MoveMouse: the pointer onto the row whose top lies rowTop pixels below
    // the content's top.
    virtual void MovePointerToRow(int32_t rowTop, int32_t rowHeight) = 0;
    // The change notice of a property, for the host.
    virtual void AnnounceProperty(std::u16string_view name) = 0;
    virtual void ApplyFont(const FontSpec& font) = 0;
    virtual ListPictureRef LoadSavedPicture(const PictureRef& picture) = 0;

    // ---- The editors and choosers.
public:
    struct EditorBox {
        int32_t left = 0, top = 0, width = 0;
        bool operator==(const EditorBox&) const = default;
    };
    struct EditorLook {
        int32_t backColor = 0, foreColor = 0;
    };

protected:
    // The height of "M" in the list's font (the text editor's height), and
    // the list editor's own height.
    virtual int32_t TextEditorHeight() const = 0;
    virtual int32_t ComboEditorHeight() const = 0;
    // Placed, filled, shown with its text selected, and focused.
    virtual void ShowTextEditor(const EditorBox& box, const std::u16string& text, bool readOnly,
                                const EditorLook& look) = 0;
    // Filled and placed; shown unless locked (for ItemMode 11 a locked list
    // leaves its visibility); its drop-down toggled unless locked; focused.
    virtual void ShowComboEditor(const EditorBox& box, const RowChoices& choices, const std::u16string& text,
                                 bool keepVisibility, const EditorLook& look) = 0;
    // False when cancelled (or the dialog failed).
    virtual bool PickColor(int32_t color, int32_t& chosen) = 0;
    virtual bool PickFile(const std::u16string& filter, const std::u16string& initialFolder,
                            std::u16string& path) = 0;
    // "" when cancelled.
    virtual std::u16string PickFolder(const std::u16string& prompt) = 0;
    virtual std::u16string PickFont(const FontSpec& font) = 0;

private:
    template <typename T>
    void Let(T& field, T value, std::u16string_view name) {
        field = std::move(value);
        AnnounceProperty(name);
        Redraw(0, name);
    }
    void LetPicture(ListPictureProperty& field, ListPictureRef picture, std::u16string_view name);
    void UpdateScrollRange(bool letMessagesRun);
    void MirrorScrollBar();
    // The selected row after a move: selects it, or repaints when the
    // selection was already there; then Change.
    void FinishMove(int32_t selected, std::u16string_view reason);
    // Writes of one field by index or by key.
    template <typename T>
    void WriteByIndex(int32_t index, T ListboxItem::*field, T value, std::u16string_view reason, bool closesEditor,
                      bool raisesItemChange);
    template <typename T>
    void WriteByKey(std::u16string_view key, T ListboxItem::*field, T value, std::u16string_view reason);
    template <typename T>
    T ReadByKey(std::u16string_view key, T ListboxItem::*field) const;

    // Input helpers.
    bool InRowsArea(float x, float y) const;
    bool InStripArea(float x, float y) const;
    void StartSmoothScroll(int32_t direction, int32_t ticks);
    void StopSmoothScroll();
    void OpenEditor(int32_t index, ListboxItem& row);
    void StoreChooserText(int32_t index, ListboxItem& row, const std::u16string& text, bool cancelled);

    ListRows rows_;
    int32_t listIndex_ = -1;
    bool stripPressed_ = false;
    int32_t pressPosition_ = 0;
    int32_t currentPosition_ = 0;
    int32_t ticksLeft_ = 0;
    int32_t tickTotal_ = 0;
    ListboxProperties props_;
    ScrollState scroll_;
    ListPaintState paint_;
    std::vector<ListRepaint>* repaintLog_ = nullptr;
};
