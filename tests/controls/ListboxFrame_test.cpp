// The list's properties and presets, its saved set and life cycle, and the
// repaint's bookkeeping.
#include <gtest/gtest.h>

#include <set>

#include "ListboxTestSupport.h"
#include "controls/list/ListStoredSets.h"

namespace {
// Values no preset gives, to see which ones a preset keeps.
void MarkKeptColors(FakeListbox& l) {
    // Each mark differs from the values in the preset table, so a property that still holds its
    // mark was left alone by the preset. The grid line is marked False because presets that do set
    // it turn it on.
    l.SetItemColor(0x123456);
    l.SetItemColorPressed(0x654321);
    l.SetGridLineColor(0x111111);
    l.SetShowGridLine(false);
    l.SetFocusColor(0x222222);
    l.SetProgressBarPointColor(0x333333);
}
// The table uses -2 both for colours and for showGrid. It is not one of the colours listed, so a
// kept entry cannot be confused with a real one.
constexpr int32_t K = -2;  // kept: the marked value stays
}  // namespace

TEST(ListboxFrame, StylePresets) {
    struct Preset {
        int32_t style;
        int32_t back, fore, foreSelected, item, pressed, segmentation, bar, effect, grid;
        int showGrid;  // 1 True, -2 kept
        int32_t border;
    };
    const int32_t W = 0xFFFFFF;
    // Style 99 stands for a number without a row of its own: it still gets a full set of colours,
    // with 0 for the items and 0x372013 for the pressed item. Style 5 is the one row that keeps
    // both item colours.
    const std::vector<Preset> presets = {
        {0, W, 0, 0, W, 0xC0C0C0, 0x400000, 0xFF0000, 0, K, 1, 0xE5E5E5},
        {1, W, 0, 0xFF0000, 0xDAE2E2, 0xDAE2E2, 0x808080, 0xFF0000, W, K, 1, 0xE5E5E5},
        {2, W, 0, 0xFF0000, 0xCEE4EC, 0xCEE4EC, 0x808080, 0xFF0000, W, K, 1, 0xE5E5E5},
        {3, W, 0, 0xFF0000, 0xBDABAC, 0xBDABAC, 0x808080, 0xFF0000, W, K, 1, 0xE5E5E5},
        {4, W, 0, 0xFF0000, W, 0x808080, 0xE0E0E0, 0xFF0000, W, K, K, 0xE5E5E5},
        {5, W, W, 0xFF0000, K, K, 0x808080, 0xFF0000, W, K, 1, 0xE5E5E5},
        {6, W, 0, 0, 0xD9C192, 0xCD954E, 0xFF0000, 0x404040, W, K, 1, 0xE5E5E5},
        {7, W, 0, 0, 0xC5BBB4, 0x3E97FD, 0x0080FF, 0x404040, W, K, 1, 0xE5E5E5},
        {8, W, 0, 0xFF0000, W, 0x808080, 0xE0E0E0, 0xFF0000, W, K, K, 0xE5E5E5},
        {9, W, 0, 0xFF0000, W, 0x808080, 0xE0E0E0, 0xFF0000, W, K, K, 0xE5E5E5},
        {10, W, 0, 0, W, 0xBF5F39, 0xB65834, 0xFF0000, W, K, 1, 0xE5E5E5},
        {11, W, 0, 0, W, 0xE1D6D5, 0xB65834, 0xC7BCBB, W, 0xE1D6D5, 1, 0xE5E5E5},
        {12, W, 0, 0, W, 0xE1D6D5, 0xB65834, 0xC7BCBB, W, 0xE1D6D5, 1, 0xE5E5E5},
        {13, W, 0, 0, W, 0x80C0FF, 0xB65834, 0x66A6E5, W, 0xE1D6D5, 1, 0xE5E5E5},
        {14, 0xF5F5F5, 0, W, 0xF5F5F5, 0x767676, 0xB65834, 0x5C5C5C, W, 0xE1D6D5, 1, 0xDBDBDB},
        {15, 0xF5F5F5, 0, W, 0xF5F5F5, 0x767676, 0xB65834, 0x5C5C5C, W, 0xE1D6D5, 1, 0xDBDBDB},
        {16, 0xF5F5F5, 0, W, 0xF5F5F5, 0x767676, 0xB65834, 0x5C5C5C, W, 0xE1D6D5, 1, 0xDBDBDB},
        {17, W, 0, 0xFF0000, W, 0x808080, 0xE0E0E0, 0xFF0000, W, K, K, 0xE5E5E5},
        {99, W, W, 0xFF0000, 0, 0x372013, 0x808080, 0xFF0000, W, K, 1, 0xE5E5E5},
    };
    for (const Preset& p : presets) {
        SCOPED_TRACE(p.style);
        FakeListbox list;
        MarkKeptColors(list);
        list.SetBackColor(0x0000FF);  // replaced by every preset
        // Setting the background also writes the item colour, as LetsWithRulesOfTheirOwn checks.
        // The mark is therefore stored again here; without it, style 5 could not be seen to keep
        // 0x123456.
        list.SetItemColor(0x123456);
        const int32_t paints = list.paints;
        list.announced.clear();
        list.SetStyle(p.style);
        // A preset changes many properties but counts as one change: one repaint and one
        // announcement, for Style alone. The announcements are cleared beforehand so that the
        // marks do not count.
        EXPECT_EQ(list.paints, paints + 1);
        EXPECT_EQ(list.announced, (std::vector<std::u16string>{u"Style"}));
        EXPECT_EQ(list.Style(), p.style);
        EXPECT_EQ(list.BackColor(), p.back);
        EXPECT_EQ(list.ForeColor(), p.fore);
        EXPECT_EQ(list.ForeColorSelected(), p.foreSelected);
        EXPECT_EQ(list.ItemColor(), p.item == K ? 0x123456 : p.item);
        EXPECT_EQ(list.ItemColorPressed(), p.pressed == K ? 0x654321 : p.pressed);
        EXPECT_EQ(list.SegmentationLineColor(), p.segmentation);
        EXPECT_EQ(list.ProgressBarColor(), p.bar);
        EXPECT_EQ(list.TextEffectColor(), p.effect);
        EXPECT_EQ(list.GridLineColor(), p.grid == K ? 0x111111 : p.grid);
        // For a kept entry the right side is false, which is just what the mark set, so one
        // comparison covers both kinds of row.
        EXPECT_EQ(list.ShowGridLine(), p.showGrid == 1);
        EXPECT_EQ(list.BorderColor(), p.border);
        // The focus colour is reset to the same grey by every style in the table, in spite of its
        // mark, while the progress bar's point colour is touched by none of them.
        EXPECT_EQ(list.FocusColor(), 0x808080);
        EXPECT_EQ(list.ProgressBarPointColor(), 0x333333);
    }
}

