/*
 * Checks what a button would paint, as plain lists of bands, lines, pixels and boxes worked out
 * from its properties, a status and a size; nothing is drawn. For the state colours PaintedStatus
 * comes first: it settles disabled, checked and status bar buttons, and its result chooses back,
 * border, text and theme state. The layer functions take the status directly. The order within a
 * list is part of what is checked, as later bands lie over earlier ones.
 */
#include "controls/button/ButtonLayers.h"

#include <gtest/gtest.h>

#include "base/ColorRoutines.h"
#include "controls/button/ButtonProperties.h"

namespace {
// The properties alone are enough for the functions under test, so no window or device context is
// needed.
struct TestButton : ButtonProperties {};

int32_t A(int32_t c, float f) { return AdjustColorLightness(c, f); }

// A button of the style with distinct state colours.
TestButton Styled(int32_t style) {
    TestButton b;
    b.SetStyle(style);
    b.SetBackColor(0x404040);
    b.SetBackColorHover(0x505050);
    b.SetBackColorPressed(0x606060);
    b.SetBackColorDisable(0x707070);
    b.SetProgressColor(0x0000C0);
    return b;
}

// Blanks the colours of a copy so that the tables compare only place, size and angle. The colours
// have their own tests, and a change of shade does not break the tables of splits.
std::vector<BandFill> Areas(const std::vector<BandFill>& bands) {
    std::vector<BandFill> out;
    for (BandFill b : bands) {
        b.color1 = b.color2 = 0;
        out.push_back(b);
    }
    return out;
}
}  // namespace

TEST(ButtonLayers, StateSelection) {
    struct Case {
        bool enabled;
        bool checked;
        int32_t status;
        int32_t mode;
        std::optional<int32_t> back;
        int32_t border;
        int32_t fore;
        int32_t theme;
    };
    TestButton b;
    // Each state gets its own small number, 1 to 4 for text and 10 to 13 for borders, so that a
    // wrong result tells which state was chosen instead.
    b.SetForeColor(1);
    b.SetForeColorHover(2);
    b.SetForeColorPressed(3);
    b.SetForeColorDisable(4);
    b.SetBorderColor(10);
    b.SetBorderColorHover(11);
    b.SetBorderColorPressed(12);
    b.SetBorderColorDisable(13);
    const int32_t n = b.BackColor(), h = b.BackColorHover(), p = b.BackColorPressed(), d = b.BackColorDisable();
    const Case cases[] = {
        {false, false, 1, 0, d, 13, 4, 4}, {false, true, 0, 0, d, 13, 4, 4},   // disabled wins, even checked
        {true, false, 0, 0, n, 10, 1, 1},  {true, false, 1, 0, h, 11, 2, 2},   //
        {true, false, 2, 0, p, 12, 3, 3},  {true, true, 0, 0, p, 12, 3, 3},    // checked paints pressed
        {true, false, 2, 5, n, 10, 1, 1},  {true, true, 1, 5, n, 10, 1, 1},    // a status bar stays normal
        {true, false, 3, 0, n, 10, 2, 5},                                      // 3: normal back, hover text
        {true, false, 7, 0, std::nullopt, 0, 0, 0},                            // no row: no state layers
    };
    // Every row sets all three properties on the one shared button, so nothing is left over from
    // the row before.
    for (const Case& c : cases) {
        b.SetEnabled(c.enabled);
        b.SetChecked(c.checked);
        b.SetMode(c.mode);
        // The raw status must not go to the State functions directly: row (enabled, checked,
        // status 0) expects the pressed colours, and only the painted status carries the check
        // mark.
        const int32_t painted = PaintedStatus(b, c.status);
        EXPECT_EQ(StateBackColor(b, painted), c.back) << c.status << " " << c.mode;
        EXPECT_EQ(StateBorderColor(b, painted), c.border) << c.status << " " << c.mode;
        EXPECT_EQ(StateForeColor(b, painted), c.fore) << c.status << " " << c.mode;
        EXPECT_EQ(PushButtonState(b, painted), c.theme) << c.status << " " << c.mode;
    }
}

