#include "palette/gif/GifOptimiser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "PaletteTestUtil.h"
#include "base/ProgressSink.h"
#include "palette/dib/DibPixels.h"
#include "palette/gif/cGIF.h"

namespace {
// Entry i of a table: red i, green 255 - i, blue 7.
void FillTable(uint8_t* table, int entries) {
    for (int i = 0; i < entries; ++i) {
        table[i * 4] = 7;
        table[i * 4 + 1] = static_cast<uint8_t>(255 - i);
        table[i * 4 + 2] = static_cast<uint8_t>(i);
        table[i * 4 + 3] = 0;
    }
}

// A picture with a global table of `entries` and `count` frames of w x h on
// it, every pixel `index`.
void OnGlobalTable(cGIF& gif, int entries, int count, int w, int h, uint8_t index = 0) {
    gif.SetGlobalPaletteExists(true);
    gif.SetGlobalPaletteEntries(static_cast<int16_t>(entries));
    FillTable(gif.lpGlobalPalette(), entries);
    for (int n = 1; n <= count; ++n) {
        ASSERT_TRUE(gif.FrameInsert(static_cast<int16_t>(n), static_cast<int16_t>(w), static_cast<int16_t>(h)));
        GifFrame& f = *gif.Frame(static_cast<int16_t>(n));
        std::memcpy(f.localPalette.data(), gif.lpGlobalPalette(), f.localPalette.size());
        f.localPaletteEntries = static_cast<int16_t>(entries);
        f.delay = 10;
        for (int y = 0; y < h; ++y) std::memset(f.xorImage.Row(y), index, w);
    }
}

void Fill(GifFrame& f, int x, int y, int w, int h, uint8_t index) {
    for (int r = y; r < y + h; ++r) std::memset(f.xorImage.Row(r) + x, index, w);
}

bool AllPixels(const GifFrame& f, uint8_t index) {
    for (int y = 0; y < f.xorImage.Height(); ++y)
        for (int x = 0; x < f.xorImage.Width(); ++x)
            if (f.xorImage.Row(y)[x] != index) return false;
    return true;
}

struct RecordingSink : IProgressSink {
    int32_t max = 100;
    std::vector<int32_t> maxima;
    int32_t last = -1;
    bool beyondMax = false;
    void Value(int32_t v) override {
        last = v;
        beyondMax |= v > max;
    }
    void PumpMessages() override {}
    void SetMax(int32_t m) override {
        max = m;
        maxima.push_back(m);
    }
    int32_t Max() const override { return max; }
};
}  // namespace

TEST(GifOptimiser, NormalizeFrames) {
    cGIF gif;
    OnGlobalTable(gif, 16, 4, 8, 8, 3);
    GifFrame& unused = *gif.Frame(1);  // transparent index 5 that no pixel uses
    unused.useTransparentColor = true;
    unused.transparentColorIndex = 5;
    unused.disposalMethod = 2;                 // covered by the opaque frame 2
    gif.Frame(2)->disposalMethod = 2;          // frame 3 is transparent: stays
    gif.Frame(3)->useTransparentColor = true;  // and uses its index
    gif.Frame(3)->transparentColorIndex = 3;
    gif.Frame(4)->disposalMethod = 3;          // the last frame: 0
    gif.Frame(4)->transparentColorIndex = 9;   // not used for transparency: 0
    gif.SetScreenBackgroundColorIndex(20);     // beyond the table
    ASSERT_TRUE(NormalizeFrames(gif));
    EXPECT_FALSE(unused.useTransparentColor);
    EXPECT_EQ(unused.transparentColorIndex, 0);
    EXPECT_EQ(unused.disposalMethod, 0);
    EXPECT_EQ(gif.Frame(2)->disposalMethod, 2);
    EXPECT_TRUE(gif.Frame(3)->useTransparentColor);
    EXPECT_EQ(gif.Frame(4)->disposalMethod, 0);
    EXPECT_EQ(gif.Frame(4)->transparentColorIndex, 0);
    EXPECT_EQ(gif.GlobalPaletteEntries(), 21);

    // A frame restoring to the previous picture keeps its predecessor's
    // restoration: dropping it would bring the predecessor back.
    cGIF back;
    OnGlobalTable(back, 4, 3, 4, 4);
    back.Frame(1)->disposalMethod = 2;
    back.Frame(2)->disposalMethod = 3;
    ASSERT_TRUE(NormalizeFrames(back));
    EXPECT_EQ(back.Frame(1)->disposalMethod, 2);

    // A transparent index beyond a frame's own table grows that table.
    cGIF local;
    OnGlobalTable(local, 4, 1, 2, 2, 1);
    GifFrame& f = *local.Frame(1);
    f.localPaletteUsed = true;
    f.localPaletteEntries = 2;
    f.useTransparentColor = true;
    f.transparentColorIndex = 3;
    f.xorImage.Row(0)[0] = 3;
    ASSERT_TRUE(NormalizeFrames(local));
    EXPECT_EQ(f.localPaletteEntries, 4);
}

