/*
 * Checks the arithmetic of the crop view with plain numbers and no window. The cases follow a crop
 * through its life: the picture is scaled to the view, a first rectangle is placed, the pointer
 * hits, moves, draws or resizes it, and the result is turned back into source pixels. Rectangles
 * are in view pixels and crops in source pixels, with the view's scale between them. Caption text,
 * toolbar places and dimming are checked on their own. Most tests are tables of cases, and many
 * share the view and rectangle defined below.
 */
#include <gtest/gtest.h>

#include "mainwindow/canvas/CropRegionView.h"
#include "mainwindow/canvas/SelectionGeometry.h"
#include "render/layers/SourcePlacement.h"

namespace {
// An 802 x 402 picture at scale 0.5. Rectangles end at width - 1 and height - 1, so the largest
// one here is 400 x 200.
constexpr RegionViewSize kView{401, 201};
// Has the 480 x 320 target's ratio, 1.5, and spans the view's full height, so a locked resize that
// makes it any taller has no room.
const SelectionBox kRect{50, 0, 300, 200};
}  // namespace

// The scale is the smaller of the two side ratios, but at most 1. For 800 x 600 in 400 x 400 these
// are 0.5 and 0.67, so 0.5 is used and the view becomes 400 x 300. For 300 x 200 both exceed 1 and
// the size stays.
TEST(CropRegionView, ScaleNeverEnlarges) {
    const struct {
        int32_t sw, sh, aw, ah;
        float scale;
        int32_t vw, vh;
    } cases[] = {
        {800, 600, 400, 400, 0.5f, 400, 300},
        {300, 200, 400, 400, 1.0f, 300, 200},
        {600, 800, 400, 400, 0.5f, 300, 400},
        {802, 402, 401, 300, 0.5f, 401, 201},
    };
    for (const auto& c : cases) {
        PlacementArgs args{.Mode = kPlaceView, .CanvasWidth = c.aw, .CanvasHeight = c.ah, .ToPng = false};
        const PlacementGeometry g = ComputePlacement(args, c.sw, c.sh);
        EXPECT_FLOAT_EQ(g.viewScale, c.scale) << c.sw;
        EXPECT_EQ(g.canvasWidth, c.vw) << c.sw;
        EXPECT_EQ(g.canvasHeight, c.vh) << c.sw;
    }
}

// A stored crop comes first, then the whole view, then the largest centred rectangle of the
// target's ratio. For 480 x 320 in 400 x 200 the height limits: 200 * 1.5 = 300 wide, with (400 -
// 300) / 2 = 50 left over on each side. A target with a zero side has no ratio and gets the whole
// view.
TEST(CropRegionView, InitialRectangle) {
    // A default CropRect stands for no stored crop.
    const CropRect none;
    const struct {
        const char* what;
        bool whole;
        int32_t tw, th;
        CropRect crop;
        float scale;
        SelectionBox expected;
    } cases[] = {
        {"original size", true, 480, 320, none, 0.5f, {0, 0, 400, 200}},
        {"wide target", false, 480, 320, none, 0.5f, {50, 0, 300, 200}},
        {"wider than the view", false, 800, 200, none, 0.5f, {0, 50, 400, 100}},
        {"stored crop wins", false, 480, 320, {100, 0, 600, 400}, 0.5f, {50, 0, 300, 200}},
        {"stored crop over a whole view", true, 0, 0, {100, 0, 600, 400}, 0.5f, {50, 0, 300, 200}},
        {"crop to the source's edge", false, 480, 320, {0, 0, 802, 402}, 0.5f, {0, 0, 400, 200}},
        {"target without a ratio", false, 0, 320, none, 0.5f, {0, 0, 400, 200}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InitialRegionRect(kView, c.whole, c.tw, c.th, c.crop, c.scale), c.expected) << c.what;
}

// The first number is the zone: 1 top left, 2 bottom right, 3 top right, 4 bottom left, 5 top, 6
// bottom, 7 right, 8 left, 0 inside, -1 outside. Opposite zones share their second number. A point
// exactly 6 from the edge, such as x = 56 or 44 beside the left edge at 50, no longer hits the
// handle.
TEST(CropRegionView, HitTestAndPointer) {
    const struct {
        float x, y;
        RegionHit expected;
    } cases[] = {
        {55, 5, {1, 8}},    {345, 195, {2, 8}},  {345, 3, {3, 6}},   {48, 198, {4, 6}},
        {200, 2, {5, 7}},   {200, 203, {6, 7}},  {352, 100, {7, 9}}, {47, 100, {8, 9}},
        {200, 100, {0, 5}}, {10, 100, {-1, 2}},  {56, 100, {0, 5}},  {44, 100, {-1, 2}},
        {56, 6, {0, 5}},  // past the handle's zone, inside
    };
    for (const auto& c : cases) EXPECT_EQ(HitTestRegion(kRect, c.x, c.y, 6), c.expected) << c.x << "," << c.y;
}

TEST(CropRegionView, MoveStaysInsideTheView) {
    const struct {
        float x, y;
        SelectionBox expected;
    } cases[] = {
        {10, 10, {0, 0, 300, 200}},
        {400, 10, {100, 0, 300, 200}},  // left + width = vw - 1
        {120, 10, {100, 0, 300, 200}},
        {70, 10, {50, 0, 300, 200}},
    };
    for (const auto& c : cases) {
        // 20, 10 is where the pointer holds the rectangle, measured from its top left corner, so
        // the new left is x - 20. For x = 400 that is 380, held back to 400 - 300 = 100 with the
        // size unchanged.
        const SelectionBox moved = MoveRegion(kRect, c.x, c.y, 20, 10, kView);
        EXPECT_EQ(moved, c.expected) << c.x;
        EXPECT_LE(moved.left + moved.width, kView.width - 1);
    }
    const ViewPoint p = ClampToView(kView, -5, 900);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 200);
}