TEST(ListboxFrame, LetsWithRulesOfTheirOwn) {
    FakeListbox list;
    list.SetStyle(6);
    list.SetBackColor(0x808080);
    EXPECT_EQ(list.ItemColor(), 0x808080);
    EXPECT_EQ(list.BorderColor(), 0x666666);       // 128 - 25.5000004 rounds to 102
    EXPECT_EQ(list.ItemColorPressed(), 0xCD954E);  // not derived again

    // Switching the kind of scroll bar overwrites the width set by hand: 30 becomes 6 for the
    // drawn strip and 17 for the system bar. The bar then stands one pixel in from the right edge,
    // at 200 - 6 - 1 = 193 or 200 - 17 - 1 = 182.
    list.SetScrollBarWidth(30);
    list.SetShowSystemScrollBar(false);
    EXPECT_EQ(list.ScrollBarWidth(), 6);
    EXPECT_EQ(list.scrollBarLeft, 200 - 6 - 1);
    list.SetShowSystemScrollBar(true);
    EXPECT_EQ(list.ScrollBarWidth(), 17);
    EXPECT_EQ(list.scrollBarLeft, 200 - 17 - 1);

    list.SetExpandItemHeight(90);
    std::vector<ListRepaint> repaints;
    list.SetRepaintLog(&repaints);
    list.announced.clear();
    list.SetItemHeight(30);
    // Setting the item height pulls the expanded height down from 90 to 30. Both changes repaint,
    // the expanded height first, and neither is announced.
    EXPECT_EQ(list.ExpandItemHeight(), 30);
    EXPECT_EQ(repaints, (std::vector<ListRepaint>{{0, u"ExpandItemHeight"}, {0, u"ItemHeight"}}));
    EXPECT_TRUE(list.announced.empty());

    repaints.clear();
    list.SetListTipText(u"tip");
    list.SetListTipText(u"tip");
    list.SetListTipText(u"TIP");
    // Three writes give two repaints: the repeated text is skipped, while TIP counts as new
    // because the comparison heeds case.
    EXPECT_EQ(repaints.size(), 2u);

    repaints.clear();
    list.SetEnabled(true);  // its current value: nothing at all
    EXPECT_TRUE(repaints.empty());
    // The editor is opened on no row, so this checks that disabling the list closes it even when
    // no row stands behind it.
    list.OpenTextEditor(-1, u"x");
    list.SetEnabled(false);
    EXPECT_FALSE(list.textShown);
    EXPECT_FALSE(list.Enabled());

    FontSpec font;
    font.name = u"宋体";
    font.size = 10.5f;
    // The font is handed on to the text editor too, so that typed text looks like the row's text.
    list.SetFont(font);
    EXPECT_EQ(list.editorFont, font);
    EXPECT_EQ(list.Font(), font);
}

