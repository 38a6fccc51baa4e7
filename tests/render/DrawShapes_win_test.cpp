// The GDI+ shapes drawn into a 32-bit image, checked on chosen pixels.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
#include <olectl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "image/ImageTestUtil.h"
#include "image/c32bppDIB.h"
#include "render/layers/CanvasBackground_win.h"
#include "base/WinHandles_win.h"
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

// The shapes' parts the tests set again and again.
FillStyle Solid(int32_t color) {
    FillStyle f;
    f.kind = FillKind::Solid;
    f.color1 = color;
    return f;
}
FillStyle Gradient(FillKind kind, int32_t direction, int32_t from, int32_t to) {
    FillStyle f;
    f.kind = kind;
    f.gradientDirection = direction;
    f.color1 = from;
    f.color2 = to;
    return f;
}
PenStyle SolidPen(float width, int32_t color) {
    PenStyle p;
    p.kind = FillKind::Solid;
    p.width = width;
    p.color = color;
    return p;
}

TEST_F(GdiPlusRunning, RoundCornerLeavesTheCornerEmpty) {
    RoundRectShape s(10, 10, 90, 70);
    s.fill = Solid(kRed);
    s.cornerRadii = {10, 10, 10, 10};
    DrawRoundRectShape(dc, s);
    EXPECT_TRUE(Empty(88, 12)) << "(x2-2, y1+2) lies outside the arc";
    EXPECT_EQ(At(78, 12), (std::array<uint8_t, 4>{0, 0, 255, 255})) << "(x2-12, y1+2) is filled";
    EXPECT_EQ(At(50, 40)[2], 255);
    EXPECT_TRUE(Empty(5, 40));
}

