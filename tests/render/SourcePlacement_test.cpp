// Placement geometry: the six modes, the crop-fill anchors and the view scale.
#include <gtest/gtest.h>

#include "render/layers/SourcePlacement.h"

namespace {
// Checks the arithmetic of ComputePlacement without drawing anything. Args fills in a request from
// mode, canvas, anchor and margin, the test sets any further field, and the source size goes in
// with the call. DestOf then cuts the returned geometry down to a Dest, so that a whole
// destination rectangle is compared in one step. The source part, canvas size, view scale and
// mirror flags are compared field by field where a test concerns them.
PlacementArgs Args(int16_t mode, int32_t cw, int32_t ch, int32_t anchor = 0, int32_t margin = 0) {
    PlacementArgs a;
    a.Mode = mode;
    a.CanvasWidth = cw;
    a.CanvasHeight = ch;
    a.CropAnchor = anchor;
    a.Margin = margin;
    return a;
}

// Equality and printing are defined for this small type in the same namespace, where googletest
// finds them by argument-dependent lookup.
struct Dest {
    int32_t x, y, w, h;
};
Dest DestOf(const PlacementGeometry& g) { return {g.x, g.y, g.width, g.height}; }
bool operator==(const Dest& a, const Dest& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
// Without this, a failed comparison would show the raw bytes of the struct instead of its four
// numbers.
void PrintTo(const Dest& d, std::ostream* os) { *os << "(" << d.x << "," << d.y << "," << d.w << "," << d.h << ")"; }

TEST(CropFill, WiderSourceOverflowsSidewaysByAnchor) {
    // 400 x 200 into 201 x 201: h = 202, w = round(402 + 1), the overflow
    // by anchor; round(-100.5) is -100.
    const struct {
        int32_t anchor;
        double q;
        Dest dest;
    } cases[] = {
        {0, 0, {-101, -1, 403, 202}},
        {1, 0, {-1, -1, 403, 202}},
        {2, 0, {-202, -1, 403, 202}},
        {3, 0.0, {-1, -1, 403, 202}},
        {3, 0.5, {-101, -1, 403, 202}},  // round(-201 * 0.5) = round(-100.5) = -100
        {3, 0.999, {-202, -1, 403, 202}},
        {4, 0, {0, 0, 403, 202}},  // outside 0..3: no position
    };
    for (const auto& c : cases) {
        PlacementArgs a = Args(kPlaceCropFill, 201, 201, c.anchor);
        // The random value matters for anchor 3 alone; the other rows leave it at 0. With 0.999
        // the offset is round(-200.799) = -201, and the bleed of 1 makes it -202, the same place
        // as anchor 2.
        a.RandomAnchor = c.q;
        const PlacementGeometry g = ComputePlacement(a, 400, 200);
        EXPECT_EQ(DestOf(g), c.dest) << "anchor " << c.anchor << " q " << c.q;
        // The picture is 403 wide, but the canvas stays as requested: the overflow hangs over its
        // edges.
        EXPECT_EQ(g.canvasWidth, 201);
        EXPECT_EQ(g.canvasHeight, 201);
    }
}

// Here the width fits, 80 + 1 = 81, and the height overflows: 80 * 3 + 1 = 241. Of the surplus 240
// - 80 = 160, anchor 0 takes half, so y = 10 - 80 - 1 = -71; anchor 2 takes all of it, y = 10 -
// 160 - 1 = -151.
TEST(CropFill, TallerAndEqualRatiosOverflowDownwards) {
    // 100 x 300 into 100 x 100 with a margin of 10: area 80 x 80, r = 1/3.
    EXPECT_EQ(DestOf(ComputePlacement(Args(kPlaceCropFill, 100, 100, 0, 10), 100, 300)),
              (Dest{9, -71, 81, 241}));
    EXPECT_EQ(DestOf(ComputePlacement(Args(kPlaceCropFill, 100, 100, 2, 10), 100, 300)), (Dest{9, -151, 81, 241}));
    // The same ratio as the area takes the taller branch: the bleed on both.
    EXPECT_EQ(DestOf(ComputePlacement(Args(kPlaceCropFill, 50, 50), 200, 200)), (Dest{-1, -1, 51, 51}));
}

// The square source alone would give a square destination. The 2:1 crop decides the ratio, so the
// result equals that of a full 400 x 200 source.
TEST(CropFill, CropRectangleGivesTheSourcePartAndRatio) {
    PlacementArgs a = Args(kPlaceCropFill, 201, 201);
    a.Crop = {10, 20, 400, 200};
    const PlacementGeometry g = ComputePlacement(a, 1000, 1000);
    EXPECT_EQ(g.srcX, 10);
    EXPECT_EQ(g.srcY, 20);
    EXPECT_EQ(g.srcWidth, 400);
    EXPECT_EQ(g.srcHeight, 200);
    EXPECT_EQ(DestOf(g), (Dest{-101, -1, 403, 202}));
}

TEST(Placement, CropRectangleIgnoredOutsideCropFillAndStretch) {
    for (int16_t mode : {kPlaceFit, kPlaceFixedScale, kPlaceShrinkToFit, kPlaceView}) {
        PlacementArgs a = Args(mode, 300, 300);
        a.Crop = {10, 20, 30, 40};
        const PlacementGeometry g = ComputePlacement(a, 200, 100);
        EXPECT_EQ(g.srcX, 0) << mode;
        EXPECT_EQ(g.srcWidth, 200) << mode;
        EXPECT_EQ(g.srcHeight, 100) << mode;
    }
    // The contrast to the loop: stretching does take the crop, so the source part is 30 wide and
    // not 200.
    PlacementArgs s = Args(kPlaceStretch, 300, 300);
    s.Crop = {10, 20, 30, 40};
    EXPECT_EQ(ComputePlacement(s, 200, 100).srcWidth, 30);
}

// Fit with margin 10 leaves 180 x 180: a 100 x 300 source becomes 60 x 180 at x = (200 - 60) / 2 =
// 70. Shrinking leaves 101 x 51 at its own size, but halves 400 x 100.
TEST(Placement, FitStretchScaleAndShrink) {
    const struct {
        int16_t mode;
        int32_t cw, ch, margin, sw, sh;
        float scale;
        Dest dest;
    } cases[] = {
        {kPlaceFit, 200, 200, 0, 400, 200, 1, {0, 50, 200, 100}},
        {kPlaceFit, 200, 200, 10, 100, 300, 1, {70, 10, 60, 180}},
        {kPlaceFit, 100, 100, 0, 50, 50, 1, {0, 0, 100, 100}},       // equal ratio: second branch
        {kPlaceStretch, 200, 100, 5, 37, 999, 1, {5, 5, 190, 90}},
        {kPlaceFixedScale, 200, 200, 0, 100, 50, 1.5f, {50, 75, 150, 75}},  // offsets from the unscaled size
        {kPlaceShrinkToFit, 200, 200, 0, 101, 51, 1, {50, 74, 101, 51}},    // round(49.5) = 50, round(74.5) = 74
        {kPlaceShrinkToFit, 200, 200, 0, 400, 100, 1, {0, 75, 200, 50}},
    };
    for (const auto& c : cases) {
        PlacementArgs a = Args(c.mode, c.cw, c.ch, 0, c.margin);
        a.ScaleFactor = c.scale;
        const PlacementGeometry g = ComputePlacement(a, c.sw, c.sh);
        EXPECT_EQ(DestOf(g), c.dest) << "mode " << c.mode << " source " << c.sw << "x" << c.sh;
        EXPECT_EQ(g.canvasWidth, c.cw);
        EXPECT_EQ(g.viewScale, 0.0f);
    }
}

// The scale is the smaller of the two ratios and at most 1: 1600 x 600 gives min(0.5, 1), 1000 x
// 1200 gives min(0.8, 0.5). The canvas takes the size of the scaled picture, and the margin of 50
// leaves no mark.
TEST(Placement, ViewModeScalesIntoTheViewWithoutMargin) {
    PlacementArgs small = Args(kPlaceView, 800, 600, 0, 50);
    const PlacementGeometry s = ComputePlacement(small, 300, 200);
    EXPECT_EQ(s.viewScale, 1.0f);
    EXPECT_EQ(DestOf(s), (Dest{0, 0, 300, 200}));
    EXPECT_EQ(s.canvasWidth, 300);
    EXPECT_EQ(s.canvasHeight, 200);

    const PlacementGeometry wide = ComputePlacement(Args(kPlaceView, 800, 600), 1600, 600);
    EXPECT_FLOAT_EQ(wide.viewScale, 0.5f);
    EXPECT_EQ(DestOf(wide), (Dest{0, 0, 800, 300}));
    const PlacementGeometry tall = ComputePlacement(Args(kPlaceView, 800, 600), 1000, 1200);
    EXPECT_FLOAT_EQ(tall.viewScale, 0.5f);
    EXPECT_EQ(tall.canvasWidth, 500);
    EXPECT_EQ(tall.canvasHeight, 600);
}

TEST(Placement, FlipValuesGiveTheMirrorAxes) {
    const struct {
        float flip;
        bool x, y;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}, {4, false, false},
                 {1.5f, false, false}};
    // Flip is a float compared by exact value: 1.5 mirrors nothing, so it is not truncated to 1.
    for (const auto& c : cases) {
        PlacementArgs a = Args(kPlaceStretch, 10, 10);
        a.Flip = c.flip;
        const PlacementGeometry g = ComputePlacement(a, 5, 5);
        EXPECT_EQ(g.mirrorX, c.x) << c.flip;
        EXPECT_EQ(g.mirrorY, c.y) << c.flip;
    }
}

TEST(Placement, NoSourcePixelsPlaceNothingOnTheRequestedCanvas) {
    const PlacementGeometry g = ComputePlacement(Args(kPlaceCropFill, 120, 80), 0, 0);
    EXPECT_EQ(DestOf(g), (Dest{0, 0, 0, 0}));
    EXPECT_EQ(g.canvasWidth, 120);
    EXPECT_EQ(g.canvasHeight, 80);
    PlacementArgs zeroCrop = Args(kPlaceStretch, 120, 80);
    // A crop width of 0 counts as a part without pixels, not as an absent crop, so even a 50 x 50
    // source places nothing.
    zeroCrop.Crop = {-1, -1, 0, -1};
    EXPECT_EQ(ComputePlacement(zeroCrop, 50, 50).width, 0);
    // In view mode the canvas follows the source, so it is empty too, unlike the crop-fill canvas
    // above.
    EXPECT_EQ(ComputePlacement(Args(kPlaceView, 120, 80), 0, 0).canvasWidth, 0);
    // A margin of half the canvas leaves no area and no NaN sizes.
    const PlacementGeometry none = ComputePlacement(Args(kPlaceFit, 20, 20, 0, 10), 50, 30);
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.height, 0);
}
}  // namespace
