#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <utility>

#include "base/ProgressSink.h"
#include "base/RandomSource.h"
#include "render/EffectTestUtil.h"

namespace {

struct RecordingSink final : IProgressSink {
    std::vector<int32_t> values;
    int pumps = 0;
    void Value(int32_t v) override { values.push_back(v); }
    void PumpMessages() override { ++pumps; }
};

// Every index the dispatcher maps, and a few it does not.
std::vector<int16_t> AllIndexes() {
    std::vector<int16_t> all;
    for (int16_t i = -2; i <= 120; ++i) all.push_back(i);
    for (int16_t i : {996, 997, 998, 999, 1000, 32767}) all.push_back(i);
    return all;
}

TEST(modImageEffect, IndexesWithoutAnEffectChangeNothingButStillTickAtTheEnd) {
    const std::vector<Bgra> before = RandomPixels(601 * 500, 1, true);
    for (int16_t index : {int16_t{118}, int16_t{-1}, int16_t{500}, int16_t{996}, int16_t{1000}}) {
        c32bppDIB image(HeapPixelAllocator());
        FillPicture(image, 601, 500, before);
        RecordingSink sink;
        modImageEffect module(&sink);
        std::u16string text = u"kept";
        EXPECT_TRUE(module.ApplyImageEffect(image, index, text, true));
        EXPECT_TRUE(PicturePixels(image) == before) << "index " << index;
        EXPECT_EQ(text, u"kept");
        EXPECT_EQ(sink.values, std::vector<int32_t>{0}) << "index " << index;
        EXPECT_EQ(sink.pumps, 1);
    }
}

TEST(modImageEffect, ProgressReachesTheStatusBarOnlyAbove300000PixelsOnMultiplesOf5) {
    struct Case {
        int32_t w, h;
        bool show;
        bool reported;
    };
    for (const Case& c : {Case{600, 500, true, false}, Case{601, 500, true, true}, Case{601, 500, false, false},
                          Case{1, 300001, true, true}}) {
        c32bppDIB image(HeapPixelAllocator());
        ASSERT_TRUE(image.InitializeDIB(c.w, c.h));
        RecordingSink sink;
        modImageEffect module(&sink);
        module.ApplyImageEffect(image, 46, c.show);
        const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
        if (!c.reported) {
            EXPECT_TRUE(sink.values.empty()) << what;
            continue;
        }
        ASSERT_GE(sink.values.size(), 22u) << what;
        EXPECT_EQ(sink.pumps, static_cast<int>(sink.values.size()));
        // The rows report 0, 5, ..., 100 in order, then the closing 0.
        EXPECT_EQ(sink.values.back(), 0);
        EXPECT_EQ(sink.values[sink.values.size() - 2], 100);
        std::vector<int32_t> distinct;
        for (size_t i = 0; i + 1 < sink.values.size(); ++i) {
            EXPECT_EQ(sink.values[i] % 5, 0);
            if (i > 0) {
                EXPECT_GE(sink.values[i], sink.values[i - 1]);
            }
            if (distinct.empty() || distinct.back() != sink.values[i]) distinct.push_back(sink.values[i]);
        }
        EXPECT_EQ(distinct.size(), 21u) << what;
    }
}

TEST(modImageEffect, EachCallWorksOnThePictureItIsGiven) {
    // The module keeps no copy from one call to the next: the second picture
    // gives what a fresh module gives.
    const std::vector<Bgra> first = RandomPixels(36, 2, false), second = RandomPixels(36, 3, false);
    modImageEffect module;
    c32bppDIB a(HeapPixelAllocator()), b(HeapPixelAllocator());
    FillPicture(a, 6, 6, first);
    FillPicture(b, 6, 6, second);
    module.ApplyImageEffect(a, 22, false);
    module.ApplyImageEffect(b, 22, false);
    EXPECT_EQ(PicturePixels(b), AfterEffect(22, 6, 6, second));
    // Two effects in a row: the second sees the first one's result.
    module.ApplyImageEffect(b, 46, false);
    module.ApplyImageEffect(b, 46, false);
    EXPECT_EQ(PicturePixels(b), AfterEffect(22, 6, 6, second));
}

TEST(modImageEffect, EveryIndexRunsCleanOnSmallAndFlatPicturesAndKeepsAlpha) {
    uint32_t seed = 10;
    for (int32_t w = 1; w <= 5; ++w)
        for (int32_t h = 1; h <= 5; ++h)
            for (bool flat : {false, true}) {
                std::vector<Bgra> before = RandomPixels(w * h, ++seed, !flat);
                if (flat) before.assign(w * h, Bgra{77, 77, 77, 255});
                for (int16_t index : AllIndexes()) {
                    const std::vector<Bgra> after = AfterEffect(index, w, h, before);
                    for (size_t i = 0; i < after.size(); ++i) {
                        ASSERT_EQ(after[i].a, before[i].a) << "index " << index << " " << w << "x" << h;
                        if (before[i].a != 0 || (index >= 43 && index <= 45)) continue;
                        ASSERT_EQ(after[i], before[i]) << "transparent pixel, index " << index;
                    }
                }
            }
}

TEST(modImageEffect, HidingTextRunsCleanOnSmallPictures) {
    // Headers wider than the first row and texts longer than the slots.
    uint32_t seed = 50;
    for (int32_t w = 1; w <= 5; ++w)
        for (int32_t h = 1; h <= 5; ++h)
            for (const std::u16string& hidden : {std::u16string(u"x"), std::u16string(120, u'q')}) {
                const std::vector<Bgra> before = RandomPixels(w * h, ++seed, true);
                c32bppDIB image(HeapPixelAllocator());
                FillPicture(image, w, h, before);
                modImageEffect module;
                std::u16string text = hidden;
                module.ApplyImageEffect(image, 998, text, false);
                std::u16string back;
                module.ApplyImageEffect(image, 999, back, false);
                const size_t slots = static_cast<size_t>((h - 1) * ((w + 2) / 3));
                // A length whose digits do not all fit reads back as no text.
                const bool fits = w > static_cast<int32_t>(std::to_string(hidden.size()).size());
                EXPECT_EQ(back, fits ? hidden.substr(0, slots) : std::u16string()) << w << "x" << h;
                const std::vector<Bgra> after = PicturePixels(image);
                for (size_t i = 0; i < after.size(); ++i) {
                    ASSERT_EQ(after[i].a, before[i].a);
                    ASSERT_EQ(after[i].g, before[i].g);
                    ASSERT_EQ(after[i].r, before[i].r);
                }
            }
}

// Filters that read only the loaded pixels: an inner pixel's result depends
// on its window alone, so it must come out the same from the whole picture
// and from the window cut out (where it is the only pixel the filter
// changes). Catches a filter reading a neighbour it has already changed.
TEST(modImageEffect, FiltersOfTheLoadedPixelsSeeOnlyTheWindowAsLoaded) {
    const int32_t w = 23, h = 17;
    const std::vector<Bgra> in = RandomPixels(w * h, 5, true);
    const struct {
        int16_t index;
        int32_t radius;  // of the window the filter reads
    } filters[] = {{95, 1}, {96, 1}, {73, 1}, {72, 1}, {56, 1}, {61, 1}, {22, 2}, {997, 1}};
    for (const auto& f : filters) {
        const std::vector<Bgra> whole = AfterEffect(f.index, w, h, in);
        const int32_t side = 2 * f.radius + 1;
        for (int32_t y = f.radius; y < h - f.radius; ++y)
            for (int32_t x = f.radius; x < w - f.radius; ++x) {
                std::vector<Bgra> window;
                for (int32_t dy = -f.radius; dy <= f.radius; ++dy)
                    for (int32_t dx = -f.radius; dx <= f.radius; ++dx) window.push_back(in[(y + dy) * w + x + dx]);
                const Bgra alone = AfterEffect(f.index, side, side, window)[side * side / 2];
                ASSERT_EQ(whole[y * w + x], alone) << "effect " << f.index << " at " << x << "," << y;
            }
    }
}

// Blur more, straight from its rule: each inner visible pixel becomes the
// mean of its 5 x 5 window (cells outside take the nearest edge pixel) as it
// stands at that moment, rows from the top, pixels from the left.
TEST(modImageEffect, BlurMoreEqualsTheWindowMeanTakenInPlace) {
    for (const auto& [w, h] : {std::pair{31, 19}, std::pair{3, 9}, std::pair{6, 3}}) {
        std::vector<Bgra> expected = RandomPixels(w * h, 11, true);
        const std::vector<Bgra> in = expected;
        for (int32_t y = 1; y <= h - 2; ++y)
            for (int32_t x = 1; x <= w - 2; ++x) {
                Bgra& p = expected[y * w + x];
                if (p.a == 0) continue;
                int32_t sums[3] = {0, 0, 0};
                for (int32_t dy = -2; dy <= 2; ++dy)
                    for (int32_t dx = -2; dx <= 2; ++dx) {
                        const Bgra& q = expected[std::clamp(y + dy, 0, h - 1) * w + std::clamp(x + dx, 0, w - 1)];
                        sums[0] += q.b;
                        sums[1] += q.g;
                        sums[2] += q.r;
                    }
                p.b = static_cast<uint8_t>(sums[0] / 25);
                p.g = static_cast<uint8_t>(sums[1] / 25);
                p.r = static_cast<uint8_t>(sums[2] / 25);
            }
        EXPECT_EQ(AfterEffect(12, w, h, in), expected) << w << " x " << h;
    }
}

// Effects whose rows run in bands over several threads give the bytes of
// one thread (and the same progress ticks); run for every index, so an
// effect moved onto bands that reads a neighbouring row or draws from the
// random source shows up here.
TEST(modImageEffect, BandsOfRowsGiveTheBytesAndTicksOfOneThread) {
    const int32_t w = 1001, h = 777;
    c32bppDIB source(HeapPixelAllocator());
    FillPicture(source, w, h, RandomPixels(w * h, 21, true));
    const size_t bytes = static_cast<size_t>(w) * h * 4;
    auto run = [&](int16_t index, int32_t threads, std::vector<int32_t>& ticks) {
        c32bppDIB image(HeapPixelAllocator());
        image.InitializeDIB(w, h);
        std::memcpy(image.BitsPointer(), source.BitsPointer(), bytes);
        RecordingSink sink;
        RandomSource random(99);
        modImageEffect module(&sink);
        module.SetRandomSource(random);
        module.SetEffectThreads(threads);
        module.ApplyImageEffect(image, index, true);
        ticks = sink.values;
        return std::vector<uint8_t>(image.BitsPointer(), image.BitsPointer() + bytes);
    };
    for (const int16_t index : AllIndexes()) {
        if (index == 998 || index == 999) continue;  // hidden text: no pixel effect
        std::vector<int32_t> oneTicks, bandTicks;
        const std::vector<uint8_t> one = run(index, 1, oneTicks);
        const std::vector<uint8_t> bands = run(index, 4, bandTicks);
        ASSERT_TRUE(one == bands) << "effect " << index;
        ASSERT_EQ(oneTicks, bandTicks) << "effect " << index;
    }
}

TEST(modImageEffect, AnEmptyImageIsLeftAlone) {
    c32bppDIB image(HeapPixelAllocator());
    RecordingSink sink;
    modImageEffect module(&sink);
    for (int16_t index : AllIndexes()) EXPECT_TRUE(module.ApplyImageEffect(image, index, true));
    EXPECT_TRUE(sink.values.empty());
}

}  // namespace
