/*
 * Checks the field's drawing as data: PlanFieldPaint turns a FieldPaintInput into lists of
 * gradients, lines, boxes and texts, which are compared with worked coordinates and colours
 * instead of pixels. Inputs come from Field, which sets only the geometry and leaves the rest at
 * the struct's defaults. Several tests reuse one input for further plans, so a setting made early
 * stays in force for later checks. The last test drives FieldFade, the tick counter of the fade,
 * by itself.
 */
#include "controls/text/FieldPaintPlan.h"

#include <gtest/gtest.h>

#include "base/ColorRoutines.h"

namespace {
// The grip rectangle is the square at the right end, one pixel inside the field: for 200 x 23 it
// runs from 178, 1 to 199, 22. It is computed once, so a test that changes the height afterwards
// keeps the old grip.
FieldPaintInput Field(float w = 200, float h = 23) {
    FieldPaintInput in;
    in.width = w;
    in.height = h;
    in.textHeight = 15;
    in.gripLeft = static_cast<int32_t>(w - h + 1);
    in.gripTop = 1;
    in.gripRight = static_cast<int32_t>(w - 1);
    in.gripBottom = static_cast<int32_t>(h - 1);
    return in;
}

// Picks one kind of operation out of plan.top in its order, so index 0 is the first of that kind,
// not of the plan. Background, band, frame and edges are separate members of the plan and don't
// show up here.
template <typename Op>
std::vector<Op> OpsOf(const FieldPaintPlan& plan) {
    std::vector<Op> out;
    for (const PaintOp& op : plan.top)
        if (const Op* o = std::get_if<Op>(&op)) out.push_back(*o);
    return out;
}
}  // namespace

// The right end is rounded half to even: 1 of 3 on width 100 gives 33.3 and so 33, and half of 201
// gives 100.5 and so 100. A zero maximum yields no band, as a zero value does.
TEST(FieldPaintPlan, TheBandCoversValueOverMaxOfTheWidth) {
    struct Case {
        int32_t value, max;
        float width;
        int32_t right;  // -1: no band
    };
    const Case cases[] = {{50, 100, 200, 100}, {0, 100, 200, -1}, {100, 100, 200, 200},
                          {1, 3, 100, 33},     {50, 100, 201, 100}, {5, 0, 200, -1}};
    for (const Case& c : cases) {
        FieldPaintInput in = Field(c.width);
        in.style = 14;
        in.value = c.value;
        in.max = c.max;
        const FieldPaintPlan plan = PlanFieldPaint(in);
        if (c.right < 0) {
            EXPECT_TRUE(plan.band.empty()) << c.value;
            continue;
        }
        ASSERT_EQ(plan.band.size(), 1u);
        EXPECT_EQ(plan.band[0].x2, c.right) << c.value << "/" << c.max;
        EXPECT_EQ(plan.band[0].x1, 0);
    }
}

TEST(FieldPaintPlan, SegmentsOfTheStyles) {
    FieldPaintInput in = Field(100, 23);
    in.value = 50;
    in.backColor = 0xC5BBB4;
    in.progressColor = 0x625E5A;
    in.style = 5;
    FieldPaintPlan plan = PlanFieldPaint(in);
    const int32_t B = 0xC5BBB4;
    // 23 / 2 = 11.5 rounds to 12; 23 / 6 x 4 = 15.33 rounds to 15.
    EXPECT_EQ(plan.background, (std::vector<GradientOp>{
                                   {0, 0, 100, 12, AdjustColorLightness(B, 0.33f), B},
                                   {0, 12, 100, 15, AdjustColorLightness(B, -0.5f), AdjustColorLightness(B, -0.265f)},
                                   {0, 15, 100, 23, AdjustColorLightness(B, -0.265f), AdjustColorLightness(B, -0.03f)},
                               }));
    ASSERT_EQ(plan.band.size(), 3u);
    EXPECT_EQ(plan.band[2].x2, 50);
    EXPECT_EQ(plan.band[2].top, AdjustColorLightness(0x625E5A, 0.2f));

    in.style = 16;
    // Height 30 puts both joints on a half pixel, at a quarter and three quarters of it. Rounding
    // to even sends them in opposite directions, 7.5 up to 8 but 22.5 down to 22.
    in.height = 30;
    plan = PlanFieldPaint(in);
    ASSERT_EQ(plan.background.size(), 3u);
    EXPECT_EQ(plan.background[0].y2, 8);  // 7.5 to even
    EXPECT_EQ(plan.background[2].y1, 22);  // 22.5 to even
    EXPECT_EQ(plan.background[2].bottom, AdjustColorLightness(B, -0.1f));
    EXPECT_EQ(plan.band[2].bottom, AdjustColorLightness(0x625E5A, 0.1f));

    in.style = 1;
    plan = PlanFieldPaint(in);
    EXPECT_EQ(plan.background, (std::vector<GradientOp>{{0, 0, 100, 30, 0xFFFFFF, B}}));
    EXPECT_EQ(plan.band, (std::vector<GradientOp>{{0, 0, 50, 30, 0xFFFFFF, 0x625E5A}}));
}