TEST_F(GdiPlusRunning, CutCornerAndFoldedFlap) {
    RoundRectShape s(10, 10, 90, 70);
    s.fill = Solid(kBlue);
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
    RoundRectShape s(0, 0, 99, 79);
    s.fill = Gradient(FillKind::LinearGradient, 1, kRed, kBlue);  // top to bottom
    DrawRoundRectShape(dc, s);
    EXPECT_GT(At(50, 1)[2], 240);
    EXPECT_LT(At(50, 1)[0], 15);
    EXPECT_GT(At(50, 78)[0], 230);
    EXPECT_LT(At(50, 78)[2], 25);

    image.EraseDIB();
    s.fill.gradientDirection = 8;  // no such direction: outline only
    s.pen = SolidPen(1, kGreen);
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
    RoundRectShape s(0, 0, 100, 80);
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
    star.fill = Solid(kRed);
    DrawStarShape(dc, star);
    EXPECT_EQ(At(25, 25)[2], 255);
    EXPECT_TRUE(Empty(2, 2));

    TriangleShape tri;
    tri.x1 = 60;
    tri.y1 = 0;
    tri.x2 = 90;
    tri.y2 = 20;
    tri.fill = Solid(kBlue);
    tri.outlineKind = 1;
    DrawTriangleShape(dc, tri);
    EXPECT_EQ(At(75, 10)[0], 255);
    EXPECT_TRUE(Empty(64, 10)) << "the notch of the arrowhead";

    EllipseShape el;
    el.x = 10;
    el.y = 50;
    el.width = 30;
    el.height = 20;
    el.fill = Solid(kGreen);
    el.pen = SolidPen(2, kRed);
    el.pen.kind = FillKind::Texture;  // any kind but None is a plain solid outline
    DrawEllipseShape(dc, el);
    EXPECT_EQ(At(25, 60)[1], 255);
    EXPECT_GT(At(25, 50)[2], 100) << "outline at the top";
    EXPECT_TRUE(Empty(11, 51));

    PolygonShape poly;
    poly.points = {{60, 40}, {99, 40}, {60, 79}, {0, 0}};  // the last point is ignored
    poly.fill = Solid(kRed);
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

// Two lines joined by CR LF (the crop view's caption) draw as the same two
// lines joined by LF: the CR leaves no mark (Wine's GDI+ would draw it as a
// missing glyph at the end of the first line).
TEST_F(GdiPlusRunning, ACrLfBreaksTheLineAndLeavesNoMark) {
    const auto inked = [&](const wchar_t* text, bool inRect) {
        image.EraseDIB();
        if (inRect) DrawTextInRect(dc, 0, 0, 100, 80, text, 1, 0xFF000000, L"Verdana", 8, 0);
        else DrawTextGdip(dc, text, 2, 2, L"Verdana", 12, 0, 255, 0, 4);
        std::vector<uint8_t> alpha;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 100; ++x) alpha.push_back(At(x, y)[3]);
        return alpha;
    };
    for (bool inRect : {true, false}) {
        const std::vector<uint8_t> lf = inked(L"400x300\n480x320", inRect);
        EXPECT_GT(std::count_if(lf.begin(), lf.end(), [](uint8_t a) { return a > 128; }), 40) << "text is drawn";
        EXPECT_EQ(inked(L"400x300\r\n480x320", inRect), lf) << (inRect ? "in a box" : "at a point");
    }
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
        RoundRectShape r(10.0f + i * 92, 10, 10.0f + i * 92 + 80, 70);
        r.fill = Gradient(static_cast<FillKind>(fills[i]), dirs[i], 0x3366CC, 0xFFEECC);
        r.pen = SolidPen(1, 0x202020);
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
    st.fill = Gradient(FillKind::CentreGradient, 1, 0x00FFFF, 0x0000CC);
    st.pen = SolidPen(1, 0);
    DrawStarShape(s, st);
    TriangleShape t;
    t.x1 = 110;
    t.y1 = 90;
    t.x2 = 170;
    t.y2 = 140;
    t.fill = Gradient(FillKind::LinearGradient, 2, 0x00AA00, 0xAAFFAA);
    t.outlineKind = 1;
    DrawTriangleShape(s, t);
    EllipseShape e;
    e.x = 190;
    e.y = 90;
    e.width = 70;
    e.height = 50;
    e.fill = Gradient(FillKind::LinearGradient, 1, 0xCC00CC, 0xFFCCFF);
    DrawEllipseShape(s, e);
    PolygonShape p;
    p.points = {{280, 90}, {350, 90}, {280, 150}, {0, 0}};
    p.fill = Solid(0x0080FF);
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

namespace {
// A probe and the colour expected there: blue, green, red, alpha, each
// within the tolerance.
struct Probe {
    int x, y;
    std::array<int, 4> bgra;
    int tolerance;
};

std::string Show(const std::array<uint8_t, 4>& p) {
    return "(" + std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," +
           std::to_string(p[3]) + ")";
}
}  // namespace

#define EXPECT_PROBES(probes, what)                                                                       \
    for (const Probe& p : probes) {                                                                       \
        const auto got = At(p.x, p.y);                                                                    \
        bool within = true;                                                                               \
        for (int c = 0; c < 4; ++c) within = within && std::abs(got[c] - p.bgra[c]) <= p.tolerance;     \
        EXPECT_TRUE(within) << what << " at " << p.x << "," << p.y << ": " << Show(got);                   \
    }

// The linear directions 3 to 7 and the centre gradient over the rectangle
// (0, 0)-(99, 79), red to blue; the gradient box gives the rectangle
// (0, 0, 100, 80). Values worked per pixel centre (x + 0.5, y + 0.5):
// - 3, 45 degrees, not scaled: t = (x + y + 1) / 180 from the top-left
//   corner to the bottom-right one (4, 135 degrees, is left out: Wine's
//   GDI+ draws it as 45 degrees);
// - 5: rectangle (0, 24, 100, 80) from blue to red, mirrored above 24:
//   t = |y + 0.5 - 24| / 80 towards red;
// - 6: rectangle (0, 0, 100, round(39.5) = 40) from red to blue, mirrored
//   below 40: blue at 40, red at the top and bottom edges;
// - 7: rectangle (0, 40, 100, 80) from blue to red, mirrored above 40,
//   tilted by 5 degrees (about 4 px at x = 50, t within 0.06);
// - centre (fill type 2): red at the centre (49.5, 39.5), blue at the
//   outline, half way between (Wine's GDI+ within 48).
// The path ends at row and column 79: the last row filled is 78.
TEST_F(GdiPlusRunning, GradientDirectionsAndTheCentreGradient) {
    auto mix = [](double t, int tolerance, int x, int y) {  // t towards blue
        return Probe{x, y, {static_cast<int>(255 * t + 0.5), 0, static_cast<int>(255 * (1 - t) + 0.5), 255}, tolerance};
    };
    const struct {
        FillKind kind;
        int32_t direction;
        std::vector<Probe> probes;
    } cases[] = {
        {FillKind::LinearGradient, 3, {mix(21 / 180.0, 16, 10, 10), mix(159 / 180.0, 16, 89, 69), mix(101 / 180.0, 16, 90, 10)}},
        {FillKind::LinearGradient, 5, {mix(1 - 23.5 / 80, 16, 50, 0), mix(1.0, 16, 50, 24), mix(1 - 54.5 / 80, 16, 50, 78)}},
        {FillKind::LinearGradient, 6, {mix(0.5 / 40, 16, 50, 0), mix(20.5 / 40, 16, 50, 20), mix(1.0, 16, 50, 40),
                                       mix(1.5 / 40, 16, 50, 78)}},
        {FillKind::LinearGradient, 7, {mix(1 - 39.5 / 80, 30, 50, 0), mix(1.0, 30, 50, 40), mix(1 - 38.5 / 80, 30, 50, 78)}},
        {FillKind::CentreGradient, 1, {mix(0, 48, 49, 39), mix(1, 48, 1, 40), mix(1, 48, 50, 1), mix(0.5, 48, 25, 40)}},
    };
    for (const auto& c : cases) {
        image.EraseDIB();
        RoundRectShape s(0, 0, 99, 79);
        s.fill = Gradient(c.kind, c.direction, kRed, kBlue);
        DrawRoundRectShape(dc, s);
        EXPECT_PROBES(c.probes, (c.kind == FillKind::CentreGradient ? "centre" : "direction ") << c.direction);
    }
}

// The shade line over the outline: a 2 px green outline of (10, 10)-(90,
// 70) with the shade on in red. The pen covers one pixel either side of
// each line, so the shade takes columns 89 and 90 from y = 9 to 70 and rows
// 69 and 70 from x = 9 to 91; the top and left edges stay green. With a top-
// right radius of 10 the shade takes the lower half of that corner's arc
// (centre (80, 20)): the point at 337.5 degrees (89.2, 16.2) is red, the
// one at 292.5 degrees (83.8, 10.8) green.
TEST_F(GdiPlusRunning, ShadeLineAlongTheRightAndBottomEdges) {
    const std::array<int, 4> red{0, 0, 255, 255}, green{0, 255, 0, 255};
    const struct {
        int16_t radius;
        std::vector<Probe> probes;
    } cases[] = {
        {0, {{90, 40, red, 8}, {89, 40, red, 8}, {50, 70, red, 8}, {50, 69, red, 8}, {10, 40, green, 8},
             {50, 10, green, 8}, {90, 9, red, 8}, {50, 40, {0, 0, 0, 0}, 0}}},
        {10, {{89, 16, red, 60}, {84, 11, green, 60}, {90, 40, red, 8}, {50, 70, red, 8}}},
    };
    for (const auto& c : cases) {
        image.EraseDIB();
        RoundRectShape s(10, 10, 90, 70);
        s.pen = SolidPen(2, kGreen);
        s.shadeLine = true;
        s.shadeColor = kRed;
        s.cornerRadii = {0, c.radius, 0, 0};
        DrawRoundRectShape(dc, s);
        EXPECT_PROBES(c.probes, "radius " << c.radius);
    }
}

// The rotation turns the filled shape about the device origin, clockwise on
// screen: (x, y) lands on (x cos a - y sin a, x sin a + y cos a). Without a
// fill nothing is turned, the outline included.
TEST_F(GdiPlusRunning, RotationAboutTheDeviceOrigin) {
    const std::array<int, 4> red{0, 0, 255, 255}, clear{0, 0, 0, 0};
    const struct {
        float angle;
        float x1, y1, x2, y2;
        std::vector<Probe> probes;
    } cases[] = {
        {0, 20, 10, 60, 30, {{40, 20, red, 0}, {10, 40, clear, 0}}},
        // (20..60, -30..-10) turned by 90 degrees: x from 10 to 30, y from 20 to 60.
        {90, 20, -30, 60, -10, {{20, 40, red, 0}, {12, 22, red, 0}, {40, 40, clear, 0}, {20, 65, clear, 0}}},
        // The centre (60, 0) turned by 45 degrees lands on (42.4, 42.4).
        {45, 40, -10, 80, 10, {{42, 42, red, 0}, {60, 1, clear, 0}}},
    };
    for (const auto& c : cases) {
        image.EraseDIB();
        RoundRectShape s(c.x1, c.y1, c.x2, c.y2);
        s.fill = Solid(kRed);
        s.angle = c.angle;
        DrawRoundRectShape(dc, s);
        EXPECT_PROBES(c.probes, "angle " << c.angle);
    }
    image.EraseDIB();
    RoundRectShape outline(20, 10, 60, 30);
    outline.pen = SolidPen(2, kRed);
    outline.angle = 90;
    DrawRoundRectShape(dc, outline);
    EXPECT_EQ(At(40, 10)[2], 255) << "the outline where it was drawn";
    EXPECT_EQ(At(40, 20)[3], 0);
}

// A curled flap at the top-right corner, radius 20, of the blue shape (10,
// 10)-(90, 70): the corner is cut by the chord (70, 10)-(90, 30), and the
// segment between that chord and the arc about the corner (90, 10) of
// radius 20 is filled grey, from 0xF5 at P1 (70, 30) to 0x80 at P2 (80,
// 20). (78, 22) lies 17 px from the corner, inside the segment, 11.3 px
// from P1 along P1-P2 (14.1 px long): t = 0.8, grey 245 - 0.8 x 117 = 151.
// (85, 14) lies 6.4 px from the corner, beyond the chord: cut off. With a
// pen 2 px wide no flap is drawn, only the cut.
TEST_F(GdiPlusRunning, CurledFlap) {
    const std::array<int, 4> blue{255, 0, 0, 255}, clear{0, 0, 0, 0};
    const struct {
        float penWidth;
        std::vector<Probe> probes;
    } cases[] = {
        {1, {{78, 22, {151, 151, 151, 255}, 24}, {85, 14, clear, 0}, {50, 40, blue, 0}, {66, 14, blue, 0}}},
        {2, {{78, 22, blue, 0}, {85, 14, clear, 0}}},
    };
    for (const auto& c : cases) {
        image.EraseDIB();
        RoundRectShape s(10, 10, 90, 70);
        s.fill = Solid(kBlue);
        s.cornerStyles = {0, 3, 0, 0};
        s.cornerRadii = {0, 20, 0, 0};
        s.pen = SolidPen(c.penWidth, kBlue);
        DrawRoundRectShape(dc, s);
        EXPECT_PROBES(c.probes, "pen " << c.penWidth);
    }
}

namespace {
// A picture object of w x h: the left half red, the right half blue.
ComPtr<IPicture> HalvesPicture(int32_t w, int32_t h) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bmp) return {};
    auto* px = static_cast<uint32_t*>(bits);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) px[y * w + x] = x < w / 2 ? 0x00FF0000u : 0x000000FFu;  // 0x00RRGGBB
    PICTDESC desc{};
    desc.cbSizeofstruct = sizeof desc;
    desc.picType = PICTYPE_BITMAP;
    desc.bmp.hbitmap = bmp;
    ComPtr<IPicture> picture;
    if (FAILED(OleCreatePictureIndirect(&desc, IID_IPicture, TRUE, reinterpret_cast<void**>(picture.put())))) {
        DeleteObject(bmp);
        return {};
    }
    return picture;
}
}  // namespace

