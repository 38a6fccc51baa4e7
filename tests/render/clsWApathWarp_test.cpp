// Four-point warps and the path's bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "render/wordart/clsWApath.h"

namespace {
using Corners = std::array<PathPoint, 4>;

// Returns a copy, so a snapshot taken before a warp stays fixed while the path changes.
std::vector<PathPoint> PointsOf(const clsWApath& path) {
    std::vector<PathPoint> pts;
    path.GetPathData(&pts);
    return pts;
}

TEST(WordArtPathWarp, IdentityAndShiftInBothStyles) {
    // Corners run row by row, (0, 0), (1, 0), (0, 1), (1, 1), not around the outline; swapping the
    // last two would twist the quadrilateral.
    const Corners unit = {PathPoint{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    Corners shifted = unit;
    for (PathPoint& p : shifted) p = {p.x + 10, p.y + 5};
    for (int32_t style : {0, 1}) {
        clsWApath path;
        // The control point (3, -2) lies outside the unit square, so both styles must extend their
        // map beyond the corners.
        path.Append_Bezier(0.25f, 0.5f, 3, -2, 0.75f, 0.1f, 1, 1);
        const auto before = PointsOf(path);
        ASSERT_TRUE(path.WarpPath_PTR(unit, unit, style));
        auto after = PointsOf(path);
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_NEAR(after[i].x, before[i].x, 1e-5) << style;
            EXPECT_NEAR(after[i].y, before[i].y, 1e-5) << style;
        }
        // Works on the points the identity warp has already rewritten, with the first snapshot
        // still the reference.
        ASSERT_TRUE(path.WarpPath_PTR(unit, shifted, style));
        after = PointsOf(path);
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_NEAR(after[i].x, before[i].x + 10, 1e-4) << style;
            EXPECT_NEAR(after[i].y, before[i].y + 5, 1e-4) << style;
        }
        EXPECT_TRUE(path.Model()->winding);
    }
}

TEST(WordArtPathWarp, BilinearCorner) {
    clsWApath path;
    path.Append_Line(0, 0, 1, 1);
    const Corners from = {PathPoint{0, 0}, {2, 0}, {0, 2}, {2, 2}};
    const Corners to = {PathPoint{0, 0}, {2, 0}, {0, 2}, {4, 4}};
    // Style 0 blends the four target corners. (1, 1) is the middle of the source square, so each
    // corner counts a quarter: (0 + 2 + 0 + 4) / 4 = 1.5 on both axes. A perspective map would
    // give (1, 1) instead.
    ASSERT_TRUE(path.WarpPath_PTR(from, to, 0));
    const auto pts = PointsOf(path);
    EXPECT_NEAR(pts[1].x, 1.5, 1e-5);
    EXPECT_NEAR(pts[1].y, 1.5, 1e-5);
}

// A perspective map sends a quadrilateral onto a quadrilateral: the centre
// of a square lands where the target's diagonals cross.
TEST(WordArtPathWarp, PerspectiveKeepsStraightLinesStraight) {
    clsWApath path;
    path.Append_Line(0, 0, 5, 5);
    const Corners from = {PathPoint{0, 0}, {10, 0}, {0, 10}, {10, 10}};
    const Corners to = {PathPoint{0, 0}, {10, 0}, {0, 20}, {30, 20}};
    // Blending the corners as style 0 does would put the centre at (10, 10).
    ASSERT_TRUE(path.WarpPath_PTR(from, to, 1));
    // Diagonals (0,0)-(30,20) and (10,0)-(0,20) cross at (7.5, 5).
    const auto pts = PointsOf(path);
    EXPECT_NEAR(pts[1].x, 7.5, 1e-4);
    EXPECT_NEAR(pts[1].y, 5, 1e-4);
}

TEST(WordArtPathWarp, SingularCornersAndMissingPathsAreRefused) {
    clsWApath path;
    path.Append_Line(3, 4, 5, 6);
    const auto before = PointsOf(path);
    // The first three corners lie on y = 0, so no perspective map can be solved from them, even
    // onto themselves.
    const Corners collinear = {PathPoint{0, 0}, {1, 0}, {2, 0}, {1, 1}};
    EXPECT_FALSE(path.WarpPath_PTR(collinear, collinear, 1));
    const auto after = PointsOf(path);
    EXPECT_EQ(after, before);
    clsWApath empty;
    EXPECT_FALSE(empty.WarpPath_PTR(collinear, collinear, 0));
}

TEST(WordArtPathBytes, ExportOfALine) {
    clsWApath path;
    path.Append_Line(0, 0, 10, 0);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(path.ExportPath(bytes));
    // 2, then (0, 0) and (10, 0) as floats (10.0f is 0x41200000), types 0 and 1, trailer 0.
    const std::vector<uint8_t> expected = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    0x20,
                                           0x41, 0, 0, 0, 0, 0, 1, 0};
    EXPECT_EQ(bytes, expected);
    clsWApath back;
    ASSERT_TRUE(back.ImportPath(bytes));
    EXPECT_EQ(PointsOf(back), PointsOf(path));
    EXPECT_EQ(back.Model()->types, path.Model()->types);
    clsWApath none;
    // An object without a path refuses and leaves the buffer as it was: 4 + 2 * 8 + 2 + 1 = 23
    // bytes.
    EXPECT_FALSE(none.ExportPath(bytes));
    EXPECT_EQ(bytes.size(), 23u);
}

