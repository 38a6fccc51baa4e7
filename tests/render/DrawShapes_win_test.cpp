// The GDI+ shapes drawn into a 32-bit image, checked on chosen pixels.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "TestPaths.h"
#include "image/ImageTestUtil.h"
#include "image/c32bppDIB.h"
#include "render/layers/CanvasBackground_win.h"
#include "render/primitives/DrawPrimitives_win.h"
#include "render/primitives/DrawShapes_win.h"

namespace {

// GDI+ running for the test, as the main window keeps it running.
class GdiPlusRunning : public ::testing::Test {
protected:
    void SetUp() override {
        Gdiplus::GdiplusStartupInput in;
        ASSERT_EQ(Gdiplus::GdiplusStartup(&token, &in, nullptr), Gdiplus::Ok);
        ASSERT_TRUE(image.InitializeDIB(100, 80));
        dc = image.LoadDIBinDC(true);
        ASSERT_NE(dc, nullptr);
    }
    void TearDown() override {
        image.LoadDIBinDC(false);
        Gdiplus::GdiplusShutdown(token);
    }
    // Blue, green, red, alpha of a pixel (premultiplied, as stored).
    std::array<uint8_t, 4> At(int x, int y) {
        GdiFlush();
        return StoredPixel(image, x, y);
    }
    bool Empty(int x, int y) { return At(x, y)[3] == 0; }
    ULONG_PTR token = 0;
    c32bppDIB image;
    HDC dc = nullptr;
};

constexpr int32_t kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00;

TEST_F(GdiPlusRunning, RoundCornerLeavesTheCornerEmpty) {
    RoundRectShape s;
    s.x1 = 10;
    s.y1 = 10;
    s.x2 = 90;
    s.y2 = 70;
    s.fill.kind = FillKind::Solid;
    s.fill.color1 = kRed;
    s.cornerRadii = {10, 10, 10, 10};
    DrawRoundRectShape(dc, s);
    EXPECT_TRUE(Empty(88, 12)) << "(x2-2, y1+2) lies outside the arc";
    EXPECT_EQ(At(78, 12), (std::array<uint8_t, 4>{0, 0, 255, 255})) << "(x2-12, y1+2) is filled";
    EXPECT_EQ(At(50, 40)[2], 255);
    EXPECT_TRUE(Empty(5, 40));
}

TEST_F(GdiPlusRunning, CutCornerAndFoldedFlap) {
    RoundRectShape s;
    s.x1 = 10;
    s.y1 = 10;
    s.x2 = 90;
    s.y2 = 70;
    s.fill.kind = FillKind::Solid;
    s.fill.color1 = kBlue;
    s.cornerStyles = {0, 2, 1, 0};
    s.cornerRadii = {0, 20, 20, 0};
    s.pen.width = 1;
    DrawRoundRectShape(dc, s);
    EXPECT_TRUE(Empty(12, 68)) << "bottom left is cut off";
    EXPECT_EQ(At(40, 40)[0], 255);
    // The fold lies over the shape inside the cut line at the top right,
    // light grey to grey: the triangle (70,10), (70,30), (90,30).
    const auto fold = At(75, 25);
    EXPECT_EQ(fold[3], 255);
    EXPECT_GT(fold[1], 110);
    EXPECT_NEAR(fold[0], fold[2], 2) << "grey, not blue";
    EXPECT_TRUE(Empty(85, 14)) << "beyond the cut line";
}

TEST_F(GdiPlusRunning, GradientsAndFillWithoutADirection) {
    RoundRectShape s;
    s.x1 = 0;
    s.y1 = 0;
    s.x2 = 99;
    s.y2 = 79;
    s.fill.kind = FillKind::LinearGradient;
    s.fill.gradientDirection = 1;  // top to bottom
    s.fill.color1 = kRed;
    s.fill.color2 = kBlue;
    DrawRoundRectShape(dc, s);
    EXPECT_GT(At(50, 1)[2], 240);
    EXPECT_LT(At(50, 1)[0], 15);
    EXPECT_GT(At(50, 78)[0], 230);
    EXPECT_LT(At(50, 78)[2], 25);

    image.EraseDIB();
    s.fill.gradientDirection = 8;  // no such direction: outline only
    s.pen.kind = FillKind::Solid;
    s.pen.width = 1;
    s.pen.color = kGreen;
    DrawRoundRectShape(dc, s);
    EXPECT_TRUE(Empty(50, 40));
    EXPECT_EQ(At(50, 0)[1], 255) << "the outline is drawn";
}

// A picture in memory is the texture as it lies: its premultiplied pixels
// arrive unchanged (drawn over nothing, source-over is a copy), and a turn
// works on a copy, leaving the picture as it was.
TEST_F(GdiPlusRunning, PictureInMemoryAsTexture) {
    c32bppDIB picture;
    ASSERT_TRUE(picture.InitializeDIB(100, 80));
    for (int32_t y = 0; y < 80; ++y)
        for (int32_t x = 0; x < 100; ++x) picture.SetPixel(x, y, x < 50 ? 0xC08040 : 0x0000FF, y < 40 ? 128 : 255);
    const std::array<uint8_t, 4> half = StoredPixel(picture, 10, 10);
    ASSERT_EQ(half, (std::array<uint8_t, 4>{0xC0 * 128 / 255, 0x80 * 128 / 255, 0x40 * 128 / 255, 128}));
    RoundRectShape s;
    s.x2 = 100;
    s.y2 = 80;
    s.fill.kind = FillKind::Texture;
    s.fill.texture.picture = &picture;
    s.smoothingMode = 0;
    DrawRoundRectShape(dc, s);
    EXPECT_EQ(At(10, 10), half);
    EXPECT_EQ(At(70, 60), (std::array<uint8_t, 4>{0, 0, 255, 255}));

    image.EraseDIB();
    s.fill.texture.rotateFlip = 4;  // mirrored left to right
    DrawRoundRectShape(dc, s);
    EXPECT_EQ(At(89, 10), half);
    EXPECT_EQ(At(10, 60), (std::array<uint8_t, 4>{0, 0, 255, 255}));
    EXPECT_EQ(StoredPixel(picture, 10, 10), half) << "the picture itself is not turned";
}

TEST_F(GdiPlusRunning, StarTriangleEllipseAndPolygon) {
    StarShape star;
    star.cx = 25;
    star.cy = 25;
    star.innerRadius = 15;
    star.depth = 8;
    star.teeth = 8;
    star.fill.kind = FillKind::Solid;
    star.fill.color1 = kRed;
    DrawStarShape(dc, star);
    EXPECT_EQ(At(25, 25)[2], 255);
    EXPECT_TRUE(Empty(2, 2));

    TriangleShape tri;
    tri.x1 = 60;
    tri.y1 = 0;
    tri.x2 = 90;
    tri.y2 = 20;
    tri.fill.kind = FillKind::Solid;
    tri.fill.color1 = kBlue;
    tri.outlineKind = 1;
    DrawTriangleShape(dc, tri);
    EXPECT_EQ(At(75, 10)[0], 255);
    EXPECT_TRUE(Empty(64, 10)) << "the notch of the arrowhead";

    EllipseShape el;
    el.x = 10;
    el.y = 50;
    el.width = 30;
    el.height = 20;
    el.fill.kind = FillKind::Solid;
    el.fill.color1 = kGreen;
    el.pen.kind = FillKind::Texture;  // any kind but None is a plain solid outline
    el.pen.width = 2;
    el.pen.color = kRed;
    DrawEllipseShape(dc, el);
    EXPECT_EQ(At(25, 60)[1], 255);
    EXPECT_GT(At(25, 50)[2], 100) << "outline at the top";
    EXPECT_TRUE(Empty(11, 51));

    PolygonShape poly;
    poly.points = {{60, 40}, {99, 40}, {60, 79}, {0, 0}};  // the last point is ignored
    poly.fill.kind = FillKind::Solid;
    poly.fill.color1 = kRed;
    FillPolygonRegion(dc, poly);
    EXPECT_EQ(At(65, 45)[2], 255);
    EXPECT_TRUE(Empty(95, 75));
}

TEST_F(GdiPlusRunning, HatchDashTextAndGradientFill) {
    DrawHatchLines(dc, 0, 0, 100, 80, 1, 255, kRed, 0, 10);
    EXPECT_GT(At(50, 10)[3], 200);
    EXPECT_TRUE(Empty(50, 15));
    image.EraseDIB();
    DrawGradient(dc, 0, 0, 100, 80, 1, kRed, kBlue);
    EXPECT_GT(At(50, 0)[2], 240);
    EXPECT_GT(At(50, 79)[0], 240);
    image.EraseDIB();
    DrawTextInRect(dc, 0, 0, 100, 80, L"图", 1, 0xFF000000, L"SimSun", 30, 0);
    int inked = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) inked += At(x, y)[3] > 128;
    EXPECT_GT(inked, 30) << "CJK text reaches the picture";
    int left = 100, right = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x)
            if (At(x, y)[3] > 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_NEAR((left + right) / 2.0, 50, 6) << "centred";
}