TEST(ButtonLayers, SeeThroughAtRestDisabledAndInStatusBars) {
    TestButton b;
    b.SetTransparentBack(true);
    EXPECT_FALSE(PaintsOwnBackground(b, 0));
    EXPECT_TRUE(PaintsOwnBackground(b, 1));
    EXPECT_TRUE(PaintsOwnBackground(b, 3));
    // Mode 5 beats even the pressed status, which without it would paint its own ground.
    b.SetMode(5);
    EXPECT_FALSE(PaintsOwnBackground(b, 2));
    b.SetMode(0);
    b.SetEnabled(false);
    EXPECT_FALSE(PaintsOwnBackground(b, 2));
    // With TransparentBack off the button paints its ground even while disabled, as it still is
    // here.
    b.SetTransparentBack(false);
    EXPECT_TRUE(PaintsOwnBackground(b, 0));
}

TEST(ButtonLayers, BandsOfTheStylesAndTheirSplits) {
    struct Case {
        int32_t style, width, height;
        std::vector<BandFill> areas;
    };
    // Splits round halves to the even number: style 4 cuts in the middle, so height 25 gives 12.5
    // and row 12, while height 27 gives 13.5 and row 14. A band's fourth number is a position, not
    // a count of rows: style 5's middle band runs from 25 to 34, where the next begins. Styles 22
    // and 23 first fill the whole area and then lay a second band over its lower part.
    const Case cases[] = {
        {4, 100, 25, {{0, 0, 100, 12}, {0, 12, 100, 25}}},
        {4, 100, 27, {{0, 0, 100, 14}, {0, 14, 100, 27}}},
        {5, 80, 50, {{0, 0, 80, 25}, {0, 25, 80, 34}, {0, 34, 80, 50}}},
        {12, 100, 50, {{0, 0, 100, 16}, {0, 16, 100, 50}}},
        {13, 100, 25, {{0, 0, 100, 2}, {0, 2, 100, 25}}},
        {16, 60, 4, {{0, 0, 60, 1}, {0, 1, 60, 3}, {0, 3, 60, 4}}},
        {17, 60, 20, {{0, 0, 60, 4}, {0, 4, 60, 20}}},
        {19, 60, 20, {{0, 0, 60, 6}, {0, 6, 60, 8}, {0, 8, 60, 18}, {0, 18, 60, 20}}},
        {20, 100, 30, {{0, 0, 100, 3}, {0, 3, 3, 30, 0.0f}, {3, 3, 100, 30}}},
        {21, 100, 20, {{0, 0, 100, 7}, {0, 7, 100, 20}}},
        {22, 100, 20, {{0, 0, 100, 20}, {0, 10, 100, 20}}},
        {23, 100, 20, {{0, 0, 100, 20}, {0, 15, 100, 20}}},
        {15, 100, 30, {{0, 0, 100, 30}}},
        {3, 100, 30, {{0, 0, 100, 30}}},
        {18, 100, 30, {{0, 0, 100, 30}}},
        {25, 100, 30, {}},
        {-1, 100, 30, {}},
    };
    for (const Case& c : cases) {
        const TestButton b = Styled(c.style);
        EXPECT_EQ(Areas(BackgroundBands(b, 0, c.width, c.height)), c.areas) << c.style << " H " << c.height;
    }
    // The kind is chosen before any band is worked out: 24 is left to the theme, and a number past
    // the known styles, such as 25, has no background at all.
    EXPECT_EQ(BackgroundOf(24), BackgroundKind::Themed);
    EXPECT_EQ(BackgroundOf(25), BackgroundKind::None);
    EXPECT_EQ(BackgroundOf(3), BackgroundKind::Bands);
}

TEST(ButtonLayers, BandColoursFollowTheStateColour) {
    const TestButton b = Styled(4);
    const int32_t s = b.BackColorHover();
    // Status 1 takes the hover colour as the base. The upper band fades from 0.1 to 0.05 lighter,
    // the lower one from the base itself to 0.05 darker, so the shade jumps at row 12.
    EXPECT_EQ(BackgroundBands(b, 1, 100, 24),
              (std::vector<BandFill>{{0, 0, 100, 12, 270.0f, A(s, 0.1f), A(s, 0.05f)},
                                     {0, 12, 100, 24, 270.0f, s, A(s, -0.05f)}}));
    const TestButton solid = Styled(9);
    // Style 9's lower band has the same colour at both ends, which makes it flat; status 2 brings
    // the pressed colour.
    EXPECT_EQ(BackgroundBands(solid, 2, 10, 10)[1], (BandFill{0, 6, 10, 10, 270.0f, 0x606060, 0x606060}));
    // A status that no row chooses draws no state band.
    EXPECT_TRUE(BackgroundBands(solid, 7, 10, 10).empty());
}

