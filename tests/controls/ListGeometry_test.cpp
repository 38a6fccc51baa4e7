// Where the list's repaint puts the parts of a row and which colours it
// gives them, apart from any drawing.
#include "controls/list/ListGeometry.h"

#include <gtest/gtest.h>

#include "base/ColorRoutines.h"

namespace {
// Stand-in for the system: every system colour is mid grey.
int32_t GreySystem(int32_t c) { return c < 0 ? 0x808080 : c; }

// Default properties with 25-pixel rows. Each test changes its own copy, and most pixel numbers
// below are worked out from this height.
ListboxProperties Plain() {
    ListboxProperties p;
    p.ItemHeight = 25;
    return p;
}
}  // namespace

TEST(ListGeometry, RowColours) {
    ListboxProperties p = Plain();
    p.ForeColor = 0;
    p.ForeColorSelected = 0xFFFFFF;
    ListboxItem row;
    // The index is compared with the list index 0 passed to RowColorsOf, so index 0 is the
    // selected row and 1 is not.
    struct Case {
        bool editable, enabled, rowEnabled;
        int32_t rowFore, index;
        int32_t fore, mark, frame, comment;
    };
    const int32_t gray = kSysGrayText;
    // From black, the mark is 0x26 = 38 and the frame 0x40 = 64, about 15 and 25 percent of 255.
    // From white they are 217 and 191, about 85 and 75 percent. 0x0000FF keeps its full channel
    // and has the other two raised to 0x26 and 0x40. When the list or the row is disabled, the
    // grey is used unshaded for all four.
    const Case cases[] = {
        {false, true, true, -1, 1, 0, 0x262626, 0x404040, 0x404040},  // not selected
        {false, true, true, -1, 0, 0xFFFFFF, 0xD9D9D9, 0xBFBFBF, 0xBFBFBF},  // selected
        {true, true, true, -1, 0, 0, 0x262626, 0x404040, 0x404040},   // editable: selection keeps ForeColor
        {false, true, true, 0x0000FF, 0, 0x0000FF, 0x2626FF, 0x4040FF, 0x4040FF},  // own colour wins
        {false, false, true, -1, 0, gray, gray, gray, gray},
        {false, true, false, -1, 1, gray, gray, gray, gray},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.editable << c.enabled << c.rowEnabled << " " << c.rowFore);
        p.Editable = c.editable;
        p.Enabled = c.enabled;
        row.Enable = c.rowEnabled;
        row.ForeColor = c.rowFore;
        const RowColors r = RowColorsOf(p, row, c.index, 0, StoredColor);
        EXPECT_EQ(r.fore, c.fore);
        EXPECT_EQ(r.mark, c.mark);
        EXPECT_EQ(r.frame, c.frame);
        EXPECT_EQ(r.comment, c.comment);
    }
    // A system colour is shaded from its value and counts as dark.
    p = Plain();
    row = ListboxItem{};
    // List index -1 means that no row is selected.
    const RowColors sys = RowColorsOf(p, row, 0, -1, GreySystem);
    // The text colour stays the system constant; only the shaded colours are worked out from the
    // value that GreySystem returns.
    EXPECT_EQ(sys.fore, kSysButtonText);
    EXPECT_EQ(sys.frame, AdjustColorLightness(0x808080, 0.25f));
    EXPECT_EQ(sys.comment, AdjustColorLightness(0x808080, 0.25f));
}

TEST(ListGeometry, RowBackgroundsAndSwatches) {
    ListboxProperties p = Plain();
    p.ItemColorPressed = 0x112233;
    p.BackColor = 0xFFFFFF;
    ListboxItem row;
    EXPECT_EQ(RowBackgroundColor(p, row, 0, 0, StoredColor), 0x112233);
    // No value means that the row has no background of its own to fill.
    EXPECT_EQ(RowBackgroundColor(p, row, 1, 0, StoredColor), std::nullopt);
    row.BackColor = 0x445566;
    EXPECT_EQ(RowBackgroundColor(p, row, 1, 0, StoredColor), 0x445566);
    row.BackColor = -1;
    row.ModeStyle = kRowGroup;  // selected or not: the group shade
    // The row is selected here, and the group shade still wins over ItemColorPressed.
    EXPECT_EQ(RowBackgroundColor(p, row, 0, 0, StoredColor), 0xF2F2F2);
    p.TransparentBack = true;
    EXPECT_EQ(RowBackgroundColor(p, row, 0, 0, StoredColor), std::nullopt);
    p = Plain();
    p.ItemColorPressed = kSysHighlight;
    row = ListboxItem{};
    // The pressed colour was set to a system constant, but what comes back is already resolved to
    // a real colour.
    EXPECT_EQ(RowBackgroundColor(p, row, 0, 0, GreySystem), 0x808080);

    // Swatches read a copy of the row's text.
    row.ModeStyle = kRowColor;
    row.Text = u"1234567";
    // Seven digits are one too many for a colour. The last six are used, so the leading 1 is
    // dropped.
    EXPECT_EQ(RowSwatchColor(p, row), 0x234567);
    EXPECT_EQ(row.Text, u"1234567");
    row.Text = u"";
    EXPECT_EQ(RowSwatchColor(p, row), 0);
    row.Enable = false;
    // A disabled row shows this grey whatever its text says.
    EXPECT_EQ(RowSwatchColor(p, row), 0xC0C0C0);
    row.Enable = true;
    row.ModeStyle = kRowText;
    EXPECT_EQ(RowSwatchColor(p, row), std::nullopt);
}

