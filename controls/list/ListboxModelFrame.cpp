// The list's frame: the property lets that do more than store and repaint,
// the saved set and life cycle, the repaint's bookkeeping, the scroll range
// and the selection.
#include "controls/list/ListboxModel.h"

#include <algorithm>

#include "base/ColorRoutines.h"

void ListboxModel::SetStyle(int32_t value) {
    props_.Style = value;
    // The number is stored and announced before the preset works on the whole property set, and
    // the repaint comes last so it draws the finished combination.
    AnnounceProperty(u"Style");
    ApplyStylePreset(props_, value);
    Redraw(0, u"Style");
}

void ListboxModel::StopScroll() { SetScrollTimer(false); }

void ListboxModel::SetRefresh(bool on) {
    props_.Refresh = on;
    AnnounceProperty(u"Refresh");
    // Switching off ends here, and from then on Redraw returns at once, so a batch of changes
    // paints nothing. Switching on pays for the batch with one repaint and then raises Change with
    // the current index and count.
    if (!on) return;
    Redraw(0, u"Refresh");
    Change.Raise(listIndex_, ListCount());
}

void ListboxModel::SetEnabled(bool on) {
    if (on == props_.Enabled) return;
    props_.Enabled = on;
    if (!on) CloseEditors();
    AnnounceProperty(u"Enabled");
    Redraw(0, u"Enabled");
}

void ListboxModel::SetShowSystemScrollBar(bool on) {
    props_.ShowSystemScrollBar = on;
    // LayOut subtracts this width and one more pixel from the surface: at 200 wide the bar starts
    // at 182 with the system bar and at 193 without it. LayOut also repaints, so no Redraw is
    // needed here.
    props_.ScrollBarWidth = on ? 17 : 6;
    AnnounceProperty(u"ShowSystemScrollBar");
    LayOut();
}

void ListboxModel::SetFont(const FontSpec& font) {
    props_.Font = font;
    ApplyFont(font);
    AnnounceProperty(u"Font");
    Redraw(0, u"Font");
}

void ListboxModel::SetBackColor(int32_t value) {
    props_.BackColor = value;
    // Border and item colours are overwritten on each call, so a caller wanting its own must set
    // them after the back colour.
    props_.BorderColor = AdjustColorLightness(value, -0.1f);
    props_.ItemColor = value;
    AnnounceProperty(u"BackColor");
    Redraw(0, u"BackColor");
}

void ListboxModel::SetItemHeight(int32_t value) {
    // The expanded height follows the item height. To keep the two different, set the expanded
    // height second.
    SetExpandItemHeight(value);
    props_.ItemHeight = value;
    Redraw(0, u"ItemHeight");
}

void ListboxModel::SetExpandItemHeight(int32_t value) {
    props_.ExpandItemHeight = value;
    Redraw(0, u"ExpandItemHeight");
}

void ListboxModel::SetListTipText(std::u16string_view value) {
    if (value == props_.ListTipText) return;
    Let(props_.ListTipText, std::u16string(value), u"ListTipText");
}

void ListboxModel::LetPicture(ListPictureProperty& field, ListPictureRef picture, std::u16string_view name) {
    // A picture set at run time names no resource of the saved set.
    field = {PictureRef{}, std::move(picture)};
    AnnounceProperty(name);
    Redraw(0, name);
}

void ListboxModel::RestoreSavedSet(const PropertySet& set, const FontSpec& windowFont) {
    ReadSavedProperties(props_, set);
    // The property set holds references to the pictures; the pictures themselves are loaded here.
    // An empty reference clears a picture left from before.
    for (ListPictureProperty* p : {&props_.PictureVideo, &props_.PictureAudio, &props_.PictureImage,
                                   &props_.PictureOther, &props_.PictureCheckBox, &props_.DefaultImage})
        p->picture = p->saved.empty() ? nullptr : LoadSavedPicture(p->saved);
    props_.Font = ReadSavedFont(set, windowFont);
    ApplyFont(props_.Font);
}

void ListboxModel::WriteSavedSet(PropertySet& set, const FontSpec& windowFont) const {
    WriteSavedProperties(props_, set, windowFont);
}

void ListboxModel::LayOut() {
    // Position and width are settled here, while the height follows from the SizeScrollBar call
    // inside Redraw.
    PlaceScrollBar(SurfaceWidth() - props_.ScrollBarWidth - 1, 1, props_.ScrollBarWidth);
    Redraw(0, u"UserControl_Resize");
}

