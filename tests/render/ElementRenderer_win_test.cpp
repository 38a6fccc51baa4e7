// Elements drawn by GDI and GDI+ onto a 32-bit image: interior pixels within
// 32 per channel of the hand-computed colours, edges given one pixel.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "HostTool_win.h"
#include "app/TempFolder_win.h"
#include "base/Text.h"
#include "base/WideText_win.h"
#include "image/CalendarLayout.h"
#include "image/ImageTestUtil.h"
#include "image/c32bppDIB.h"
#include "render/ElementTestSupport.h"
#include "render/layers/ElementRenderer_win.h"
#include "render/primitives/PictureFiles_win.h"

namespace {
using Pixel = std::array<uint8_t, 4>;  // blue, green, red, alpha

void Fill(c32bppDIB& image, uint8_t grey) {
    for (int32_t y = 0; y < image.Height(); ++y)
        for (int32_t x = 0; x < image.Width(); ++x) StorePixel(image, x, y, grey, grey, grey, 255);
}

// The tolerance is inclusive and alpha is not compared. With a tolerance of 0 the colour has to
// match exactly, which the tests use where the canvas must stay untouched.
bool Near(const Pixel& p, int b, int g, int r, int tol = 32) {
    return std::abs(p[0] - b) <= tol && std::abs(p[1] - g) <= tol && std::abs(p[2] - r) <= tol;
}

std::string Show(const Pixel& p) {
    return "(" + std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," +
           std::to_string(p[3]) + ")";
}

// Fixture that keeps GDI+ running for one test and owns the canvas the elements are drawn on. A
// test calls Canvas for a DC, Draw to render a record into it, then At to read single pixels back.
// Canvas may be called again to start from a plain background.
class ElementDrawing : public ElementTest {
protected:
    void SetUp() override {
        ElementTest::SetUp();
        Gdiplus::GdiplusStartupInput in;
        ASSERT_EQ(Gdiplus::GdiplusStartup(&token_, &in, nullptr), Gdiplus::Ok);
    }
    void TearDown() override {
        // The bitmap leaves its DC first, before GDI+ shuts down and before canvasImage is
        // destroyed with the fixture; GDI does not delete a bitmap that is still selected into a
        // DC.
        if (canvasImage.SelectedInOwnDC()) canvasImage.LoadDIBinDC(false);
        Gdiplus::GdiplusShutdown(token_);
        ElementTest::TearDown();
    }
    // An opaque canvas of one grey, selected into its DC.
    HDC Canvas(int32_t w, int32_t h, uint8_t grey) {
        // A second call in the same test finds the old bitmap still selected, so it is released
        // before InitializeDIB sets up the new one.
        if (canvasImage.SelectedInOwnDC()) canvasImage.LoadDIBinDC(false);
        EXPECT_TRUE(canvasImage.InitializeDIB(w, h));
        Fill(canvasImage, grey);
        canvasImage.SetAlpha(0);
        return canvasImage.LoadDIBinDC(true);
    }
    std::vector<uint8_t> Draw(const ElementRecord& r, HDC dc, int32_t& layers) {
        ElementCanvas canvas;
        canvas.dc = dc;
        canvas.width = canvasImage.Width();
        canvas.height = canvasImage.Height();
        const auto png = RenderElement(r, canvas, options, layers);
        // GDI may hold drawing calls back in a batch, so the batch is flushed before At looks at
        // the stored pixels.
        GdiFlush();
        return png;
    }
    Pixel At(int32_t x, int32_t y) { return StoredPixel(canvasImage, x, y); }

    // A white rectangle (colour style 1, both fill colours white, FW 0).
    static ElementRecord WhiteRectangle() {
        return Record([](ElementRecord& r) {
            r.ElementsPos = u"左上角";
            r.ElementsShape = u"矩形";
            r.ElementsSize = u"100x50";
            r.ElementsColorStyle = u"1";
            r.ElementsColor1 = r.ElementsColor2 = u"FFFFFF";
            r.ElementsFrameWidth = u"0";
            r.ElementsRadiusSize = u"0";
            r.ElementsText = u"";
        });
    }