TEST(ListboxFrame, RefreshGatesEveryRepaint) {
    FakeListbox list;
    list.AddRows(3);
    std::vector<ListRepaint> repaints;
    list.SetRepaintLog(&repaints);
    EventTrace trace(list);
    // Refresh holds back only the painting. The colour, the title style, the row's text and the
    // selection are stored at once, and the events for the row and the index still come while it
    // is False.
    list.SetRefresh(false);
    list.SetBackColor(0x00FF00);
    list.SetTitleStyle(2);
    list.SetListFromKey(u"k1", u"x");
    list.SetListIndex(2);
    EXPECT_TRUE(repaints.empty());
    EXPECT_EQ(list.BackColor(), 0x00FF00);
    EXPECT_EQ(list.TitleStyle(), 2);
    list.SetRefresh(true);
    EXPECT_EQ(repaints, (std::vector<ListRepaint>{{0, u"Refresh"}}));
    // Switching Refresh on adds the last event, which carries the selected row and the row count:
    // row 2 of 3.
    EXPECT_EQ(trace.events, (Trace{{kItemChange, {1, 3}}, {kIndexChange, {}}, {kChange, {2, 3}}}));
    // True again repaints and raises once more.
    list.SetRefresh(true);
    EXPECT_EQ(repaints.size(), 2u);
    EXPECT_EQ(trace.events.back(), (Ev{kChange, {2, 3}}));
}

TEST(ListboxFrame, TheBookkeepingOfARepaint) {
    FakeListbox list;
    // The height is a plain field, so changing it does not repaint. The figures checked below are
    // worked out by the repaints that the following setters and added rows cause.
    list.height = 100;
    list.SetItemHeight(25);
    list.SetShowSystemScrollBar(false);
    list.AddRows(4);
    // 4 x 25 = 100 fits (one pixel of slack): no strip.
    EXPECT_EQ(list.PaintState().StripWidth, 0);
    EXPECT_FALSE(list.scrollBarVisible);
    EXPECT_EQ(list.MaxScrollOffset(), 0);
    list.AddRows(1, u"m");
    EXPECT_EQ(list.PaintState().StripWidth, 6);
    // The thumb takes the view's share of the rows: 100 x 100 / 125 = 80. The maximum offset is
    // 125 - 100 + 1 = 26, and the bar is two pixels shorter than the view, 98.
    EXPECT_EQ(list.PaintState().ThumbLength, 80);
    EXPECT_EQ(list.MaxScrollOffset(), 26);
    EXPECT_EQ(list.scrollBarHeight, 98);
    EXPECT_FALSE(list.scrollBarVisible);  // the drawn strip instead
    list.SetShowSystemScrollBar(true);
    EXPECT_TRUE(list.scrollBarVisible);
    // The small step is the bar's range of 10000 divided by the row count, 10000 / 5 = 2000, and
    // the large step is three small ones.
    EXPECT_EQ(list.smallStep, 2000);
    EXPECT_EQ(list.largeStep, 6000);

    // The tip box takes its height from the rows area.
    list.SetListTipBoxHeight(20);
    list.SetShowListTip(true);
    // With 20 pixels reserved the view is 80 high, so the bar shrinks to 80 - 2 = 78 and the
    // maximum offset grows to 125 - 80 + 1 = 46.
    EXPECT_EQ(list.PaintState().TipReserve, 20);
    EXPECT_EQ(list.scrollBarHeight, 78);
    EXPECT_EQ(list.MaxScrollOffset(), 46);

    // The jump puts the row's bottom at the control's bottom (the tip box
    // not counted); a taller list clamps the offset at the next repaint.
    list.SetListIndex(4);
    // Row 4 ends at 5 x 25 = 125, and 125 less the full height of 100 gives 25. Counting the tip
    // box would have given 45.
    EXPECT_EQ(list.ScrollOffset(), 25);
    list.height = 110;
    // Hiding the tip box causes the repaint that takes up the new height. The maximum becomes 125
    // - 110 + 1 = 16, and the offset of 25 is cut back to it.
    list.SetShowListTip(false);
    EXPECT_EQ(list.MaxScrollOffset(), 16);
    EXPECT_EQ(list.ScrollOffset(), 16);
}

