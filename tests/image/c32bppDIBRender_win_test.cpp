// Render through GDI+, AlphaBlend and onto device contexts; text and the
// month calendar. GDI+ draws with its own rounding, so its pixels are
// compared with a tolerance.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "image/CalendarLayout.h"
#include "image/ImageTestUtil.h"
#include "image/c32bppDIB.h"

namespace {

using Px = std::array<uint8_t, 4>;

void Fill(c32bppDIB& image, int32_t w, int32_t h, Px px) {
    ASSERT_TRUE(image.InitializeDIB(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) StorePixel(image, x, y, px[0], px[1], px[2], px[3]);
}

void ExpectNear(const Px& got, const Px& want, int tolerance, const char* what) {
    for (int c = 0; c < 4; ++c)
        EXPECT_LE(std::abs(int(got[c]) - int(want[c])), tolerance)
            << what << " byte " << c << ": " << int(got[c]) << " vs " << int(want[c]);
}


TEST(RenderGdiPlus, WorkedValuesWithinTolerance) {
    struct Case {
        const char* what;
        Px source, target;
        RenderOptions options;
        Px expected;
        int tolerance;
    };
    const Case cases[] = {
        {"opaque replaces", {10, 20, 30, 255}, {1, 2, 3, 4}, {}, {10, 20, 30, 255}, 0},
        {"alpha 128 over white", {128, 128, 128, 128}, {255, 255, 255, 255}, {}, {255, 255, 255, 255}, 1},
        {"alpha 128 over black", {128, 128, 128, 128}, {0, 0, 0, 255}, {}, {128, 128, 128, 255}, 1},
        {"half opacity", {200, 100, 50, 255}, {0, 0, 0, 255}, {.Opacity = 50}, {100, 50, 25, 255}, 2},
        {"grey mode 2", {0, 0, 255, 255}, {0, 0, 0, 255}, {.grayScale = 2}, {85, 85, 85, 255}, 1},
        {"light 50", {100, 100, 100, 255}, {0, 0, 0, 255}, {.LightAdjustment = 50}, {227, 227, 227, 255}, 1},
        {"light 150 ignored", {100, 100, 100, 255}, {0, 0, 0, 255}, {.LightAdjustment = 150}, {100, 100, 100, 255}, 0},
    };
    for (const Case& c : cases) {
        c32bppDIB image, host;
        Fill(image, 4, 4, c.source);
        Fill(host, 4, 4, c.target);
        ASSERT_TRUE(image.isGDIplusEnabled());
        RenderOptions o = c.options;
        o.destHostDIB = &host;
        ASSERT_TRUE(image.Render(nullptr, o)) << c.what;
        ExpectNear(StoredPixel(host, 1, 1), c.expected, c.tolerance, c.what);
    }
}

TEST(RenderGdiPlus, MirrorsScalesAndRotates) {
    c32bppDIB image;
    ASSERT_TRUE(image.InitializeDIB(4, 2));
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 4; ++x)
            StorePixel(image, x, y, static_cast<uint8_t>(60 * x), static_cast<uint8_t>(200 * y), 7, 255);
    image.SetHighQualityInterpolation(false);
    c32bppDIB host;
    ASSERT_TRUE(host.InitializeDIB(4, 2));
    ASSERT_TRUE(image.Render(nullptr, {.destWidth = -4, .destHostDIB = &host}));
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(StoredPixel(host, x, 0), StoredPixel(image, 3 - x, 0)) << x;
    ASSERT_TRUE(image.Render(nullptr, {.destHeight = -2, .destHostDIB = &host}));
    EXPECT_EQ(StoredPixel(host, 2, 0), StoredPixel(image, 2, 1));

    c32bppDIB big;
    ASSERT_TRUE(big.InitializeDIB(8, 4));
    ASSERT_TRUE(image.Render(nullptr, {.destWidth = 8, .destHeight = 4, .destHostDIB = &big}));
    EXPECT_EQ(StoredPixel(big, 6, 3), StoredPixel(image, 3, 1));
    EXPECT_EQ(StoredPixel(big, 1, 0), StoredPixel(image, 0, 0));

    // 100 x 50, left half red: turned 90 degrees about its centre (100, 100).
    c32bppDIB wide;
    ASSERT_TRUE(wide.InitializeDIB(100, 50));
    for (int32_t y = 0; y < 50; ++y)
        for (int32_t x = 0; x < 100; ++x) StorePixel(wide, x, y, x < 50 ? 0 : 255, 0, x < 50 ? 255 : 0, 255);
    c32bppDIB canvas;
    ASSERT_TRUE(canvas.InitializeDIB(200, 200));
    ASSERT_TRUE(wide.Render(nullptr, {.destX = 50, .destY = 75, .destHostDIB = &canvas, .Angle = 90}));
    const PixelRect box = VisibleBox(canvas, 128);
    EXPECT_NEAR(box.X, 75, 2);
    EXPECT_NEAR(box.Y, 50, 2);
    EXPECT_NEAR(box.Width, 50, 2);
    EXPECT_NEAR(box.Height, 100, 2);
    ExpectNear(StoredPixel(canvas, 100, 60), {0, 0, 255, 255}, 2, "left half at the top");
    ExpectNear(StoredPixel(canvas, 100, 140), {255, 0, 0, 255}, 2, "right half at the bottom");
}

TEST(RenderGdiPlus, KeptBridgeFollowsThePicture) {
    c32bppDIB image, host;
    Fill(image, 3, 3, {10, 20, 30, 255});
    Fill(host, 6, 6, {0, 0, 0, 0});
    image.SetKeepGDIplusActive(true);
    ASSERT_TRUE(image.KeepGDIplusActive());
    ASSERT_TRUE(image.Render(nullptr, {.destHostDIB = &host}));
    StorePixel(image, 0, 0, 40, 50, 60, 255);
    ASSERT_TRUE(image.Render(nullptr, {.destX = 3, .destHostDIB = &host}));
    EXPECT_EQ(StoredPixel(host, 3, 0), (Px{40, 50, 60, 255})) << "the kept bitmap shows the live pixels";
    // New pixel memory: the kept bitmap must not be used over the old one.
    ASSERT_TRUE(image.Resize(2, 2));
    Fill(image, 2, 2, {90, 90, 90, 255});
    ASSERT_TRUE(image.Render(nullptr, {.destY = 3, .destHostDIB = &host}));
    EXPECT_EQ(StoredPixel(host, 1, 4), (Px{90, 90, 90, 255}));
}

TEST(RenderOnDevice, OwnBlendAndAlphaBlendOntoADeviceContext) {
    c32bppDIB target;
    Fill(target, 4, 2, {255, 255, 255, 255});
    for (int32_t x = 0; x < 4; ++x) StorePixel(target, x, 1, 0, 0, 0, 255);
    HDC dc = target.LoadDIBinDC(true);
    ASSERT_NE(dc, nullptr);

    c32bppDIB own;
    Fill(own, 2, 2, {128, 128, 128, 128});
    own.SetGDIplusEnabled(false);
    ASSERT_TRUE(own.Render(dc, {}));
    GdiFlush();
    EXPECT_EQ(StoredPixel(target, 0, 0)[0], 255) << "255 * 127 \\ 255 + 128";
    EXPECT_EQ(StoredPixel(target, 1, 1)[0], 128);
    EXPECT_EQ(StoredPixel(target, 2, 1)[0], 0) << "outside the drawn rectangle";

    c32bppDIB blend;
    Fill(blend, 2, 2, {10, 20, 30, 255});
    blend.SetGDIplusEnabled(false);
    blend.SetAlphaBlendFriendly(true);
    ASSERT_TRUE(blend.isAlphaBlendFriendly());
    blend.SetAlpha(0);
    ASSERT_TRUE(blend.Render(dc, {.destX = 2}));
    GdiFlush();
    ExpectNear(StoredPixel(target, 3, 1), {10, 20, 30, 255}, 0, "AlphaBlend copy");
    target.LoadDIBinDC(false);
    EXPECT_FALSE(own.Render(nullptr, {}));
}

TEST(GeometryGdiPlus, CopiesAndResizesThroughTheBridge) {
    c32bppDIB image;
    Fill(image, 8, 4, {40, 80, 120, 255});
    StorePixel(image, 0, 0, 0, 0, 255, 255);
    std::unique_ptr<c32bppDIB> copy;
    image.CopyImageTo(copy, 16, 8);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Width(), 16);
    ExpectNear(StoredPixel(*copy, 10, 5), {40, 80, 120, 255}, 2, "flat area");
    ASSERT_TRUE(image.Resize(-8, 4));
    EXPECT_EQ(image.Width(), 8);
    ExpectNear(StoredPixel(image, 7, 0), {0, 0, 255, 255}, 40, "mirrored corner");
    ExpectNear(StoredPixel(image, 0, 0), {40, 80, 120, 255}, 40, "mirrored corner");

