/*
 * Checks the layout step that turns button properties, a state and a size into text layers,
 * without drawing anything. A layer that does not apply is left empty, so tests look for its
 * presence before reading it. The tests cover rectangles and format flags, the colours of the
 * pressed and disabled looks, the passes that make up a caption effect, and the conversion of a
 * font size to a pixel height.
 */
#include "controls/button/ButtonTextLayout.h"

#include <gtest/gtest.h>

#include "base/ColorRoutines.h"
#include "controls/button/ButtonProperties.h"

namespace {
// Adds no overrides; the hooks of the base class need no replacing here, since the tests only set
// properties and hand the button to the layout.
struct TestButton : ButtonProperties {};
}  // namespace

TEST(ButtonTextLayout, CaptionAreaBetweenIconAndDropDownStrip) {
    TestButton b;
    b.SetCaption(u"确定");
    b.SetIconSize(16);
    b.SetShowDropDownSymbol(3);
    b.SetUseGDIPlus(true);
    const ButtonTextLayers t = LayoutButtonTexts(b, true, 0, 120, 30);
    // ASSERT ends the test here if a layer is missing; the lines below dereference all three.
    ASSERT_TRUE(t.caption && t.captionPath && t.icon);
    // The left edge is the icon's x of 8 plus its width of 16. The icon's y of 7 further down is
    // (30 - 16) / 2.
    EXPECT_EQ(t.caption->rect, (TextRect{24, 0, 98, 30}));
    EXPECT_EQ(t.caption->format, 16485u);
    EXPECT_EQ((std::vector<float>{t.captionPath->x1, t.captionPath->y1, t.captionPath->x2, t.captionPath->y2}),
              (std::vector<float>{24, 3, 97, 27}));
    EXPECT_EQ(t.captionPath->alignment, 5);
    EXPECT_EQ(t.icon->x, 8);
    EXPECT_EQ(t.icon->y, 7);
    EXPECT_EQ(t.icon->shadowOpacity, 60);

    // A comment line takes 6 pixels from the bottom of the caption, so its rectangle now ends at
    // 30 - 6 = 24.
    b.SetCaptionComment(u"x");
    const ButtonTextLayers c = LayoutButtonTexts(b, true, 0, 120, 30);
    ASSERT_TRUE(c.comment);
    EXPECT_EQ(c.comment->rect, (TextRect{24, 17, 97, 27}));
    EXPECT_EQ(c.comment->format, 16481u);
    EXPECT_EQ(c.caption->rect.bottom, 24);
    EXPECT_FLOAT_EQ(c.captionPath->y2, 21.0f);  // 30 - 6 - 3

    // Without icon and symbol the GDI way has no margins, the GDI+ way 3.
    TestButton plain;
    plain.SetCaption(u"a");
    plain.SetTitle(u"t");
    plain.SetTitleWidth(40);
    const ButtonTextLayers p = LayoutButtonTexts(plain, false, 0, 120, 30);
    EXPECT_EQ(p.caption->rect, (TextRect{40, 0, 120, 30}));
    EXPECT_EQ(p.title->rect, (TextRect{0, 0, 40, 30}));
    EXPECT_EQ(p.title->format, 16485u);
    EXPECT_FALSE(p.captionPath);
}

