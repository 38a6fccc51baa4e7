// The size rule of a composition: the bytes of its layers, its work area,
// its source, the canvas the source is placed on and its largest element
// for what its settings ask, and where the build's budget cuts off.
#include "compose/CompositionBudget.h"

#include <gtest/gtest.h>

#include <climits>

namespace {
CompositionSizes Output(int32_t w, int32_t h, double f = 1.0) {
    CompositionSizes s;
    s.output = {w, h};
    s.heightFactor = f;
    s.screen = {1280, 1024};
    return s;
}

TEST(CompositionBudget, BytesOfTheLayersAndTheWorkArea) {
    struct Case {
        const char* what;
        int32_t w, h;
        double f;
        int64_t bytes;
    };
    // 4 x (6 layers of w x ceil(h f) + the work area): the screen 1280 x 1024
    // while the picture and its 60-pixel margins fit it, else the picture
    // with the margins.
    const Case cases[] = {
        {"fits the screen", 800, 600, 1.0, 4LL * (6 * 800 * 600 + 1280 * 1024)},
        {"with a full reflection", 1000, 1000, 2.0, 4LL * (6 * 1000 * 2000 + 1280 * 2120)},
        {"a reflection rounds up", 1000, 5, 1.1, 4LL * (6 * 1000 * 6 + 1280 * 1024)},
        {"outgrows the screen", 5000, 5000, 2.0, 4LL * (6 * 5000 * 10000 + 5120LL * 10120)},
        {"each layer at the picture budget", 16000, 16000, 1.0, 4LL * (6LL * 16000 * 16000 + 16120LL * 16120)},
        {"a layer over the picture budget", 16385, 16384, 1.0, -1},
        {"reflected over the picture budget", 16384, 9000, 2.0, -1},
        {"100000 x 100000", 100000, 100000, 1.0, -1},
        {"the largest width", INT_MAX, 1, 1.0, -1},
        {"the largest height", 1, INT_MAX, 2.0, -1},
        {"no width", 0, 600, 1.0, -1},
        {"a negative height", 800, -600, 1.0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CompositionBytes(Output(c.w, c.h, c.f)), c.bytes);
    }
}

// The source counts three times its own pixels, the placed canvas five
// times its pixels, the largest element's box four times; a crop gives the
// layers its size while the work area keeps the output's.
TEST(CompositionBudget, TheSourceThePlacedCanvasTheCropAndTheLargestElement) {
    const int64_t base = 6 * 800 * 600 + 1280 * 1024;
    struct Case {
        const char* what;
        PixelSize source;
        std::optional<CompositionSizes::Canvas> placed;
        std::optional<PixelSize> crop;
        std::vector<CompositionSizes::Element> elements;
        int64_t bytes;
    };
    const Case cases[] = {
        {"a photo used as it is", {800, 600}, {}, {}, {}, 4 * (base + 3 * 800 * 600)},
        {"a large photo placed on a small canvas", {16384, 16384}, {{801, 601}}, {}, {},
         4 * (base + 3LL * 16384 * 16384 + 5 * 801 * 601)},
        {"a source that gives no picture", {0, 0}, {{801, 601}}, {}, {}, 4 * (base + 5 * 801 * 601)},
        {"a source over the picture budget", {16385, 16384}, {{801, 601}}, {}, {}, -1},
        {"a canvas a pixel over the output", {}, {{801, 601}}, {}, {}, 4 * (base + 5 * 801 * 601)},
        {"a picture area's canvas", {}, {{16001, 16001}}, {}, {}, 4 * (base + 5LL * 16001 * 16001)},
        {"an area of 2147483647 x 1", {}, {{2147483648LL, 2}}, {}, {}, -1},
        {"an area over the picture budget", {}, {{16385, 16385}}, {}, {}, -1},
        {"an area of a negative width", {}, {{0, 101}}, {}, {}, -1},
        {"a crop", {}, {{300, 200}}, {{300, 200}}, {},
         4 * (6 * 300 * 200 + 1280 * 1024 + 5 * 300 * 200)},
        {"elements: the largest counts", {}, {}, {}, {{{75, 75}}, {{1000, 500}}, {{20, 20}}},
         4 * (base + 4 * 1000 * 500)},
        {"an element drawing nothing", {}, {}, {}, {{{-5, 100000}}, {{100000, 0}}}, 4 * base},
        {"an element over the picture budget", {}, {}, {}, {{{75, 75}}, {{100000, 100000}}}, -1},
        {"an element of 2147483647 x 1", {}, {}, {}, {{{INT_MAX, 1}}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CompositionSizes s = Output(800, 600);
        s.source = c.source;
        s.placed = c.placed;
        s.crop = c.crop;
        s.elements = c.elements;
        EXPECT_EQ(CompositionBytes(s), c.bytes);
    }
}

TEST(CompositionBudget, TheBuildsBudgetCutsOffAtItsLargestSquare) {
    // The 64-bit budget leaves the program's own 192 MiB of its 4 GiB,
    // 4,093,640,704 bytes: 4 x (6 n^2 + (n + 120)^2) for n = 12074 is
    // 4,093,529,968 and for 12075 4,094,207,100; a photo of n x n used as it
    // is adds 4 x 3 n^2, 4,093,390,080 for n = 10104 and 4,094,199,400 for
    // 10105. The 32-bit budget is its 1 GiB: 1,073,643,100 for n = 6175 and
    // 1,073,989,888 for 6176; with the photo 4 x (9 n^2 + (n + 120)^2)
    // gives 1,073,347,840 for n = 5168, 1,073,762,280 for 5169.
    const bool wide = sizeof(void*) >= 8;
    const int32_t largest = wide ? 12074 : 6175;
    EXPECT_TRUE(FitsCompositionBudget(Output(largest, largest)));
    EXPECT_FALSE(FitsCompositionBudget(Output(largest + 1, largest + 1)));
    const auto withPhoto = [](int32_t n) {
        CompositionSizes s = Output(n, n);
        s.source = {n, n};
        return s;
    };
    const int32_t largestPhoto = wide ? 10104 : 5168;
    EXPECT_TRUE(FitsCompositionBudget(withPhoto(largestPhoto)));
    EXPECT_FALSE(FitsCompositionBudget(withPhoto(largestPhoto + 1)));
    CompositionSizes photo = Output(6000, 4000);
    photo.source = {6000, 4000};
    EXPECT_TRUE(FitsCompositionBudget(photo)) << "a 24-megapixel photo";
    for (const auto& [w, h] : {std::pair{16000, 16000}, {100000, 100000}, {INT_MAX, 1}, {0, 0}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        EXPECT_FALSE(FitsCompositionBudget(Output(w, h)));
    }
}

TEST(CompositionBudget, APlacedSourceAndAPictureAreaCountWithinTheSameBudget) {
    // A source placed on a canvas a pixel larger than the output: 4 x (6 n^2 +
    // 5 (n + 1)^2 + (n + 120)^2) within 4 GiB less the program's share up to
    // n = 9224 and 1 GiB up to n = 4719.
    const int32_t largest = sizeof(void*) >= 8 ? 9224 : 4719;
    const auto placed = [](int32_t n, int64_t areaSide) {
        CompositionSizes s = Output(n, n);
        s.placed = {{areaSide, areaSide}};
        return s;
    };
    EXPECT_TRUE(FitsCompositionBudget(placed(largest, largest + 1)));
    EXPECT_FALSE(FitsCompositionBudget(placed(largest + 1, largest + 2)));
    // A picture area of 16000 x 16000 on a small output: one canvas within the
    // picture budget, five of them past the composition budget.
    EXPECT_FALSE(FitsCompositionBudget(placed(400, 16001)));
    EXPECT_TRUE(FitsCompositionBudget(placed(400, sizeof(void*) >= 8 ? 14000 : 7000)));
}
}  // namespace

namespace {
// What the composition decodes besides the source counts by the sizes the
// headers declare: the mask twice its pixels, an animated border's frames a
// byte a pixel with its screen twice (and, saved, a frame of the output's
// size a byte a pixel for each of its frames and the output twice), an
// element's picture file twice its pixels with its box's four layers.
TEST(CompositionBudget, TheMaskTheBorderAndTheElementsPictures) {
    const int64_t base = 6 * 800 * 600 + 1280 * 1024;
    using Border = CompositionSizes::Border;
    using Element = CompositionSizes::Element;
    struct Case {
        const char* what;
        PixelSize mask;
        std::optional<Border> border;
        std::vector<Element> elements;
        int64_t bytes;
    };
    const Case cases[] = {
        {"a mask of the output's size", {800, 600}, {}, {}, 4 * (base + 2 * 800 * 600)},
        {"a mask at the picture budget", {16384, 16384}, {}, {}, 4 * (base + 2LL * 16384 * 16384)},
        {"a mask over the picture budget", {16385, 16384}, {}, {}, -1},
        {"no mask", {0, 0}, {}, {}, 4 * base},
        // 10 frames of 100 x 100: 100,000 bytes, 25,000 pixels of four.
        {"a border shown", {100, 100}, Border{10, 100000, {100, 100}, false}, {},
         4 * (base + 2 * 100 * 100 + 25000 + 2 * 100 * 100)},
        // Saved: 10 frames of 800 x 600 at a byte, 4,900,000 bytes in all.
        {"a border saved", {100, 100}, Border{10, 100000, {100, 100}, true}, {},
         4 * (base + 2 * 100 * 100 + 4900000 / 4 + 2 * 800 * 600 + 2 * 100 * 100)},
        // 5,000 one-pixel frames saved over 800 x 600: 2.4 GB of frames.
        {"a border of many small frames saved", {1, 1}, Border{5000, 5000, {1, 1}, true}, {},
         4 * (base + 2 + (5000 + 5000LL * 480000 + 3) / 4 + 2 * 800 * 600 + 2)},
        {"a border whose frames exceed a GIF", {100, 100}, Border{2, (1LL << 28) + 1, {100, 100}, false}, {}, -1},
        {"an element's picture", {}, {}, {{{100, 100}, {4000, 3000}}}, 4 * (base + 4 * 100 * 100 + 2 * 4000 * 3000)},
        // 1000 x 500 holds 2,000,000; 10 x 10 with its picture 2,000,400.
        {"the element that holds most", {}, {}, {{{1000, 500}, {}}, {{10, 10}, {1000, 1000}}},
         4 * (base + 4 * 10 * 10 + 2 * 1000 * 1000)},
        {"an element's picture over the picture budget", {}, {}, {{{10, 10}, {16385, 16384}}}, -1},
        {"a picture of an element that draws nothing", {}, {}, {{{0, 10}, {16385, 16384}}}, 4 * base},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CompositionSizes s = Output(800, 600);
        s.mask = c.mask;
        s.border = c.border;
        s.elements = c.elements;
        EXPECT_EQ(CompositionBytes(s), c.bytes);
    }
}

TEST(CompositionBudget, AMaskThatSetsTheOutputSizeCutsOffAtItsLargestSquare) {
    // A template's picture of n x n is the output and its mask: 4 x (8 n^2 +
    // (n + 120)^2) is 4,093,491,600 for n = 10650 and 4,094,259,396 for
    // 10651 against the 64-bit 4,093,640,704; 1,073,399,844 for 5447 and
    // 1,073,793,024 for 5448 against the 32-bit 1 GiB. A real 16384 x 16384
    // mask, within the picture budget, is far past either.
    const int32_t largest = sizeof(void*) >= 8 ? 10650 : 5447;
    const auto mask = [](int32_t n) {
        CompositionSizes s = Output(n, n);
        s.mask = {n, n};
        return s;
    };
    EXPECT_TRUE(FitsCompositionBudget(mask(largest)));
    EXPECT_FALSE(FitsCompositionBudget(mask(largest + 1)));
    EXPECT_FALSE(FitsCompositionBudget(mask(16384)));
    // Resized to a small output, the same mask fits the 64-bit budget.
    CompositionSizes resized = Output(800, 600);
    resized.mask = {16384, 16384};
    EXPECT_EQ(FitsCompositionBudget(resized), sizeof(void*) >= 8);
}
}  // namespace