TEST(FieldPaintPlan, PressedDarkensTheBackgroundOnly) {
    FieldPaintInput in = Field();
    in.style = 0;
    in.progressColor = 0x30B6FF;
    in.value = 40;
    // 256 is the pressed state and takes 20 from each background channel: 255 becomes 235, and
    // further down 10, 100, 200 become 0, 80, 180. The hover state 512 leaves the colour alone.
    in.state = 256;
    const FieldPaintPlan plan = PlanFieldPaint(in);
    ASSERT_EQ(plan.background.size(), 1u);
    EXPECT_EQ(plan.background[0].top, MakeRGB(235, 235, 235));
    EXPECT_EQ(plan.background[0].bottom, MakeRGB(235, 235, 235));
    EXPECT_EQ(plan.band[0].top, 0x30B6FF);
    // Dark channels stop at 0.
    in.style = 10;
    in.backColor = MakeRGB(10, 100, 200);
    EXPECT_EQ(PlanFieldPaint(in).background[0].top, MakeRGB(0, 80, 180));
    in.state = 512;
    EXPECT_EQ(PlanFieldPaint(in).background[0].top, MakeRGB(10, 100, 200));
}

TEST(FieldPaintPlan, StylesWithoutARowDrawOnlyFrameAndTexts) {
    for (int32_t style : {17, 50, -1}) {
        FieldPaintInput in = Field();
        in.style = style;
        in.value = 50;
        in.text = u"abc";
        in.titleText = u"t";
        in.showDropDownSymbol = 1;
        const FieldPaintPlan plan = PlanFieldPaint(in);
        EXPECT_TRUE(plan.background.empty()) << style;
        EXPECT_TRUE(plan.band.empty()) << style;
        EXPECT_TRUE(plan.frame.has_value()) << style;
        EXPECT_EQ(OpsOf<TextOp>(plan).size(), 3u) << style;
    }
}

TEST(FieldPaintPlan, FrameKinds) {
    FieldPaintInput in = Field(50, 20);
    in.borderColor = 0xC7BCBB;
    const int32_t edge = AdjustColorLightness(0xC7BCBB, 0.05f);
    struct Case {
        int32_t border, state;
        bool frame;
        std::vector<LineOp> edges;
    };
    // Border 0 under state 512 and border 12 under 256 get the full frame, though they draw
    // nothing at rest. The others stand for sides: 2 left, 5 bottom, 9 top and right, 11 right and
    // bottom. Right and bottom lie at 49 and 19, the last pixels of 50 x 20.
    const Case cases[] = {
        {1, 0, true, {}},
        {0, 0, false, {}},
        {0, 512, true, {}},
        {12, 0, false, {}},
        {12, 256, true, {}},
        {2, 0, false, {{0, 0, 0, 20, edge}}},
        {5, 0, false, {{0, 19, 50, 19, edge}}},
        {9, 0, false, {{0, 0, 50, 0, edge}, {49, 0, 49, 20, edge}}},
        {11, 0, false, {{49, 0, 49, 20, edge}, {0, 19, 50, 19, edge}}},
    };
    for (const Case& c : cases) {
        in.showBorder = c.border;
        in.state = c.state;
        const FieldPaintPlan plan = PlanFieldPaint(in);
        EXPECT_EQ(plan.frame.has_value(), c.frame) << c.border << " " << c.state;
        if (plan.frame) {
            EXPECT_EQ(*plan.frame, (RoundFrameOp{50, 20, 0, 0xC7BCBB}));
        }
        EXPECT_EQ(plan.edges, c.edges) << c.border;
    }
    in.showBorder = 1;
    in.showCorner = true;
    const FieldPaintPlan rounded = PlanFieldPaint(in);
    EXPECT_EQ(rounded.frame->corner, 5);
    EXPECT_EQ(rounded.roundRegion, std::make_pair(51, 21));
}