void ListboxModel::End() {
    // With Refresh off, a late notice from a child during teardown reaches Redraw and stops at its
    // first line.
    props_.Refresh = false;
    SetScrollTimer(false);
}

void ListboxModel::Redraw(int32_t mode, std::u16string_view reason) {
    if (!props_.Refresh) return;
    if (repaintLog_) repaintLog_->push_back({mode, std::u16string(reason)});
    // The range comes first because it brings the offset back within the maximum, and the visible
    // rows below are computed from that offset.
    UpdateScrollRange(false);
    const int32_t height = SurfaceHeight();
    paint_.TipReserve = props_.ShowListTip ? props_.ListTipBoxHeight : 0;
    const bool overflow = RowsOverflow(ListCount(), props_.ItemHeight, height, paint_.TipReserve);
    // The 2 leaves one pixel above and one below the bar: a surface of 200 with a tip box of 20
    // gives 178.
    SizeScrollBar(height - paint_.TipReserve - 2, overflow && props_.ShowSystemScrollBar);
    if (overflow) {
        // The strip is reserved whenever rows overflow, even if the system scroll bar is hidden.
        paint_.StripWidth = props_.ScrollBarWidth;
        paint_.ThumbLength = ThumbLengthFor(ListCount(), props_.ItemHeight, height, paint_.TipReserve);
    } else {
        paint_.StripWidth = 0;
    }
    if (ListCount() > 0) {
        const VisibleRows rows = VisibleRowsOf(ListCount(), props_.ItemHeight, height, paint_.TipReserve,
                                               scroll_.offset, paint_.LastVisibleRow);
        paint_.FirstRow = rows.first;
        paint_.LastRow = rows.last;
        paint_.FirstVisibleRow = rows.firstVisible;
        paint_.LastVisibleRow = rows.lastVisible;
    } else {
        paint_.FirstRow = 0;
        // With last below first, a loop from first to last row does nothing for an empty list.
        paint_.LastRow = -1;
    }
    PaintList(mode);
}

void ListboxModel::UpdateScrollRange(bool letMessagesRun) {
    if (ListCount() > 0) {
        const int32_t tip = props_.ShowListTip ? props_.ListTipBoxHeight : 0;
        UpdateScrollState(scroll_, ListCount(), props_.ItemHeight, SurfaceHeight(), tip);
        const int32_t step = ScrollBarSmallStep(ListCount());
        SetScrollBarSteps(step, 3 * step);
        if (scroll_.maxOffset > 0) MirrorScrollBar();
    } else {
        scroll_.maxOffset = 0;
    }
    if (letMessagesRun) LetMessagesRun();
}

void ListboxModel::MirrorScrollBar() {
    // When the conversion yields no value, the bar stays where it is.
    if (const auto value = ScrollBarValueOf(scroll_.offset, scroll_.maxOffset)) SetScrollBarValue(*value);
}

void ListboxModel::SetListIndex(int32_t index) {
    // Five rows accept -1 to 4, and -1 means no selection. Setting the current index again raises
    // no event.
    if (index < -1 || index > ListCount() - 1 || index == listIndex_) return;
    UpdateScrollRange(false);
    CloseEditors();
    // The editors have closed while the old row was still current; the new index is stored before
    // the event, so a handler reading it gets the new row.
    listIndex_ = index;
    IndexChange.Raise();
    if (index < paint_.FirstVisibleRow || index > paint_.LastVisibleRow) {
        // The jump puts the row's bottom at the bottom edge; the repaint
        // below brings an offset past the maximum back to it.
        scroll_.offset = std::max(0, RowsHeight(index) - SurfaceHeight());
        MirrorScrollBar();
    }
    if (props_.MoveMouse) MovePointerToRow(RowsHeight(index - 1), RowHeight(index));
    Redraw(0, u"ListIndex");
}

void ListboxModel::ScrollBarChanged(int32_t value) {
    scroll_.offset = OffsetOfScrollBarValue(value, scroll_.maxOffset);
    // An open editor sits at a fixed place on the surface, so it must go before the rows move
    // beneath it.
    CloseEditors();
    Redraw(1, u"ctlScrollbar1_Change");
    FocusCatcher();
}

void ListboxModel::ScrollBarGotFocus() { SetScrollTimer(false); }

void ListboxModel::ScrollBarLostFocus() { Redraw(0, u"ctlScrollbar1_LostFocus"); }