// The two points may come in either order. A flat drag keeps its zero height here, and only
// RegionToCrop turns it into an empty crop.
TEST(CropRegionView, NewRectangleFromThePressPoint) {
    EXPECT_EQ(NewRegion(300, 150, 100, 50), (SelectionBox{100, 50, 200, 100}));
    EXPECT_EQ(NewRegion(100, 50, 300, 150), (SelectionBox{100, 50, 200, 100}));
    EXPECT_EQ(NewRegion(100, 50, 300, 50), (SelectionBox{100, 50, 200, 0}));
}

TEST(CropRegionView, ResizeWithAndWithoutTheLock) {
    const struct {
        const char* what;
        int16_t hit;
        float x, y;
        bool locked;
        int32_t tw, th;
        SelectionBox expected;
    } cases[] = {
        {"free corner past the opposite one", 1, 360, 210, false, 480, 320, kRect},
        {"free top-left", 1, 60, 20, false, 480, 320, {60, 20, 290, 180}},
        {"free right edge", 7, 380, 100, false, 480, 320, {50, 0, 330, 200}},
        {"free bottom edge onto the top", 6, 200, 0, false, 480, 320, kRect},
        {"locked bottom-right", 2, 320, 180, true, 480, 320, {50, 0, 270, 180}},
        {"locked past the bottom", 2, 360, 180, true, 480, 320, kRect},
        {"locked top-left", 1, 80, 0, true, 480, 320, {80, 20, 270, 180}},
        {"locked top-left reaching the top", 1, 40, 0, true, 480, 320, kRect},
        {"locked top edge", 5, 0, 40, true, 480, 320, {50, 40, 240, 160}},
        {"locked bottom edge past the right", 6, 0, 240, true, 480, 320, kRect},
        {"lock without a ratio follows the pointer", 2, 320, 180, true, 0, 320, {50, 0, 270, 180}},
        {"lock without a ratio, free shape", 7, 380, 0, true, 480, 0, {50, 0, 330, 200}},
    };
    // A step that cannot be taken returns the rectangle as it was, not one cut to fit. With the
    // lock, a corner follows x alone: top left at x = 80 leaves 350 - 80 = 270 wide, so 270 / 1.5
    // = 180 high and the top is at 20. At x = 40 the height would be about 207, more than the 200
    // available, and the step is refused.
    for (const auto& c : cases)
        EXPECT_EQ(ResizeRegion(kRect, c.hit, c.x, c.y, c.locked, c.tw, c.th, kView), c.expected) << c.what;
}