TEST(ListboxFrame, ScrollStepsOfLongLists) {
    FakeListbox list;
    // Painting is off while the rows go in, so the steps are worked out once, by the repaint that
    // comes with Refresh.
    list.SetRefresh(false);
    list.AddRows(20001);
    list.SetRefresh(true);
    EXPECT_EQ(list.smallStep, 1);  // 10000 / 20001 rounds to 0
    // The large step is three times the small step after that has been raised to 1. Dividing 30000
    // by 20001 instead would round to 1.
    EXPECT_EQ(list.largeStep, 3);
}

// A list has two sets of defaults: those of a newly made list and those used for keys absent from
// a saved set. They differ, so restoring an empty set is not the same as leaving a new list alone.
// The font's default is the one passed in, and it reaches the editor as well.
TEST(ListboxFrame, AnEmptySavedSetGivesItsDefaults) {
    FakeListbox fresh;
    EXPECT_EQ(fresh.TitleStyle(), 0);
    EXPECT_EQ(fresh.ProgressBarColor(), 0xFF0000);
    EXPECT_EQ(fresh.BorderColor(), 0xE5E5E5);
    EXPECT_EQ(fresh.SegmentationLineColor(), 0x400000);
    EXPECT_EQ(fresh.ItemColorPressed(), 0xF2F2F2);
    EXPECT_EQ(fresh.Font(), FontSpec{});

    FakeListbox restored;
    FontSpec windowFont;
    windowFont.name = u"宋体";
    windowFont.size = 9;
    restored.RestoreSavedSet(PropertySet{}, windowFont);
    EXPECT_EQ(restored.TitleStyle(), 1);
    EXPECT_EQ(restored.ProgressBarColor(), 0xFFFFFF);
    EXPECT_EQ(restored.BorderColor(), 0xC0C0C0);
    EXPECT_EQ(restored.SegmentationLineColor(), 0);
    // 0x8000000D does not fit a positive int32_t, so the literal is unsigned; the cast turns it
    // into the negative number that the property holds.
    EXPECT_EQ(restored.ItemColorPressed(), static_cast<int32_t>(0x8000000D));
    EXPECT_EQ(restored.Font(), windowFont);
    EXPECT_EQ(restored.editorFont, windowFont);
}

TEST(ListboxFrame, RestoringStoresWithoutLetsOrPreset) {
    FakeListbox list;
    PropertySet set;
    // The two keys are written in different cases on purpose: both must be found, so the lookup
    // ignores case.
    set.SetValueText(u"style", u"10");  // stored sets hold their keys in lower case
    set.SetValueText(u"ITEMHEIGHT", u"25");
    const int32_t paints = list.paints;
    list.RestoreSavedSet(set, FontSpec{});
    EXPECT_EQ(list.Style(), 10);
    // The preset of style 10 would have made this 0xBF5F39. Restoring only stores the number, so
    // the colour is the default for an absent key.
    EXPECT_EQ(list.ItemColorPressed(), static_cast<int32_t>(0x8000000D));  // no preset
    EXPECT_EQ(list.ItemHeight(), 25);
    // The item height's own setter would have changed this along with it, so the untouched 64
    // shows that the setter was not called.
    EXPECT_EQ(list.ExpandItemHeight(), 64);  // no let
    EXPECT_EQ(list.paints, paints);
    EXPECT_TRUE(list.announced.empty());
}

