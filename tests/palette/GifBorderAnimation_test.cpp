#include "palette/gif/GifBorderAnimation.h"

#include <gtest/gtest.h>

#include <cstring>

#include "GifBorderFixture.h"
#include "PaletteTestUtil.h"
#include "base/BinaryFile.h"
#include "base/ProgressSink.h"
#include "image/c32bppDIB.h"
#include "palette/gif/cGIF.h"

namespace {
using namespace gif_border_fixture;

struct Sink : IProgressSink {
    std::vector<int32_t> values;
    int32_t max = 0;
    int pumps = 0;
    void Value(int32_t v) override { values.push_back(v); }
    void PumpMessages() override { ++pumps; }
    void SetMax(int32_t m) override { max = m; }
};

class GifBorder : public ::testing::Test {
protected:
    void SetUp() override {
        border_ = BorderGif();
        ASSERT_FALSE(border_.empty());
        FlatPicture(picture_, 200, 100);
    }
    GifBorderJob Job(bool transparent) const {
        GifBorderJob job;
        job.GifBytes = border_;
        job.Picture = &picture_;
        job.BorderWidth = 200;
        job.BorderHeight = 100;
        job.BackColor = 0xFFFFFF;
        job.Transparent = transparent;
        return job;
    }
    std::vector<uint8_t> border_;
    c32bppDIB picture_;
};

// Without the optimiser: one opaque 200 x 100 frame per border frame at
// (0, 0), with the border's delays and disposals, on one global table.
TEST_F(GifBorder, OpaqueFramesWithTheBordersTiming) {
    cGIF gif;
    Sink sink;
    ASSERT_TRUE(BuildGifBorderFrames(Job(false), gif, &sink));
    EXPECT_EQ(sink.max, 4);
    EXPECT_EQ(sink.values, (std::vector<int32_t>{1, 2, 3, 4, 0}));
    EXPECT_EQ(sink.pumps, 2);  // frames 2 and 4
    ASSERT_EQ(gif.FramesCount(), 4);
    EXPECT_EQ(gif.ScreenWidth(), 200);
    EXPECT_EQ(gif.ScreenHeight(), 100);
    EXPECT_TRUE(gif.GlobalPaletteExists());
    for (int16_t n = 1; n <= 4; ++n) {
        const GifFrame& f = *gif.Frame(n);
        EXPECT_EQ(f.xorImage.Width(), 200);
        EXPECT_EQ(f.xorImage.Height(), 100);
        EXPECT_EQ(f.left, 0);
        EXPECT_EQ(f.top, 0);
        EXPECT_EQ(f.delay, kFrames[n - 1].delay);
        EXPECT_EQ(f.disposalMethod, kFrames[n - 1].disposal);
        EXPECT_FALSE(f.useTransparentColor);
        EXPECT_FALSE(f.localPaletteUsed);
    }
    // Written and read back: still four opaque frames without own tables.
    const auto bytes = gif.SaveToBytes();
    ASSERT_TRUE(bytes);
    cGIF back;
    ASSERT_TRUE(back.LoadFromStream(*bytes));
    ASSERT_EQ(back.FramesCount(), 4);
    for (int16_t n = 1; n <= 4; ++n) {
        EXPECT_FALSE(back.Frame(n)->useTransparentColor);
        EXPECT_FALSE(back.Frame(n)->localPaletteUsed);
    }
}

// A reflection makes the picture taller than the output size: the border
// covers only the output size, the rows below keep the picture.
TEST_F(GifBorder, BorderCoversTheOutputSizeOnly) {
    c32bppDIB tall;
    FlatPicture(tall, 200, 130);
    GifBorderJob job = Job(false);
    job.Picture = &tall;
    cGIF gif;
    ASSERT_TRUE(BuildGifBorderFrames(job, gif));
    const GifFrame& f = *gif.Frame(1);
    ASSERT_EQ(f.xorImage.Height(), 130);
    EXPECT_EQ(gif.ScreenHeight(), 130);
    auto rgb = [&](int x, int y) {
        const uint8_t* e = f.localPalette.data() + f.xorImage.Row(y)[x] * 4;
        return std::array<int, 3>{e[2], e[1], e[0]};
    };
    EXPECT_EQ(rgb(0, 99), (std::array<int, 3>{255, 0, 0}));   // the ring's bottom edge
    EXPECT_EQ(rgb(100, 129), (std::array<int, 3>{kFlat[0], kFlat[1], kFlat[2]}));
    EXPECT_EQ(rgb(0, 100), (std::array<int, 3>{kFlat[0], kFlat[1], kFlat[2]}));
}

TEST_F(GifBorder, NothingToBuildFrom) {
    const auto file = TestTempDir() / "border-none.gif";
    std::filesystem::remove(file);
    const std::u16string name = file.u16string();
    cGIF gif;

    GifBorderJob job = Job(true);
    const std::vector<uint8_t> notGif = {'P', 'K', 'Z', 0, 0, 0};
    job.GifBytes = notGif;
    EXPECT_FALSE(BuildGifBorderFrames(job, gif));
    EXPECT_FALSE(BuildGifBorderAnimation(job, name));

    // A GIF without frames (a header and a screen only).
    const std::vector<uint8_t> empty = {'G', 'I', 'F', '8', '9', 'a', 50, 0, 25, 0, 0, 0, 0, 0x3B};
    job.GifBytes = empty;
    EXPECT_FALSE(BuildGifBorderAnimation(job, name));

    c32bppDIB none;
    job = Job(true);
    job.Picture = &none;
    EXPECT_FALSE(BuildGifBorderAnimation(job, name));
    job = Job(true);
    job.BorderWidth = 0;
    EXPECT_FALSE(BuildGifBorderAnimation(job, name));
    EXPECT_EQ(gif.FramesCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(file));

    // A failed build leaves an old file as it was.
    WriteBytes(file, {1, 2, 3});
    job.GifBytes = notGif;
    EXPECT_FALSE(BuildGifBorderAnimation(job, name));
    EXPECT_EQ(ReadBytes(file), (std::vector<uint8_t>{1, 2, 3}));
}

#ifndef _WIN32
// Each frame, as ImageMagick coalesces our file, is ImageMagick's coalesced
// border scaled by 4 over the flat picture, with the optimiser on and off.
TEST_F(GifBorder, FramesAreTheCoalescedBorderOverThePicture) {
    REQUIRE_TOOL("convert");
    const auto dir = TestTempDir();
    WriteBytes(dir / "border.gif", border_);
    const auto expected = RunTool("convert " + (dir / "border.gif").string() +
                                  " -coalesce -scale 400% -depth 8 rgba:-");
    ASSERT_TRUE(expected);
    const size_t frameBytes = 200 * 100 * 4;
    ASSERT_EQ(expected->size(), 4 * frameBytes);

    for (const bool transparent : {true, false}) {
        const auto file = dir / (transparent ? "ours-t.gif" : "ours-o.gif");
        ASSERT_TRUE(BuildGifBorderAnimation(Job(transparent), file.u16string()));
        const std::vector<uint8_t> ours = ReadBytes(file);
        ASSERT_GE(ours.size(), 10u);
        EXPECT_EQ(ours[6] | (ours[7] << 8), 200);  // the logical screen
        EXPECT_EQ(ours[8] | (ours[9] << 8), 100);
        const auto seen = RunTool("convert " + file.string() + " -coalesce -depth 8 rgba:-");
        ASSERT_TRUE(seen);
        ASSERT_EQ(seen->size(), 4 * frameBytes) << transparent;
        int worst = 0;
        for (size_t i = 0; i < 4 * frameBytes; i += 4) {
            const auto* b = reinterpret_cast<const uint8_t*>(expected->data() + i);
            const auto* o = reinterpret_cast<const uint8_t*>(seen->data() + i);
            EXPECT_EQ(o[3], 255);
            for (int c = 0; c < 3; ++c) {
                const int want = b[3] ? b[c] : kFlat[c];
                worst = std::max(worst, std::abs(want - int(o[c])));
            }
        }
        EXPECT_LE(worst, 4) << (transparent ? "optimised" : "opaque");
    }
}

// Frames of their own colours: every frame as ImageMagick reads our file
// back shows its ring in the border frame's colour and the picture inside,
// whether the size optimiser ran or not; and the optimiser still makes the
// picture that frames 2 and 3 repeat see-through.
TEST(GifBorderColours, EveryFrameKeepsItsOwnColours) {
    REQUIRE_TOOL("convert");
    const std::vector<uint8_t> border = ColouredFramesGif();
    ASSERT_FALSE(border.empty());
    c32bppDIB picture;
    FlatPicture(picture, 120, 60);  // the border scaled by 3
    GifBorderJob job;
    job.GifBytes = border;
    job.Picture = &picture;
    job.BorderWidth = 120;
    job.BorderHeight = 60;
    const auto dir = TestTempDir();
    for (const bool transparent : {false, true}) {
        job.Transparent = transparent;
        const auto file = dir / (transparent ? "coloured-t.gif" : "coloured-o.gif");
        ASSERT_TRUE(BuildGifBorderAnimation(job, file.u16string()));
        const auto seen = RunTool("convert " + file.string() + " -coalesce -depth 8 rgb:-");
        ASSERT_TRUE(seen);
        const size_t frameBytes = 120 * 60 * 3;
        ASSERT_EQ(seen->size(), 3 * frameBytes) << transparent;
        for (int n = 0; n < 3; ++n) {
            auto at = [&](int x, int y) {
                const auto* p = reinterpret_cast<const uint8_t*>(seen->data() + n * frameBytes + (y * 120 + x) * 3);
                return std::array<int, 3>{p[0], p[1], p[2]};
            };
            const std::array<int, 3> ring{kRingColors[n][0], kRingColors[n][1], kRingColors[n][2]};
            const std::array<int, 3> flat{kFlat[0], kFlat[1], kFlat[2]};
            // The ring is 12 pixels wide once scaled: its corners, edges and
            // inner edge; the middle is the picture.
            for (const auto& [x, y] : {std::pair{0, 0}, {119, 59}, {60, 5}, {5, 30}, {11, 11}, {108, 48}})
                EXPECT_EQ(at(x, y), ring) << "frame " << n + 1 << " at " << x << "," << y << (transparent ? " optimised" : "");
            for (const auto& [x, y] : {std::pair{12, 12}, {60, 30}, {107, 47}})
                EXPECT_EQ(at(x, y), flat) << "frame " << n + 1 << " at " << x << "," << y << (transparent ? " optimised" : "");
        }
    }
    // Optimised, frames 2 and 3 draw their rings and let the picture of
    // frame 1 show through.
    cGIF back;
    ASSERT_TRUE(back.LoadFromStream(ReadBytes(dir / "coloured-t.gif")));
    ASSERT_EQ(back.FramesCount(), 3);
    for (int16_t n = 2; n <= 3; ++n) {
        const GifFrame& f = *back.Frame(n);
        ASSERT_TRUE(f.useTransparentColor) << n;
        auto index = [&](int x, int y) { return f.xorImage.Row(y - f.top)[x - f.left]; };
        EXPECT_EQ(index(60, 30), f.transparentColorIndex) << n;
        EXPECT_NE(index(60, 5), f.transparentColorIndex) << n;
    }
}
#endif

}  // namespace
