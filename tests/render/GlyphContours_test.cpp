// Glyph outline bytes as the font engine gives them, turned into figures.
#include <gtest/gtest.h>

#include <vector>

#include "render/wordart/GlyphContours.h"
#include "render/wordart/GlyphOutliner.h"

namespace {
// A little writer of the polygon-header records, coordinates in 16.16.
struct OutlineBytes {
    std::vector<uint8_t> b;
    size_t header = 0;
    void U16(uint32_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void Point(double x, double y) {
        U32(static_cast<uint32_t>(static_cast<int32_t>(x * 65536)));
        U32(static_cast<uint32_t>(static_cast<int32_t>(y * 65536)));
    }
    void Contour(double x, double y) {
        header = b.size();
        U32(0);
        U32(24);
        Point(x, y);
    }
    void Curve(uint16_t kind, std::vector<std::pair<double, double>> pts) {
        U16(kind);
        U16(static_cast<uint16_t>(pts.size()));
        for (auto [x, y] : pts) Point(x, y);
        const auto cb = static_cast<uint32_t>(b.size() - header);
        for (int i = 0; i < 4; ++i) b[header + static_cast<size_t>(i)] = static_cast<uint8_t>(cb >> (8 * i));
    }
};

// A triangle and a cubic in design units, placed at x 100 on a baseline at
// y 50 with half scale: (u, v) lands on (100 + u/2, 50 - v/2).
TEST(GlyphContours, ContoursBecomeClosedFiguresOnTheBaseline) {
    OutlineBytes o;
    o.Contour(0, 0);
    o.Curve(1, {{20, 0}, {10, 20.5}});
    o.Contour(40, 0);
    o.Curve(3, {{40, 10}, {60, 10}, {60, 0}});
    PathModel path;
    ASSERT_TRUE(AppendGlyphContours(path, o.b, {100, 50, 0.5f}));
    EXPECT_EQ(path.types, (std::vector<uint8_t>{0x00, 0x01, 0x81, 0x00, 0x03, 0x03, 0x83}));
    EXPECT_EQ(path.points[2], (PathPoint{105, 39.75f}));
    EXPECT_EQ(path.points[6], (PathPoint{130, 50}));
    EXPECT_TRUE(path.IsWellFormed());
}

// Glyphs reach left of their origin and below the baseline: 16.16 values
// are signed.
TEST(GlyphContours, NegativeCoordinatesStaySigned) {
    OutlineBytes o;
    o.Contour(-4, -6);
    o.Curve(1, {{-0.5, 0}, {-4, 2}});
    PathModel path;
    ASSERT_TRUE(AppendGlyphContours(path, o.b, {100, 50, 0.5f}));
    ASSERT_EQ(path.points.size(), 3u);
    EXPECT_EQ(path.points[0], (PathPoint{98, 53}));
    EXPECT_EQ(path.points[1], (PathPoint{99.75f, 50}));
    EXPECT_EQ(path.points[2], (PathPoint{98, 49}));
}

// A quadratic spline of two off-curve points has an on-curve midpoint
// between them; each segment becomes the cubic with controls 2/3 of the way.
TEST(GlyphContours, QuadraticSplinesBecomeCubics) {
    OutlineBytes o;
    o.Contour(0, 0);
    o.Curve(2, {{0, 30}, {30, 30}, {30, 0}});
    PathModel path;
    ASSERT_TRUE(AppendGlyphContours(path, o.b, {0, 0, 1}));
    ASSERT_EQ(path.Count(), 7);
    const PathPoint expected[7] = {{0, 0}, {0, -20}, {5, -30}, {15, -30}, {25, -30}, {30, -20}, {30, 0}};
    for (int i = 0; i < 7; ++i) {  // point 3 is the implied midpoint
        EXPECT_NEAR(path.points[static_cast<size_t>(i)].x, expected[i].x, 1e-4) << i;
        EXPECT_NEAR(path.points[static_cast<size_t>(i)].y, expected[i].y, 1e-4) << i;
    }
}

TEST(GlyphContours, BrokenRecordsAreRefusedWhole) {
    OutlineBytes good;
    good.Contour(0, 0);
    good.Curve(1, {{1, 1}});
    auto with = [&](auto change) {
        OutlineBytes o = good;
        change(o.b);
        return o.b;
    };
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"header cut short", std::vector<uint8_t>(good.b.begin(), good.b.begin() + 12)},
        {"not a polygon", with([](auto& b) { b[4] = 25; })},
        {"record longer than the bytes", with([](auto& b) { b[0] = 200; })},
        {"record shorter than its header", with([](auto& b) { b[0] = 8; })},
        {"more points than the record holds", with([](auto& b) { b[18] = 2; })},
        {"no points", with([](auto& b) { b[18] = 0; })},
        {"unknown kind", with([](auto& b) { b[16] = 9; })},
        {"cubic not in threes", with([](auto& b) { b[16] = 3; })},
        {"trailing curve header cut", with([](auto& b) {
             b.push_back(1);
             b[0] = static_cast<uint8_t>(b.size());
         })},
    };
    for (const auto& c : cases) {
        PathModel path;
        path.AddLine(0, 0, 1, 1);
        EXPECT_FALSE(AppendGlyphContours(path, c.bytes, {})) << c.what;
        EXPECT_EQ(path.Count(), 2) << c.what;
    }
    PathModel empty;
    EXPECT_TRUE(AppendGlyphContours(empty, {}, {}));
    EXPECT_TRUE(empty.Empty());
}

TEST(GlyphContours, LineOfGlyphsWithBlanksAndUnderline) {
    OutlineBytes box;
    box.Contour(0, 0);
    box.Curve(1, {{100, 0}, {100, 200}, {0, 200}});
    FaceLineMetrics face;
    face.emHeight = 1000;
    face.ascent = 800;
    face.underlinePosition = -100;
    face.underlineSize = 50;
    const std::vector<GlyphOutlineData> glyphs = {{box.b, 300}, {{}, 250}, {box.b, 300}};
    PathModel path;
    AppendTextOutline(path, 10, 20, 10, glyphs, face, kTextUnderline);
    // Scale 0.01: baseline at 28; the second box after 3 + 2.5 units.
    ASSERT_EQ(path.Count(), 4 + 4 + 4);
    EXPECT_EQ(path.types[3], 0xA1);
    EXPECT_EQ(path.types[7], 0xA1);
    EXPECT_NEAR(path.points[4].x, 15.5f, 1e-5);
    EXPECT_NEAR(path.points[4].y, 28, 1e-5);
    EXPECT_NEAR(path.points[6].y, 26, 1e-5);
    // The underline: from x 10 across 8.5 units, 0.5 high, 1 below the baseline.
    EXPECT_EQ(path.types[11], 0x81) << "the last section carries no marker";
    EXPECT_NEAR(path.points[8].x, 10, 1e-5);
    EXPECT_NEAR(path.points[8].y, 29, 1e-5);
    EXPECT_NEAR(path.points[10].x, 18.5f, 1e-5);
    EXPECT_NEAR(path.points[10].y, 29.5f, 1e-5);
}
}  // namespace