TEST(GifOptimiser, PackGlobalPalette) {
    cGIF gif;
    OnGlobalTable(gif, 256, 2, 4, 4, 3);
    Fill(*gif.Frame(2), 1, 1, 2, 2, 7);
    gif.SetScreenBackgroundColorIndex(7);
    gif.Frame(2)->useTransparentColor = true;
    gif.Frame(2)->transparentColorIndex = 7;
    EXPECT_EQ(PackGlobalPalette(gif), 254);
    ASSERT_EQ(gif.GlobalPaletteEntries(), 2);
    EXPECT_EQ(gif.GlobalPaletteRGBEntry(0), 3 | (252 << 8) | (7 << 16));
    EXPECT_EQ(gif.GlobalPaletteRGBEntry(1), 7 | (248 << 8) | (7 << 16));
    EXPECT_EQ(gif.GlobalPaletteRGBEntry(2), 0);
    EXPECT_EQ(gif.ScreenBackgroundColorIndex(), 1);
    EXPECT_TRUE(AllPixels(*gif.Frame(1), 0));
    EXPECT_EQ(gif.Frame(2)->xorImage.Row(1)[1], 1);
    EXPECT_EQ(gif.Frame(2)->xorImage.Row(0)[0], 0);
    EXPECT_EQ(gif.Frame(2)->transparentColorIndex, 1);
    EXPECT_EQ(gif.Frame(2)->localPaletteEntries, 2);
    EXPECT_EQ(gif.LocalPaletteRGBEntry(2, 1), gif.GlobalPaletteRGBEntry(1));
    // Shown as a loaded frame is: the transparent entry black, others as is.
    EXPECT_EQ(gif.Frame(1)->xorImage.GetPalette()[1 * 4 + 2], 7);
    EXPECT_EQ(gif.Frame(2)->xorImage.GetPalette()[1 * 4 + 2], 0);

    cGIF unusedBackground;
    OnGlobalTable(unusedBackground, 16, 1, 2, 2, 9);
    unusedBackground.SetScreenBackgroundColorIndex(4);
    EXPECT_EQ(PackGlobalPalette(unusedBackground), 15);
    EXPECT_EQ(unusedBackground.ScreenBackgroundColorIndex(), 0);

    // Every entry used: nothing changes.
    cGIF full;
    OnGlobalTable(full, 2, 1, 2, 1, 0);
    full.Frame(1)->xorImage.Row(0)[1] = 1;
    EXPECT_EQ(PackGlobalPalette(full), 0);
    EXPECT_EQ(full.GlobalPaletteEntries(), 2);
    EXPECT_EQ(full.Frame(1)->xorImage.Row(0)[1], 1);

    // No frame on the global table: the table goes.
    cGIF own;
    OnGlobalTable(own, 8, 2, 2, 2);
    own.Frame(1)->localPaletteUsed = own.Frame(2)->localPaletteUsed = true;
    EXPECT_EQ(PackGlobalPalette(own), 8);
    EXPECT_FALSE(own.GlobalPaletteExists());
    EXPECT_EQ(own.GlobalPaletteEntries(), 0);
    EXPECT_EQ(own.lpGlobalPalette()[4 * 4 + 2], 0);
}