TEST(ButtonLayers, ProgressBandsOverWpInTheProgressColour) {
    TestButton b = Styled(4);
    b.SetMax(8);
    b.SetValue(1);
    EXPECT_EQ(ProgressWidth(b, 100), 12);  // 12.5 rounds to even
    const int32_t p = b.ProgressColor();
    // The list holds the two state bands first and then the same two again, cut to the progress
    // width and in the progress colour. Drawn in this order, the progress covers the left 12
    // columns.
    const std::vector<BandFill> bands = BackgroundBands(b, 0, 100, 25);
    ASSERT_EQ(bands.size(), 4u);
    EXPECT_EQ(bands[2], (BandFill{0, 0, 12, 12, 270.0f, A(p, 0.1f), A(p, 0.05f)}));
    EXPECT_EQ(bands[3], (BandFill{0, 12, 12, 25, 270.0f, p, A(p, -0.05f)}));

    // Style 5's top progress band ends a shade lighter than P.
    TestButton five = Styled(5);
    five.SetValue(50);
    // Style 5 has three state bands, so index 3 is the first one of the progress.
    EXPECT_EQ(BackgroundBands(five, 0, 100, 20)[3], (BandFill{0, 0, 50, 10, 270.0f, A(p, 0.33f), A(p, 0.05f)}));
    // Style 20's left strip keeps its width; the flat part starts after it.
    TestButton twenty = Styled(20);
    twenty.SetValue(10);
    const std::vector<BandFill> t = Areas(BackgroundBands(twenty, 0, 100, 30));
    EXPECT_EQ(std::vector<BandFill>(t.begin() + 3, t.end()),
              (std::vector<BandFill>{{0, 0, 10, 3}, {0, 3, 3, 30, 0.0f}, {3, 3, 10, 30}}));
    // Disabled and with no state band, the progress bands are drawn still.
    TestButton off = Styled(15);
    off.SetValue(100);
    off.SetEnabled(false);
    EXPECT_EQ(BackgroundBands(off, 0, 40, 10).size(), 2u);
    EXPECT_EQ(BackgroundBands(off, 0, 40, 10)[1].width, 40);
    off.SetEnabled(true);
    // Status 9 chooses no state band, so the one band left is the progress.
    EXPECT_EQ(BackgroundBands(off, 9, 40, 10).size(), 1u);
    off.SetMax(0);  // no band from a zero range
    EXPECT_EQ(ProgressWidth(off, 40), std::nullopt);
}

