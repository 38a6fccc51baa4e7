/*
 * Draws list text, lines and boxes into an off-screen bitmap and checks the result in two ways:
 * the recorder shows the font, colour and rectangle of each text call, and the pixels show what
 * reached the bitmap. The last test uses a real form and control to check that a control can take
 * over the part of its container's picture that lies beneath it, whole or blended.
 */
#include "controls/list/ListDrawing_win.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "forms/DibSection_win.h"
#include "forms/Form_win.h"
#include "forms/ScreenMetrics_win.h"
#include "forms/UserControl_win.h"

namespace {
// A white DIB with an 8.25-point Trebuchet MS selected, as the list's surface.
struct Canvas {
    DibSection dib;
    UniqueGdiObject font = CreateFontFromSpec(FontSpec{u"Trebuchet MS", 8.25f});
    HGDIOBJ oldFont = nullptr;
    Canvas(int32_t w, int32_t h) : dib(w, h) {
        RECT r{0, 0, w, h};
        FillRect(dib.dc(), &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        oldFont = SelectObject(dib.dc(), font.get());
    }
    // The font must leave the DC before the members are destroyed, since GDI does not delete a
    // font that is still selected. Members go in reverse order, so the font is freed while the DIB
    // still exists.
    ~Canvas() { SelectObject(dib.dc(), oldFont); }
    HDC dc() { return dib.dc(); }
    // The box around every pixel of that colour (0x00RRGGBB); empty when none.
    RECT BoundsOf(uint32_t rgb) {
        // Starts inside out, so the first match sets all four sides. With no match, right stays
        // -1, which is what callers test. Right and bottom are the last matching pixels, not one
        // past them as is usual for a RECT.
        RECT b{INT32_MAX, INT32_MAX, -1, -1};
        for (int32_t y = 0; y < dib.height(); ++y)
            for (int32_t x = 0; x < dib.width(); ++x)
                if (dib.Pixel(x, y) == rgb) b = {std::min<LONG>(b.left, x), std::min<LONG>(b.top, y),
                                                 std::max<LONG>(b.right, x), std::max<LONG>(b.bottom, y)};
        return b;
    }
};

// A COLORREF holds red in its low byte, while Pixel returns 0x00RRGGBB, so this red is read back
// as 0xFF0000.
constexpr int32_t kRed = 0x000000FF;
constexpr int32_t kBlack = 0;
// The high bit marks the rest as a system colour index, to be looked up when drawing.
constexpr int32_t kGreyText = static_cast<int32_t>(0x80000000 | COLOR_GRAYTEXT);
}  // namespace

TEST(ListDrawing, TheSurfacesFontAtItsSizeInWholePoints) {
    // The heights expected below hold for 96 dpi only: 8 points are 10.67 pixels, so 11, and 19
    // points are 25.33, so 25.
    ASSERT_EQ(GetDeviceCaps(Canvas(1, 1).dc(), LOGPIXELSY), 96);
    Canvas c(60, 20);
    ItemTextRecorder recorder;
    DrawItemText(c.dc(), L"Ab", RECT{0, 0, 60, 20}, kBlack, DT_LEFT, 0, 0, L"", -1.0f, false, true);
    DrawItemText(c.dc(), L"Ab", RECT{0, 0, 60, 20}, kBlack, DT_LEFT, 2, 3, L"宋体", 19.0f, true, true);
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[0].font.lfHeight, -11);  // 8.25 rounds to 8 points
    EXPECT_EQ(std::wstring(recorder.calls[0].font.lfFaceName), L"Trebuchet MS");
    EXPECT_EQ(recorder.calls[0].font.lfQuality, 0);
    // The face in UTF-16, whatever the ANSI code page.
    EXPECT_EQ(std::wstring(recorder.calls[1].font.lfFaceName), L"宋体");
    EXPECT_EQ(recorder.calls[1].font.lfHeight, -25);
    EXPECT_EQ(recorder.calls[1].font.lfWeight, 700);
    EXPECT_EQ(recorder.calls[1].font.lfQuality, ANTIALIASED_QUALITY);
    // The two offsets, 2 and 3, move the rectangle's corner from 0, 0.
    EXPECT_EQ(recorder.calls[1].rect.left, 2);
    EXPECT_EQ(recorder.calls[1].rect.top, 3);
    // The DC keeps its font and text colour.
    EXPECT_EQ(GetCurrentObject(c.dc(), OBJ_FONT), c.font.get());
}