TEST(ListGeometry, BackgroundBandsByStyle) {
    const int32_t S = 0x808080;
    // Row 1 of 25-pixel rows scrolled by 3: T 26, y0 23.
    const auto bands = [&](int32_t style) { return RowBackgroundBands(style, S, 23, 25, 26, 3, 200, 183); };
    const std::vector<BandFill> flat = bands(0);
    ASSERT_EQ(flat.size(), 1u);
    // The row runs from y0 23 to 23 + 25 = 48. The band stops at 183, which is 200 less the 17 of
    // the strip.
    EXPECT_EQ(flat[0].rect, (PixelRect{0, 23, 183, 48}));
    EXPECT_EQ(flat[0].top, S);
    EXPECT_EQ(flat[0].bottom, S);
    const std::vector<BandFill> s11 = bands(11);
    ASSERT_EQ(s11.size(), 2u);
    // Half of 25 in whole numbers is 12, so the upper band ends at 35.
    EXPECT_EQ(s11[0].rect.bottom, 23 + 12);
    EXPECT_EQ(s11[0].top, AdjustColorLightness(S, 0.5f));
    const std::vector<BandFill> s15 = bands(15);
    EXPECT_EQ(s15[0].rect.right, 200);  // under the strip too
    const std::vector<BandFill> s16 = bands(16);
    // The three bands split at a quarter and three quarters of the height, 6.25 and 18.75. The
    // edges 29.25 and 41.75 round to 29 and 42.
    ASSERT_EQ(s16.size(), 3u);
    EXPECT_EQ(s16[0].rect.bottom, 29);  // Round(26 + 6.25 - 3)
    EXPECT_EQ(s16[1].rect.bottom, 42);  // Round(26 + 18.75 - 3)
    const std::vector<BandFill> s99 = bands(99);
    EXPECT_EQ(s99[0].rect.bottom, 36);  // Round(26 + 12.5 - 3) = Round(35.5)
    // One pixel short of the row's own bottom at 48.
    EXPECT_EQ(s99[1].rect.bottom, 47);
    const std::vector<BandFill> s9 = bands(9);
    // Two columns of two bands each. They meet at 101 and end at 201, so they follow the full
    // width of 200 and not the 183 beside the strip.
    ASSERT_EQ(s9.size(), 4u);
    EXPECT_TRUE(s9[0].corners);
    EXPECT_EQ(s9[0].rect, (PixelRect{0, 23, 101, 35}));
    EXPECT_EQ(s9[1].rect, (PixelRect{0, 35, 101, 48}));  // H - H \ 2 high
    EXPECT_EQ(s9[2].rect, (PixelRect{101, 23, 201, 35}));
    // Style 8 gives the lower band 12 pixels, 35 + 12 = 47, where style 9 gives it the remaining
    // 13 and reaches 48.
    EXPECT_EQ(bands(8)[1].rect.bottom, 47);  // H \ 2 high
    EXPECT_EQ(bands(14)[0].top, AdjustColorLightness(S, 0.2f));
}