TEST_F(GdiPlusRunning, CheckerboardShadesAndAnchoring) {
    image.LoadDIBinDC(false);
    c32bppDIB board;
    ASSERT_TRUE(board.InitializeDIB(40, 40));
    HDC bdc = board.LoadDIBinDC(true);
    FillCanvasBackground(bdc, 40, 40, 0xFFFFFF, true, 0);
    GdiFlush();
    EXPECT_EQ(StoredPixel(board, 0, 0)[0], 255) << "top-left cell light";
    EXPECT_EQ(StoredPixel(board, 15, 5)[0], 217);
    EXPECT_EQ(StoredPixel(board, 5, 15)[0], 217);
    EXPECT_EQ(StoredPixel(board, 15, 15)[0], 255);
    FillCanvasBackground(bdc, 40, 40, 0, true, 0);
    GdiFlush();
    EXPECT_EQ(StoredPixel(board, 0, 0)[1], 51);
    EXPECT_EQ(StoredPixel(board, 10, 0)[1], 0);
    FillCanvasBackground(bdc, 40, 40, kRed, true, 3);
    GdiFlush();
    EXPECT_EQ(StoredPixel(board, 10, 0)[1], 0) << "style 3 paints nothing";
    board.LoadDIBinDC(false);
    dc = image.LoadDIBinDC(true);
}

