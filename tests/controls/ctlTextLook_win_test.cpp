// The field's look as its hidden drawing surface holds it, against values
// worked out by hand or drawn by the system's own text and line calls.
#include <gtest/gtest.h>

#include "ControlsTestUtil_win.h"
#include "base/ColorRoutines.h"
#include "controls/text/ctlText_win.h"
#include "forms/ScreenMetrics_win.h"

namespace {
// Each test gets a fresh form with one 200 x 23 field on it. Drawn reads the hidden drawing, Shown
// the control's own canvas; the two can differ while a fade runs. Pixels read as 0xRRGGBB but the
// colour setters take 0xBBGGRR, so SetBackColor(0x0000FF) is expected back as 0xFF0000.
struct FieldLook : ::testing::Test {
    ControlForm host;
    ctlText* field = nullptr;
    int32_t W = 200, H = 23;

    void SetUp() override {
        field = host.form.Children().Add<ctlText>(u"Text1");
        // A fatal failure in SetUp keeps the test body from running, so the tests use field
        // without checking it.
        ASSERT_NE(field, nullptr);
        field->Move(10, 10, static_cast<float>(W), static_cast<float>(H));
        field->SetStyle(0);
        field->SetShowBorder(0);
        field->SetEditable(false);  // a click opens no edit box here
    }
    uint32_t Drawn(int32_t x, int32_t y) { return field->DrawingBox()->Canvas().Buffer().Pixel(x, y); }
    uint32_t Shown(int32_t x, int32_t y) { return field->Canvas().Buffer().Pixel(x, y); }
    // The right and bottom edges of r are outside the search, as in GDI's own rectangles.
    bool AnyPixelNot(uint32_t rgb, RECT r) {
        for (int32_t y = r.top; y < r.bottom; ++y)
            for (int32_t x = r.left; x < r.right; ++x)
                if (Drawn(x, y) != rgb) return true;
        return false;
    }
    // The whole drawing against a reference of the same size.
    int32_t Differences(DibSection& reference) {
        // The reference must be at least W x H, since both pictures are read at the same
        // coordinates.
        int32_t n = 0;
        for (int32_t y = 0; y < H; ++y)
            for (int32_t x = 0; x < W; ++x)
                if (Drawn(x, y) != reference.Pixel(x, y)) ++n;
        return n;
    }
    void Hover() { PostMouse(field->hWnd(), WM_MOUSEMOVE, 20, 10); }
};

DibSection WhiteReference(int32_t w, int32_t h) {
    DibSection ref(w, h);
    RECT all{0, 0, w, h};
    FillRect(ref.dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return ref;
}

// Format 0x25 is DT_CENTER, DT_VCENTER and DT_SINGLELINE together. The rectangle comes by value
// because DrawTextW takes a writable pointer to it.
void ReferenceText(HDC dc, const wchar_t* text, RECT r, UINT format, int32_t color, bool marlett) {
    LOGFONTW lf{};
    UniqueGdiObject font;
    if (marlett) {
        // A positive height asks for the cell height, not the character height. Marlett is a
        // symbol font, so the charset has to say so for the font mapper to choose it.
        lf.lfHeight = 14;
        lf.lfCharSet = SYMBOL_CHARSET;
        wcscpy_s(lf.lfFaceName, L"Marlett");
        font.reset(CreateFontIndirectW(&lf));
    } else {
        font = CreateFontFromSpec(FontSpec{});
    }
    HGDIOBJ old = SelectObject(dc, font.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, static_cast<COLORREF>(color));
    DrawTextW(dc, text, -1, &r, format);
    // The font must be out of the DC before its owner deletes it at the end of the function.
    SelectObject(dc, old);
}
}  // namespace

TEST_F(FieldLook, TheBandEndsAtHalfTheWidthAndZeroShowsNone) {
    const uint32_t band = RgbOf(field->ProgressColor());
    field->SetValue(50);
    // Half of 200 pixels is 100, so the band covers x 0 to 99 and x 100 is the first white pixel.
    EXPECT_EQ(Drawn(99, 11), band);
    EXPECT_EQ(Drawn(0, 11), band);
    EXPECT_EQ(Drawn(100, 11), 0xFFFFFFu);
    EXPECT_EQ(Shown(99, 11), band);  // the drawing is what the control shows
    field->SetValue(0);
    EXPECT_EQ(Drawn(0, 11), 0xFFFFFFu);
    EXPECT_EQ(Shown(0, 11), 0xFFFFFFu);
}

TEST_F(FieldLook, PressedDarkensTheBackgroundButNotTheBand) {
    field->SetHoverSelection(true);
    // A quarter of the width ends the band at x 50, which leaves x 20 inside it and x 150 on the
    // plain background.
    field->SetValue(25);
    PostMouse(field->hWnd(), WM_LBUTTONDOWN, 150, 10, MK_LBUTTON);
    EXPECT_EQ(Drawn(150, 11), 0xEBEBEBu);  // 255 - 20
    EXPECT_EQ(Drawn(20, 11), RgbOf(field->ProgressColor()));
    PostMouse(field->hWnd(), WM_LBUTTONUP, 150, 10);
}

TEST_F(FieldLook, StylesWithoutARowShowWhiteWithFrameAndTexts) {
    for (int32_t style : {17, 50, -1}) {
        field->SetStyle(style);
        field->SetShowBorder(1);
        field->SetValue(60);
        field->SetTitleText(u"Title");
        field->SetText(u"Value");
        EXPECT_EQ(Drawn(150, 11), 0xFFFFFFu) << style;                    // no band, no background
        EXPECT_EQ(Drawn(0, 11), RgbOf(field->BorderColor())) << style;     // the frame
        // Both search areas stay clear of the outermost pixels, so the frame can't pass for text.
        EXPECT_TRUE(AnyPixelNot(0xFFFFFFu, RECT{4, 4, 62, 20})) << style;  // the title
        EXPECT_TRUE(AnyPixelNot(0xFFFFFFu, RECT{69, 2, 198, 21})) << style;
    }
}

TEST_F(FieldLook, ShowBorderZeroAndTwelveFrameOnlyHoveredOrPressed) {
    field->SetHoverSelection(true);
    for (int32_t border : {0, 12}) {
        field->SetShowBorder(border);
        EXPECT_EQ(Drawn(0, 11), 0xFFFFFFu) << border;
        Hover();
        EXPECT_EQ(Drawn(0, 11), RgbOf(field->BorderColor())) << border;
        PostMouse(field->hWnd(), WM_LBUTTONDOWN, 20, 10, MK_LBUTTON);
        EXPECT_EQ(Drawn(W - 1, 11), RgbOf(field->BorderColor())) << border;
        PostMouse(field->hWnd(), WM_LBUTTONUP, 20, 10);
        // The hover ends at the next tick that finds the pointer elsewhere.
        SetCursorPos(0, 0);
        // The hover has to be over before the next border value is tried, because each pass begins
        // by expecting white at the edge.
        host.windowTimers.Fire(field->hWnd(), 1);
        EXPECT_EQ(Drawn(0, 11), 0xFFFFFFu) << border;
    }
}

TEST_F(FieldLook, ColourSwatch) {
    field->SetModeStyle(2);
    field->SetText(u"0000FF");
    EXPECT_EQ(Drawn(8, 11), 0xFF0000u);  // the last two digits are red
    // The outline runs from x 4 to x 195, as the box's right edge, W - 4, is exclusive. The fill
    // starts one pixel further in.
    EXPECT_EQ(Drawn(4, 11), 0x404040u);
    EXPECT_EQ(Drawn(W - 5, 11), 0x404040u);
    DibSection ref = WhiteReference(W, H);
    UniqueGdiObject outline(CreateSolidBrush(0x404040));
    UniqueGdiObject fill(CreateSolidBrush(0x0000FF));
    RECT box{4, 4, W - 4, H - 4};
    FrameRect(ref.dc(), &box, static_cast<HBRUSH>(outline.get()));
    RECT inner{5, 5, W - 5, H - 5};
    FillRect(ref.dc(), &inner, static_cast<HBRUSH>(fill.get()));
    ReferenceText(ref.dc(), L"0000FF", RECT{2, 2, W - 1, H - 1}, 0x25, MakeRGB(255, 191, 191), false);
    EXPECT_EQ(Differences(ref), 0);
}

TEST_F(FieldLook, DropDownSymbolsAreTheSystemsGlyphs) {
    // The reference holds nothing but the glyph, so a dividing line would count as differences.
    field->SetShowSegmentationLine(false);
    struct Case {
        int32_t symbol;
        const wchar_t* glyph;
        bool marlett;
    };
    for (const Case& c : {Case{1, L"...", false}, Case{6, L"6", true}, Case{10, L"1", true}}) {
        field->SetShowDropDownSymbol(c.symbol);
        DibSection ref = WhiteReference(W, H);
        ReferenceText(ref.dc(), c.glyph, RECT{W - 19, 0, W, H}, 0x25, MakeRGB(51, 51, 51), c.marlett);
        EXPECT_EQ(Differences(ref), 0) << c.symbol;
        // Two blank pictures would also match, so this makes sure that a glyph was drawn at all.
        EXPECT_TRUE(AnyPixelNot(0xFFFFFFu, RECT{W - 19, 0, W, H})) << c.symbol;
    }
}

TEST_F(FieldLook, SizeGripLinesExceptWhileMaximised) {
    field->SetModeStyle(kModeStatusBar);
    field->SetStatusBarResize(true);
    // Each step goes one pixel right and one up: the long line runs from (183, 21) to (197, 7),
    // the short one from (195, 21) to (197, 19), and the last is the single pixel (199, 21).
    for (int32_t k = 0; k <= 14; ++k) EXPECT_EQ(Drawn(W - 17 + k, H - 2 - k), 0xA0A0A0u) << k;
    for (int32_t k = 0; k <= 2; ++k) EXPECT_EQ(Drawn(W - 5 + k, H - 2 - k), 0xA0A0A0u) << k;
    EXPECT_EQ(Drawn(W - 1, H - 2), 0xA0A0A0u);
    EXPECT_EQ(Drawn(W - 16, H - 2), 0xFFFFFFu);  // between two lines
    host.form.SetWindowState(2);
    // Writing the text redraws the field, so the pixel read next belongs to the maximised state.
    field->SetText(u"max");
    EXPECT_EQ(Drawn(W - 17, H - 2), 0xFFFFFFu);
    host.form.SetWindowState(0);
}

TEST_F(FieldLook, TransparentShowsTheContainerUnderTitleAndText) {
    // Pure green reads the same in both byte orders, so the setter and the expected pixels share
    // one number.
    host.form.Canvas().SetBackColor(0x00FF00);
    field->SetTitleText(u"T");
    field->SetText(u"text");
    field->SetTransparent(255);
    EXPECT_EQ(Drawn(150, 11), 0x00FF00u);
    EXPECT_EQ(Drawn(0, 0), 0x00FF00u);
    // The title and the text must still stand out from the green: only the background gives way to
    // the container.
    EXPECT_TRUE(AnyPixelNot(0x00FF00u, RECT{4, 4, 62, 20}));
    EXPECT_TRUE(AnyPixelNot(0x00FF00u, RECT{69, 2, 198, 21}));
    field->SetTransparent(0);
    EXPECT_EQ(Drawn(150, 11), 0xFFFFFFu);
}

TEST_F(FieldLook, FadeInOverEightyFiveSteps) {
    field->SetStyle(10);  // a plain BackColor background
    field->SetShowEffect(true);
    field->SetBackColor(0);
    Timer& timer = field->FadeTimer();
    ASSERT_TRUE(host.timers.IsRunning(timer));
    EXPECT_EQ(host.timers.IntervalOf(timer), 1u);
    EXPECT_EQ(Shown(100, 11), 0xFFFFFFu);  // the old picture until the ticks blend
    host.timers.Fire(timer);
    EXPECT_EQ(host.timers.IntervalOf(timer), 10u);
    // Alpha grows by 3 a tick, and 85 x 3 = 255 completes the blend.
    EXPECT_EQ(field->Fade().Alpha(), 3);
    // Black at alpha 3 over white gives 255 - 3 = 252, with one either way for rounding. One
    // channel is enough, since black over white stays grey.
    const uint32_t first = Shown(100, 11) & 0xFF;
    EXPECT_GE(first, 251u);
    EXPECT_LE(first, 253u);
    // A write during the fade starts it again.
    for (int i = 0; i < 10; ++i) host.timers.Fire(timer);
    field->SetBackColor(0x000080);
    EXPECT_EQ(field->Fade().Alpha(), 0);
    int32_t ticks = 0;
    // The limit ends the loop if the timer never stops; the count below then fails.
    while (host.timers.IsRunning(timer) && ticks < 200) {
        host.timers.Fire(timer);
        ++ticks;
    }
    EXPECT_EQ(ticks, 86);  // 85 blends, then the end
    EXPECT_EQ(Shown(100, 11), 0x800000u);
}

TEST_F(FieldLook, ANonZeroValueShowsAtOnceAndRefreshPaintsOnceWithoutFade) {
    field->SetStyle(10);
    // Any fade would start from the value here: at 1 the new colour shows at once and the timer
    // stays idle, while the return to 0 further down lets the fade run.
    field->SetValue(1);
    field->SetShowEffect(true);
    field->SetBackColor(0x0000FF);
    EXPECT_FALSE(host.timers.IsRunning(field->FadeTimer()));
    EXPECT_EQ(Shown(150, 11), 0xFF0000u);

    field->SetValue(0);  // fades
    while (host.timers.IsRunning(field->FadeTimer())) host.timers.Fire(field->FadeTimer());
    // With refresh off, the three writes leave the shown picture red and start no fade. Turning it
    // on again shows the green in one paint, although the value is 0 and the effect is still on.
    field->SetRefresh(false);
    field->SetBackColor(0x00FF00);
    field->SetText(u"a");
    field->SetTitleText(u"b");
    EXPECT_EQ(Shown(150, 11), 0xFF0000u);
    EXPECT_FALSE(host.timers.IsRunning(field->FadeTimer()));
    field->SetRefresh(true);
    EXPECT_FALSE(host.timers.IsRunning(field->FadeTimer()));
    EXPECT_EQ(Shown(150, 11), 0x00FF00u);
}