TEST(ListGeometry, RowParts) {
    ListboxProperties p = Plain();
    ListboxItem row;
    struct Case {
        int32_t itemHeight, checkTop;
    };
    // The tops fit a size of 12 centred in the row, with halves going to the even number: 13 / 2 =
    // 6.5 gives 6, 15 / 2 = 7.5 gives 8, and 52 / 2 is 26 exactly.
    for (const Case c : {Case{25, 6}, Case{27, 8}, Case{64, 26}}) {
        p.ItemHeight = c.itemHeight;
        p.ShowCheckBox = true;
        const RowLayout l = LayOutRow(p, row, 0, 200, 0);
        EXPECT_EQ(CheckBoxRect(p, row, l)->top, c.checkTop) << c.itemHeight;
    }
    p = Plain();
    p.ShowCheckBox = true;
    p.TitleStyle = 2;
    p.TitleWidth = 64;
    RowLayout l = LayOutRow(p, row, 1, 200, 17);
    // The left edge is the title's 64 plus the padding of 8. The top is the 6 from above plus the
    // row's top of 1, so rounding comes before the top is added: 1 + 6.5 rounded at the end would
    // give 8.
    EXPECT_EQ(*CheckBoxRect(p, row, l), (PixelRect{72, 7, 85, 20}));
    // The check box takes an allowance of 20 in front of the text.
    EXPECT_EQ(l.textLeft, 64 + 20 + 8);
    EXPECT_EQ(l.textRight, 200 - 8 - 17);
    // A colour row with check boxes: the swatch a further allowance right.
    row.ModeStyle = kRowColor;
    const Swatch sw = SwatchOf(p, l, ValueTextRect(p, row, l, 14));
    EXPECT_EQ(sw.frame.left, 64 + 2 * 20 + 8);
    EXPECT_EQ(sw.text.left, sw.frame.left + 40);
    // Button rows have no check box; h = Round(padding / 2).
    row.ModeStyle = kRowButton;
    l = LayOutRow(p, row, 1, 200, 17);
    EXPECT_EQ(CheckBoxRect(p, row, l), std::nullopt);
    // Halves go to the even number here too: 2.5 gives 2 and 3.5 gives 4. Paddings 5 and 7
    // therefore both put the face at 67, and 8 puts it at 68.
    for (const auto [padding, h] : {std::pair{5, 2}, std::pair{7, 4}, std::pair{8, 4}}) {
        p.padding = padding;
        // The layout is made again because it was computed with the previous padding.
        l = LayOutRow(p, row, 1, 200, 17);
        EXPECT_EQ(ButtonFaceOf(p, l, 200, 17, false, 0x808080).rect.left, 64 + padding - h) << padding;
    }
    // The value text: padded top when it fits, else centred, rounded whole.
    p = Plain();
    p.ItemHeight = 25;
    p.padding = 8;
    row = ListboxItem{};
    // A 14-pixel text with 8 above and below needs 30 and does not fit in 25, so it is centred: 1
    // + (25 - 14) / 2 = 6.5. Here the row's top is added before rounding, which is why tops 2 and
    // 3 both give 8.
    EXPECT_EQ(ValueTextRect(p, row, LayOutRow(p, row, 1, 200, 0), 14).top, 6);  // 6.5
    EXPECT_EQ(ValueTextRect(p, row, LayOutRow(p, row, 2, 200, 0), 14).top, 8);  // 7.5
    EXPECT_EQ(ValueTextRect(p, row, LayOutRow(p, row, 3, 200, 0), 14).top, 8);  // 8.5
    // 9 + 2 x 8 is exactly 25, so this text fits and starts at 1 + 8.
    EXPECT_EQ(ValueTextRect(p, row, LayOutRow(p, row, 1, 200, 0), 9).top, 9);
    row.ProgressBar = true;
    // The progress bar takes 5 pixels more off the bottom. The text then ends at 13, where the
    // bar's frame starts in the next test.
    EXPECT_EQ(ValueTextRect(p, row, LayOutRow(p, row, 1, 200, 0), 9).bottom, 26 - 8 - 5);
    p.Editable = true;
    // An editable list uses the full height of the row and pads only the sides, even though the
    // row still has its progress bar.
    EXPECT_EQ(ValueTextRect(p, row, LayOutRow(p, row, 1, 200, 0), 9), (PixelRect{8, 1, 192, 26}));
    // The expand square only while rows expand, never when editable.
    p = Plain();
    p.ExpandItemHeight = 25;
    // An expanded height equal to the normal one leaves nothing to expand, so no square is shown.
    EXPECT_EQ(ExpandSquareOf(p, row, LayOutRow(p, row, 0, 200, 0)), std::nullopt);
    p.ExpandItemHeight = 40;
    row.ItemExpand = true;
    const auto sq = ExpandSquareOf(p, row, LayOutRow(p, row, 0, 200, 0));
    ASSERT_TRUE(sq.has_value());
    // A square of 10 that ends at the padding, 200 - 8 = 192. Its mark is inset by 2 on each side.
    EXPECT_EQ(sq->frame, (PixelRect{182, 8, 192, 18}));
    EXPECT_EQ(*sq->mark, (PixelRect{184, 10, 190, 16}));
}