TEST(ButtonLayers, BorderLinesAndCornerPixels) {
    TestButton b;
    const int32_t border = b.BorderColor(), back = b.BackColor();
    // A line's end is one past its last pixel: a full line in a width of 100 runs from 0 to 100.
    // With corners, 3 to 97 leaves columns 0 to 2 and 97 to 99 to the corner pixels.
    const BorderPlan closed = Border(b, 0, 100, 30);
    EXPECT_EQ(closed.lines, (std::vector<PenLineSpec>{{3, 0, 97, 0, border},
                                                      {0, 3, 0, 27, border},
                                                      {3, 29, 97, 29, border},
                                                      {99, 3, 99, 27, border}}));
    // Four corners of six pixels each: top-left, top-right, bottom-left, bottom-right. The others
    // mirror the first, so (0, 1) becomes (99, 1) at the top right and (0, 28) at the bottom left.
    // The sixth pixel is the corner point itself, set to the back colour without blending.
    ASSERT_EQ(closed.corners.size(), 24u);
    // Top-left first, in the order (0,1), (0,2), (1,0), (1,1), (2,0), (0,0).
    EXPECT_EQ(std::vector<PixelSpec>(closed.corners.begin(), closed.corners.begin() + 6),
              (std::vector<PixelSpec>{{0, 1, border, 0.4f},
                                      {0, 2, border, 0.1f},
                                      {1, 0, border, 0.4f},
                                      {1, 1, border, 0.6f},
                                      {2, 0, border, 0.1f},
                                      {0, 0, back, std::nullopt}}));
    EXPECT_EQ(closed.corners[6], (PixelSpec{99, 1, border, 0.4f}));   // top-right
    EXPECT_EQ(closed.corners[12], (PixelSpec{0, 28, border, 0.4f}));  // bottom-left
    EXPECT_EQ(closed.corners[23], (PixelSpec{99, 29, back, std::nullopt}));

    b.SetShowBorder(6);  // the middle of a row: full lines top and bottom only
    const BorderPlan middle = Border(b, 0, 100, 30);
    EXPECT_EQ(middle.lines, (std::vector<PenLineSpec>{{0, 0, 100, 0, border}, {0, 29, 100, 29, border}}));
    EXPECT_TRUE(middle.corners.empty());
    b.SetShowBorder(2);  // open to the left: the left ends square, right corners rounded
    const BorderPlan right = Border(b, 0, 100, 30);
    EXPECT_EQ(right.lines, (std::vector<PenLineSpec>{{0, 0, 97, 0, border}, {0, 29, 97, 29, border}, {99, 3, 99, 27, border}}));
    // Two corners of six pixels are left, those on the right.
    EXPECT_EQ(right.corners.size(), 12u);
    b.SetShowBorder(8);
    EXPECT_EQ(Border(b, 0, 100, 30).lines, (std::vector<PenLineSpec>{{0, 0, 100, 0, border}}));
    EXPECT_TRUE(Border(b, 0, 100, 30).corners.empty());

    b.SetShowBorder(1);
    // Without smoothing the same pixels are set in the same order; only the blend factor is gone,
    // so they take the full border colour.
    b.SetSmoothingCorner(false);
    const BorderPlan sharp = Border(b, 0, 100, 30);
    EXPECT_EQ(sharp.corners[0], (PixelSpec{0, 1, border, std::nullopt}));
    EXPECT_EQ(sharp.corners[5], (PixelSpec{0, 0, back, std::nullopt}));
    b.SetShowCorner(false);
    const BorderPlan square = Border(b, 1, 100, 30);
    // Without corners the lines run to the full width, or gaps of three pixels would stay open.
    // Status 1 brings the hover colour.
    EXPECT_EQ(square.lines[0], (PenLineSpec{0, 0, 100, 0, b.BorderColorHover()}));
    EXPECT_TRUE(square.corners.empty());
    b.SetShowBorder(0);
    EXPECT_TRUE(Border(b, 0, 100, 30).lines.empty());

    // The system edges of styles 0 and 18, sunken when pressed; none for 24.
    TestButton edge;
    edge.SetStyle(0);
    EXPECT_EQ(Border(edge, 0, 10, 10).edge, 5u);
    EXPECT_EQ(Border(edge, 2, 10, 10).edge, 10u);
    edge.SetStyle(18);
    EXPECT_EQ(Border(edge, 0, 10, 10).edge, 4u);
    EXPECT_EQ(Border(edge, 2, 10, 10).edge, 2u);
    edge.SetStyle(24);
    const BorderPlan none = Border(edge, 0, 10, 10);
    EXPECT_FALSE(none.edge);
    EXPECT_TRUE(none.lines.empty());
}

