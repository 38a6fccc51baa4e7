// How a record is read for drawing: size, position, box, badge, text offset,
// shape and fill choice and a calendar's date, against hand-computed values.
#include "render/ElementTestSupport.h"

#include "render/layers/ElementLayout.h"

namespace {
using ElementLayoutTest = ElementTest;

// A side that is zero or left out becomes 75, each side on its own: "120x" keeps its width and
// gets height 75. Fractions round half to even, so 20.5 gives 20 and 21.5 gives 22.
TEST_F(ElementLayoutTest, SizeTexts) {
    struct Case {
        std::u16string text;
        // Empty when a side does not fit 32 bits, as with 3000000000 against a limit of
        // 2147483647. That differs from a missing side, which still yields a size.
        std::optional<ElementSize> size;
    };
    const Case cases[] = {
        {u"0x0", ElementSize{75, 75}},     {u"120x", ElementSize{120, 75}},   {u"200", ElementSize{200, 75}},
        {u"100x50", ElementSize{100, 50}}, {u"20.5x21.5", ElementSize{20, 22}}, {u"", ElementSize{75, 75}},
        {u"3000000000x5", std::nullopt},  {u"5x1e10", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseElementSize(c.text), c.size) << Narrow(c.text);
}

// The free space is the canvas less the element, and 1 is added at the end, so the top-left anchor
// gives (1, 1). Centre on 400 x 300 gives (400 - 100) / 2 + 1 = 151 and (300 - 50) / 2 + 1 = 126.
// A minus in the rule measures from the far edge: x 10 under "-XxY" gives 400 - 10 - 100 + 1 =
// 291.
TEST_F(ElementLayoutTest, Positions) {
    struct Case {
        std::u16string pos, rule;
        // Element width and height, then canvas width and height.
        int32_t ws, hs, wc, hc;
        // With a spread shadow the point is the element's centre, so half its size is added: 151 +
        // 50 = 201. The tiling text ignores this and stays at (1, 1).
        bool spread;
        ElementPoint at;
    };
    // The sum is rounded once, before the final 1 is added. In the row with canvas height 301,
    // 125.5 + 25 = 150.5 goes to 150 and then 151; rounding 125.5 first would end at 152.
    const Case cases[] = {
        {u"中心", u"XxY", 100, 50, 400, 300, false, {151, 126}},
        {u"中心", u"XxY", 100, 50, 400, 300, true, {201, 151}},
        {u"右下角", u"XxY", 100, 50, 400, 300, false, {301, 251}},
        {u"右下角", u"XxY", 100, 50, 400, 300, true, {351, 276}},
        {u"左上角", u"XxY", 100, 50, 400, 300, false, {1, 1}},
        {u"左上角", u"XxY", 100, 50, 400, 300, true, {51, 26}},
        {u"上面", u"XxY", 100, 50, 401, 300, false, {151, 1}},  // 150.5 to even
        {u"右面", u"XxY", 100, 50, 400, 301, true, {351, 151}}, // 350; 150.5 to even
        {u"10%x20%", u"-Xx-Y", 100, 50, 400, 300, false, {261, 191}},
        {u"33%x0%", u"XxY", 100, 50, 250, 300, false, {83, 1}},  // 8250 \ 100 = 82
        {u"10x20", u"XxY", 100, 50, 400, 300, false, {11, 21}},
        {u"10x20", u"XxY", 100, 50, 400, 300, true, {61, 46}},
        {u"10x20", u"-XxY", 100, 50, 400, 300, false, {291, 21}},
        {u"10x20", u"Xx-y", 100, 50, 400, 300, false, {11, 231}},
        {u"平铺", u"XxY", 100, 50, 400, 300, true, {1, 1}},
        {u"somewhere", u"XxY", 100, 50, 400, 300, false, {1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ElementPosition(c.pos, c.rule, c.ws, c.hs, c.wc, c.hc, c.spread), c.at)
            << Narrow(c.pos) << " " << Narrow(c.rule) << " spread " << c.spread;
    // The last two arguments shift the finished point: 151 + 7 = 158 and 126 - 3 = 123.
    EXPECT_EQ(ElementPosition(u"中心", u"XxY", 100, 50, 400, 300, false, 7, -3), (ElementPoint{158, 123}));
    // A number beyond 32 bits fails the step; nothing wraps.
    EXPECT_EQ(ElementPosition(u"1e12x5", u"XxY", 100, 50, 400, 300, false), std::nullopt);
    // Percentages have the same limit as plain numbers.
    EXPECT_EQ(ElementPosition(u"1e10%x5%", u"XxY", 100, 50, 400, 300, false), std::nullopt);
}

// Anchors, shapes and calendar texts are compared with the language table in force, so blank
// entries must not start matching. The table keeps its length, so that lookups by position still
// find an entry.
TEST_F(ElementLayoutTest, AnchorsFollowTheUiTextsInForce) {
    Language().UiTexts.assign(Language().UiTexts.size(), u"");
    EXPECT_EQ(ElementPosition(u"", u"XxY", 100, 50, 400, 300, false), (ElementPoint{1, 1}))
        << "an empty UI text names no anchor";
    EXPECT_EQ(ElementShapeFromText(u"").shape, ElementShape::None);
    // An empty calendar text taken as a prefix would match any string, "x" included.
    EXPECT_FALSE(IsCalendarShapeText(u"x"));
}

// The box is inset by half the pen on the left and top, and its sides are the image's less 1 and
// less the pen: for pen 4, 100 - 1 - 4 = 95 and 50 - 1 - 4 = 45. The text offset adds its 1 before
// rounding, unlike ElementPosition: (100 - 31) / 2 + 1 = 35.5 gives 36. Text wider than the
// element gets a negative offset, here -49.
TEST_F(ElementLayoutTest, ShapeBoxAndTextOffset) {
    EXPECT_EQ(ElementShapeBox(100, 50, 4), (ElementBox{2, 2, 95, 45}));
    EXPECT_EQ(ElementShapeBox(100, 50, 0), (ElementBox{0, 0, 99, 49}));
    EXPECT_EQ(ElementShapeBox(100, 50, 3), (ElementBox{1.5f, 1.5f, 96, 46}));
    EXPECT_EQ(ElementTextOffset(100, 50, 31, 17), (ElementPoint{36, 18}));  // 35.5 and 17.5 to even
    EXPECT_EQ(ElementTextOffset(100, 100, 200, 100), (ElementPoint{-49, 1}));
}

// The arguments are width, height, pen, teeth and depth. Going from pen 2 to pen 1 moves the
// unrounded values from 38 and 9 to 38.5 and 9.5, which round to 38 and 10, so just one of the two
// changes.
TEST_F(ElementLayoutTest, BadgeGeometry) {
    EXPECT_EQ(BadgeGeometryFor(100, 100, 2, 20, 10), (BadgeGeometry{100, 50, 50, 38, 9, 20}));
    EXPECT_EQ(BadgeGeometryFor(100, 100, 1, 20, 10), (BadgeGeometry{100, 50, 50, 38, 10, 20}))
        << "38.5 and 9.5 to even";
    EXPECT_EQ(BadgeGeometryFor(200, 100, 0, 5, 10).value().side, 100) << "the square of the smaller side";
    EXPECT_EQ(BadgeGeometryFor(100, 100, 0, 40000, 10), std::nullopt) << "teeth beyond 16 bits";
    EXPECT_EQ(BadgeGeometryFor(100, 100, 0, 5, -1e6), std::nullopt) << "a depth beyond 16 bits";
}

TEST_F(ElementLayoutTest, ShapesAndShadows) {
    struct Case {
        std::u16string text;
        ElementShapeChoice choice;
        // Kept apart from the choice because the two can disagree: 月历4 counts as a calendar text,
        // yet selects no calendar shape.
        bool calendarText;
    };
    const Case cases[] = {
        {u"徽章", {ElementShape::Badge, 0}, false},     {u"矩形", {ElementShape::Rectangle, 0}, false},
        {u"按钮", {ElementShape::Button, 0}, false},    {u"圆形", {ElementShape::Circle, 0}, false},
        {u"三角形", {ElementShape::Triangle, 0}, false}, {u"箭头", {ElementShape::Arrow, 0}, false},
        {u"边线框", {ElementShape::BorderFrame, 0}, false}, {u"图片", {ElementShape::Picture, 0}, false},
        {u"月历1", {ElementShape::Calendar, 1}, true},  {u"月历3", {ElementShape::Calendar, 3}, true},
        {u"月历4", {}, true},                            {u"无", {}, false},
        {u"星", {}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ElementShapeFromText(c.text), c.choice) << Narrow(c.text);
        EXPECT_EQ(IsCalendarShapeText(c.text), c.calendarText) << Narrow(c.text);
    }
    EXPECT_EQ(ElementShadowFromText(u"阴影"), ElementShadow::Drop);
    EXPECT_EQ(ElementShadowFromText(u"扩散"), ElementShadow::Spread);
    EXPECT_EQ(ElementShadowFromText(u"无"), ElementShadow::None);
    EXPECT_TRUE(IsTileText(u"平铺"));
}

// The order of the tests decides the fill: style 8 first, then a readable texture, then the linear
// gradient, whose direction is the style number itself. Styles 0, -1 and 9 fall outside the
// gradients and give no fill.
TEST_F(ElementLayoutTest, FillChoice) {
    EXPECT_EQ(ElementFill(8, true, 1, 2).kind, FillKind::CentreGradient) << "style 8 before the texture";
    EXPECT_EQ(ElementFill(3, true, 1, 2).kind, FillKind::Texture);
    const FillStyle linear = ElementFill(5, false, 1, 2);
    EXPECT_EQ(linear.kind, FillKind::LinearGradient);
    EXPECT_EQ(linear.gradientDirection, 5);
    EXPECT_EQ(linear.color1, 1);
    EXPECT_EQ(linear.color2, 2);
    EXPECT_EQ(ElementFill(0, false, 1, 2).kind, FillKind::None);
    EXPECT_EQ(ElementFill(-1, false, 1, 2).kind, FillKind::None) << "no choice matched";
    EXPECT_EQ(ElementFill(9, false, 1, 2).kind, FillKind::None);
}

// The year comes first and both separators must agree, so "2009-1/1" is refused, as is the Chinese
// form without its closing 日. Outer spaces and leading zeros are accepted, trailing text is not.
// The day is checked against its month and year: February 29 passes in 2008 and fails in 2009.
TEST_F(ElementLayoutTest, CalendarDates) {
    struct Case {
        std::u16string text;
        std::optional<CalendarDate> date;
    };
    const Case cases[] = {
        {u"2009-1-1", CalendarDate{2009, 1, 1}},   {u"2009/12/31", CalendarDate{2009, 12, 31}},
        {u"2009年1月15日", CalendarDate{2009, 1, 15}}, {u"2008-2-29", CalendarDate{2008, 2, 29}},
        {u" 2024-02-09 ", CalendarDate{2024, 2, 9}},
        {u"2009-2-29", std::nullopt},  {u"2009-13-1", std::nullopt}, {u"2009-1-0", std::nullopt},
        {u"2009-1/1", std::nullopt},   {u"2009年1月1", std::nullopt}, {u"1/1/2009", std::nullopt},
        {u"Quillmara", std::nullopt},  {u"", std::nullopt},          {u"2009-1-1x", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseCalendarDate(c.text), c.date) << Narrow(c.text);
}
}  // namespace