// The first line is the rectangle in source pixels, 200 / 0.5 = 400, and the second the target
// size. A zero side shows the ratio 0.00, so nothing is divided by zero.
TEST(CropRegionView, InfoText) {
    EXPECT_EQ(RegionInfoText({0, 0, 200, 150}, 0.5f, 480, 320), u"400x300 [1.33]\r\n480x320 [1.50]");
    EXPECT_EQ(RegionInfoText({0, 0, 200, 0}, 0.5f, 480, 320), u"400x0 [0.00]\r\n480x320 [1.50]");
    EXPECT_EQ(RegionInfoText({0, 0, 200, 100}, 1.0f, 480, 0), u"200x100 [2.00]\r\n480x0 [0.00]");
    EXPECT_EQ(RegionInfoText({0, 0, 200, 100}, 1.0f, 0, 320), u"200x100 [2.00]\r\n0x320 [0.00]");
    // The caption is drawn only over more than 60 pixels each way.
    EXPECT_FALSE(CaptionFits({0, 0, 60, 100}));
    EXPECT_FALSE(CaptionFits({0, 0, 100, 60}));
    EXPECT_TRUE(CaptionFits({0, 0, 61, 61}));
}

// Sides are divided by the scale, but a rectangle ending on the view's last column or row reaches
// the source's edge: 200 / 0.5 gives 400, yet the crop is 402 high. A line stays empty even on the
// last row, where that stretch alone would have given it two rows.
TEST(CropRegionView, RectangleToCrop) {
    const struct {
        const char* what;
        SelectionBox rect;
        float scale;
        RegionViewSize view;
        int32_t sw, sh;
        CropRect expected;
    } cases[] = {
        {"inside", {50, 0, 300, 200}, 0.5f, {500, 400}, 1000, 800, {100, 0, 600, 400}},
        {"on the last row", {50, 0, 300, 200}, 0.5f, kView, 802, 402, {100, 0, 600, 402}},
        {"whole view reaches the source's edge", {0, 0, 400, 200}, 0.5f, kView, 802, 402, {0, 0, 802, 402}},
        {"a line", {10, 20, 200, 0}, 0.5f, kView, 802, 402, {}},
        {"a line on the last row", {10, 200, 200, 0}, 0.5f, kView, 802, 402, {}},
        {"the empty view of an undecoded source", {0, 0, -1, -1}, 1.0f, {0, 0}, 0, 0, {}},
        {"at scale 1", {10, 20, 30, 40}, 1.0f, {300, 200}, 300, 200, {10, 20, 30, 40}},
    };
    for (const auto& c : cases) EXPECT_EQ(RegionToCrop(c.rect, c.scale, c.view, c.sw, c.sh), c.expected) << c.what;
    // The whole view goes out and comes back unchanged.
    const CropRect whole = RegionToCrop({0, 0, 400, 200}, 0.5f, kView, 802, 402);
    EXPECT_EQ(InitialRegionRect(kView, true, 480, 320, whole, 0.5f), (SelectionBox{0, 0, 400, 200}));
}

// The places are counted from the right: 900 - 6 - 120 = 774, then 774 - 3 - 120 = 651. The button
// height is 30 less 3 above and below.
TEST(CropRegionView, ToolbarLayout) {
    const CropToolbarPlaces p = CropToolbarLayout(900, 30, 120, 120);
    EXPECT_EQ(p.finishLeft, 774);
    EXPECT_EQ(p.ratioLeft, 651);
    EXPECT_EQ(p.buttonHeight, 24);
    EXPECT_EQ(p.fieldLeft, 6);
    EXPECT_EQ(p.fieldTop, 3);
}

TEST(CropRegionView, Dimming) {
    // The pixels are changed in place, so each pass starts from a fresh array. In the second pixel
    // red 59 stops at 0 and does not wrap round, and green 61 leaves 1, which times 0.8 is rounded
    // back to 1.
    for (const bool hq : {false, true}) {
        // Blue, green, red and the surface's unused byte.
        uint8_t p[8] = {50, 100, 200, 0, 70, 61, 59, 0};
        DimRegionView(p, 2, 1, hq);
        // (red, green, blue) 200, 100, 50 less 60 is 140, 40, 0; times 0.8 is 112, 32, 0.
        const uint8_t expected[2][8] = {{0, 40, 140, 0, 10, 1, 0, 0}, {0, 32, 112, 0, 8, 1, 0, 0}};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(p[i], expected[hq][i]) << hq << " byte " << i;
    }
}
