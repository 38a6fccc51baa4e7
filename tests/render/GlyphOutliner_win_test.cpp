// Text outlines from installed faces, and word art drawn with them.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/GdiPlusSession_win.h"
#include "image/ImageTestUtil.h"
#include "image/c32bppDIB.h"
#include "render/wordart/cWordArt.h"
#include "render/wordart/cWordArt_win.h"

namespace {
constexpr float kSize = 2048;  // one path unit per design unit

// GDI's own metrics of a character of Tahoma at the em of 2048.
struct Metrics {
    GLYPHMETRICS gm{};
    int ascent = 0;
};
// Selects the font into a memory DC and asks GetGlyphOutlineW for metrics only, so no outline
// buffer is passed. The result is unhinted and can be compared with path coordinates at kSize.
Metrics TahomaMetrics(wchar_t ch) {
    Metrics m;
    HDC dc = CreateCompatibleDC(nullptr);
    // A negative height sets the em rather than the cell height, so one GDI unit equals one path
    // unit at kSize.
    HFONT f = CreateFontW(-2048, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS, 0, 0, 0, L"Tahoma");
    HGDIOBJ old = SelectObject(dc, f);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    m.ascent = tm.tmAscent;
    // FIXED lists the fraction before the whole part, so {0, 1} is 1.0.
    const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GetGlyphOutlineW(dc, ch, GGO_METRICS | GGO_UNHINTED, &m.gm, 0, nullptr, &identity);
    // A font still selected into a DC must not be deleted, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(f);
    DeleteDC(dc);
    return m;
}

TEST(SystemOutlines, BlanksAdvanceAndGlyphsMatchTheirMetrics) {
    clsWApath ab, spaced;
    ASSERT_TRUE(ab.Append_String(0, 0, u"AB", u"Tahoma", kSize));
    ASSERT_TRUE(spaced.Append_String(0, 0, u"A B", u"Tahoma", kSize));
    EXPECT_EQ(ab.MarkerCount(), 2);
    ASSERT_EQ(spaced.MarkerCount(), 2) << "the blank has no section";
    BoxF bInAB, bSpaced, a;
    // Section 0 is the whole path and glyphs count from 1, so 2 is the "B" in both strings.
    ab.GetBoundingBox(true, bInAB, 2);
    spaced.GetBoundingBox(true, bSpaced, 2);
    // Both strings start at 0 with the same "A", so the shift of "B" is the advance of the blank
    // alone.
    EXPECT_NEAR(bSpaced.Left - bInAB.Left, TahomaMetrics(L' ').gm.gmCellIncX, 0.01);
    ab.GetBoundingBox(true, a, 1);
    const Metrics m = TahomaMetrics(L'A');
    EXPECT_NEAR(a.Left, m.gm.gmptGlyphOrigin.x, 1);
    EXPECT_NEAR(a.Width, m.gm.gmBlackBoxX, 1);
    EXPECT_NEAR(a.Top, m.ascent - m.gm.gmptGlyphOrigin.y, 1) << "the baseline lies the ascent below Y";
    EXPECT_NEAR(a.Height, m.gm.gmBlackBoxY, 1);
    // Scaled to the font size and placed at (X, Y).
    clsWApath small;
    // 20.48 / 2048 is 1/100, hence the division of the large glyph's box by 100 below.
    ASSERT_TRUE(small.Append_String(10, 20, u"A", u"Tahoma", 20.48f));
    BoxF s;
    small.GetBoundingBox(true, s, 0);
    EXPECT_NEAR(s.Left, 10 + a.Left / 100, 1e-3);
    EXPECT_NEAR(s.Top, 20 + a.Top / 100, 1e-3);
}

TEST(SystemOutlines, MissingCharactersComeFromSongTi) {
    clsWApath inTahoma, inSong;
    ASSERT_TRUE(inTahoma.Append_String(0, 0, u"\u4E2D", u"Tahoma", 64));
    ASSERT_TRUE(inSong.Append_String(0, 0, u"\u4E2D", u"\u5B8B\u4F53", 64));
    EXPECT_EQ(inTahoma.MarkerCount(), 1);
    BoxF t, s;
    inTahoma.GetBoundingBox(true, t, 0);
    inSong.GetBoundingBox(true, s, 0);
    EXPECT_NEAR(t.Width, s.Width, 0.01);
    EXPECT_NEAR(t.Height, s.Height, 0.01);
    // Two empty boxes would also agree, so the glyph must have a real width.
    EXPECT_GT(t.Width, 10);
}

TEST(SystemOutlines, UninstalledFacesAndStyles) {
    clsWApath path;
    EXPECT_FALSE(path.Append_String(0, 0, u"AB", u"No Such Face Here", 20));
    EXPECT_EQ(path.GetPathData(), 0);
    clsWApath underlined;
    ASSERT_TRUE(underlined.Append_String(0, 0, u"AB", u"Tahoma", 20, kTextUnderline | kTextStrikeout));
    EXPECT_EQ(underlined.MarkerCount(), 3) << "two glyphs, then the lines as the last section";
    BoxF lines;
    underlined.GetBoundingBox(true, lines, 3);
    EXPECT_NEAR(lines.Left, 0, 1e-3);
    BoxF both;
    underlined.GetBoundingBox(true, both, 0);
    // The lines begin at X itself while the glyphs have side bearings, hence the wide tolerance.
    EXPECT_NEAR(lines.Width, both.Width, 1.5) << "across the line";
}

// Each test draws into a 240 x 240 DIB that stays selected in dc from SetUp to TearDown, with a
// 40-unit caption font and a solid fill already set.
class WordArtDrawing : public ::testing::Test {
protected:
    GdiPlusSession gdiplus;
    c32bppDIB image;
    HDC dc = nullptr;
    cWordArt art;
    void SetUp() override {
        ASSERT_TRUE(image.InitializeDIB(240, 240));
        dc = image.LoadDIBinDC(true);
        CaptionFont font;
        font.Size = 40;
        art.SetFont(&font);
        art.Brush(u"Fill")->SetSolidFillAttributes(0x0000FF);
    }
    void TearDown() override { image.LoadDIBinDC(false); }
    uint8_t Alpha(int x, int y) {
        // GDI may batch its drawing, so it must be flushed before the pixel memory is read
        // directly.
        GdiFlush();
        return StoredPixel(image, x, y)[3];
    }
};

TEST_F(WordArtDrawing, UninstalledFaceIsCodeThree) {
    art.AppendGuide_Line(true, 0, 0, 200, 0);
    art.AppendGuide_Line(false, 0, 100, 200, 100);
    CaptionFont missing;
    missing.Name = u"No Such Face Here";
    art.SetFont(&missing);
    art.SetCaption(u"AB");
    EXPECT_EQ(art.Render(dc), cWordArt::kNoOutline);
}

// An "I" is a bar from its top to the baseline: it fills the band.
TEST_F(WordArtDrawing, BarFillsTheBandBetweenLineGuides) {
    art.SetAlignment(kAlignCentre);
    art.AppendGuide_Line(true, 0, 0, 200, 0);
    art.AppendGuide_Line(false, 0, 100, 200, 100);
    art.SetCaption(u"I");
    // The guides at 0 and 100 now lie at y 60 and 160, so the samples from 62 to 157 are inside
    // the band and 57 and 163 outside.
    ASSERT_TRUE(art.Move(20, 60));
    ASSERT_EQ(art.Render(dc), cWordArt::kDrawn);
    BoxF bar;
    ASSERT_NE(art.TextOutline(), nullptr);
    bar = LooseBounds(*art.TextOutline());
    // The outline is in coordinates from before the move, so its 20 is added to get the image
    // column.
    const int x = 20 + static_cast<int>(bar.Left + bar.Width / 2);
    EXPECT_NEAR(bar.Top, 0, 0.01);
    EXPECT_NEAR(bar.Height, 100, 0.01);
    for (int y = 62; y <= 157; y += 5) EXPECT_EQ(Alpha(x, y), 255) << y;
    EXPECT_EQ(Alpha(x, 57), 0);
    EXPECT_EQ(Alpha(x, 163), 0);
    // The guides themselves, drawn and then taken off again.
    art.RenderGuides(dc, 0x00FF00, 1);
    int dotted = 0;  // the top guide, drawn dotted along y 60
    // The fill colour has no green, so a strong green byte can only come from the guide.
    for (int gx = 30; gx < 210; ++gx) dotted += Alpha(gx, 60) != 0 && StoredPixel(image, gx, 60)[1] > 100;
    EXPECT_GT(dotted, 40);
    EXPECT_TRUE(art.IsPathPoint(dc, static_cast<float>(x), 100));
    EXPECT_FALSE(art.IsPathPoint(dc, 5, 5));
}

// The circle guides of the circle style: every drawn pixel lies in the
// ring between radius 70 and 100 about the centre.
TEST_F(WordArtDrawing, CircleGuidesKeepTheInkInTheRing) {
    // Both circles centre on (100, 100), with radii 100 and 70; Move(20, 20) brings the centre to
    // (120, 120).
    art.AppendGuide_Circle(true, 0, 0, 200);
    art.AppendGuide_Circle(false, 30, 30, 140);
    art.SetLineSpacing(3);
    art.SetCharacterSpacing(1);
    art.SetCaption(u"WORD ART ON A RING");
    ASSERT_TRUE(art.Move(20, 20));
    ASSERT_EQ(art.Render(dc), cWordArt::kDrawn);
    GdiFlush();
    int inked = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 240; ++x) {
            if (Alpha(x, y) == 0) continue;
            ++inked;
            // Measured from the pixel's centre; the 2 pixels of slack below allow for soft edges.
            const double r = std::hypot(x + 0.5 - 120, y + 0.5 - 120);
            EXPECT_GE(r, 70 - 2) << x << "," << y;
            EXPECT_LE(r, 100 + 2) << x << "," << y;
        }
    // An empty image would pass the ring checks. The ring covers about 16000 pixels, so 2000 asks
    // for an eighth of it.
    EXPECT_GT(inked, 2000);
}

TEST_F(WordArtDrawing, StandardFontsBecomeCaptionFonts) {
    StdFont f;
    f.Name = L"Trebuchet MS";
    f.Size = 16;
    f.Weight = 700;
    f.Underline = true;
    const CaptionFont c = CaptionFontFrom(f);
    EXPECT_EQ(c.Name, u"Trebuchet MS");
    EXPECT_FLOAT_EQ(c.Size, 16);
    EXPECT_EQ(c.StyleBits(), kTextBold | kTextUnderline);
    f.Weight = 400;
    EXPECT_FALSE(CaptionFontFrom(f).Bold);
}
}  // namespace