// A 40 x 30 picture, left half red, right half blue. -1 stands for the
// picture's own value; 0 is taken as it is (nothing drawn).
TEST_F(GdiPlusRunning, PictureDrawnFromASourceRectangle) {
    ComPtr<IPicture> picture = HalvesPicture(40, 30);
    ASSERT_TRUE(picture);
    const std::array<int, 4> red{0, 0, 255, 255}, blue{255, 0, 0, 255}, clear{0, 0, 0, 0};
    const struct {
        const char* what;
        float x, y, w, h, sx, sy, sw, sh;
        std::vector<Probe> probes;
    } cases[] = {
        {"own size at (10, 5)", 10, 5, -1, -1, -1, -1, -1, -1,
         {{11, 6, red, 0}, {29, 20, red, 0}, {30, 20, blue, 0}, {49, 34, blue, 0}, {50, 20, clear, 0}, {20, 35, clear, 0}}},
        {"doubled into 80 x 60", 0, 0, 80, 60, 0, 0, 40, 30,
         {{2, 2, red, 0}, {38, 58, red, 0}, {42, 2, blue, 0}, {78, 58, blue, 0}, {82, 30, clear, 0}, {40, 62, clear, 0}}},
        {"the right half alone", 0, 0, 20, 30, 20, 0, 20, 30, {{1, 1, blue, 0}, {18, 28, blue, 0}, {22, 10, clear, 0}}},
        {"width 0", 0, 0, 0, 30, -1, -1, -1, -1, {{0, 10, clear, 0}, {10, 10, clear, 0}}},
    };
    for (const auto& c : cases) {
        image.EraseDIB();
        DrawPictureGdip(dc, picture.get(), c.x, c.y, c.w, c.h, c.sx, c.sy, c.sw, c.sh);
        EXPECT_PROBES(c.probes, c.what);
    }
}