TEST(ListDrawing, EffectPassesLieAboveLeftOrBelowRightOfTheText) {
    // The text alone marks where the text is; the effect's copy is that
    // shape moved by one pixel, so every red pixel of the effect lies on
    // the text shape moved back (glyph edges may be smoothed).
    const auto draw = [](Canvas& c, int32_t effect) {
        DrawTextEffect(c.dc(), L"MW", RECT{10, 5, 60, 30}, DT_LEFT | DT_NOPREFIX, kBlack, kRed, effect, L"Arial", 14.0f,
                       true);
    };
    Canvas plain(60, 30);
    draw(plain, 0);
    for (const int32_t effect : {1, 3}) {
        Canvas c(60, 30);
        ItemTextRecorder recorder;
        draw(c, effect);
        ASSERT_EQ(recorder.calls.size(), 2u);
        // The same colour as in the recorded call below, but in the pixel order of the DIB.
        const uint32_t shade = effect == 1 ? 0xFF2424u : 0xFF0000u;  // (255, 36, 36) or red itself
        EXPECT_EQ(recorder.calls[0].color, effect == 1 ? RGB(255, 36, 36) : RGB(255, 0, 0));
        const int32_t d = effect == 1 ? -1 : 1;  // the copy's offset
        int exact = 0;
        // The outermost pixels are left out so that x - d and y - d stay inside the bitmap for
        // both offsets.
        for (int32_t y = 1; y < 29; ++y)
            for (int32_t x = 1; x < 59; ++x) {
                const uint32_t p = c.dib.Pixel(x, y);
                const uint32_t r = p >> 16, g = (p >> 8) & 255;
                if (p == shade) ++exact;
                // Catches smoothed reddish edges as well as the exact shade; white fails on green
                // and black on red. With effect 1, a red pixel at 20, 10 must come from text at
                // 21, 11.
                if (r > 150 && g < 150) {
                    EXPECT_NE(plain.dib.Pixel(x - d, y - d), 0xFFFFFFu) << effect << ": " << x << "," << y;
                }
            }
        // Without this the loop would also pass if no red had been drawn at all.
        EXPECT_GT(exact, 0) << effect;
    }
    Canvas c(60, 30);
    ItemTextRecorder recorder;
    for (const int32_t effect : {6, -1, 4, 5})
        DrawTextEffect(c.dc(), L"x", RECT{0, 0, 60, 30}, 0, kBlack, kRed, effect, L"", -1.0f, false);
    // Effects 6 and -1 draw the text once; 4 and 5 draw four diagonal copies and then the text.
    EXPECT_EQ(recorder.calls.size(), 1u + 1u + 5u + 5u);
}

TEST(ListDrawing, SystemColoursDrawInTheirCurrentValue) {
    Canvas c(40, 20);
    ItemTextRecorder recorder;
    DrawItemText(c.dc(), L"x", RECT{0, 0, 40, 20}, kGreyText, 0, 0, 0, L"", -1.0f, false, false);
    EXPECT_EQ(recorder.calls[0].color, GetSysColor(COLOR_GRAYTEXT));
    DrawLine(c.dc(), 0, 10, 10, 10, kGreyText, 1);
    DrawBox(c.dc(), 20, 0, 25, 5, kGreyText, 1, true);
    const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    // Swaps red and blue from COLORREF order into the order Pixel returns.
    const uint32_t rgb = (GetRValue(grey) << 16) | (GetGValue(grey) << 8) | GetBValue(grey);
    EXPECT_EQ(c.dib.Pixel(9, 10), rgb);
    EXPECT_EQ(c.dib.Pixel(10, 10), 0xFFFFFFu);  // the end point is not drawn
    // Right and bottom are exclusive: a box from 20 to 25 ends at pixel 24.
    EXPECT_EQ(c.dib.Pixel(24, 4), rgb);
    EXPECT_EQ(c.dib.Pixel(25, 4), 0xFFFFFFu);
}