// The count is written as given and never compared with the lists, so a case can claim more points
// than it supplies.
std::vector<uint8_t> Bytes(int32_t n, std::vector<float> coords, std::vector<uint8_t> types, std::vector<uint8_t> tail) {
    std::vector<uint8_t> b(4);
    std::memcpy(b.data(), &n, 4);
    for (float f : coords) {
        uint8_t q[4];
        std::memcpy(q, &f, 4);
        b.insert(b.end(), q, q + 4);
    }
    b.insert(b.end(), types.begin(), types.end());
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
}

TEST(WordArtPathBytes, ImportRefusesWhatFormsNoPath) {
    const std::vector<float> line = {0, 0, 10, 0};
    // With its first byte set to 1, this tail is the trailer plus the 65 bytes that must follow
    // it.
    const std::vector<uint8_t> block(66, 0);
    std::vector<uint8_t> extra = block;
    extra[0] = 1;
    // A point takes 9 bytes, 8 for coordinates and 1 for its type. 0x1C71C71D * 9 is 2^32 + 5,
    // which wraps to 5 in 32 bits and would pass a size check done at that width.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        bool ok;
    } cases[] = {
        {"five bytes", {1, 0, 0, 0, 0}, false},
        {"line", Bytes(2, line, {0, 1}, {0}), true},
        {"bare trailer 1", Bytes(2, line, {0, 1}, {1}), false},
        {"trailer 1 and its block", Bytes(2, line, {0, 1}, extra), true},
        {"block one short", Bytes(2, line, {0, 1}, std::vector<uint8_t>(extra.begin(), extra.end() - 1)), false},
        {"negative count", Bytes(-1, line, {0, 1}, {0}), false},
        {"count beyond the bytes", Bytes(0x10000000, line, {0, 1}, {0}), false},
        {"count whose size wraps in 32 bits", Bytes(0x1C71C71D, line, {0, 1}, {0}), false},
        {"no start first", Bytes(2, line, {1, 1}, {0}), false},
        {"kind 2", Bytes(2, line, {0, 2}, {0}), false},
        {"Bezier short of its end", Bytes(2, line, {0, 3}, {0}), false},
        {"not a number", Bytes(2, {0, 0, NAN, 0}, {0, 1}, {0}), false},
    };
    for (const auto& c : cases) {
        clsWApath path;
        // This path has 4 points and the line cases 2, so the count shows whether a refused import
        // replaced it.
        path.Append_Rectangle(1, 2, 3, 4);
        EXPECT_EQ(path.ImportPath(c.bytes), c.ok) << c.what;
        if (!c.ok) {
            EXPECT_EQ(path.GetPathData(), 4) << c.what << ": the old path stays";
        }
    }
}
}  // namespace