TEST(GifOptimiser, PackLocalPalette) {
    cGIF gif;
    OnGlobalTable(gif, 4, 2, 3, 1, 2);
    GifFrame& f = *gif.Frame(2);
    f.localPaletteUsed = true;
    f.localPaletteEntries = 16;
    FillTable(f.localPalette.data(), 16);
    f.xorImage.Row(0)[0] = 9;
    f.xorImage.Row(0)[2] = 12;
    f.useTransparentColor = true;
    f.transparentColorIndex = 12;
    EXPECT_EQ(PackLocalPalette(gif, 2), 13);
    EXPECT_EQ(f.localPaletteEntries, 3);
    EXPECT_EQ((std::vector<uint8_t>{f.xorImage.Row(0)[0], f.xorImage.Row(0)[1], f.xorImage.Row(0)[2]}),
              (std::vector<uint8_t>{1, 0, 2}));
    EXPECT_EQ(f.transparentColorIndex, 2);
    EXPECT_EQ(gif.LocalPaletteRGBEntry(2, 1) & 0xFF, 9);
    EXPECT_EQ(PackLocalPalette(gif, 1), 0);  // on the global table
    EXPECT_EQ(PackLocalPalette(gif, 3), -1);
}

TEST(GifOptimiser, MergeLocalPalettes) {
    // A global table of 250 and a frame table of 10 of which `matches` are
    // global colours: 7 new colours do not fit into 6 free entries, 5 do.
    for (const auto& [matches, merged] : {std::pair{3, false}, std::pair{5, true}}) {
        cGIF gif;
        OnGlobalTable(gif, 250, 2, 10, 1);
        GifFrame& f = *gif.Frame(2);
        f.localPaletteUsed = true;
        f.localPaletteEntries = 10;
        for (int i = 0; i < 10; ++i) {
            uint8_t* e = &f.localPalette[i * 4u];
            if (i < matches) {
                std::memcpy(e, gif.lpGlobalPalette() + (100 + i) * 4, 4);
            } else {
                e[0] = 1, e[1] = 2, e[2] = static_cast<uint8_t>(i);  // no global colour has blue 1
            }
            f.xorImage.Row(0)[i] = static_cast<uint8_t>(i);
        }
        EXPECT_EQ(MergeLocalPalettes(gif), merged ? 1 : 0) << matches;
        EXPECT_EQ(f.localPaletteUsed, !merged);
        if (!merged) {
            EXPECT_EQ(gif.GlobalPaletteEntries(), 250);
            EXPECT_EQ(f.xorImage.Row(0)[3], 3);
            continue;
        }
        ASSERT_EQ(gif.GlobalPaletteEntries(), 255);
        EXPECT_EQ(f.xorImage.Row(0)[0], 100);
        EXPECT_EQ(f.xorImage.Row(0)[4], 104);
        EXPECT_EQ(f.xorImage.Row(0)[5], 250);
        EXPECT_EQ(f.xorImage.Row(0)[9], 254);
        EXPECT_EQ(gif.GlobalPaletteRGBEntry(254), 9 | (2 << 8) | (1 << 16));
        // Every frame on the global table sees the grown table.
        for (int16_t n = 1; n <= 2; ++n) {
            EXPECT_EQ(gif.Frame(n)->localPaletteEntries, 255);
            EXPECT_EQ(gif.LocalPaletteRGBEntry(n, 254), gif.GlobalPaletteRGBEntry(254));
        }
    }

    // Two local entries of one colour take two global entries of it when the
    // global table has it twice; otherwise the second is appended.
    for (const auto& [twice, secondIndex] : {std::pair{true, 1}, std::pair{false, 2}}) {
        cGIF gif;
        OnGlobalTable(gif, 2, 1, 2, 1);
        if (twice) std::memcpy(gif.lpGlobalPalette() + 4, gif.lpGlobalPalette(), 4);
        GifFrame& f = *gif.Frame(1);
        f.localPaletteUsed = true;
        f.localPaletteEntries = 2;
        std::memcpy(f.localPalette.data(), gif.lpGlobalPalette(), 4);
        std::memcpy(f.localPalette.data() + 4, gif.lpGlobalPalette(), 4);
        f.xorImage.Row(0)[0] = 0;
        f.xorImage.Row(0)[1] = 1;
        ASSERT_EQ(MergeLocalPalettes(gif), 1);
        EXPECT_EQ(f.xorImage.Row(0)[1], secondIndex) << twice;
        EXPECT_EQ(gif.GlobalPaletteEntries(), twice ? 2 : 3);
    }
}