TEST(FieldPaintPlan, SeeThroughBackground) {
    FieldPaintInput in = Field();
    in.transparentBack = true;
    in.style = 12;
    in.backColor = 0xE1D6D5;
    in.value = 10;
    FieldPaintPlan plan = PlanFieldPaint(in);
    // The container's picture takes the place of the gradient background, while the band is still
    // planned. Hovering brings the background back.
    EXPECT_TRUE(plan.copyContainer);
    EXPECT_TRUE(plan.background.empty());
    EXPECT_FALSE(plan.band.empty());
    in.state = 512;
    EXPECT_FALSE(PlanFieldPaint(in).background.empty());
    in.transparent = 255;
    EXPECT_EQ(PlanFieldPaint(in).blendAlpha, 255);
}

TEST(FieldPaintPlan, ValueTextPlacementFormatAndShownText) {
    FieldPaintInput in = Field(200, 23);
    in.text = u"abc";
    in.alignment = 1;
    in.foreColor = 0x123456;
    std::vector<TextOp> texts = OpsOf<TextOp>(PlanFieldPaint(in));
    ASSERT_EQ(texts.size(), 1u);
    // Centred on the middle by the rectangle: 11.5 - 7.5 = 4, 11.5 + 7.5 = 19.
    EXPECT_EQ(texts[0], (TextOp{u"abc", 2, 4, 198, 19, 0x4042, 0x123456}));
    in.titleText = u"T";
    in.showDropDownSymbol = 6;
    in.alignment = 2;
    in.passwordChar = u"*";
    in.enabled = false;
    // Title and symbol narrow the value from 2..198 to 69..179, each character turns into one *,
    // and disabling replaces 0x123456 with 0x80000011. The texts come in the order title, value,
    // symbol.
    texts = OpsOf<TextOp>(PlanFieldPaint(in));
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], (TextOp{u"T", 4, 4, 62, 20, 0x4065, static_cast<int32_t>(0x80000011)}));
    EXPECT_EQ(texts[1], (TextOp{u"***", 69, 4, 179, 19, 0x4041, static_cast<int32_t>(0x80000011)}));
    // The open edit box hides the value; an empty text shows the default.
    in.editBoxVisible = true;
    EXPECT_EQ(OpsOf<TextOp>(PlanFieldPaint(in)).size(), 2u);
    in.editBoxVisible = false;
    in.text.clear();
    in.defaultNullListText = u"无";
    EXPECT_EQ(OpsOf<TextOp>(PlanFieldPaint(in))[1].text, u"无");
}

TEST(FieldPaintPlan, SeparatorLinesAndTheirColour) {
    FieldPaintInput in = Field(100, 20);
    in.titleText = u"T";
    in.showDropDownSymbol = 1;
    in.backColor = 0xFFFFFF;
    std::vector<LineOp> lines = OpsOf<LineOp>(PlanFieldPaint(in));
    // The right line stands at width - height + 1 = 81, the left edge of the symbol's area. Both
    // lines keep 3 pixels from top and bottom, so they run from 3 to 17 of 20.
    EXPECT_EQ(lines, (std::vector<LineOp>{{64, 3, 64, 17, 0xE5E5E5}, {81, 3, 81, 17, 0xE5E5E5}}));
    in.backColor = 0x800000;  // not above 0x800000: lightened
    EXPECT_EQ(FieldSeparatorColor(in), AdjustColorLightness(0x800000, 0.1f));
    in.showSegmentationLine = false;
    EXPECT_TRUE(OpsOf<LineOp>(PlanFieldPaint(in)).empty());
}

TEST(FieldPaintPlan, ColourSwatch) {
    FieldPaintInput in = Field(100, 20);
    in.modeStyle = 2;
    in.text = u"0000FF";
    FieldPaintPlan plan = PlanFieldPaint(in);
    // The text is read as the colour's hex number. An unfilled box runs from 4 to width - 5 = 95,
    // and a box filled with the colour itself lies one pixel inside it.
    EXPECT_EQ(OpsOf<BoxOp>(plan), (std::vector<BoxOp>{{4, 4, 95, 15, 0x404040, false}, {5, 5, 94, 14, 0x0000FF, true}}));
    EXPECT_EQ(OpsOf<TextOp>(plan), (std::vector<TextOp>{{u"0000FF", 2, 2, 99, 19, 0x25, MakeRGB(255, 191, 191)}}));
    in.text = u"FFFFFF";
    in.titleText = u"T";
    in.showDropDownSymbol = 1;
    plan = PlanFieldPaint(in);
    EXPECT_EQ(OpsOf<BoxOp>(plan)[0], (BoxOp{68, 4, 79, 15, 0x404040, false}));
    EXPECT_EQ(OpsOf<TextOp>(plan)[1].color, AdjustColorLightness(0xFFFFFF, -0.75f));
    EXPECT_EQ(OpsOf<TextOp>(plan)[1].right, 78);
}