// One of each shape and fill into a PNG in the build's test folder (or
// QM_SAMPLE_DIR), for a person to look at; checked here only by chosen pixels.
TEST_F(GdiPlusRunning, SampleSheet) {
    c32bppDIB sheet;
    ASSERT_TRUE(sheet.InitializeDIB(480, 160));
    HDC s = sheet.LoadDIBinDC(true);
    FillCanvasBackground(s, 480, 160, 0xE1D6D5, true, 1);  // solid: GDI leaves alpha 0, GDI+ sets it
    const int32_t fills[] = {1, 2, 3, 3, 3};
    const int32_t dirs[] = {1, 1, 2, 5, 7};
    for (int i = 0; i < 5; ++i) {
        RoundRectShape r;
        r.x1 = 10.0f + i * 92;
        r.y1 = 10;
        r.x2 = r.x1 + 80;
        r.y2 = 70;
        r.fill.kind = static_cast<FillKind>(fills[i]);
        r.fill.gradientDirection = dirs[i];
        r.fill.color1 = 0x3366CC;
        r.fill.color2 = 0xFFEECC;
        r.pen.kind = FillKind::Solid;
        r.pen.width = 1;
        r.pen.color = 0x202020;
        r.cornerStyles = {0, static_cast<int16_t>(i % 4), 1, 3};
        r.cornerRadii = {12, 16, 10, 14};
        DrawRoundRectShape(s, r);
    }
    StarShape st;
    st.cx = 50;
    st.cy = 115;
    st.innerRadius = 25;
    st.depth = 12;
    st.teeth = 12;
    st.fill.kind = FillKind::CentreGradient;
    st.fill.color1 = 0x00FFFF;
    st.fill.color2 = 0x0000CC;
    st.pen.kind = FillKind::Solid;
    st.pen.width = 1;
    DrawStarShape(s, st);
    TriangleShape t;
    t.x1 = 110;
    t.y1 = 90;
    t.x2 = 170;
    t.y2 = 140;
    t.fill.kind = FillKind::LinearGradient;
    t.fill.gradientDirection = 2;
    t.fill.color1 = 0x00AA00;
    t.fill.color2 = 0xAAFFAA;
    t.outlineKind = 1;
    DrawTriangleShape(s, t);
    EllipseShape e;
    e.x = 190;
    e.y = 90;
    e.width = 70;
    e.height = 50;
    e.fill.kind = FillKind::LinearGradient;
    e.fill.gradientDirection = 1;
    e.fill.color1 = 0xCC00CC;
    e.fill.color2 = 0xFFCCFF;
    DrawEllipseShape(s, e);
    PolygonShape p;
    p.points = {{280, 90}, {350, 90}, {280, 150}, {0, 0}};
    p.fill.kind = FillKind::Solid;
    p.fill.color1 = 0x0080FF;
    FillPolygonRegion(s, p);
    DrawTextGdip(s, L"图片素材", 300, 120, L"SimSun", 18, 1, 255, 0x000000, 4);
    GdiFlush();
    EXPECT_EQ(StoredPixel(sheet, 50, 40)[2], 0xCC) << "solid rectangle: red of 0x3366CC";
    EXPECT_EQ(StoredPixel(sheet, 50, 115)[3], 255);
    sheet.LoadDIBinDC(false);
    const char* sampleDir = std::getenv("QM_SAMPLE_DIR");
    const std::string dir = sampleDir ? sampleDir : QM_TEST_OUTPUT_DIR;
    const std::wstring out = std::wstring(dir.begin(), dir.end()) + L"\\shapes.png";
    EXPECT_TRUE(sheet.SaveToFile_PNG(out, false));
}

}  // namespace