TEST(ListDrawing, BoxesFilledAndOutlined) {
    Canvas c(12, 8);
    DrawBox(c.dc(), 3, 0, 3, 8, kRed, 1, true);  // right equal to left: nothing
    EXPECT_EQ(c.BoundsOf(0xFF0000).right, -1);
    HGDIOBJ oldBrush = SelectObject(c.dc(), GetStockObject(NULL_BRUSH));  // the repaint's hollow fill
    DrawBox(c.dc(), 0, 0, 12, 8, kRed, 1, false);
    SelectObject(c.dc(), oldBrush);
    const RECT outline = c.BoundsOf(0xFF0000);
    EXPECT_EQ(outline.left, 0);
    EXPECT_EQ(outline.top, 0);
    EXPECT_EQ(outline.right, 11);
    EXPECT_EQ(outline.bottom, 7);
    // The inside is still white, so the unfilled box drew only its border.
    EXPECT_EQ(c.dib.Pixel(5, 4), 0xFFFFFFu);
}

namespace {
// The least a UserControl needs to be placed on a form; it paints nothing itself, so its pixels
// come from the calls in the test.
class ctlSeeThrough : public UserControl {
public:
    ctlSeeThrough(Container& c, std::u16string name, int16_t index) : UserControl(c, std::move(name), index) {}
    std::u16string_view Kind() const override { return u"ctlSeeThrough"; }
};

class SeeThroughForm : public Form {
public:
    SeeThroughForm() : Form(u"frmSeeThrough") { SetBorderStyle(0); }
};
}  // namespace

TEST(ListDrawing, CopyContainerBackgroundInATwipsScaledContainer) {
    SeeThroughForm form;
    ASSERT_TRUE(form.Load());
    ASSERT_EQ(form.ScaleMode(), kScaleTwips);
    // The form measures in twips, so pixel positions are multiplied by this before each Move.
    const float t = static_cast<float>(TwipsPerPixelX());
    form.Move(0, 0, 200 * t, 100 * t);
    // The container's picture: a horizontal ramp of blues, x in the red channel.
    HDC formDC = form.Canvas().hDC();
    // Each column has its own red value, so a copy shifted sideways by even one pixel fails. The
    // highest is 99 * 2 = 198, which still fits a byte.
    for (int32_t x = 0; x < 100; ++x) {
        RECT col{x, 0, x + 1, 60};
        HBRUSH b = CreateSolidBrush(RGB(x * 2, 50, 200));
        FillRect(formDC, &col, b);
        DeleteObject(b);
    }
    form.Canvas().SetAutoRedraw(false);  // as a container may have it
    ctlSeeThrough* list = form.Children().Add<ctlSeeThrough>(u"Listbox1");
    list->Move(13 * t, 7 * t, 20 * t, 10 * t);
    list->Canvas().SetBackColor(0x00000000);

    CopyContainerBackground(*list, 255);
    DibSection& px = list->Canvas().Buffer();
    // The control sits at pixel 13, 7, so its row 3 lies over row 10 of the form and its column x
    // over column 13 + x.
    for (int32_t x = 0; x < 20; ++x) EXPECT_EQ(px.Pixel(x, 3), form.Canvas().Buffer().Pixel(13 + x, 10)) << x;

    // The blend mixes with what the control already shows. Over black only the container's share
    // remains, which keeps the expected value simple.
    list->Canvas().Cls();  // black again
    CopyContainerBackground(*list, 128);
    for (int32_t x = 0; x < 20; ++x) {
        const uint32_t under = form.Canvas().Buffer().Pixel(13 + x, 10);
        const uint32_t got = px.Pixel(x, 3);
        for (int shift : {0, 8, 16}) {
            // At x = 0 the form has red 26, green 50 and blue 200, which at 128 / 255 become 13,
            // 25 and 100. The tolerance of 1 allows for a different rounding in the blend.
            const int32_t expected = static_cast<int32_t>(((under >> shift) & 255) * 128 / 255);
            EXPECT_NEAR(static_cast<int32_t>((got >> shift) & 255), expected, 1) << x;
        }
    }
    // The copy must leave the container's scale mode and AutoRedraw as it found them, whatever it
    // needs in between.
    EXPECT_EQ(form.ScaleMode(), kScaleTwips);
    EXPECT_FALSE(form.Canvas().AutoRedraw());
    form.Unload();
}