TEST(FieldPaintPlan, DropDownSymbols) {
    struct Case {
        int32_t symbol;
        const char16_t* glyph;
        bool marlett;
    };
    const Case cases[] = {{1, u"...", false}, {6, u"6", true}, {10, u"1", true}, {254, u"2", true}};
    for (const Case& c : cases) {
        FieldPaintInput in = Field(100, 20);
        in.showDropDownSymbol = c.symbol;
        in.foreColor = 0;
        const std::vector<TextOp> texts = OpsOf<TextOp>(PlanFieldPaint(in));
        ASSERT_EQ(texts.size(), 1u);
        // Black text gives a symbol of 51 per channel, a fifth of 255, so it looks softer than the
        // text. White goes the other way and is darkened by 0.2.
        EXPECT_EQ(texts[0], (TextOp{c.glyph, 81, 0, 100, 20, 0x25, MakeRGB(51, 51, 51), c.marlett})) << c.symbol;
    }
    FieldPaintInput in = Field(100, 20);
    in.foreColor = 0xFFFFFF;
    in.showDropDownSymbol = 0;
    in.text = u"x";
    EXPECT_EQ(OpsOf<TextOp>(PlanFieldPaint(in))[0].right, 98);
    in.showDropDownSymbol = 6;
    EXPECT_EQ(OpsOf<TextOp>(PlanFieldPaint(in))[1].color, AdjustColorLightness(0xFFFFFF, -0.2f));
}

TEST(FieldPaintPlan, SizeGripOnlyOnANormalStatusBar) {
    FieldPaintInput in = Field(200, 23);
    in.modeStyle = 12;
    in.statusBarResize = true;
    // Five strokes, 4 pixels apart, lead from the grip's bottom to its right side. With the grip
    // at 178, 1 to 199, 22 the first starts 5 in, at 183, and ends 5 down, at 6. The 21 and 198
    // lie one pixel inside the grip.
    const std::vector<LineOp> want = {{183, 21, 198, 6, 0xA0A0A0},
                                      {187, 21, 198, 10, 0xA0A0A0},
                                      {191, 21, 198, 14, 0xA0A0A0},
                                      {195, 21, 198, 18, 0xA0A0A0},
                                      {199, 21, 198, 22, 0xA0A0A0}};
    EXPECT_EQ(OpsOf<LineOp>(PlanFieldPaint(in)), want);
    in.windowNormal = false;
    EXPECT_TRUE(OpsOf<LineOp>(PlanFieldPaint(in)).empty());
    in.windowNormal = true;
    in.modeStyle = 0;
    EXPECT_TRUE(OpsOf<LineOp>(PlanFieldPaint(in)).empty());
}

// Three things must hold together: the effect is on, fading is allowed and the value is 0.
TEST(FieldPaintPlan, FadeStartsOnlyAtValueZero) {
    FieldPaintInput in = Field();
    in.showEffect = true;
    EXPECT_TRUE(PlanFieldPaint(in).startFade);
    in.fadeAllowed = false;
    EXPECT_FALSE(PlanFieldPaint(in).startFade);
    in.fadeAllowed = true;
    in.value = 1;
    EXPECT_FALSE(PlanFieldPaint(in).startFade);
}

TEST(FieldFade, EightyFiveBlendsFromThreeTo255) {
    FieldFade fade;
    EXPECT_FALSE(fade.Tick().has_value());  // idle
    fade.Start();
    std::vector<int32_t> alphas;
    while (auto a = fade.Tick()) alphas.push_back(*a);
    // Alpha rises by 3 a tick and 85 x 3 = 255, so the last blend is fully opaque and the tick
    // after it returns nothing.
    ASSERT_EQ(alphas.size(), 85u);
    EXPECT_EQ(alphas.front(), 3);
    EXPECT_EQ(alphas.back(), 255);
    fade.Start();
    fade.Tick();
    fade.RequestStop();
    EXPECT_FALSE(fade.Tick().has_value());
    fade.Start();  // starting clears the stop
    EXPECT_EQ(fade.Tick(), 3);
    fade.ShowAtOnce();
    EXPECT_FALSE(fade.Tick().has_value());
}