// Lines and rectangle outlines with a dash style. A pen w wide centred on
// an integer line covers the pixels on either side of it; GDI+ dashes are
// 3 w long with gaps of w, dots w long with gaps of w, from the start of
// the line. The rectangle is drawn without smoothing, a 1 px pen on the
// pixels of its edges.
TEST_F(GdiPlusRunning, DashedLinesAndRectangles) {
    const std::array<int, 4> red{0, 0, 255, 255}, clear{0, 0, 0, 0};
    const struct {
        int32_t dash;
        std::vector<Probe> probes;  // along y = 40 from x = 10, 2 px wide
    } lines[] = {
        {0, {{11, 40, red, 8}, {17, 39, red, 8}, {88, 40, red, 8}, {50, 41, clear, 0}, {92, 40, clear, 0}}},
        {1, {{11, 40, red, 8}, {15, 39, red, 8}, {17, 40, clear, 8}, {19, 40, red, 8}, {25, 40, clear, 8}}},
        {2, {{11, 40, red, 8}, {13, 40, clear, 8}, {15, 40, red, 8}, {17, 40, clear, 8}}},
    };
    for (const auto& l : lines) {
        image.EraseDIB();
        DrawDashLine(dc, 10, 40, 90, 40, 2, 255, kRed, l.dash);
        EXPECT_PROBES(l.probes, "line, dash style " << l.dash);
    }
    image.EraseDIB();
    DrawDashLine(dc, 10, 40, 90, 40, 2, 128, kRed, 0);
    const std::vector<Probe> half = {{50, 40, {0, 0, 128, 128}, 4}};
    EXPECT_PROBES(half, "alpha 128");

    const std::array<int, 4> blue{255, 0, 0, 255};
    image.EraseDIB();
    DrawDashRectangle(dc, 10, 10, 60, 40, 1, kBlue, 255, 0);
    const std::vector<Probe> box = {{10, 30, blue, 0}, {70, 30, blue, 0}, {40, 10, blue, 0}, {40, 50, blue, 0},
                                    {40, 30, clear, 0}, {9, 30, clear, 0}, {71, 30, clear, 0}, {40, 51, clear, 0}};
    EXPECT_PROBES(box, "solid rectangle");
    image.EraseDIB();
    DrawDashRectangle(dc, 10, 10, 60, 40, 1, kBlue, 255, 1);
    const std::vector<Probe> dashed = {{10, 10, blue, 0}, {12, 10, blue, 0}, {13, 10, clear, 0}, {14, 10, blue, 0},
                                       {17, 10, clear, 0}};
    EXPECT_PROBES(dashed, "dashed rectangle");
}