TEST(GifOptimiser, DiffFramesMode1MakesRepeatedPixelsTransparent) {
    cGIF gif;
    OnGlobalTable(gif, 16, 2, 6, 4, 5);
    Fill(*gif.Frame(1), 0, 0, 2, 1, 2);
    Fill(*gif.Frame(2), 0, 0, 2, 1, 2);
    gif.Frame(2)->xorImage.Row(3)[5] = 6;  // the one change
    ASSERT_TRUE(DiffFrames(gif, 1));
    EXPECT_FALSE(gif.Frame(1)->useTransparentColor);
    EXPECT_EQ(gif.Frame(1)->xorImage.Row(0)[0], 2);
    const GifFrame& f = *gif.Frame(2);
    ASSERT_TRUE(f.useTransparentColor);
    EXPECT_EQ(f.transparentColorIndex, 16);
    EXPECT_EQ(gif.GlobalPaletteEntries(), 17);
    EXPECT_EQ(gif.Frame(1)->localPaletteEntries, 17);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(f.xorImage.Row(y)[x], (x == 5 && y == 3) ? 6 : 16) << x << "," << y;
    // The frame is drawn as before: its mask marks the new transparent
    // pixels and its shown table has the transparent entry black.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(GetPackedIndex(f.andImage.Row(y), x, 1), (x == 5 && y == 3) ? 0 : 1) << x << "," << y;
    const std::vector<uint8_t> shown = f.xorImage.GetPalette();
    ASSERT_GE(shown.size(), 17 * 4u);
    EXPECT_EQ(shown[16 * 4] | shown[16 * 4 + 1] | shown[16 * 4 + 2], 0);

    // After a frame that restores nothing in the next frame changes.
    cGIF restoring;
    OnGlobalTable(restoring, 16, 2, 4, 4, 5);
    restoring.Frame(1)->disposalMethod = 2;
    ASSERT_TRUE(DiffFrames(restoring, 1));
    EXPECT_FALSE(restoring.Frame(2)->useTransparentColor);
    EXPECT_TRUE(AllPixels(*restoring.Frame(2), 5));

    // A pixel transparent in the previous frame is never made transparent
    // in the next one; a full table leaves the next frame opaque.
    cGIF holes;
    OnGlobalTable(holes, 16, 2, 4, 1, 5);
    holes.Frame(1)->useTransparentColor = true;
    holes.Frame(1)->transparentColorIndex = 5;
    Fill(*holes.Frame(1), 0, 0, 2, 1, 3);
    Fill(*holes.Frame(2), 0, 0, 1, 1, 3);
    ASSERT_TRUE(DiffFrames(holes, 1));
    const uint8_t clear = holes.Frame(2)->transparentColorIndex;
    EXPECT_EQ(clear, 16);
    const uint8_t* row = holes.Frame(2)->xorImage.Row(0);
    EXPECT_EQ((std::vector<uint8_t>{row[0], row[1], row[2], row[3]}), (std::vector<uint8_t>{clear, 5, 5, 5}));

    cGIF full;
    OnGlobalTable(full, 256, 2, 2, 2, 5);
    ASSERT_TRUE(DiffFrames(full, 1));
    EXPECT_FALSE(full.Frame(2)->useTransparentColor);
    EXPECT_TRUE(AllPixels(*full.Frame(2), 5));
}

TEST(GifOptimiser, DiffFramesMode0CropsToTheChangeAndDropsRepeats) {
    cGIF gif;
    OnGlobalTable(gif, 16, 3, 40, 30, 1);
    Fill(*gif.Frame(2), 10, 20, 3, 2, 4);  // the 3 x 2 change at (10, 20)
    Fill(*gif.Frame(3), 10, 20, 3, 2, 4);  // the same as frame 2
    gif.Frame(2)->delay = 7;
    gif.Frame(3)->delay = 5;
    ASSERT_TRUE(DiffFrames(gif, 0));
    ASSERT_EQ(gif.FramesCount(), 2);
    const GifFrame& f = *gif.Frame(2);
    EXPECT_EQ(f.xorImage.Width(), 3);
    EXPECT_EQ(f.xorImage.Height(), 2);
    EXPECT_EQ(f.andImage.Width(), 3);
    EXPECT_EQ(f.left, 10);
    EXPECT_EQ(f.top, 20);
    EXPECT_TRUE(AllPixels(f, 4));
    EXPECT_EQ(f.delay, 12);
    EXPECT_EQ(gif.Frame(1)->xorImage.Width(), 40);

    // A repeat that restores stays, whole.
    cGIF restoring;
    OnGlobalTable(restoring, 16, 2, 8, 8, 1);
    restoring.Frame(2)->disposalMethod = 2;
    ASSERT_TRUE(DiffFrames(restoring, 0));
    ASSERT_EQ(restoring.FramesCount(), 2);
    EXPECT_EQ(restoring.Frame(2)->xorImage.Width(), 8);

    // A frame restoring to the background is not cut down: its disposal
    // clears the whole rectangle.
    cGIF clears;
    OnGlobalTable(clears, 16, 2, 8, 8, 1);
    Fill(*clears.Frame(2), 2, 2, 1, 1, 3);
    clears.Frame(2)->disposalMethod = 2;
    ASSERT_TRUE(DiffFrames(clears, 0));
    EXPECT_EQ(clears.Frame(2)->xorImage.Width(), 8);
    EXPECT_FALSE(DiffFrames(clears, 2));
}