TEST(ListboxFrame, AWrittenSetRestoresEveryValue) {
    FakeListbox first;
    // The style comes first because its preset overwrites colours and the grid line; set later, it
    // would undo the colours chosen below.
    first.SetStyle(13);
    // The item height must be set before the expanded height, since setting it overwrites the
    // other; in the opposite order the 77 would be lost.
    first.SetItemHeight(31);
    first.SetExpandItemHeight(77);
    first.SetPadding(5);
    first.SetTitleWidth(90);
    first.SetMoveMouse(true);
    first.SetThumbBlack(true);
    first.SetLocked(true);
    FontSpec font;
    font.name = u"Arial";
    font.bold = true;
    font.weight = 700;
    first.SetFont(font);
    first.SetTextEffect(4);
    first.SetForeColor(0x010203);
    first.SetTextEffectColor(0x020304);
    first.SetEnabled(false);
    first.SetShowFocus(true);
    first.SetShowBorder(false);
    // This also sets the scroll bar width to 6, so the comparison of ScrollBarWidth below covers a
    // value that was derived rather than set directly.
    first.SetShowSystemScrollBar(false);
    first.SetBorderStyle(3);
    first.SetTitleStyle(2);
    first.SetProgressBarStyle(1);
    first.SetProgressBarHeight(7);
    first.SetTextAlign(2);
    first.SetTitleAlign(0);
    first.SetTransparent(128);
    first.SetDefaultText(u"空");
    first.SetListTitle(u"标题");
    first.SetDefaultNullListText(u"-");
    first.SetListTipText(u"提示");
    first.SetListTipBoxHeight(30);
    first.SetAutoSelectable(true);
    first.SetSelectable(false);
    first.SetShowCheckBox(true);
    first.SetEditable(true);
    first.SetShowScrollIndex(true);
    first.SetShowHighlight(false);
    first.SetShowListTip(true);
    first.SetShowListIndexInTitle(true);
    first.SetShowSegmentationLine(true);
    first.SetTransparentBack(true);
    first.SetFocusStyle(2);
    first.SetScrollIndexStyle(1);
    first.SetFocusColor(0x0A0B0C);
    first.SetBorderColor(0x0D0E0F);
    first.SetRefresh(false);
    first.SetScrollEffect(true);
    PropertySet set;
    // Writing and restoring must be given the same default font: a font equal to the default is
    // left out of the set and comes back only from the default passed to the restore.
    first.WriteSavedSet(set, FontSpec{});

    FakeListbox second;
    second.RestoreSavedSet(set, FontSpec{});
    const ListboxProperties& a = first.Properties();
    const ListboxProperties& b = second.Properties();
    EXPECT_FALSE(b.ScrollEffect);  // not kept in the set
    EXPECT_EQ(b.ItemHeight, a.ItemHeight);
    EXPECT_EQ(b.ExpandItemHeight, a.ExpandItemHeight);
    EXPECT_EQ(b.padding, a.padding);
    EXPECT_EQ(b.TitleWidth, a.TitleWidth);
    EXPECT_EQ(b.Refresh, a.Refresh);
    EXPECT_EQ(b.ThumbBlack, a.ThumbBlack);
    EXPECT_EQ(b.MoveMouse, a.MoveMouse);
    EXPECT_EQ(b.Locked, a.Locked);
    EXPECT_EQ(b.Font, a.Font);
    EXPECT_EQ(b.Style, a.Style);
    EXPECT_EQ(b.TextEffect, a.TextEffect);
    EXPECT_EQ(b.ForeColor, a.ForeColor);
    EXPECT_EQ(b.ForeColorSelected, a.ForeColorSelected);
    EXPECT_EQ(b.ProgressBarColor, a.ProgressBarColor);
    EXPECT_EQ(b.ProgressBarPointColor, a.ProgressBarPointColor);
    EXPECT_EQ(b.BackColor, a.BackColor);
    EXPECT_EQ(b.ItemColor, a.ItemColor);
    EXPECT_EQ(b.ItemColorPressed, a.ItemColorPressed);
    EXPECT_EQ(b.BorderColor, a.BorderColor);
    EXPECT_EQ(b.TextEffectColor, a.TextEffectColor);
    EXPECT_EQ(b.SegmentationLineColor, a.SegmentationLineColor);
    EXPECT_EQ(b.GridLineColor, a.GridLineColor);
    EXPECT_EQ(b.Enabled, a.Enabled);
    EXPECT_EQ(b.ShowFocus, a.ShowFocus);
    EXPECT_EQ(b.ShowBorder, a.ShowBorder);
    EXPECT_EQ(b.ShowSystemScrollBar, a.ShowSystemScrollBar);
    EXPECT_EQ(b.BorderStyle, a.BorderStyle);
    EXPECT_EQ(b.TitleStyle, a.TitleStyle);
    EXPECT_EQ(b.ProgressBarStyle, a.ProgressBarStyle);
    EXPECT_EQ(b.ProgressBarHeight, a.ProgressBarHeight);
    EXPECT_EQ(b.TextAlign, a.TextAlign);
    EXPECT_EQ(b.TitleAlign, a.TitleAlign);
    EXPECT_EQ(b.Transparent, a.Transparent);
    EXPECT_EQ(b.DefaultText, a.DefaultText);
    EXPECT_EQ(b.ListTitle, a.ListTitle);
    EXPECT_EQ(b.DefaultNullListText, a.DefaultNullListText);
    EXPECT_EQ(b.ListTipText, a.ListTipText);
    EXPECT_EQ(b.ListTipBoxHeight, a.ListTipBoxHeight);
    EXPECT_EQ(b.AutoSelectable, a.AutoSelectable);
    EXPECT_EQ(b.Selectable, a.Selectable);
    EXPECT_EQ(b.ShowCheckBox, a.ShowCheckBox);
    EXPECT_EQ(b.Editable, a.Editable);
    EXPECT_EQ(b.ShowGridLine, a.ShowGridLine);
    EXPECT_EQ(b.ShowScrollIndex, a.ShowScrollIndex);
    EXPECT_EQ(b.ShowHighlight, a.ShowHighlight);
    EXPECT_EQ(b.ShowListTip, a.ShowListTip);
    EXPECT_EQ(b.ShowListIndexInTitle, a.ShowListIndexInTitle);
    EXPECT_EQ(b.ShowSegmentationLine, a.ShowSegmentationLine);
    EXPECT_EQ(b.TransparentBack, a.TransparentBack);
    EXPECT_EQ(b.FocusStyle, a.FocusStyle);
    EXPECT_EQ(b.ScrollIndexStyle, a.ScrollIndexStyle);
    EXPECT_EQ(b.ScrollBarWidth, a.ScrollBarWidth);
    EXPECT_EQ(b.FocusColor, a.FocusColor);

    // The set lists the keys in the table's order, only those off default.
    const std::vector<std::u16string> order = SavedPropertyKeys();
    ASSERT_EQ(order.size(), 59u);
    EXPECT_EQ(order.front(), u"ItemHeight");
    EXPECT_EQ(order[8], u"Font");
    EXPECT_EQ(order.back(), u"FocusColor");
    size_t at = 0;
    // The position only moves forward through the key list. An entry that stands out of order, or
    // whose key is unknown, finds no match in the rest, so the position runs to the end and the
    // check fails.
    for (const PropertySet::Entry& e : set.Entries()) {
        while (at < order.size() && order[at] != e.key) ++at;
        EXPECT_LT(at, order.size()) << U16ToUtf8(e.key);
    }
}