TEST(ButtonLayers, SeparatorsGripAndInnerLine) {
    TestButton b;
    b.SetShowSeparator(true);
    b.SetShowDropDownSymbol(2);
    const int32_t border = b.BorderColor();
    // The line keeps 4 pixels from the top and from the bottom, hence 4 to 20 in a height of 24.
    EXPECT_EQ(SeparatorLines(b, 0, 100, 24), (std::vector<PenLineSpec>{{81, 4, 81, 20, border}}));
    b.SetTitle(u"标题");
    b.SetTitleWidth(60);
    // With a title the first line is the title's, and it slants: it starts 6 pixels right of the
    // title width at the top and ends on it at the bottom.
    EXPECT_EQ(SeparatorLines(b, 0, 100, 24)[0], (PenLineSpec{66, 4, 60, 20, border}));
    b.SetShowSeparator(false);
    EXPECT_TRUE(SeparatorLines(b, 0, 100, 24).empty());

    // The grip is 17 pixels each way and ends one pixel before the right edge and two before the
    // bottom: 99 - 17 = 82 and 18 - 17 = 1.
    const GripBox grip = GripRectFor(100, 20);
    EXPECT_EQ(grip, (GripBox{82, 1, 99, 18}));
    b.SetMode(5);
    EXPECT_TRUE(GripLines(b, grip, true).empty());  // only with StatusBarResize
    b.SetStatusBarResize(true);
    const std::vector<PenLineSpec> lines = GripLines(b, grip, true);
    const int32_t light = AdjustColorLightness(b.BackColor(), 0.1f);
    // Each i gives a light line and, one pixel further up and left, one in the back colour. For i
    // = 1 the light line starts at 82 + 1 + 1 = 84 and ends at height 1 + 1 + 1 = 3. At i = 16 it
    // has shrunk to the point (99, 18).
    ASSERT_EQ(lines.size(), 8u);  // i = 1, 6, 11, 16
    EXPECT_EQ(lines[0], (PenLineSpec{84, 18, 99, 3, light}));
    EXPECT_EQ(lines[1], (PenLineSpec{83, 18, 99, 2, b.BackColor()}));
    EXPECT_EQ(lines[6], (PenLineSpec{99, 18, 99, 18, light}));
    EXPECT_EQ(lines[7], (PenLineSpec{98, 18, 99, 17, b.BackColor()}));
    EXPECT_TRUE(GripLines(b, grip, false).empty());  // a maximised form

    b.SetShowInnerLine(true);
    b.SetShowCorner(true);  // Mode 5 took it away
    const InnerLinePlan inner = InnerLine(b, 50, 20);
    // The inner line lies one pixel inside the border, at x = 50 - 2 = 48. Its four corner pixels
    // lie one further in, at 2 and 50 - 3 = 47, and are blended at 0.7.
    EXPECT_EQ(inner.lines[2], (PenLineSpec{48, 1, 48, 18, b.InnerLineColor()}));
    EXPECT_EQ(inner.corners, (std::vector<PixelSpec>{{2, 2, b.InnerLineColor(), 0.7f},
                                                     {47, 17, b.InnerLineColor(), 0.7f},
                                                     {2, 17, b.InnerLineColor(), 0.7f},
                                                     {47, 2, b.InnerLineColor(), 0.7f}}));
    b.SetStyle(24);
    EXPECT_TRUE(InnerLine(b, 50, 20).lines.empty());
}

TEST(ButtonLayers, StateTransparencyFirstMatchingRule) {
    TestButton b;
    b.SetTransparent(100);
    b.SetTransparentHover(60);
    b.SetTransparentPressed(30);
    b.SetTransparentDisable(0);
    // A disabled value of 0 counts as not set, which the disabled cases below rely on. Status 3
    // shares the value at rest, and a status that no rule matches, such as 5, gives 0.
    EXPECT_EQ(StateTransparency(b, 0), 100);
    EXPECT_EQ(StateTransparency(b, 3), 100);
    EXPECT_EQ(StateTransparency(b, 1), 60);
    EXPECT_EQ(StateTransparency(b, 2), 30);
    EXPECT_EQ(StateTransparency(b, 5), 0);
    b.SetEnabled(false);
    EXPECT_EQ(StateTransparency(b, 0), 100);  // falls through to the status rules
    b.SetTransparentDisable(50);
    EXPECT_EQ(StateTransparency(b, 0), 50);
}

TEST(ButtonLayers, WindowRegionCornersByBorderKind) {
    TestButton b;
    EXPECT_EQ(WindowRegion(b, 100, 30).corner, 3);
    EXPECT_TRUE(WindowRegion(b, 100, 30).squares.empty());
    b.SetShowBorder(6);
    // The squares fill up the quarters whose corners must not be round; in the middle of a row
    // that is all four. The region reaches one past the size, to 101 and 31. The cuts are half of
    // that, with halves going to the even number: 50.5 gives 50 and 15.5 gives 16.
    EXPECT_EQ(WindowRegion(b, 100, 30).squares, (std::vector<RegionBox>{
                                                    {0, 0, 50, 16}, {50, 0, 101, 16}, {0, 16, 50, 31}, {50, 16, 101, 31}}));
    b.SetShowBorder(8);
    // Kind 8 squares only the upper quarters and kind 9 only the lower ones. Width 101 reaches to
    // 102, whose half is 51 exactly.
    EXPECT_EQ(WindowRegion(b, 101, 30).squares, (std::vector<RegionBox>{{0, 0, 51, 16}, {51, 0, 102, 16}}));
    b.SetShowBorder(9);
    EXPECT_EQ(WindowRegion(b, 100, 31).squares, (std::vector<RegionBox>{{0, 16, 50, 32}, {50, 16, 101, 32}}));
    // No squares does not mean no rounding: without a border the corner size still applies, and
    // only ShowCorner turned off brings it to 0.
    b.SetShowBorder(0);
    EXPECT_TRUE(WindowRegion(b, 100, 30).squares.empty());
    b.SetShowCorner(false);
    EXPECT_EQ(WindowRegion(b, 100, 30).corner, 0);
}
