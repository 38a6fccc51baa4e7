#include <gtest/gtest.h>

#include "render/EffectTestUtil.h"

namespace {

bool OnRing(int32_t i, int32_t w, int32_t h) {
    const int32_t x = i % w, y = i / w;
    return x == 0 || y == 0 || x == w - 1 || y == h - 1;
}

TEST(ReliefEffects, FlatAreas) {
    // A flat colour: the reliefs give 128 in the channels they change over
    // the whole picture (the border's stand-in neighbour is flat too); the
    // 3 x 3 filters change only the inner pixels.
    const Bgra flat{40, 90, 200, 255};
    struct Case {
        int16_t index;
        Bgra inner;
        bool ringToo;
    };
    const Case cases[] = {
        {51, Grey(128), true},
        {52, Bgra{128, 128, 200, 255}, true},
        {53, Bgra{128, 90, 128, 255}, true},
        {54, Bgra{40, 128, 128, 255}, true},
        {55, Grey(128), true},
        {56, Grey(128), false},
        {69, flat, false},
        {70, flat, false},
        {71, flat, false},
        {72, Grey(255), false},
        {73, Grey(0), false},
    };
    for (const Case& c : cases) {
        const std::vector<Bgra> out = AfterEffect(c.index, 5, 4, std::vector<Bgra>(20, flat));
        for (int32_t i = 0; i < 20; ++i)
            EXPECT_EQ(out[i], OnRing(i, 5, 4) && !c.ringToo ? flat : c.inner) << "effect " << c.index << " pixel " << i;
    }
}

TEST(ReliefEffects, DiagonalReliefFoldsNegativeSumsAndClampsAtTheEdges) {
    // The last column and row compare with the nearest pixel inside: the
    // pixel below, the pixel to the right, and the corner with itself.
    const auto in = Greys({{50, 0}, {255, 250}});
    EXPECT_EQ(AfterEffect(51, 2, 2, in), Greys({{72, 122}, {133, 128}}));   // |c - n + 128|
    EXPECT_EQ(AfterEffect(55, 2, 2, in), Greys({{255, 255}, {123, 128}}));  // |n - c + 128|, 328 clamped
    // A red picture embossed in red keeps its red.
    EXPECT_EQ(AfterEffect(52, 3, 3, std::vector<Bgra>(9, Bgra{0, 0, 255, 255})),
              std::vector<Bgra>(9, Bgra{128, 128, 255, 255}));
}

TEST(ReliefEffects, NeighbourhoodFiltersByHand) {
    const auto in = Greys({{10, 120, 50}, {20, 100, 60}, {30, 120, 70}});
    const auto at = [&](int16_t index) { return AfterEffect(index, 3, 3, in)[4]; };
    EXPECT_EQ(at(56), Grey(248));  // (50 + 60 + 70) - (10 + 20 + 30) + 128
    EXPECT_EQ(at(72), Grey(255));  // 800 - 480 + 255, clamped
    EXPECT_EQ(at(73), Grey(90));   // 100 - 10
    const auto dip = Greys({{120, 120, 120}, {120, 100, 120}, {120, 120, 120}});
    EXPECT_EQ(AfterEffect(72, 3, 3, dip)[4], Grey(95));  // 800 - 960 + 255: darker than around
}

TEST(ReliefEffects, EdgeEnhanceWorksInPlace) {
    // The second pixel sees the first one's enhanced 255: from the loaded
    // values it would get 450 - 100, clamped to 255.
    EXPECT_EQ(AfterEffect(69, 4, 3, Greys({{0, 0, 0, 0}, {0, 100, 50, 0}, {0, 0, 0, 0}})),
              Greys({{0, 0, 0, 0}, {0, 255, 195, 0}, {0, 0, 0, 0}}));
    // A single white pixel stays white and its neighbours stay black.
    std::vector<std::vector<uint8_t>> rows(5, std::vector<uint8_t>(5, 0));
    rows[2][2] = 255;
    EXPECT_EQ(AfterEffect(69, 5, 5, Greys(rows)), Greys(rows));
    // Modes 1 and 2 divide by 2 and 3: (10 x 90 - 8 x 60) \ 2, (11 x 90 - 480) \ 3.
    const auto in = Greys({{60, 60, 60}, {60, 90, 60}, {60, 60, 60}});
    EXPECT_EQ(AfterEffect(70, 3, 3, in)[4], Grey(210));
    EXPECT_EQ(AfterEffect(71, 3, 3, in)[4], Grey(170));
}

TEST(ReliefEffects, ErodeFlipsBitsTwoAndEightAndTwiceRestores) {
    const std::vector<Bgra> in = {Bgra{0, 255, 10, 255}, Bgra{2, 8, 128, 255}, Bgra{77, 1, 200, 0}};
    EXPECT_EQ(AfterEffect(68, 3, 1, in),
              (std::vector<Bgra>{Bgra{10, 245, 0, 255}, Bgra{8, 2, 138, 255}, in[2]}));
    c32bppDIB image(HeapPixelAllocator());
    FillPicture(image, 3, 1, in);
    modImageEffect module;
    module.ApplyImageEffect(image, 68, false);
    module.ApplyImageEffect(image, 68, false);
    EXPECT_EQ(PicturePixels(image), in);
}

TEST(ReliefEffects, ErodeTakesTheAbsoluteValueOfThe16BitResult) {
    struct Case {
        int16_t pattern;
        uint8_t in, out;
    };
    // -1: |~c| = c + 1, so 255 wraps to 0; -32768 xor 0 has no absolute
    // value and the byte is kept; -32768 xor 5 = -32763, whose low byte is 251.
    for (const Case& c : {Case{-1, 0, 1}, Case{-1, 255, 0}, Case{-32768, 0, 0}, Case{-32768, 5, 251}}) {
        c32bppDIB image(HeapPixelAllocator());
        FillPicture(image, 1, 1, {Grey(c.in)});
        modImageEffect module;
        EffectPlane plane{image.BitsPointer(), 4};
        module.LoadEffectPixels(plane, 1, 1);
        module.EffectErode(c.pattern);
        module.StoreEffectPixels();
        EXPECT_EQ(PicturePixels(image)[0], Grey(c.out)) << c.pattern << " on " << int(c.in);
    }
}

TEST(ReliefEffects, UnderThreePixelsOnlyTheNeighbourhoodFiltersLeaveThePictureAlone) {
    const std::vector<Bgra> thin = Greys({{0, 255, 9}, {30, 200, 1}});
    for (int16_t index : {56, 69, 70, 71, 72, 73}) {
        EXPECT_EQ(AfterEffect(index, 3, 2, thin), thin) << index;
        EXPECT_EQ(AfterEffect(index, 2, 3, thin), thin) << index;
    }
    for (int16_t index : {51, 52, 53, 54, 55, 68}) EXPECT_NE(AfterEffect(index, 3, 2, thin), thin) << index;
}

}  // namespace