    c32bppDIB tiles, host;
    Fill(tiles, 10, 10, {5, 6, 7, 255});
    Fill(host, 40, 12, {0, 0, 0, 0});
    HDC dc = host.LoadDIBinDC(true);
    ASSERT_TRUE(tiles.TileImage(dc, {.destWidth = 35, .destHeight = 12, .ColumnGap = 5, .RowGap = 5}));
    host.LoadDIBinDC(false);
    EXPECT_EQ(StoredPixel(host, 16, 3), (Px{5, 6, 7, 255}));
    EXPECT_EQ(StoredPixel(host, 12, 3), (Px{0, 0, 0, 0}));
}

TEST(DrawText, FontHeights) {
    EXPECT_EQ(c32bppDIB::FontHeightForSize(9, 15), -12);
    EXPECT_EQ(c32bppDIB::FontHeightForSize(11, 15), -14);
}

// Columns of the first and last visible pixel of the rows [y0, y1).
std::pair<int32_t, int32_t> InkColumns(const c32bppDIB& image, int32_t y0, int32_t y1) {
    int32_t left = image.Width(), right = -1;
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = 0; x < image.Width(); ++x)
            if (StoredPixel(image, x, y)[3] != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

TEST(DrawText, TextPictureCarriesCoverageAsAlpha) {
    const StdFont font{.Name = L"Tahoma", .Size = 12};
    c32bppDIB image;
    EXPECT_FALSE(image.DrawText_stdFont(nullptr, L"x"));
    EXPECT_FALSE(image.DrawText_stdFont(&font, L""));
    ASSERT_TRUE(image.DrawText_stdFont(&font, L"WWWWWW\r\nii", {.Alignment = 6}));
    ASSERT_TRUE(image.HasImage());
    EXPECT_EQ(image.ImageType(), 7);
    const int32_t lineHeight = image.Height() / 2;
    EXPECT_EQ(image.Height(), 2 * lineHeight);
    EXPECT_GT(image.Width(), 30);
    // Black text: colour 0 wherever there is coverage, transparent elsewhere.
    int32_t inked = 0, clear = 0;
    for (int32_t y = 0; y < image.Height(); ++y)
        for (int32_t x = 0; x < image.Width(); ++x) {
            const Px p = StoredPixel(image, x, y);
            ASSERT_EQ(p[0] | p[1] | p[2], 0);
            (p[3] ? inked : clear)++;
        }
    EXPECT_GT(inked, 20);
    EXPECT_GT(clear, inked);
    // The short second line is centred under the long first one.
    const auto first = InkColumns(image, 0, lineHeight);
    const auto second = InkColumns(image, lineHeight, image.Height());
    ASSERT_GE(second.second, 0);
    EXPECT_NEAR(first.first + first.second, second.first + second.second, 4);
    EXPECT_GT(second.first, first.first + 5);

    c32bppDIB block;
    ASSERT_TRUE(block.DrawText_stdFont(&font, L"Ab", {.ForeColor = 0x0000FF, .BackColor = 0xFFFFFF}));
    EXPECT_EQ(block.ImageType(), 1);
    bool red = false;
    for (int32_t y = 0; y < block.Height(); ++y)
        for (int32_t x = 0; x < block.Width(); ++x) {
            const Px p = StoredPixel(block, x, y);
            ASSERT_EQ(p[3], 255);
            red = red || (p[2] > 200 && p[0] < 60);
        }
    EXPECT_TRUE(red);
}

TEST(DrawText, OntoAPictureKeepsTheTextsAlpha) {
    const StdFont font{.Name = L"Tahoma", .Size = 14, .Weight = 700};
    for (bool gdiPlus : {true, false}) {
        c32bppDIB image;
        Fill(image, 80, 40, {0, 0, 0, 0});
        image.SetGDIplusEnabled(gdiPlus);
        ASSERT_TRUE(image.DrawText_stdFont(&font, L"Hi", {.destX = 40, .destY = 20, .ForeColor = 0xFFFFFF,
                                                         .CenterOnDestXY = true}));
        const PixelRect box = VisibleBox(image, 128);
        EXPECT_GT(box.Width, 5) << gdiPlus;
        EXPECT_NEAR(box.X + box.Width / 2, 40, 4) << gdiPlus;
        EXPECT_NEAR(box.Y + box.Height / 2, 20, 6) << gdiPlus;
    }
}

// The narrow styles' weekday labels as drawn under the Chinese locale (the
// tests run in it): each label, cut from the calendar at its place, is the
// character of its column's day ("日" for Sunday, then "一" .. "六") drawn
// on its own the same way, and none is "周", with which the system begins
// every abbreviated day name.
TEST(MakeCalendar, NarrowLabelsAreTheCharactersOfTheirDays) {
    const StdFont font{.Name = L"SimSun", .Size = 10};
    CalendarSpec spec;
    spec.iDay = 10;
    spec.iMonth = 3;
    spec.iYear = 2010;
    spec.mWidth = 440;  // columns of round(420 / 14) = 30
    spec.mHeight = 200;
    spec.Style = 2;
    c32bppDIB image;
    Fill(image, 440, 200, {255, 255, 255, 255});
    StdFont title = font;
    ASSERT_TRUE(image.MakeCalendar(spec, title, font, font));
    // Where the labels are does not depend on their texts.
    std::vector<CalendarText> labels;
    for (const CalendarText& t : CalendarLayout(spec, {}))
        if (t.font == CalendarFont::Week) labels.push_back(t);
    ASSERT_EQ(labels.size(), 14u);
    // A text drawn on white alone, centred at (x, y), as the calendar draws it.
    auto alone = [&](const wchar_t* text, int32_t x, int32_t y, c32bppDIB& out) -> const c32bppDIB& {
        c32bppDIB glyph;
        Fill(out, 440, 200, {255, 255, 255, 255});
        EXPECT_TRUE(glyph.DrawText_stdFont(&font, text, {.Alignment = 6, .ForeColor = spec.WeekColor}));
        glyph.Render(nullptr, {.destX = x, .destY = y, .destHostDIB = &out, .CenterOnDestXY = true});
        return out;
    };
    // The label's cell: its column, from the title's row to the first day's.
    auto differing = [&](const c32bppDIB& a, const c32bppDIB& b, const CalendarText& at) {
        int32_t n = 0;
        for (int32_t y = at.y - 9; y <= at.y + 9; ++y)
            for (int32_t x = at.x - 14; x <= at.x + 14; ++x) n += StoredPixel(a, x, y) != StoredPixel(b, x, y);
        return n;
    };
    const wchar_t* days[7] = {L"日", L"一", L"二", L"三", L"四", L"五", L"六"};
    for (size_t i = 0; i < labels.size(); ++i) {
        const CalendarText& at = labels[i];
        c32bppDIB day, week;
        EXPECT_EQ(differing(image, alone(days[i % 7], at.x, at.y, day), at), 0) << "label " << i;
        EXPECT_GT(differing(image, alone(L"周", at.x, at.y, week), at), 10) << "label " << i;
    }
}

TEST(MakeCalendar, DrawsTextsAndGrowsTheTitleFont) {
    c32bppDIB image;
    Fill(image, 300, 200, {255, 255, 255, 255});
    StdFont font{.Name = L"Tahoma", .Size = 9};
    CalendarSpec spec;
    spec.iDay = 10;
    spec.iMonth = 2;
    spec.iYear = 2009;
    spec.mWidth = 300;
    spec.mHeight = 200;
    spec.TodayColor = 0x0000FF;
    spec.SundayColor = 0x0000FF;
    ASSERT_TRUE(image.MakeCalendar(spec, font, font, font));
    EXPECT_EQ(font.Size, 12);
    int32_t dark = 0;
    for (int32_t y = 0; y < 200; ++y)
        for (int32_t x = 0; x < 300; ++x) dark += StoredPixel(image, x, y)[1] < 128;
    EXPECT_GT(dark, 200);
    // Where the texts land, worked from the grid: left = top = 10, inner
    // 280 x 180, colW = 40, rowH = 180 / (28 / 7 + 2.5) = 27.69. The first
    // day row starts at round(10 + 2.25 rowH) = 72, the next ones at 100,
    // 128 and 156; a day's number is centred half a row and half a column
    // in: x = 30 + 40 column, y = 86, 114, 142, 170. 1 February 2009 is a
    // Sunday, so the Sundays 1, 8, 15, 22 stand in the first column, red
    // like the given day (10, column 2 of the second row); the other days
    // are black.
    auto inkNear = [&](int32_t cx, int32_t cy, bool red) {
        int32_t n = 0;
        for (int32_t y = cy - 7; y <= cy + 7; ++y)
            for (int32_t x = cx - 12; x <= cx + 12; ++x) {
                const Px p = StoredPixel(image, x, y);
                const bool isRed = p[2] > 160 && p[1] < 110 && p[0] < 110;
                const bool isBlack = p[2] < 110 && p[1] < 110 && p[0] < 110;
                n += red ? isRed : isBlack;
            }
        return n;
    };
    const struct {
        int day, column, row;
        bool red;
    } days[] = {{1, 0, 0, true},  {8, 0, 1, true},   {15, 0, 2, true},   {22, 0, 3, true},  {10, 2, 1, true},
                {2, 1, 0, false}, {11, 3, 1, false}, {21, 6, 2, false}, {28, 6, 3, false}};
    const int32_t rowCentre[] = {86, 114, 142, 170};
    for (const auto& d : days) {
        const int32_t cx = 30 + 40 * d.column, cy = rowCentre[d.row];
        EXPECT_GT(inkNear(cx, cy, d.red), 5) << "day " << d.day << " in its colour at " << cx << "," << cy;
        EXPECT_EQ(inkNear(cx, cy, !d.red), 0) << "day " << d.day << " has no ink of the other colour";
    }
    // Between the columns' texts and below the last row: no ink.
    int32_t stray = 0;
    for (int32_t y = 0; y < 200; ++y)
        for (int32_t x = 0; x < 300; ++x)
            if (x >= 292 || y >= 182) stray += StoredPixel(image, x, y)[1] < 200;
    EXPECT_EQ(stray, 0);
    // Nothing to draw on: still True.
    c32bppDIB empty;
    EXPECT_TRUE(empty.MakeCalendar(spec, font, font, font));
    EXPECT_FALSE(empty.HasImage());
}

}  // namespace
