/*
 * Draws the parts of a button into small memory bitmaps and reads single pixels back. Each test
 * starts from a plain background, so a pixel that still has its colour proves that nothing was
 * drawn there. Gradients and lines are compared exactly, while the light spot and the smoothed
 * text are held only to bounds and pixel counts.
 */
#include "controls/button/ButtonDrawing_win.h"

#include <gtest/gtest.h>

#include "base/ColorRoutines.h"
#include "controls/button/AngleGradient.h"
#include "forms/DibSection_win.h"

namespace {
DibSection White(int32_t w, int32_t h) {
    DibSection dib(w, h);
    RECT r{0, 0, w, h};
    FillRect(dib.dc(), &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return dib;
}

// Pixel() gives red in the high byte, while MakeRGB keeps it in the low one. Expected pixels are
// therefore built here and drawing colours with MakeRGB; mixing the two would exchange red and
// blue.
uint32_t Rgb(int32_t r, int32_t g, int32_t b) { return static_cast<uint32_t>((r << 16) | (g << 8) | b); }
}  // namespace

TEST(ButtonDrawing, AngleGradientPixels) {
    // 45 degrees on 4 x 3, from black to (200, 100, 40): five entries, of
    // which the walk takes 1 2 2 3 / 0 1 2 2 / 0 0 1 2.
    DibSection dib = White(6, 5);
    FillAngleGradient(dib.dc(), 1, 1, 4, 3, 45.0f, MakeRGB(0, 0, 0), MakeRGB(200, 100, 40));
    const int32_t entries[3][4] = {{1, 2, 2, 3}, {0, 1, 2, 2}, {0, 0, 1, 2}};
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 4; ++x) {
            const int32_t e = entries[y][x];
            // Five entries make four steps, so entry e is e quarters of the second colour: entry 3
            // is (150, 75, 30). Entry 4, the full colour, is not among those taken.
            EXPECT_EQ(dib.Pixel(1 + x, 1 + y), Rgb(200 * e / 4, 100 * e / 4, 40 * e / 4)) << x << "," << y;
        }
    EXPECT_EQ(dib.Pixel(0, 0), 0xFFFFFFu);  // only the rectangle is replaced
    EXPECT_EQ(dib.Pixel(5, 4), 0xFFFFFFu);
    FillAngleGradient(dib.dc(), 0, 0, 0, 3, 0.0f, 0, 0);  // nothing below 1 x 1
    EXPECT_EQ(dib.Pixel(0, 0), 0xFFFFFFu);
}

TEST(ButtonDrawing, SystemColoursAreResolvedWhereTheyReachGdi) {
    // A gradient from the button face to itself: the face's colour, not (15, 1, 1).
    DibSection dib = White(3, 2);
    const int32_t face = static_cast<int32_t>(0x8000000F);
    FillAngleGradient(dib.dc(), 0, 0, 3, 2, 270.0f, face, face);
    const COLORREF sys = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(dib.Pixel(1, 1), Rgb(GetRValue(sys), GetGValue(sys), GetBValue(sys)));
    // The high bit marks an index into the system colours. The line ends at x = 3, one past the
    // last column, so (2, 0) is the last pixel it can reach here.
    DrawPenLine(dib.dc(), 0, 0, 3, 0, 1, static_cast<int32_t>(0x80000000 | COLOR_HIGHLIGHT));
    const COLORREF hi = GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_EQ(dib.Pixel(2, 0), Rgb(GetRValue(hi), GetGValue(hi), GetBValue(hi)));
    // The colour routines keep their arithmetic on stored values.
    const ChannelTriple split = SplitRGB(face);
    EXPECT_EQ(split.red, 15);
    EXPECT_EQ(split.green, 1);
}

TEST(ButtonDrawing, LightSpotRisesFromTheBottom) {
    DibSection weak = White(100, 40), strong = White(100, 40);
    // Black, so the light shows as it adds up.
    for (DibSection* d : {&weak, &strong}) {
        RECT r{0, 0, 100, 40};
        FillRect(d->dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    // Strength 1 has alpha 150 and strength 3 has 30. White light on black can therefore not
    // exceed 150 in a channel, and the weaker spot must stay darker but above 0.
    DrawLightSpot(strong.dc(), 1, MakeRGB(255, 255, 255), 100, 40);
    DrawLightSpot(weak.dc(), 3, MakeRGB(255, 255, 255), 100, 40);
    // The ellipse's box starts at row 24: nothing above it.
    for (int32_t y = 0; y < 24; ++y)
        for (int32_t x = 0; x < 100; x += 7) ASSERT_EQ(strong.Pixel(x, y), 0u) << x << "," << y;
    const uint32_t centre = strong.Pixel(50, 39) & 0xFF, faint = weak.Pixel(50, 39) & 0xFF;
    EXPECT_GT(centre, faint);
    EXPECT_GT(faint, 0u);
    EXPECT_LE(centre, 150u);
}

TEST(ButtonDrawing, TextPathStyleComesBackReducedAndTheShadowOnlyWhenAsked) {
    TextPathStyle style;
    style.fontName = L"Tahoma";
    style.fontSize = 24.0f;
    // Both text colours are the same, so that the inside of the letters is one pure colour that
    // can be counted exactly.
    style.color1 = style.color2 = MakeRGB(255, 0, 0);
    style.shadowColor = MakeRGB(0, 0, 255);
    style.shadowOffset = 6;
    for (const bool shadow : {false, true}) {
        style.shadow = shadow;
        DibSection dib = White(120, 50);
        // The style is passed as a variable because the call writes the reduced value back into
        // it.
        int32_t fontStyle = shadow ? 3 : 5;
        EXPECT_TRUE(DrawTextPath(dib.dc(), L"Ab", 4, 4, 110, 45, fontStyle, style));
        EXPECT_EQ(fontStyle, shadow ? 3 : 0);  // bold italic kept; 5 is no style
        int red = 0, blue = 0;
        for (int32_t y = 0; y < 50; ++y)
            for (int32_t x = 0; x < 120; ++x) {
                const uint32_t p = dib.Pixel(x, y);
                // Only pure pixels count: smoothed edges are blends with the white ground or the
                // shadow and match neither colour. Hence the loose bound of 20 instead of an exact
                // number.
                if (p == 0xFF0000u) ++red;
                if (p == 0x0000FFu) ++blue;
            }
        EXPECT_GT(red, 20);
        if (shadow) EXPECT_GT(blue, 20);
        else EXPECT_EQ(blue, 0);
    }
    // An outline only with a width above 0.
    style.shadow = false;
    style.outlineColor = MakeRGB(0, 255, 0);
    // The outline colour is set in both rounds, so the width alone decides whether green appears.
    for (const float width : {0.0f, 3.0f}) {
        style.outlineWidth = width;
        DibSection dib = White(120, 50);
        int32_t fontStyle = 1;
        DrawTextPath(dib.dc(), L"Ab", 4, 4, 110, 45, fontStyle, style);
        int green = 0;
        for (int32_t y = 0; y < 50; ++y)
            for (int32_t x = 0; x < 120; ++x) green += dib.Pixel(x, y) == 0x00FF00u;
        if (width > 0) EXPECT_GT(green, 20);
        else EXPECT_EQ(green, 0);
    }
}