TEST(ButtonTextLayout, FormatsByAlignmentAndTheNullText) {
    // For alignments 0 to 2 the caption format is the comment's plus 4; for 3 and 4 both are
    // equal. Alignment 5 drops the caption but keeps the comment, which is why the caption column
    // is optional.
    const struct {
        int32_t alignment;
        std::optional<uint32_t> caption;
        uint32_t comment;
        int32_t path;
    } cases[] = {{0, 16484, 16480, 4}, {1, 16486, 16482, 6}, {2, 16485, 16481, 5},
                 {3, 16481, 16481, 8}, {4, 16489, 16489, 2}, {5, std::nullopt, 16481, 5}};
    for (const auto& c : cases) {
        TestButton b;
        // The caption stays empty throughout, so the text laid out is this replacement. With
        // neither of them set, as in the last check, there is no caption layer.
        b.SetCaptionNullText(u"(空)");
        b.SetCaptionComment(u"c");
        b.SetUseGDIPlus(true);
        b.SetAlignment(c.alignment);
        const ButtonTextLayers t = LayoutButtonTexts(b, false, 0, 100, 30);
        EXPECT_EQ(t.comment->format, c.comment) << c.alignment;
        if (!c.caption) {
            EXPECT_FALSE(t.caption) << c.alignment;
            EXPECT_FALSE(t.captionPath);
            continue;
        }
        ASSERT_TRUE(t.caption) << c.alignment;
        EXPECT_EQ(t.caption->text, u"(空)");
        EXPECT_EQ(t.caption->format, *c.caption);
        EXPECT_EQ(t.captionPath->alignment, c.path);
    }
    TestButton empty;
    EXPECT_FALSE(LayoutButtonTexts(empty, false, 0, 100, 30).caption);
}

TEST(ButtonTextLayout, ColoursOfTheStatesAndTheDisabledLook) {
    TestButton b;
    b.SetCaption(u"a");
    b.SetCaptionComment(u"b");
    b.SetIconText(u"i");
    b.SetIconSize(20);
    b.SetShowDropDownSymbol(2);
    b.SetForeColor(0x111111);
    b.SetForeColorHover(0x222222);
    b.SetForeColorPressed(0x333333);
    b.SetChecked(true);  // painted pressed
    // Read before the button is disabled, as the shades expected for the comment and the icon text
    // are steps from the normal back colour.
    const int32_t back = b.BackColor();  // light
    ButtonTextLayers t = LayoutButtonTexts(b, false, 2, 100, 25);
    EXPECT_EQ(t.caption->color, 0x333333);
    EXPECT_EQ(t.comment->color, AdjustColorLightness(back, -0.35f));
    EXPECT_EQ(t.iconText->shadowAlpha, 120);
    EXPECT_EQ(t.iconText->color2, AdjustColorLightness(back, -0.5f));
    EXPECT_EQ(t.iconText->outlineColor, AdjustColorLightness(back, 0.3f));
    EXPECT_EQ(t.iconText->outlineWidth, 4.0f);
    EXPECT_EQ(t.iconText->left, 8.0f);
    // Arrows in ForeColor, not the state colour; hm = R(12.5) = 12.
    EXPECT_EQ(t.arrow[0], (PenLineSpec{89, 10, 90, 10, 0x111111}));
    // Three lines on from the first, the stroke lies 3 pixels lower and reaches 3 further to each
    // side: 89 - 3 = 86 and 90 + 3 = 93.
    EXPECT_EQ(t.arrow[3], (PenLineSpec{86, 13, 93, 13, 0x111111}));

    // Disabling overrides the state passed in: the same state 2 now gives the disabled colours,
    // the icon text loses its outline, and the arrows change colour too.
    b.SetEnabled(false);
    t = LayoutButtonTexts(b, true, 2, 100, 25);
    EXPECT_EQ(t.caption->color, b.ForeColorDisable());
    EXPECT_EQ(t.comment->color, b.ForeColorDisable());
    EXPECT_EQ(t.icon->maxAlpha, 100);
    EXPECT_EQ(t.icon->shadowOpacity, 75);
    EXPECT_EQ(t.iconText->color1, b.BackColorDisable());
    EXPECT_EQ(t.iconText->outlineWidth, 0.0f);
    EXPECT_EQ(t.iconText->fallbackColor, kGrayText);
    EXPECT_EQ(t.arrow[0].color, b.ForeColorDisable());

    // Icon text alone is centred; the dots symbol takes the state colour.
    TestButton glyph;
    glyph.SetIconText(u"4");
    glyph.SetIconSize(16);
    glyph.SetShowDropDownSymbol(1);
    const ButtonTextLayers g = LayoutButtonTexts(glyph, false, 0, 101, 30);
    // The odd width shows the two roundings: (101 - 16) / 2 stays 42.5 for the float position,
    // while the fallback rectangle starts at the whole pixel 42.
    EXPECT_FLOAT_EQ(g.iconText->left, 42.5f);
    EXPECT_EQ(g.iconText->fallbackRect, (TextRect{42, 7, 58, 23}));
    EXPECT_EQ(g.iconText->outlineWidth, 3.0f);
    EXPECT_EQ(g.dots->rect, (TextRect{83, 0, 100, 29}));
    EXPECT_EQ(g.dots->format, kCenteredFormat);
}