TEST(ListboxFrame, PicturesOfTheSavedSet) {
    PropertySet set;
    // The set stores the name of a resource, not the image. Restoring turns the name into a
    // picture, and writing gives the same name back.
    set.WritePicture(u"PictureVideo", PictureRef{u"VIDEO"});
    FakeListbox list;
    list.RestoreSavedSet(set, FontSpec{});
    EXPECT_NE(list.PictureVideo(), nullptr);
    EXPECT_EQ(list.PictureAudio(), nullptr);
    PropertySet written;
    list.WriteSavedSet(written, FontSpec{});
    EXPECT_EQ(written.ReadPicture(u"PictureVideo"), PictureRef{u"VIDEO"});
    // A picture set at run time names no resource.
    list.SetPictureVideo(std::make_shared<ListPicture>());
    // The set still holds the entry from the first writing. It has to be emptied, or the old key
    // would be found even if the second writing left it out.
    written.clear();
    list.WriteSavedSet(written, FontSpec{});
    EXPECT_FALSE(written.Contains(u"PictureVideo"));
}

TEST(ListboxFrame, TheProgramsStoredSetsRoundTrip) {
    struct Stored {
        StoredList list;
        std::set<std::u16string> keys;
    };
    const std::vector<Stored> stored = {
        {StoredList::SettingsGrid,
         {u"Font", u"Style", u"ForeColor", u"ForeColorSelected", u"ProgressBarColor", u"ItemColorPressed",
          u"SegmentationLineColor", u"ShowGridLine"}},
        {StoredList::ElementList,
         {u"Font", u"ForeColor", u"ForeColorSelected", u"ProgressBarColor", u"ItemColorPressed", u"TextEffectColor",
          u"SegmentationLineColor"}},
        {StoredList::ElementEditor, {u"Font", u"SegmentationLineColor"}},
        {StoredList::PopupPanel, {u"Font", u"ItemHeight", u"ProgressBarColor", u"SegmentationLineColor", u"TitleStyle"}},
        {StoredList::Welcome, {u"Font"}},
    };
    // This font differs from the one in the stored sets, so finding Trebuchet MS at 8.25
    // afterwards proves that the font came from the set and not from the default.
    FontSpec windowFont;
    windowFont.name = u"宋体";
    windowFont.size = 9;
    for (const Stored& s : stored) {
        SCOPED_TRACE(static_cast<int>(s.list));
        const PropertySet set = StoredListSet(s.list);
        FakeListbox list;
        list.RestoreSavedSet(set, windowFont);
        EXPECT_EQ(list.Font().name, u"Trebuchet MS");
        EXPECT_EQ(list.Font().size, 8.25f);
        PropertySet written;
        list.WriteSavedSet(written, windowFont);
        std::set<std::u16string> keys;
        for (const PropertySet::Entry& e : written.Entries()) {
            keys.insert(e.key);
            // Each written value must equal the stored text exactly, so a number or font that is
            // read correctly but formatted differently also fails.
            EXPECT_EQ(e.value, set.ValueText(e.key)) << U16ToUtf8(e.key);
        }
        EXPECT_EQ(keys, s.keys);
        // The written keys can match while the stored set holds more, for instance an entry equal
        // to its default, which writing drops. Comparing the counts catches that.
        EXPECT_EQ(set.Entries().size(), s.keys.size());
    }
    FakeListbox grid;
    grid.RestoreSavedSet(StoredListSet(StoredList::SettingsGrid), windowFont);
    EXPECT_EQ(grid.Style(), 10);
    // These two colours equal those of preset 10, yet the set has to carry them itself because
    // restoring applies no preset. The grid line is off although the preset would turn it on, and
    // the title style, absent from the set, takes the default of 1.
    EXPECT_EQ(grid.ItemColorPressed(), 0xBF5F39);
    EXPECT_EQ(grid.SegmentationLineColor(), 0xB65834);
    EXPECT_FALSE(grid.ShowGridLine());
    EXPECT_EQ(grid.TitleStyle(), 1);
}

TEST(ListboxFrame, AfterTheEndNothingRepaints) {
    FakeListbox list;
    list.AddRows(2);
    // The timer is switched on by hand so that End has something to stop.
    list.timerOn = true;
    list.End();
    EXPECT_FALSE(list.timerOn);
    const int32_t paints = list.paints;
    // After End the setters still store their values and rows can still be added; only the
    // painting has ceased.
    list.SetBackColor(0x123456);
    list.AddItem({.ListKey = u"x", .Text = u"y"});
    EXPECT_EQ(list.BackColor(), 0x123456);
    EXPECT_EQ(list.paints, paints);
}