TEST(ListGeometry, ProgressBars) {
    ListboxProperties p = Plain();
    ListboxItem row;
    row.ProgressBar = true;
    const RowLayout l = LayOutRow(p, row, 1, 200, 0);  // value column 8 to 192, W = 184
    struct Case {
        int32_t value, max, style;
        int32_t fillRight;  // 0: no fill
        size_t markers;
    };
    // The fill ends at 8 + 183 x value / max. A value of 50 gives 91.5, of which 91 counts; 150 is
    // held at the maximum. Zero, negative values and a maximum of 0 give no fill. Style 1 puts one
    // marker in place of the fill, and none at 0.
    const Case cases[] = {
        {100, 100, 0, 191, 0}, {150, 100, 0, 191, 0}, {50, 100, 0, 8 + 91, 0}, {0, 100, 0, 0, 0},
        {-5, 100, 0, 0, 0},    {50, 0, 0, 0, 0},      {50, 100, 1, 0, 1},      {0, 100, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << "/" << c.max << " style " << c.style);
        p.ProgressBarStyle = c.style;
        row.Value = c.value;
        row.PBMax = c.max;
        const auto bar = ProgressBarOf(p, row, l);
        ASSERT_TRUE(bar.has_value());
        EXPECT_EQ(bar->frame, (PixelRect{8, 13, 191, 17}));
        EXPECT_EQ(bar->fill.has_value(), c.fillRight != 0);
        if (bar->fill) EXPECT_EQ(bar->fill->right, c.fillRight);
        EXPECT_EQ(bar->barMarkers.size(), c.markers);
    }
    row.PBMax = 100;
    row.ProgressBarPoint = true;
    row.PBStartPoint = 0;
    row.PBEndPoint = 100;
    const auto bar = ProgressBarOf(p, row, l);
    // The points are kept apart from the bar's own markers. Point 0 sits at 8 and point 100 at 8 +
    // 183 = 191.
    ASSERT_EQ(bar->pointMarkers.size(), 2u);
    EXPECT_EQ(bar->pointMarkers[0], (PixelRect{8, 14, 9, 17}));
    EXPECT_EQ(bar->pointMarkers[1].left, 191);
    row.ProgressBar = false;
    EXPECT_EQ(ProgressBarOf(p, row, l), std::nullopt);
}

TEST(ListGeometry, IndexTextsAndBoxes) {
    // The number is padded with zeros to as many digits as the count has, so the texts of one list
    // are equally long.
    EXPECT_EQ(IndexText(7, 12), u"07|12");
    EXPECT_EQ(IndexText(1, 123), u"001|123");
    EXPECT_EQ(IndexText(1, 9), u"1|9");
    EXPECT_EQ(IndexText(1, 10), u"01|10");
    EXPECT_EQ(IndexText(5, 100), u"005|100");
    // The middles are 1 + 12.5 = 13.5 and 26 + 12.5 = 38.5. The first gives the same pixel row
    // twice; the second gives 39 and 38, so that separator is two pixels thick.
    EXPECT_EQ(SeparatorLineRows(1, 25), (std::pair{14, 14}));
    EXPECT_EQ(SeparatorLineRows(26, 25), (std::pair{39, 38}));
    ListboxProperties p = Plain();
    // The box ends at 200 - 17 - 8 - 1 = 174 and is 20 wider than the text's 30.
    EXPECT_EQ(OverlayBoxRect(p, 200, 17, 8, 30.0, 14.0), (PixelRect{124, 8, 174, 22}));
    // Each edge is rounded by itself, to even on a half: 115.5 gives 116 and 56.5 gives 56. A 31
    // by 13 text therefore gets a box of 32 by 12.
    EXPECT_EQ(CenteredTextRect(100, 50, 31, 13), (PixelRect{84, 44, 116, 56}));  // 84.5 -> 84, 43.5 -> 44
    p.ShowSegmentationLine = true;
    p.TitleStyle = 3;  // any title style from 1 moves the focus rectangle
    EXPECT_EQ(RowFocusRect(p, 1, 200, 17), (PixelRect{67, 1, 182, 24}));
    // The bars are 2 pixels thick. Both end at x 182 = 200 - 17 - 1, the same right edge as the
    // focus rectangle above.
    EXPECT_EQ(FocusBarRect(2, 200, 100, 25, 17), (PixelRect{180, 0, 182, 74}));
    EXPECT_EQ(FocusBarRect(4, 200, 100, 25, 17), (PixelRect{0, 72, 182, 74}));
    EXPECT_EQ(FocusBarRect(5, 200, 100, 25, 17), std::nullopt);
}