TEST(GifOptimiser, CropTransparentBorders) {
    cGIF gif;
    OnGlobalTable(gif, 16, 4, 100, 100, 0);
    for (int16_t n = 1; n <= 4; ++n) {
        gif.Frame(n)->useTransparentColor = true;
        gif.Frame(n)->delay = static_cast<uint16_t>(n);
    }
    Fill(*gif.Frame(2), 5, 7, 5, 2, 3);  // columns 5 to 9, rows 7 to 8
    gif.Frame(4)->useTransparentColor = false;  // opaque: never cropped
    ASSERT_TRUE(CropTransparentBorders(gif));
    // Frame 1, wholly transparent, stays as it is; frame 3 goes into frame 2.
    ASSERT_EQ(gif.FramesCount(), 3);
    EXPECT_EQ(gif.Frame(1)->xorImage.Width(), 100);
    const GifFrame& f = *gif.Frame(2);
    EXPECT_EQ(f.xorImage.Width(), 5);
    EXPECT_EQ(f.xorImage.Height(), 2);
    EXPECT_EQ(f.left, 5);
    EXPECT_EQ(f.top, 7);
    EXPECT_TRUE(AllPixels(f, 3));
    EXPECT_EQ(f.delay, 2 + 3);
    EXPECT_EQ(gif.Frame(3)->xorImage.Width(), 100);

    // A wholly transparent frame after one that restores marks the moment of
    // the restoration and stays; a frame restoring to the background keeps
    // its borders.
    cGIF restoring;
    OnGlobalTable(restoring, 16, 3, 10, 10, 0);
    for (int16_t n = 1; n <= 3; ++n) restoring.Frame(n)->useTransparentColor = true;
    Fill(*restoring.Frame(2), 1, 1, 2, 2, 3);
    restoring.Frame(2)->disposalMethod = 2;
    ASSERT_TRUE(CropTransparentBorders(restoring));
    ASSERT_EQ(restoring.FramesCount(), 3);
    EXPECT_EQ(restoring.Frame(2)->xorImage.Width(), 10);

    EXPECT_FALSE(CropFrame(restoring, 1, {0, 0, 11, 1}));
    EXPECT_FALSE(CropFrame(restoring, 1, {2, 2, 2, 5}));
    EXPECT_FALSE(CropFrame(restoring, 9, {0, 0, 1, 1}));
}

TEST(GifOptimiser, ProgressReadsBackItsRange) {
    cGIF gif;
    OnGlobalTable(gif, 16, 4, 4, 4, 1);
    gif.Frame(3)->localPaletteUsed = true;
    RecordingSink sink;
    OptimizeGIF(gif, 1, true, true, &sink);
    EXPECT_EQ(sink.last, 0);
    EXPECT_FALSE(sink.beyondMax);
    // The global compaction sets 2 x 4; the local one adds one step for the
    // frame with its own table.
    ASSERT_GE(sink.maxima.size(), 4u);
    EXPECT_EQ(sink.maxima[0], 8);
    EXPECT_EQ(sink.maxima[1], 8);
    EXPECT_EQ(sink.maxima[2], 9);
}

#ifndef _WIN32
// A 64 x 48 animation of 6 frames: a noisy background with a block that
// moves, a frame that repeats its predecessor, frames with their own table
// and one that restores to the background.
void MovingBlock(cGIF& gif) {
    OnGlobalTable(gif, 64, 6, 64, 48);
    for (int16_t n = 1; n <= 6; ++n) {
        GifFrame& f = *gif.Frame(n);
        f.delay = static_cast<uint16_t>(n * 2);
        std::mt19937 same(11);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) f.xorImage.Row(y)[x] = static_cast<uint8_t>(same() % 40);
        const int at = n == 4 ? 3 : n;  // frame 4 repeats frame 3
        Fill(f, 5 * at, 3 * at, 12, 9, static_cast<uint8_t>(50 + at));
    }
    gif.Frame(5)->localPaletteUsed = true;  // the same colours in its own table
    gif.Frame(2)->disposalMethod = 2;
    gif.Frame(6)->interlaced = true;
}

