/*
 * Exercises a rectangle that stores ordered coordinates, derives a scaled display rectangle from
 * them and keeps a rotating brush index. Cropping works against the bounds given to Init, so Init
 * comes before a cropping SetCoords. A crop that leaves nothing makes the rectangle empty.
 */
#include "palette/icon/cRect.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(cRect, CoordsAreOrderedAndCropped) {
    cRect r;
    r.Init(0, 0, 16, 16);
    r.SetCoords(10, 20, 2, 5);
    EXPECT_EQ(r.GetCoords(), (RectL{2, 5, 10, 20}));

    r.SetCoords(-4, 10, 8, 30, true);
    EXPECT_EQ(r.GetCoords(), (RectL{0, 10, 8, 16}));
    r.SetCoords(20, 20, 30, 30, true);  // wholly outside the bounds
    EXPECT_TRUE(r.IsEmpty());
    EXPECT_FALSE(r.GetCoords());
    EXPECT_EQ(r.DisplayRect(), (RectL{0, 0, 1, 1}));

    r.SetCoords(1, 1, 3, 4);
    // Offset does not crop, so the result may leave the bounds.
    r.Offset(-5, 2);
    EXPECT_EQ(r.GetCoords(), (RectL{-4, 3, -2, 6}));
    r.Clear();
    EXPECT_TRUE(r.IsEmpty());
}

TEST(cRect, PointsInsideAreHalfOpen) {
    cRect r;
    r.SetCoords(2, 3, 6, 8);
    EXPECT_TRUE(r.IsPointIn(2, 3));
    EXPECT_TRUE(r.IsPointIn(5, 7));
    EXPECT_FALSE(r.IsPointIn(6, 3));
    EXPECT_FALSE(r.IsPointIn(2, 8));
    EXPECT_FALSE(r.IsPointIn(1, 3));
}

TEST(cRect, DisplayRectangleRoundsHalvesToEven) {
    cRect r;
    r.SetScaleFactor(4);
    r.SetCoords(1, 1, 3, 3);
    EXPECT_EQ(r.DisplayRect(), (RectL{4, 4, 13, 13}));
    r.SetScaleFactor(0.5f);
    // Right and bottom get 1 added before rounding: 5 x 0.5 + 1 = 3.5 rounds to 4, and 7 x 0.5 + 1
    // = 4.5 also to 4.
    r.SetCoords(1, 3, 5, 7);
    EXPECT_EQ(r.DisplayRect(), (RectL{0, 2, 4, 4}));  // 0.5, 1.5, 3.5, 4.5
    for (float bad : {0.0f, -2.0f, std::nanf("")}) {
        r.SetScaleFactor(bad);
        EXPECT_EQ(r.ScaleFactor(), 0.001f);
    }

    cRect clone;
    r.SetScaleFactor(2);
    r.Init(0, 0, 9, 9);
    r.SetCoords(1, 2, 3, 4);
    // Moves the source to brush 1, so the 0 found in the clone shows that the index is not copied.
    r.RotatePatternBrushes();
    r.CloneTo(clone);
    EXPECT_EQ(clone.GetCoords(), r.GetCoords());
    EXPECT_EQ(clone.Bounds(), r.Bounds());
    EXPECT_EQ(clone.DisplayRect(), (RectL{2, 4, 7, 9}));
    EXPECT_EQ(clone.BrushIndex(), 0);
}

TEST(cRect, MarchingAntsPattern) {
    const std::array<uint8_t, 8> base = {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1};
    EXPECT_EQ(cRect::PatternRows(0), base);
    for (int k = 1; k < 8; ++k) {
        const auto rows = cRect::PatternRows(k);
        for (int r = 0; r < 8; ++r) EXPECT_EQ(rows[r], base[(r + k) % 8]) << k << " " << r;
    }
    cRect r;
    for (int i = 0; i < 8; ++i) r.RotatePatternBrushes();
    EXPECT_EQ(r.BrushIndex(), 0);
    r.RotatePatternBrushes();
    EXPECT_EQ(r.BrushIndex(), 1);
}