// The plain text is the last pass in each list checked to its end, at offset 0, so that it lands
// on top of its shadows.
TEST(ButtonTextLayout, CaptionPassesByEffect) {
    EXPECT_EQ(CaptionTextPasses(0, 0), (std::vector<TextPass>{{0, 0, 0}}));
    // Black text: contrast (229, 229, 229), shadow white after the clamp.
    EXPECT_EQ(CaptionTextPasses(2, 0), (std::vector<TextPass>{{1, 1, 0xFFFFFF}, {0, 0, 0}}));
    EXPECT_EQ(CaptionTextPasses(2, 0xFFFFFF), (std::vector<TextPass>{{1, 1, MakeRGB(62, 62, 62)}, {0, 0, 0xFFFFFF}}));
    EXPECT_EQ(CaptionTextPasses(1, 0)[0], (TextPass{-1, -1, 0xFFFFFF}));
    EXPECT_EQ(CaptionTextPasses(3, 0x0000FF)[0], (TextPass{1, 1, 0xC0C0C0}));
    for (const int32_t effect : {4, 5}) {
        const std::vector<TextPass> passes = CaptionTextPasses(effect, 0xFF0000);  // blue counts as light
        ASSERT_EQ(passes.size(), 5u);
        // Darkening pure blue by 0.9 leaves 26 in blue only. Effect 4 then lightens that to (26,
        // 26, 52), and effect 5 darkens it to black.
        const int32_t k = AdjustColorLightness(0xFF0000, -0.9f);
        EXPECT_EQ(passes[0], (TextPass{1, 1, AdjustColorLightness(k, effect == 4 ? 0.1f : -0.1f)}));
        EXPECT_EQ(passes[3].dx, -1);
        EXPECT_EQ(passes[4], (TextPass{0, 0, 0xFF0000}));
    }
}

TEST(ButtonTextLayout, CaptionFontInWholePoints) {
    // Points are rounded to whole numbers before scaling, with ties going to the even one: 10.5
    // becomes 10, and 10 * 96 / 72 = 13.3 gives -13, whereas scaling 10.5 directly would give 14.
    // In the same way 11.5 becomes 12 and gives -16.
    const struct {
        float size;
        int32_t height;
    } sizes[] = {{10.5f, -13}, {11.5f, -16}, {8.25f, -11}};
    for (const auto& s : sizes) EXPECT_EQ(CaptionFontOf(FontSpec{u"Arial", s.size}, 96).height, s.height) << s.size;
    // Built to hit the limits of a Windows LOGFONT: the name is cut to 31 characters to leave room
    // for the final null, and the charset keeps its low byte, 0x186 becoming 0x86. Flags that are
    // set come out as 255, not 1.
    FontSpec f{u"华文细黑华文细黑华文细黑华文细黑华文细黑华文细黑华文细黑华文细黑", 9.0f, true, true, 0x186, true, true};
    const CaptionFont c = CaptionFontOf(f, 96);
    EXPECT_EQ(c.faceName.size(), 31u);
    EXPECT_EQ(c.weight, 700);
    EXPECT_EQ(c.italic, 255);
    EXPECT_EQ(c.underline, 255);
    EXPECT_EQ(c.strikeOut, 255);
    EXPECT_EQ(c.charset, 0x86);
}