TEST(GifOptimiser, OptimisedAnimationsShowTheSamePictures) {
    REQUIRE_TOOL("gifdiff");
    for (int mode : {0, 1}) {
        cGIF original;
        MovingBlock(original);
        const auto before = TestTempDir() / "optimiser-before.gif";
        const auto after = TestTempDir() / ("optimiser-after-" + std::to_string(mode) + ".gif");
        ASSERT_TRUE(original.Save(before.u16string()));
        ASSERT_TRUE(OptimizeAndSaveGIF(original, after.u16string(), mode, true, true));
        EXPECT_LT(std::filesystem::file_size(after), std::filesystem::file_size(before)) << mode;
        const auto diff = RunTool("gifdiff -w " + before.string() + " " + after.string() + "; echo rc=$?");
        ASSERT_TRUE(diff.has_value());
        EXPECT_EQ(*diff, "rc=0\n") << "mode " << mode;
    }
}

// Random animations on a 40 x 30 screen: frames of random size and place
// over a shared pattern with a changed block, random disposal (all four
// methods), some with transparency, some with a table of their own. gifdiff
// restores disposal 2 to the background colour when the first frame is
// opaque, else to transparency; so the first frame stays on the global table
// (which keeps the background entry 0 in use) and is transparent only where
// it uses its transparent index, which the optimiser leaves as they are.
void RandomAnimation(cGIF& gif, uint32_t seed) {
    std::mt19937 random(seed);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
    gif.SetGlobalPaletteExists(true);
    gif.SetGlobalPaletteEntries(12);
    FillTable(gif.lpGlobalPalette(), 12);
    for (int16_t n = 1; n <= 7; ++n) {
        const int w = n == 1 ? 40 : 4 + below(36), h = n == 1 ? 30 : 3 + below(27);
        ASSERT_TRUE(gif.FrameInsert(n, static_cast<int16_t>(w), static_cast<int16_t>(h)));
        GifFrame& f = *gif.Frame(n);
        f.left = static_cast<int16_t>(n == 1 ? 0 : below(40 - w + 1));
        f.top = static_cast<int16_t>(n == 1 ? 0 : below(30 - h + 1));
        f.delay = static_cast<uint16_t>(1 + below(20));
        f.disposalMethod = static_cast<uint8_t>(below(4));
        std::memcpy(f.localPalette.data(), gif.lpGlobalPalette(), f.localPalette.size());
        f.localPaletteEntries = 12;
        if (n > 1 && below(3) == 0) f.localPaletteUsed = true;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) f.xorImage.Row(y)[x] = static_cast<uint8_t>(((f.left + x) / 3 + (f.top + y) / 2) % 10);
        if (below(3) > 0) Fill(f, below(w), below(h), 1, 1, static_cast<uint8_t>(below(12)));
        const bool clearBlock = below(2) == 0;
        if (clearBlock) Fill(f, 0, 0, std::min(w, 3), std::min(h, 2), 11);
        if (below(2) == 0 && (n > 1 || clearBlock)) {
            f.useTransparentColor = true;
            f.transparentColorIndex = 11;
        }
    }
}

TEST(GifOptimiser, RandomAnimationsShowTheSamePictures) {
    REQUIRE_TOOL("gifdiff");
    for (uint32_t seed = 1; seed <= 30; ++seed)
        for (int mode : {0, 1}) {
            cGIF original;
            RandomAnimation(original, seed);
            const auto before = TestTempDir() / "random-before.gif";
            const auto after = TestTempDir() / "random-after.gif";
            ASSERT_TRUE(original.Save(before.u16string()));
            ASSERT_TRUE(OptimizeAndSaveGIF(original, after.u16string(), mode, true, true));
            const auto diff = RunTool("gifdiff -w " + before.string() + " " + after.string() + "; echo rc=$?");
            ASSERT_TRUE(diff.has_value());
            EXPECT_EQ(*diff, "rc=0\n") << "seed " << seed << " mode " << mode;
        }
}
#endif