// The text in the fore colour at (x, y) over itself in the shadow colour one
// pixel right and down: a pixel is fore where the glyphs are, shadow where
// the glyphs moved by (1, 1) are and the glyphs are not, and untouched
// elsewhere. The glyphs are those the same call draws with the shadow in the
// background's colour.
TEST_F(GdiPlusRunning, ShadowTextOnePixelRightAndDown) {
    image.LoadDIBinDC(false);
    c32bppDIB white;
    ASSERT_TRUE(white.InitializeDIB(100, 40));
    HDC wdc = white.LoadDIBinDC(true);
    auto clear = [&] {
        RECT all{0, 0, 100, 40};
        FillRect(wdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    };
    SetBkMode(wdc, TRANSPARENT);
    clear();
    DrawShadowText(wdc, 10, 10, L"Hi 10", 0x000000, 0xFFFFFF);
    GdiFlush();
    std::vector<bool> glyph(100 * 40);
    int glyphPixels = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x) {
            glyph[y * 100 + x] = StoredPixel(white, x, y)[1] < 128;
            glyphPixels += glyph[y * 100 + x] ? 1 : 0;
        }
    ASSERT_GT(glyphPixels, 20);
    clear();
    DrawShadowText(wdc, 10, 10, L"Hi 10", 0x000000, 0x0000FF);
    GdiFlush();
    int wrong = 0;
    for (int y = 1; y < 40; ++y)
        for (int x = 1; x < 100; ++x) {
            const auto p = StoredPixel(white, x, y);
            const bool fore = glyph[y * 100 + x], shadow = !fore && glyph[(y - 1) * 100 + x - 1];
            const bool isBlack = p[2] < 128 && p[1] < 128, isRed = p[2] > 128 && p[1] < 128, isWhite = p[1] > 128;
            wrong += fore ? !isBlack : (shadow ? !isRed : !isWhite);
        }
    EXPECT_EQ(wrong, 0);
    white.LoadDIBinDC(false);
    dc = image.LoadDIBinDC(true);
}
