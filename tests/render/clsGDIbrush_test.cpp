// The word-art brush's colour and state rules.
#include <gtest/gtest.h>

#include "render/wordart/clsGDIbrush.h"

namespace {
// Checks the brush's rules without drawing. Colours come in with red in the low byte and an
// opacity in per cent, and are kept as one value with alpha on top. A gradient needs a style, a
// primary colour and a path, so its setters only prepare it and AssignGradientBrush builds it; the
// UpdateGradientBounds flag tells whether that is still due. GradientLayoutFor gives the
// rectangle, direction and colour order behind each style.
TEST(WordArtBrushColours, OpacityBecomesAlpha) {
    // Alpha is the opacity without its sign, held to 100, times 2.55: -40 gives 102 and -150 gives
    // 255. Halves go to the even number, so 30 (76.5) gives 76, 50 (127.5) gives 128 and 70
    // (178.5) gives 178.
    const struct {
        int32_t opacity;
        uint32_t alpha;
    } cases[] = {{30, 76}, {50, 128}, {70, 178}, {100, 255}, {-40, 102}, {150, 255}, {-150, 255}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(clsGDIbrush::MakeARGB(0x123456, c.opacity), c.alpha << 24 | 0x563412u) << c.opacity;
}

TEST(WordArtBrushColours, SolidRedAtHalfAndBack) {
    clsGDIbrush b;
    // Red moves from the low byte to its place in 0x80FF0000, and half opacity becomes 0x80. On
    // the way back 128 / 255 is 50.2 per cent, read as 50.
    b.SetSolidFillAttributes(255, 50);
    ASSERT_TRUE(b.Fill());
    EXPECT_EQ(b.Fill()->primary, 0x80FF0000u);
    clsGDIbrush::ColorParts c;
    ASSERT_TRUE(b.GetSolidFillAttributes(c));
    EXPECT_EQ(c.Color, 255);
    EXPECT_EQ(c.Opacity, 50);
    EXPECT_EQ(c.ColorBGRA, 0x80FF0000u);
    // A gradient's colours are not there to read on a solid brush.
    clsGDIbrush::GradientAttributes g;
    // A mark that would be lost if the refused getter wrote to its argument.
    g.primary.Color = 7;
    EXPECT_FALSE(b.GetGradientAttributes(g));
    EXPECT_EQ(g.primary.Color, 7);
    // An ARGB value given directly wins over colour and opacity.
    b.SetSolidFillAttributes(255, 50, 0x11223344u);
    EXPECT_EQ(b.Fill()->primary, 0x11223344u);
}

TEST(WordArtBrushState, FreshBrushAndGradients) {
    PathModel square;
    square.AddRectangle(0, 0, 10, 10);
    clsGDIbrush b;
    EXPECT_EQ(b.GradientStyle(), 8);
    EXPECT_FALSE(b.HasFill());
    EXPECT_FALSE(b.AssignGradientBrush(&square)) << "no primary colour yet";
    b.SetGradientStyle(3);
    EXPECT_FALSE(b.HasFill()) << "a style alone makes no fill";
    EXPECT_TRUE(b.UpdateGradientBounds()) << "but the next drawing builds it";
    // The second colour and its opacity are both 0, which counts as none given.
    b.SetGradientAttributes(0x0000FF, 0, 100, 0);
    EXPECT_FALSE(b.AssignGradientBrush(nullptr));
    ASSERT_TRUE(b.AssignGradientBrush(&square));
    ASSERT_TRUE(b.HasFill());
    EXPECT_EQ(b.Fill()->kind, clsGDIbrush::FillKind::Linear);
    EXPECT_EQ(b.Fill()->second, b.Fill()->primary) << "a missing second colour is the primary";
    EXPECT_FALSE(b.UpdateGradientBounds());
    b.SetGradientStyle(0);
    EXPECT_FALSE(b.HasFill());
    EXPECT_FALSE(b.AssignGradientBrush(&square));
}

TEST(WordArtBrushState, StyleRulesAndRefreshes) {
    PathModel square;
    square.AddRectangle(0, 0, 10, 10);
    clsGDIbrush b;
    b.SetGradientAttributes(0xFF, 0xFF00);
    b.SetGradientStyle(1);
    b.AssignGradientBrush(&square);
    // A new style or new colours show at the next drawing.
    b.SetGradientStyle(2);
    EXPECT_EQ(b.Fill()->style, 2);
    b.SetGradientAttributes(0xFF0000, 0xFF);
    EXPECT_EQ(b.Fill()->primary, clsGDIbrush::MakeARGB(0xFF0000, 100));
    b.SetGradientStyle(10);
    EXPECT_EQ(b.GradientStyle(), 2) << "outside 0 to 9: ignored";
    // Style 9 asks for an update but has no gradient to build. The assignment returns false yet
    // clears the flag, so the update is not left pending, and the fill made under style 2 stays.
    b.SetGradientStyle(9);
    EXPECT_TRUE(b.UpdateGradientBounds());
    EXPECT_FALSE(b.AssignGradientBrush(&square));
    EXPECT_FALSE(b.UpdateGradientBounds());
    EXPECT_TRUE(b.HasFill()) << "styles from 8 on keep their fill";
    b.SetUpdateGradientBounds(true);
    EXPECT_FALSE(b.UpdateGradientBounds()) << "stored only below style 8";
    b.RemoveFill();
    EXPECT_FALSE(b.HasFill());
    clsGDIbrush::GradientAttributes g;
    EXPECT_FALSE(b.GetGradientAttributes(g));
}

TEST(WordArtBrushState, HatchAndOutline) {
    clsGDIbrush b;
    // Hatch style 60 is not taken and 0 is stored instead. Setting a hatch also moves the style
    // number to 16, outside the 0 to 9 that SetGradientStyle accepts.
    b.SetHatchBrushAttributes(0xFF, 0xFF0000, 60, 100, 50);
    EXPECT_EQ(b.GradientStyle(), 16);
    clsGDIbrush::HatchAttributes h;
    ASSERT_TRUE(b.GetHatchBrushAttributes(h));
    EXPECT_EQ(h.Style, 0);
    EXPECT_EQ(h.fore.Color, 0xFF);
    EXPECT_EQ(h.back.Color, 0xFF0000);
    EXPECT_EQ(h.back.Opacity, 50);
    EXPECT_EQ(b.Fill()->kind, clsGDIbrush::FillKind::Hatch);

    EXPECT_FALSE(b.HasOutline());
    // Width 0, style 7 and cap 9 are replaced by 1, 0 and 0; the later 3, 2 and 2 are kept as
    // given.
    b.SetOutlineAttributes(0x00FF00, 100, 0, 7, 9);
    ASSERT_TRUE(b.HasOutline());
    const auto o = b.GetOutlineAttributes();
    EXPECT_EQ(o.Width, 1);
    EXPECT_EQ(o.Style, 0);
    EXPECT_EQ(o.Cap, 0);
    EXPECT_EQ(o.color.Color, 0x00FF00);
    b.SetOutlineAttributes(0, 100, 3, 2, 2);
    EXPECT_EQ(b.Outline()->width, 3);
    EXPECT_EQ(b.Outline()->dashStyle, 2);
    EXPECT_EQ(b.Outline()->dashCap, 2);
    b.RemoveOutline();
    EXPECT_FALSE(b.HasOutline());
    EXPECT_EQ(b.GetOutlineAttributes().Width, 3) << "kept without a pen";
}

// Bounds (10, 20, 100, 50) and the rectangle each style's gradient spans.
TEST(WordArtBrushGradients, LayoutOfEveryStyle) {
    const BoxF bounds{10, 20, 100, 50};
    // The values 1 and 2 only show which colour starts: styles 5 and 7 begin with the second.
    // Modes 0 to 3 are GDI+'s horizontal, vertical, forward diagonal and backward diagonal. Style
    // 6 spans 25 of the 50 rows, so its colours run twice down the shape.
    const uint32_t p = 1, s = 2;
    const struct {
        int32_t style;
        BoxF rect;
        int32_t mode;
        uint32_t start, end;
        float rotation;
    } cases[] = {
        {1, {10, 20, 100, 50}, 1, p, s, 0},  {2, {10, 20, 100, 50}, 0, p, s, 0},
        {3, {10, 20, 100, 50}, 2, p, s, 0},  {4, {10, 20, 100, 50}, 3, p, s, 0},
        {5, {10, 6, 100, 50}, 1, s, p, 0},   {6, {10, 20, 100, 25}, 1, p, s, 0},
        {7, {10, 10, 100, 50}, 1, s, p, -5},
    };
    for (const auto& c : cases) {
        const auto g = GradientLayoutFor(c.style, bounds, p, s);
        ASSERT_TRUE(g) << c.style;
        EXPECT_EQ(g->rect, c.rect) << c.style;
        EXPECT_EQ(g->mode, c.mode) << c.style;
        EXPECT_EQ(g->startColor, c.start) << c.style;
        EXPECT_EQ(g->endColor, c.end) << c.style;
        EXPECT_EQ(g->rotation, c.rotation) << c.style;
    }
    EXPECT_FALSE(GradientLayoutFor(0, bounds, p, s));
    EXPECT_FALSE(GradientLayoutFor(8, bounds, p, s));
    EXPECT_FALSE(GradientLayoutFor(1, BoxF{0, 0, 10, 0}, p, s)) << "no area, no gradient";
}
}  // namespace