    c32bppDIB canvasImage;
    ElementRenderOptions options;

private:
    ULONG_PTR token_ = 0;
};

TEST_F(ElementDrawing, ReflectionOfAWhiteRectangle) {
    HDC dc = Canvas(400, 300, 0);
    ElementRecord r = WhiteRectangle();
    r.ElementsReflection = u"0";
    int32_t layers = 0;
    Draw(r, dc, layers);
    EXPECT_EQ(layers, 4);
    // The element covers rows 1 to 50, so these probes stay one row inside it, while rows 0 and 51
    // must still hold the exact black of the canvas.
    for (int32_t y : {2, 25, 49}) EXPECT_TRUE(Near(At(50, y), 255, 255, 255)) << y << Show(At(50, y));
    EXPECT_TRUE(Near(At(50, 0), 0, 0, 0, 0)) << Show(At(50, 0));
    EXPECT_TRUE(Near(At(50, 51), 0, 0, 0, 0)) << "row 51 untouched " << Show(At(50, 51));
    // 102 is 0.4 x 255: white at 40 % over black. The mirror has faded out completely by row 68.
    EXPECT_TRUE(Near(At(50, 57), 102, 102, 102)) << Show(At(50, 57));
    for (int32_t y : {68, 80, 120}) EXPECT_TRUE(Near(At(50, y), 0, 0, 0, 0)) << y << Show(At(50, y));

    // A fresh black canvas is needed: half-opaque white over the white left by the first draw
    // would still read 255 instead of about 0.5 x 255 = 128.
    dc = Canvas(400, 300, 0);
    r.ElementsOpacity = u"50";
    Draw(r, dc, layers);
    EXPECT_TRUE(Near(At(50, 25), 128, 128, 128)) << Show(At(50, 25));
    EXPECT_TRUE(Near(At(50, 57), 102, 102, 102)) << "the mirror keeps full strength " << Show(At(50, 57));
}

TEST_F(ElementDrawing, VerticalGradientRedToBlue) {
    HDC dc = Canvas(200, 100, 128);
    ElementRecord r = WhiteRectangle();
    // Colour texts are hexadecimal with red in the lowest byte, so FF is red and FF0000 is blue,
    // while Near takes its values as blue, green, red.
    r.ElementsColor1 = u"FF";      // red
    r.ElementsColor2 = u"FF0000";  // blue
    int32_t layers = 0;
    Draw(r, dc, layers);
    // The gradient runs over rows 1 to 50. Row 2 is 1.5/50 of the way down, about 8 of 255 away
    // from pure red, and row 48 is about 13 away from pure blue, both within the tolerance of 32.
    EXPECT_TRUE(Near(At(50, 2), 0, 0, 255)) << Show(At(50, 2));
    EXPECT_TRUE(Near(At(50, 48), 255, 0, 0)) << Show(At(50, 48));
}

TEST_F(ElementDrawing, DropShadowRightAndBelowOnly) {
    HDC dc = Canvas(300, 200, 255);
    ElementRecord r = WhiteRectangle();
    r.ElementsColor1 = r.ElementsColor2 = u"FF";
    r.ElementsPos = u"10x10";
    r.ElementsShadowStyle = u"阴影";
    r.ElementsShadowColor = u"0";
    r.ElementsShadowDepth = u"5";
    int32_t layers = 0;
    Draw(r, dc, layers);
    // The element covers 11..110 x 11..60.
    for (const auto& [x, y] : {std::pair{8, 30}, {60, 8}, {8, 8}}) EXPECT_EQ(At(x, y)[0], 255) << x << "," << y;
    // Index 0 is blue, which is 255 on the white canvas and falls under a black shadow. Column 114
    // is four beyond the element's last column 110, and row 64 four below its last row 60, both
    // inside the shadow's depth of 5.
    EXPECT_LT(At(114, 35)[0], 200) << "right";
    EXPECT_LT(At(60, 64)[0], 200) << "below";
    EXPECT_GT(At(10, 64)[0], 200) << "the shadow's lower left corner fades out";
}

TEST_F(ElementDrawing, TiledWithGaps) {
    HDC dc = Canvas(100, 50, 0);
    ElementRecord r = WhiteRectangle();
    r.ElementsSize = u"20x10";
    r.ElementsPos = u"平铺";
    int32_t layers = 0;
    Draw(r, dc, layers);
    // The tiles repeat every 25 pixels: 20 of tile and a gap of 5. The first list lands in four
    // successive tiles, the second 21 columns further on in the gaps, where the black canvas has
    // to be untouched.
    for (int32_t x : {1, 26, 51, 76}) EXPECT_TRUE(Near(At(x, 4), 255, 255, 255)) << x << Show(At(x, 4));
    for (int32_t x : {22, 47, 72, 97}) EXPECT_TRUE(Near(At(x, 4), 0, 0, 0, 0)) << x << Show(At(x, 4));
}

TEST_F(ElementDrawing, PngOnlyLeavesTheDeviceAlone) {
    HDC dc = Canvas(200, 200, 77);
    const auto before = StoredPixels(canvasImage);
    ElementRecord r = WhiteRectangle();
    r.ElementsShadowStyle = u"阴影";
    r.ElementsReflection = u"0";
    r.ElementsSize = u"60x30";
    options.pngOnly = true;
    int32_t layers = 0;
    const std::vector<uint8_t> png = Draw(r, dc, layers);
    EXPECT_EQ(layers, 4);
    EXPECT_EQ(StoredPixels(canvasImage), before);
    ASSERT_GT(png.size(), 8u);
    // The canvas and layer checks have already run at this point; only the size check needs the
    // host tools. 60 x 30 is the element's own size, so shadow and reflection do not enlarge the
    // picture.
    const auto size = RunHostCommand("identify -format '%w %h' " + WriteHostFile("element.png", png));
    if (!size) GTEST_SKIP() << "no host tools (not under Wine)";
    EXPECT_EQ(*size, "60 30");
}

TEST_F(ElementDrawing, PngOnlyCalendarIsTheCalendar) {
    options.pngOnly = true;
    const ElementRecord r = Record([](ElementRecord& e) {
        e.ElementsShape = u"月历2";
        e.ElementsText = u"2009-1-1";
        e.ElementsSize = u"240x160";
        e.ElementsFont = u"Tahoma, 9, False, False, 0, False, False, 400";
        e.ElementsColor = u"FF";
        e.ElementsColor1 = u"FF00";
        e.ElementsColor2 = u"FF0000";
        e.ElementsColor3 = u"FFFF";
    });
    HDC dc = Canvas(10, 10, 0);
    int32_t layers = 0;
    const std::vector<uint8_t> png = Draw(r, dc, layers);
    EXPECT_EQ(layers, 3);
    c32bppDIB direct;
    ASSERT_TRUE(direct.InitializeDIB(240, 160));
    CalendarSpec spec;
    spec.iDay = 1;
    spec.iMonth = 1;
    spec.iYear = 2009;
    spec.mWidth = 240;
    spec.mHeight = 160;
    spec.TitleColor = 0xFF0000;
    spec.WeekColor = 0xFF00;
    spec.DayColor = spec.TodayColor = 0xFF;
    spec.SundayColor = 0xFFFF;
    spec.Style = 2;
    const StdFont font = StdFontFrom(ElementFontFromText(u"Tahoma, 9, False, False, 0, False, False, 400"));
    StdFont title = font;
    ASSERT_TRUE(direct.MakeCalendar(spec, title, font, font));
    const auto raw = RunHostCommand("convert " + WriteHostFile("calendar.png", png) + " -depth 8 rgba:-");
    if (!raw) GTEST_SKIP() << "no host tools (not under Wine)";
    ASSERT_EQ(raw->size(), 240u * 160 * 4);
    int inked = 0, differing = 0;
    for (int32_t y = 0; y < 160; ++y)
        for (int32_t x = 0; x < 240; ++x) {
            const size_t i = (static_cast<size_t>(y) * 240 + x) * 4;
            const int a = static_cast<uint8_t>((*raw)[i + 3]);
            const Pixel want = StoredPixel(direct, x, y);
            // Counted so that two empty pictures, which would agree perfectly, do not pass.
            if (want[3] > 0) ++inked;
            // The file holds straight colours; ours are premultiplied.
            const int r = static_cast<uint8_t>((*raw)[i]) * a / 255;
            // Straight red 255 at alpha 128 becomes 128 after the scaling. Converting to straight
            // colour and back loses a little, hence a margin of 3 for red and 1 for alpha.
            if (std::abs(a - want[3]) > 1 || std::abs(r - want[2]) > 3) ++differing;
        }
    EXPECT_GT(inked, 200) << "the calendar has texts";
    EXPECT_EQ(differing, 0);
}

// Ink of a word-art element: its text "HI" in Tahoma over a white canvas.
class WordArtInk : public ElementDrawing {
protected:
    ElementRecord Rainbow(const char16_t* frameWidth) {
        return Record([&](ElementRecord& e) {
            e.ElementsPos = u"左上角";
            e.ElementsText = u"HI";
            e.ElementsSize = u"200x80";
            e.ElementsFontStyle = u"彩虹字";
            e.ElementsFont = u"Tahoma, 40, True, False, 0, False, False, 700";
            e.ElementsColor = u"FF";             // red ink
            e.ElementsColor1 = u"FF00";          // second gradient colour (unused by style 8)
            e.ElementsColor3 = u"FF0000";        // blue outline
            e.ElementsColorStyle = u"8";
            e.ElementsFrameWidth = frameWidth;
        });
    }
    int Count(bool (*match)(const Pixel&)) {
        int n = 0;
        for (int32_t y = 0; y < canvasImage.Height(); ++y)
            for (int32_t x = 0; x < canvasImage.Width(); ++x) n += match(At(x, y)) ? 1 : 0;
        return n;
    }
    static bool IsRed(const Pixel& p) { return Near(p, 0, 0, 255); }
    static bool IsBlue(const Pixel& p) { return Near(p, 255, 0, 0); }
};

TEST_F(WordArtInk, CentreStyleFillsInTheTextColour) {
    HDC dc = Canvas(220, 100, 255);
    int32_t layers = 0;
    Draw(Rainbow(u"0"), dc, layers);
    EXPECT_GT(Count(IsRed), 400) << "style 8 fills with ElementsColor";
    // Red mixed with white keeps its red channel at 255, so the edges of the glyphs cannot be
    // mistaken for blue.
    EXPECT_EQ(Count(IsBlue), 0) << "no outline at FW 0";
}

TEST_F(WordArtInk, FrameWidthThreeOutlinesInColor3) {
    HDC dc = Canvas(220, 100, 255);
    int32_t layers = 0;
    Draw(Rainbow(u"3"), dc, layers);
    EXPECT_GT(Count(IsRed), 100);
    ASSERT_GT(Count(IsBlue), 100);
    // Across the H's left stem on the middle row: white, then about 3 px of
    // outline before the red fill.
    const int32_t y = 40;
    // White has blue and green both above 200. Blue ink lowers green and red ink lowers both, so
    // the scan stops at the first clearly tinted pixel of either colour; x reaches 220 if the row
    // is empty.
    int32_t x = 0;
    while (x < 220 && At(x, y)[0] > 200 && At(x, y)[1] > 200) ++x;
    ASSERT_LT(x, 220);
    // Outline pixels have more blue than red, including a faint outer edge such as (255,178,178),
    // and the red fill ends the run. Both edges may be blended, which is why one pixel either way
    // is accepted.
    int32_t run = 0;
    while (x < 220 && At(x, y)[0] > At(x, y)[2]) ++x, ++run;
    EXPECT_NEAR(run, 3, 1) << "outline run at row " << y;
}

// "ABCDEFGHIJ" twenty times in style 彩虹空间字2, 200 x 200, Tahoma 20, with
// the starting record's outline (1 px, ElementsColor3 black) over the
// caption's fill: 253 glyph figures, one of them a thin doubled-back curve
// whose stroke overflowed the stack inside Wine's GDI+. The outline is drawn
// over the whole caption: dark pixels in every tenth of the inked width.
TEST_F(WordArtInk, LongCaptionIsOutlinedWhole) {
    HDC dc = Canvas(220, 220, 255);
    std::u16string text;
    for (int i = 0; i < 20; ++i) text += u"ABCDEFGHIJ";
    const ElementRecord r = Record([&](ElementRecord& e) {
        e.ElementsPos = u"左上角";
        e.ElementsText = text;
        e.ElementsSize = u"200x200";
        e.ElementsFontStyle = u"彩虹空间字2";
        e.ElementsFont = u"Tahoma, 20, False, False, 0, False, False, 400";
    });
    // The record above does not set the width, so this pins the starting value that the outline
    // checks below depend on.
    ASSERT_EQ(r.ElementsFrameWidth, u"1");
    int32_t layers = 0;
    Draw(r, dc, layers);
    // Columns holding ink (anything not white), and the dark outline pixels
    // in each tenth of their span.
    int32_t first = 220, last = -1;
    // first and last start crossed over: with no ink at all, last - first is -221 and the
    // assertion after the loop fails.
    for (int32_t x = 0; x < 220; ++x)
        for (int32_t y = 0; y < 220; ++y)
            if (!Near(At(x, y), 255, 255, 255, 8)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    ASSERT_GT(last - first, 100) << "the caption is drawn";
    for (int part = 0; part < 10; ++part) {
        // The bounds are half-open and share their ends, so the ten parts cover the span without
        // overlap. For first 5 and last 199 the span is 195: part 0 is columns 5 to 23, part 1 is
        // 24 to 43, and part 9 ends at 199.
        const int32_t from = first + (last - first + 1) * part / 10, to = first + (last - first + 1) * (part + 1) / 10;
        int dark = 0;
        for (int32_t x = from; x < to; ++x)
            for (int32_t y = 0; y < 220; ++y) dark += Near(At(x, y), 0, 0, 0, 60);
        EXPECT_GT(dark, 10) << "outline in columns " << from << ".." << to;
    }
}

TEST_F(ElementDrawing, PlainTextOfTwoLines) {
    options.pngOnly = true;
    HDC dc = Canvas(10, 10, 0);
    // Renders the text and counts the bands of rows that hold ink, which equals the number of text
    // lines as long as blank rows separate them.
    auto bands = [&](const char16_t* text) {
        const ElementRecord r = Record([&](ElementRecord& e) {
            e.ElementsText = text;
            e.ElementsSize = u"120x120";
            e.ElementsFont = u"Tahoma, 18, False, False, 0, False, False, 400";
        });
        int32_t layers = 0;
        c32bppDIB element;
        EXPECT_TRUE(element.LoadPicture_Stream(Draw(r, dc, layers)));
        int n = 0;
        bool inInk = false;
        for (int32_t y = 0; y < element.Height(); ++y) {
            bool ink = false;
            for (int32_t x = 0; x < element.Width(); ++x) ink = ink || StoredPixel(element, x, y)[3] > 0;
            // A band is counted where ink begins after a blank row: blank, ink, ink, blank, ink
            // gives 2. inInk starts false, so ink in row 0 counts as well.
            if (ink && !inInk) ++n;
            inInk = ink;
        }
        return n;
    };
    EXPECT_EQ(bands(u"A"), 1);
    EXPECT_EQ(bands(u"A\\nB"), 2);
}

// A 40 x 40 picture of four colours: red, green / blue, white.
std::vector<uint8_t> FourColourPng() {
    c32bppDIB image;
    image.InitializeDIB(40, 40);
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 40; ++x) {
            const int32_t c = y < 20 ? (x < 20 ? 0x0000FF : 0x00FF00) : (x < 20 ? 0xFF0000 : 0xFFFFFF);
            image.SetPixel(x, y, c);
        }
    std::vector<uint8_t> png;
    image.SaveToStream_PNG(png);
    return png;
}

TEST_F(ElementDrawing, PictureKeepsItsRatioOnBlack) {
    TempFolder folder;
    const std::vector<uint8_t> png = FourColourPng();
    folder.Write(L"four.png", std::string(png.begin(), png.end()));
    HDC dc = Canvas(200, 100, 128);
    ElementRecord r = WhiteRectangle();
    r.ElementsShape = u"图片";
    r.ElementsSize = u"80x40";
    r.ElementsImageFile = ToU16(folder / L"four.png");
    int32_t layers = 0;
    Draw(r, dc, layers);
    // The element lies at (1, 1); the picture in its columns 20..59.
    struct Probe {
        int32_t x, y, b, g, r;
    };
    // The 40 x 40 picture fits the 80 x 40 element unscaled, leaving 20 columns on each side, so
    // on the canvas it covers columns 21 to 60. Probe (46, 6) is picture point (25, 5), green;
    // (19, 21) and (62, 21) lie just outside and are black instead of the canvas grey.
    const Probe probes[] = {{11, 21, 0, 0, 0},      {71, 21, 0, 0, 0},      {26, 6, 0, 0, 255},
                            {46, 6, 0, 255, 0},     {26, 31, 255, 0, 0},    {46, 31, 255, 255, 255},
                            {19, 21, 0, 0, 0},      {62, 21, 0, 0, 0}};
    for (const Probe& p : probes) EXPECT_TRUE(Near(At(p.x, p.y), p.b, p.g, p.r)) << p.x << "," << p.y << Show(At(p.x, p.y));
}

// tests/fixtures/elements/logo-alpha.png, 300 x 300: its left half fully
// transparent, the top right green (0, 255, 0) at alpha 153 (60 %), the
// bottom right opaque red. Drawn with its alpha over a grey 128 canvas: the
// transparent half shows the grey, the green is 0.6 x 255 + 0.4 x 128 =
// 204.2 green and 0.4 x 128 = 51.2 red and blue; the bars that a wider
// element leaves beside the picture stay black, as before.
TEST_F(ElementDrawing, PictureKeepsItsAlpha) {
    ElementRecord r = WhiteRectangle();
    r.ElementsShape = u"图片";
    r.ElementsImageFile = u"" QM_FIXTURE_DIR u"/elements/logo-alpha.png";
    struct Probe {
        int32_t x, y, b, g, r;
    };
    const Probe grey{0, 0, 128, 128, 128}, green{0, 0, 51, 204, 51}, red{0, 0, 0, 0, 255}, black{0, 0, 0, 0, 0};
    auto at = [](Probe p, int32_t x, int32_t y) { return p.x = x, p.y = y, p; };
    // At 60 x 60 the 300 x 300 picture shrinks to a fifth and its halves meet at element column
    // 30. Canvas point (46, 16) is element point (45, 15), in the green quarter, and (80, 30) is
    // past the element. In the wider element the picture moves 30 columns right, so green is met
    // at x 76.
    const struct {
        const char16_t* size;
        std::vector<Probe> probes;  // canvas points: the element lies at (1, 1)
    } cases[] = {
        {u"60x60", {at(grey, 16, 16), at(grey, 16, 46), at(green, 46, 16), at(red, 46, 46), at(grey, 80, 30)}},
        // 60 x 60 centred in 120 x 60: bars in the element's columns 0..29 and 90..119.
        {u"120x60", {at(black, 16, 30), at(grey, 46, 30), at(green, 76, 16), at(red, 76, 46), at(black, 106, 30)}},
    };
    for (const auto& c : cases) {
        // Each size gets a new canvas, because a translucent picture drawn over the previous one
        // would blend with it instead of the grey.
        HDC dc = Canvas(200, 100, 128);
        r.ElementsSize = c.size;
        int32_t layers = 0;
        Draw(r, dc, layers);
        for (const Probe& p : c.probes)
            EXPECT_TRUE(Near(At(p.x, p.y), p.b, p.g, p.r, 3))
                << U16ToUtf8(c.size) << " at " << p.x << "," << p.y << Show(At(p.x, p.y));
    }
}

// The file calls a test sees.
int g_fileCalls = 0;
DWORD CountedAttributes(const std::wstring& path) {
    ++g_fileCalls;
    return GetFileAttributesW(path.c_str());
}
std::vector<uint8_t> CountedRead(const std::wstring& path) {
    ++g_fileCalls;
    return ReadWholeFile(path);
}
constexpr LocalFileCalls kCounted{CountedAttributes, CountedRead};

// Fixture that routes the local file calls through the counters. They are installed after the base
// set-up with the count at 0, and removed before the base teardown so that later tests do not run
// through them.
class FileCallsSeen : public ElementDrawing {
protected:
    void SetUp() override {
        ElementDrawing::SetUp();
        g_fileCalls = 0;
        OverrideLocalFileCalls(&kCounted);
    }
    void TearDown() override {
        OverrideLocalFileCalls(nullptr);
        ElementDrawing::TearDown();
    }
};

TEST_F(FileCallsSeen, ShareNameDrawsOnlyTheOutline) {
    HDC dc = Canvas(200, 100, 128);
    ElementRecord r = WhiteRectangle();
    r.ElementsShape = u"图片";
    r.ElementsSize = u"80x40";
    r.ElementsFrameWidth = u"2";
    r.ElementsColor3 = u"FF00";
    r.ElementsImageFile = u"\\\\127.0.0.1\\x\\a.png";
    int32_t layers = 0;
    Draw(r, dc, layers);
    EXPECT_EQ(g_fileCalls, 0) << "the share is never asked";
    EXPECT_TRUE(Near(At(2, 20), 0, 255, 0)) << "the outline " << Show(At(2, 20));
    // The grey must be exact: a refused picture leaves the inside unpainted, without the black
    // bars that a loaded picture gets.
    EXPECT_TRUE(Near(At(40, 20), 128, 128, 128, 0)) << "no picture inside " << Show(At(40, 20));

    // A texture named the same way: the rectangle keeps its gradient.
    r.ElementsShape = u"矩形";
    r.ElementsColor1 = r.ElementsColor2 = u"FF";
    // Drawn over the first result, with ElementsImageFile still naming the share. The counter is
    // not reset, so the next check covers both draws.
    Draw(r, dc, layers);
    EXPECT_EQ(g_fileCalls, 0);
    EXPECT_TRUE(Near(At(40, 20), 0, 0, 255)) << Show(At(40, 20));
}

TEST_F(FileCallsSeen, PlainLocalFilesOnly) {
    TempFolder folder;
    folder.Write(L"a.png", "bytes");
    EXPECT_TRUE(IsPlainLocalFile(folder / L"a.png"));
    EXPECT_EQ(ReadPlainLocalFile(folder / L"a.png"), (std::vector<uint8_t>{'b', 'y', 't', 'e', 's'}));
    // Shows that the counters are really hooked in; without this the zero expected further down
    // would prove nothing.
    EXPECT_GT(g_fileCalls, 0);
    g_fileCalls = 0;
    // Names refused by their form alone: shares with either slash, the long-path prefix, a device,
    // a reserved name with an extension, an alternate stream and a URL. Two are built from the
    // existing a.png, so a missing file cannot be the reason.
    for (const std::wstring& refused :
         {std::wstring(L"\\\\host\\s\\a.png"), std::wstring(L"\\\\?\\") + (folder / L"a.png"),
          std::wstring(L"\\\\.\\COM1"), std::wstring(L"C:\\x\\nul.png"), (folder / L"a.png") + L":s",
          std::wstring(L"http://x/a.png"), std::wstring(L"//host/s/a.png")}) {
        EXPECT_FALSE(IsPlainLocalFile(refused)) << std::string(refused.begin(), refused.end());
        EXPECT_TRUE(ReadPlainLocalFile(refused).empty());
    }
    EXPECT_EQ(g_fileCalls, 0) << "refused paths never reach the file system";
    EXPECT_FALSE(IsPlainLocalFile(folder.path())) << "a folder";
    EXPECT_FALSE(IsPlainLocalFile(folder / L"missing.png"));
    // A relative name is made absolute first.
    wchar_t old[MAX_PATH] = {};
    // The current directory belongs to the whole process. It is put back before folder goes out of
    // scope, since Windows does not remove a directory that is a process's current one.
    GetCurrentDirectoryW(MAX_PATH, old);
    SetCurrentDirectoryW(folder.path().c_str());
    EXPECT_TRUE(IsPlainLocalFile(L"a.png"));
    SetCurrentDirectoryW(old);
}
}  // namespace
