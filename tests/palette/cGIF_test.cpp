#include "TestPaths.h"
#include "palette/gif/cGIF.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <cstring>

#include "PaletteTestUtil.h"
#include "base/ProgressSink.h"
#include "palette/dib/DibPixels.h"

namespace {
std::vector<uint8_t> Save(const cGIF& gif, IProgressSink* progress = nullptr) {
    const std::optional<std::vector<uint8_t>> bytes = gif.SaveToBytes(progress);
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(std::vector<uint8_t>{});
}

void SetGrey(uint8_t* palette, int entries) {
    for (int i = 0; i < entries; ++i) palette[i * 4] = palette[i * 4 + 1] = palette[i * 4 + 2] = static_cast<uint8_t>(i);
}

// A picture of `count` frames of w x h with a 256-grey global table, random
// pixels, delay 3 x frame number.
void Animation(cGIF& gif, int count, int w, int h, uint32_t seed, bool interlaced) {
    std::mt19937 random(seed);
    gif.SetGlobalPaletteExists(true);
    gif.SetGlobalPaletteEntries(256);
    SetGrey(gif.lpGlobalPalette(), 256);
    for (int n = 1; n <= count; ++n) {
        ASSERT_TRUE(gif.FrameInsert(static_cast<int16_t>(n), static_cast<int16_t>(w), static_cast<int16_t>(h)));
        GifFrame& f = *gif.Frame(static_cast<int16_t>(n));
        f.delay = static_cast<uint16_t>(3 * n);
        f.interlaced = interlaced;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) f.xorImage.Row(y)[x] = static_cast<uint8_t>(random());
    }
}

struct CountingSink : IProgressSink {
    std::vector<int32_t> values;
    int32_t max = 0;
    void Value(int32_t v) override { values.push_back(v); }
    void PumpMessages() override {}
    void SetMax(int32_t m) override { max = m; }
};
}  // namespace

TEST(cGIF, WrittenBytes) {
    cGIF empty;
    const std::vector<uint8_t> e = Save(empty);
    EXPECT_EQ(e, (std::vector<uint8_t>{'G', 'I', 'F', '8', '7', 'a', 0, 0, 0, 0, 0, 0, 0, 0x3B}));

    cGIF three;
    three.SetGlobalPaletteExists(true);
    three.SetGlobalPaletteEntries(3);
    SetGrey(three.lpGlobalPalette(), 256);
    const std::vector<uint8_t> t = Save(three);
    EXPECT_EQ(t[10], 0x91);
    ASSERT_EQ(t.size(), 13u + 12u + 1u);
    EXPECT_EQ(std::vector<uint8_t>(t.begin() + 13, t.begin() + 25),
              (std::vector<uint8_t>{0, 0, 0, 1, 1, 1, 2, 2, 2, 0, 0, 0}));

    cGIF full;
    Animation(full, 1, 3, 2, 1, false);
    full.SetGlobalPaletteSorted(true);
    GifFrame& f = *full.Frame(1);
    f.disposalMethod = 2;
    f.useTransparentColor = true;
    f.userInput = true;
    f.transparentColorIndex = 9;
    const std::vector<uint8_t> b = Save(full);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 6), "GIF89a");
    EXPECT_EQ(b[10], 0xFF);
    const size_t loop = 13 + 768;
    const std::vector<uint8_t> netscape = {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P',
                                           'E',  '2',  '.',  '0', 3,   1,   0,   0,   0};
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + loop, b.begin() + loop + 19), netscape);
    const size_t gce = loop + 19;
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + gce, b.begin() + gce + 8),
              (std::vector<uint8_t>{0x21, 0xF9, 4, 0x0B, 3, 0, 9, 0}));
    const size_t descriptor = gce + 8;
    EXPECT_EQ(b[descriptor], 0x2C);
    EXPECT_EQ(b[descriptor + 5], 3);
    EXPECT_EQ(b[descriptor + 9], 0x07);  // no local table: bits 0-2 from the global table
    EXPECT_EQ(b[descriptor + 10], 8);    // code size

    // A two-colour local table, transparency off with an index set.
    f.useTransparentColor = false;
    f.transparentColorIndex = 5;
    f.localPaletteUsed = true;
    f.localPaletteEntries = 2;
    f.localPalette.fill(0);
    f.localPalette[4] = 0xAA;  // entry 1 blue
    const std::vector<uint8_t> l = Save(full);
    EXPECT_EQ(l[gce + 3], 0x0A);
    EXPECT_EQ(l[gce + 6], 0);
    EXPECT_EQ(l[descriptor + 9], 0x80);
    // The random pixels hold indices up to 255: the code size covers them, not the 2-entry table.
    EXPECT_EQ(std::vector<uint8_t>(l.begin() + descriptor + 10, l.begin() + descriptor + 17),
              (std::vector<uint8_t>{0, 0, 0, 0, 0, 0xAA, 8}));
    // Pixels inside the table: the table's size, at least 2.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) f.xorImage.Row(y)[x] = static_cast<uint8_t>((x + y) & 1);
    EXPECT_EQ(Save(full)[descriptor + 16], 2);

    // A frame without a table of its own needs a global table.
    cGIF none;
    ASSERT_TRUE(none.FrameInsert(1, 2, 2));
    EXPECT_FALSE(none.SaveToBytes().has_value());
}

TEST(cGIF, ProgressCountsFrames) {
    cGIF gif;
    Animation(gif, 5, 4, 4, 2, false);
    CountingSink sink;
    Save(gif, &sink);
    EXPECT_EQ(sink.max, 5);
    EXPECT_EQ(sink.values, (std::vector<int32_t>{1, 2, 3, 4, 5, 0}));
}

TEST(cGIF, FrameListEdits) {
    cGIF gif;
    ASSERT_TRUE(gif.FrameInsert(1, 10, 20));
    EXPECT_EQ(gif.ScreenWidth(), 10);
    EXPECT_EQ(gif.ScreenHeight(), 20);
    ASSERT_TRUE(gif.FrameInsert(1, 30, 5));
    EXPECT_EQ(gif.ScreenWidth(), 10);
    gif.Frame(1)->delay = 1;
    gif.Frame(2)->delay = 2;
    ASSERT_TRUE(gif.FrameInsert(5, 1, 1));  // past the count: appended
    gif.Frame(3)->delay = 3;
    ASSERT_TRUE(gif.FrameInsert(1, 2, 2));
    EXPECT_EQ(gif.FramesCount(), 4);
    EXPECT_EQ(gif.Frame(1)->delay, 0);
    EXPECT_EQ(gif.Frame(1)->xorImage.BPP(), 8);
    EXPECT_EQ(gif.Frame(1)->andImage.BPP(), 1);
    EXPECT_EQ(gif.Frame(2)->delay, 1);
    EXPECT_EQ(gif.Frame(4)->delay, 3);
    EXPECT_TRUE(gif.FrameMoveUp(3));
    EXPECT_EQ(gif.Frame(2)->delay, 2);
    EXPECT_FALSE(gif.FrameMoveUp(1));
    EXPECT_FALSE(gif.FrameMoveDown(4));
    EXPECT_FALSE(gif.FrameRemove(0));
    EXPECT_FALSE(gif.FrameRemove(5));
    EXPECT_EQ(gif.Frame(5), nullptr);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(gif.FrameRemove(1));
    EXPECT_EQ(gif.FramesCount(), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Save(gif).data()), 6), "GIF87a");

    EXPECT_TRUE(gif.SetScreenPixelAspectRatio(1.0f));
    EXPECT_EQ(gif.ScreenAspectByte(), 49);
    EXPECT_FALSE(gif.SetScreenPixelAspectRatio(5.0f));
    EXPECT_EQ(gif.ScreenAspectByte(), 49);
    EXPECT_TRUE(gif.SetScreenPixelAspectRatio(15.0f / 64));
    EXPECT_FLOAT_EQ(gif.ScreenPixelAspectRatio(), 0.234375f);
}

TEST(cGIF, RoundTripThroughOurReader) {
    for (bool interlaced : {false, true}) {
        cGIF gif;
        Animation(gif, 3, 37, 13, 4, interlaced);
        // Runs and a flat frame make the coder refer to the string it is
        // just defining.
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 37; ++x) {
                gif.Frame(1)->xorImage.Row(y)[x] = static_cast<uint8_t>((x / 5 + y) % 3);
                gif.Frame(3)->xorImage.Row(y)[x] = 200;
            }
        gif.SetAnimationLoops(3);
        gif.Frame(2)->useTransparentColor = true;
        gif.Frame(2)->transparentColorIndex = gif.Frame(2)->xorImage.Row(5)[7];
        gif.Frame(3)->left = 4;
        gif.Frame(3)->top = 2;
        cGIF back;
        ASSERT_TRUE(back.LoadFromStream(Save(gif)));
        ASSERT_EQ(back.FramesCount(), 3);
        EXPECT_EQ(back.AnimationLoops(), 3);
        EXPECT_EQ(back.Frame(3)->left, 4);
        EXPECT_EQ(back.Frame(2)->delay, 6);
        for (int16_t n = 1; n <= 3; ++n) {
            const cDIB& a = gif.Frame(n)->xorImage;
            const cDIB& b = back.Frame(n)->xorImage;
            ASSERT_EQ(b.Width(), 37);
            EXPECT_FALSE(back.Frame(n)->localPaletteUsed);
            EXPECT_EQ(back.Frame(n)->localPaletteEntries, 256);
            for (int y = 0; y < 13; ++y)
                for (int x = 0; x < 37; ++x) ASSERT_EQ(b.Row(y)[x], a.Row(y)[x]) << n << " " << x << "," << y;
        }
        // The mask marks exactly the transparent index, which shows black.
        const GifFrame& t = *back.Frame(2);
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 37; ++x)
                ASSERT_EQ(GetPackedIndex(t.andImage.Row(y), x, 1), t.xorImage.Row(y)[x] == t.transparentColorIndex);
        const std::vector<uint8_t> table = t.xorImage.GetPalette();
        EXPECT_EQ(table[t.transparentColorIndex * 4 + 2], 0);
        EXPECT_EQ(t.localPalette[t.transparentColorIndex * 4 + 2], t.transparentColorIndex);
    }
}

TEST(cGIF, ReaderBlocks) {
    // Screen 2 x 1, global table of 2, then the blocks under test.
    const std::vector<uint8_t> head = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255};
    // Image 2 x 1 of indices 1, 0 (code size 2: clear, 1, 0, end).
    const std::vector<uint8_t> image = {0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0, 2, 2, 0x0C, 0x0A, 0};
    const std::vector<uint8_t> gce = {0x21, 0xF9, 4, 0x09, 7, 0, 1, 0};  // disposal 2, transparent 1
    const std::vector<uint8_t> comment = {0x21, 0xFE, 3, 'a', 'b', 0, 0};  // last data byte 0
    const std::vector<uint8_t> loop3 = {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 3, 0, 0};
    const std::vector<uint8_t> other = {0x21, 0xFF, 0x0B, 'X', 'M', 'P', ' ', 'D', 'a', 't', 'a', 'X', 'M', 'P', 2, 9, 9, 0};
    auto join = [&](std::initializer_list<std::vector<uint8_t>> parts) {
        std::vector<uint8_t> all = head;
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    cGIF gif;
    ASSERT_TRUE(gif.LoadFromStream(join({loop3, other, gce, comment, image, gce, {0x3B, 1, 2, 3}})));
    ASSERT_EQ(gif.FramesCount(), 1);
    EXPECT_EQ(gif.AnimationLoops(), 3);
    const GifFrame& f = *gif.Frame(1);
    EXPECT_EQ(f.delay, 7);
    EXPECT_EQ(f.disposalMethod, 2);
    EXPECT_TRUE(f.useTransparentColor);
    EXPECT_EQ(f.xorImage.Row(0)[0], 1);
    EXPECT_EQ(f.xorImage.Row(0)[1], 0);
    EXPECT_EQ(GetPackedIndex(f.andImage.Row(0), 0, 1), 1);
    EXPECT_EQ(GetPackedIndex(f.andImage.Row(0), 1, 1), 0);
    EXPECT_EQ(f.localPaletteEntries, 2);
    EXPECT_EQ(f.localPalette[4], 255);

    cGIF plain;
    std::vector<uint8_t> old = join({image, {0x3B}});
    old[4] = '7';
    ASSERT_TRUE(plain.LoadFromStream(old));
    EXPECT_EQ(plain.Frame(1)->delay, 0);
    EXPECT_FALSE(plain.Frame(1)->useTransparentColor);
    EXPECT_EQ(plain.AnimationLoops(), 0);

    // The same image without the leading clear code (1, 0, end) keeps its
    // first pixel.
    const std::vector<uint8_t> noClear = {0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0, 2, 2, 0x41, 0x01, 0};
    cGIF bare;
    ASSERT_TRUE(bare.LoadFromStream(join({noClear, {0x3B}})));
    EXPECT_EQ(bare.Frame(1)->xorImage.Row(0)[0], 1);
    EXPECT_EQ(bare.Frame(1)->xorImage.Row(0)[1], 0);

    // Not a GIF header: False and empty.
    for (const char* bad : {"GIF88a", "gif89a", "GIF8", "PNG89a"}) {
        std::vector<uint8_t> b = join({image});
        std::memcpy(b.data(), bad, std::strlen(bad) < 6 ? std::strlen(bad) : 6);
        if (std::strlen(bad) < 6) b.resize(std::strlen(bad));
        cGIF g;
        ASSERT_TRUE(g.FrameInsert(1, 2, 2));
        EXPECT_FALSE(g.LoadFromStream(b)) << bad;
        EXPECT_EQ(g.FramesCount(), 0);
    }
}

TEST(cGIF, HostileAndTruncatedFilesLoadWhatIsValid) {
    cGIF source;
    Animation(source, 3, 20, 10, 8, false);
    const std::vector<uint8_t> good = Save(source);
    // Every cut keeps the header valid and loads at most the frames before it.
    for (size_t cut = 6; cut < good.size(); cut += 37) {
        cGIF gif;
        EXPECT_TRUE(gif.LoadFromStream(std::span(good.data(), cut)));
        EXPECT_LE(gif.FramesCount(), 3);
    }
    cGIF cutInFrame;
    ASSERT_TRUE(cutInFrame.LoadFromStream(std::span(good.data(), good.size() - 40)));
    ASSERT_EQ(cutInFrame.FramesCount(), 3);
    EXPECT_EQ(cutInFrame.Frame(1)->xorImage.Row(9)[19], source.Frame(1)->xorImage.Row(9)[19]);

    const size_t descriptor = 13 + 768 + 19 + 8;
    struct Case {
        const char* what;
        size_t at;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"frame outside the screen", descriptor + 1, {0xF0, 0x7F, 0xF0, 0x7F}},
        {"code size above 11", descriptor + 10, {12}},
        {"code size 0", descriptor + 10, {0}},
        {"zero-size frame", descriptor + 5, {0, 0, 0, 0}},
        {"huge frame", descriptor + 5, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"disposal 3 first", descriptor - 5, {0x0C}},
        {"missing colour table", 10, {0x00}},
        {"local table past the end", descriptor + 9, {0x87}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> b = good;
        std::copy(c.bytes.begin(), c.bytes.end(), b.begin() + static_cast<ptrdiff_t>(c.at));
        cGIF gif;
        EXPECT_TRUE(gif.LoadFromStream(b)) << c.what;
        EXPECT_LE(gif.FramesCount(), 3) << c.what;
        Save(gif);  // whatever was read can be written again
    }
}

namespace {
// GIF89a with a 4-entry global table and the blocks given.
std::vector<uint8_t> Gif(uint16_t w, uint16_t h, std::initializer_list<std::vector<uint8_t>> blocks) {
    std::vector<uint8_t> b{'G', 'I', 'F', '8', '9', 'a', uint8_t(w), uint8_t(w >> 8), uint8_t(h), uint8_t(h >> 8),
                           0x81, 0, 0, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 255, 255};
    for (const auto& block : blocks) b.insert(b.end(), block.begin(), block.end());
    b.push_back(0x3B);
    return b;
}
// A frame of w x h at (x, y), code size 2, whose data are `lzw`.
std::vector<uint8_t> Frame(uint16_t x, uint16_t y, uint16_t w, uint16_t h, std::vector<uint8_t> lzw) {
    std::vector<uint8_t> b{0x2C, uint8_t(x), uint8_t(x >> 8), uint8_t(y), uint8_t(y >> 8),
                           uint8_t(w), uint8_t(w >> 8), uint8_t(h), uint8_t(h >> 8), 0, 2,
                           static_cast<uint8_t>(lzw.size())};
    b.insert(b.end(), lzw.begin(), lzw.end());
    b.push_back(0);
    return b;
}
// Clear, index 1, end in 3-bit codes: one pixel.
const std::vector<uint8_t> kOnePixel{0x4C, 0x01};
}  // namespace

// Every frame a GIF holds is kept in memory, so nothing is made for a frame
// its LZW data cannot fill nor for frames placed far beyond what they fill
// (tests/fixtures/hostile): a 16384 x 16384 frame in two bytes, a frame
// placed 16000 pixels off its 16 x 16 screen, 16 frames of 4096 x 4096 in
// two bytes each. The old reader kept two frames of the second (a 16001 x
// 16001 canvas to show them) and all 16 of the third, 268 million pixels at
// once in memory from 266 bytes.
TEST(cGIF, NothingIsMadeForFramesTheirDataCannotHold) {
    for (const char* name : {"gif-16384.gif", "gif-frame-far-off-16.gif"}) {
        const std::vector<uint8_t> bytes = ReadBytes(std::filesystem::path(QM_FIXTURE_DIR "/hostile") / name);
        ASSERT_FALSE(bytes.empty()) << name;
        cGIF gif;
        EXPECT_TRUE(gif.LoadFromStream(bytes)) << name;
        EXPECT_EQ(gif.FramesCount(), 0) << name;
    }
    {
        std::vector<uint8_t> many = Gif(4096, 4096, {});
        many.pop_back();
        for (int i = 0; i < 16; ++i) {
            const std::vector<uint8_t> f = Frame(0, 0, 4096, 4096, kOnePixel);
            many.insert(many.end(), f.begin(), f.end());
        }
        many.push_back(0x3B);
        ASSERT_EQ(many.size(), 266u);
        cGIF gif;
        EXPECT_TRUE(gif.LoadFromStream(many));
        EXPECT_EQ(gif.FramesCount(), 0);
    }
    // Frames up to the first its data cannot hold are read: a 1 x 1, then
    // a 16 x 16 in the one pixel's data.
    {
        cGIF gif;
        ASSERT_TRUE(gif.LoadFromStream(Gif(16, 16, {Frame(0, 0, 1, 1, kOnePixel), Frame(0, 0, 16, 16, kOnePixel)})));
        ASSERT_EQ(gif.FramesCount(), 1);
        EXPECT_EQ(gif.Frame(1)->xorImage.Row(0)[0], 1);
    }
    // Frames in real LZW data: two of the 17 frames of 4096 x 4096, every
    // pixel read (index 0).
    std::vector<uint8_t> two = ReadBytes(std::filesystem::path(QM_FIXTURE_DIR "/hostile/gif-frames-over-budget.gif"));
    ASSERT_GT(two.size(), 20000u);
    const size_t frame = (two.size() - 13 - 768 - 1) / 17;
    two.erase(two.end() - 1 - static_cast<ptrdiff_t>(15 * frame), two.end() - 1);
    cGIF gif;
    ASSERT_TRUE(gif.LoadFromStream(two));
    ASSERT_EQ(gif.FramesCount(), 2);
    EXPECT_EQ(gif.Frame(2)->xorImage.Width(), 4096);
    EXPECT_EQ(gif.Frame(2)->xorImage.Row(4095)[4095], 0);
}

// The reader skips a byte that starts no block and reads on; what it kept
// is written and read back frame for frame, however far off its frames lie
// (found by fuzzing: a damaged first separator hid a frame at 16000, 16000
// from the header walk, and the written file showed it).
TEST(cGIF, WhatWasReadPastAStrayByteIsReadAgainFromTheWrittenFile) {
    const std::vector<uint8_t> stray{0x44};
    const std::vector<uint8_t> inputs[] = {
        Gif(16, 16, {stray, Frame(0, 0, 1, 1, kOnePixel)}),
        Gif(16, 16, {stray, Frame(0, 0, 1, 1, kOnePixel), Frame(16000, 16000, 1, 1, kOnePixel)}),
    };
    const int frames[] = {1, 0};
    for (size_t i = 0; i < std::size(inputs); ++i) {
        cGIF gif;
        ASSERT_TRUE(gif.LoadFromStream(inputs[i]));
        EXPECT_EQ(gif.FramesCount(), frames[i]) << i;
        cGIF back;
        ASSERT_TRUE(back.LoadFromStream(Save(gif))) << i;
        EXPECT_EQ(back.FramesCount(), gif.FramesCount()) << i;
    }
}

// A valid file whose indices lie beyond its 2-entry table: the code size
// written must cover the indices, not the table.
TEST(cGIF, IndicesBeyondTheTableSurviveSaving) {
    const std::vector<uint8_t> file =
        ReadBytes(std::filesystem::path(QM_FIXTURE_DIR "/gif/out-of-table-indices.gif"));
    cGIF gif;
    ASSERT_TRUE(gif.LoadFromStream(file));
    ASSERT_EQ(gif.FramesCount(), 1);
    ASSERT_EQ(gif.Frame(1)->xorImage.Row(0)[0], 5);
    ASSERT_EQ(gif.Frame(1)->xorImage.Row(0)[1], 200);
    const std::vector<uint8_t> saved = Save(gif);
    cGIF back;
    ASSERT_TRUE(back.LoadFromStream(saved));
    ASSERT_EQ(back.FramesCount(), 1);
    EXPECT_EQ(back.Frame(1)->xorImage.Row(0)[0], 5);
    EXPECT_EQ(back.Frame(1)->xorImage.Row(0)[1], 200);
#ifndef _WIN32
    if (!HaveTool("giftext") || !HaveTool("identify")) GTEST_SKIP() << "giftext or ImageMagick is not installed";
    const auto path = TestTempDir() / "out-of-table-saved.gif";
    WriteBytes(path, saved);
    // giftext lists the codes as giflib decodes them: clear (8-bit codes), 5, 200.
    const auto codes = RunTool("giftext -z " + path.string());
    ASSERT_TRUE(codes.has_value());
    EXPECT_NE(codes->find("100 005 0c8"), std::string::npos) << *codes;
    EXPECT_NE(codes->find("terminated normally"), std::string::npos) << *codes;
    const auto identified = RunTool("identify " + path.string());
    ASSERT_TRUE(identified.has_value());
    EXPECT_NE(identified->find("GIF 2x1"), std::string::npos) << *identified;
#endif
}

#ifndef _WIN32
TEST(cGIF, ReferenceToolsReadOurAnimations) {
    REQUIRE_TOOL("gifsicle");
    cGIF gif;
    Animation(gif, 4, 30, 20, 9, true);
    const auto file = TestTempDir() / "anim.gif";
    ASSERT_TRUE(gif.Save(file.u16string()));
    const auto info = RunTool("gifsicle --info " + file.string());
    ASSERT_TRUE(info.has_value());
    EXPECT_NE(info->find("4 images"), std::string::npos) << *info;
    EXPECT_NE(info->find("loop forever"), std::string::npos) << *info;
    for (int n = 1; n <= 4; ++n)
        EXPECT_NE(info->find("delay " + std::to_string(0.03 * n).substr(0, 4) + "s"), std::string::npos)
            << n << "\n" << *info;
    EXPECT_NE(info->find("interlaced"), std::string::npos);
}

TEST(cGIF, OurReaderAgreesWithGiflibOnOtherWriters) {
    REQUIRE_TOOL("gifsicle");
    REQUIRE_TOOL("gif2rgb");
    // gifsicle rewrites our frame, plain and interlaced; both decoders must
    // then see the same indices.
    cGIF gif;
    Animation(gif, 1, 53, 21, 12, false);
    const auto ours = TestTempDir() / "single.gif";
    ASSERT_TRUE(gif.Save(ours.u16string()));
    for (const char* option : {"--no-interlace", "--interlace"}) {
        const auto rewritten = TestTempDir() / "rewritten.gif";
        ASSERT_TRUE(RunTool(std::string("gifsicle ") + option + " -O0 " + ours.string() + " -o " + rewritten.string()));
        const std::vector<uint8_t> bytes = ReadBytes(rewritten);
        const std::vector<uint8_t> expected = GiflibIndices(bytes, "rewritten-check");
        ASSERT_EQ(expected.size(), 53u * 21u);
        cGIF back;
        ASSERT_TRUE(back.LoadFromStream(bytes));
        ASSERT_EQ(back.FramesCount(), 1);
        const GifFrame& f = *back.Frame(1);
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 53; ++x) {
                const uint8_t k = f.xorImage.Row(y)[x];
                ASSERT_EQ(f.localPalette[k * 4 + 2], expected[y * 53 + x]) << option << " " << x << "," << y;
            }
    }
}
#endif

#ifndef _WIN32
TEST(cGIF, GiflibAndPillowReadFramesDelaysAndLoop) {
    REQUIRE_TOOL("giftext");
    REQUIRE_TOOL("/usr/bin/python3");
    cGIF gif;
    Animation(gif, 4, 9, 7, 21, false);  // delays 3, 6, 9, 12
    const auto file = TestTempDir() / "delays.gif";
    ASSERT_TRUE(gif.Save(file.u16string()));
    const auto text = RunTool("giftext " + file.string());
    ASSERT_TRUE(text.has_value());
    for (int n = 1; n <= 4; ++n) {
        EXPECT_NE(text->find("Image #" + std::to_string(n)), std::string::npos) << n;
        EXPECT_NE(text->find("DelayTime: " + std::to_string(3 * n) + "\n"), std::string::npos) << n;
    }
    EXPECT_EQ(text->find("Image #5"), std::string::npos);
    const auto pillow = RunTool(
        "/usr/bin/python3 -c \"import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
        "d = []\nfor i in range(im.n_frames): im.seek(i); d.append(im.info['duration'])\n"
        "print(im.n_frames, d, im.info.get('loop'))\" " + file.string());
    if (!pillow) GTEST_SKIP() << "python3-pil is not installed";
    EXPECT_EQ(*pillow, "4 [30, 60, 90, 120] 0\n");
}

TEST(cGIF, InterlacedFramesOfThreeAndFourRowsFromGifsicle) {
    REQUIRE_TOOL("gifsicle");
    // Rows of index 10, 11, ... written plainly, interlaced by gifsicle
    // (stored rows 0, 2, 1 and 0, 2, 1, 3) and read back in screen order.
    for (int rows : {3, 4}) {
        cGIF gif;
        Animation(gif, 1, 2, rows, 1, false);
        for (int y = 0; y < rows; ++y) std::memset(gif.Frame(1)->xorImage.Row(y), 10 + y, 2);
        const auto plain = TestTempDir() / "rows.gif";
        const auto interlaced = TestTempDir() / "rows-interlaced.gif";
        ASSERT_TRUE(gif.Save(plain.u16string()));
        ASSERT_TRUE(RunTool("gifsicle --interlace -O0 " + plain.string() + " -o " + interlaced.string()));
        cGIF back;
        ASSERT_TRUE(back.LoadFromStream(ReadBytes(interlaced)));
        ASSERT_EQ(back.FramesCount(), 1);
        ASSERT_TRUE(back.Frame(1)->interlaced);
        for (int y = 0; y < rows; ++y) {
            const uint8_t k = back.Frame(1)->xorImage.Row(y)[1];
            EXPECT_EQ(back.Frame(1)->localPalette[k * 4 + 2], 10 + y) << rows << " rows, row " << y;
        }
    }
}
#endif

namespace {
// A plain LZW coder that never sends a clear code after the first: once its
// table holds 4,096 entries it goes on with 12-bit codes and adds nothing.
std::vector<uint8_t> LzwWithoutResets(const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> bytes;
    uint32_t acc = 0;
    int bits = 0, size = 9, next = 258;
    auto emit = [&](int code) {
        acc |= static_cast<uint32_t>(code) << bits;
        for (bits += size; bits >= 8; bits -= 8, acc >>= 8) bytes.push_back(static_cast<uint8_t>(acc));
    };
    std::map<std::pair<int, int>, int> table;
    emit(256);
    int w = pixels[0];
    for (size_t i = 1; i < pixels.size(); ++i) {
        const auto found = table.find({w, pixels[i]});
        if (found != table.end()) {
            w = found->second;
            continue;
        }
        emit(w);
        if (next < 4096) {
            table[{w, pixels[i]}] = next;
            // The reader widens one code later, when it defines this entry.
            if (next++ == (1 << size) && size < 12) ++size;
        }
        w = pixels[i];
    }
    emit(w);
    emit(257);
    if (bits > 0) bytes.push_back(static_cast<uint8_t>(acc));
    return bytes;
}
}  // namespace

TEST(cGIF, FullStringTableWithoutClearKeepsDecoding) {
    std::mt19937 random(77);
    const int w = 160, h = 100;
    std::vector<uint8_t> pixels(w * h);
    for (uint8_t& p : pixels) p = static_cast<uint8_t>(random() % 6);  // long strings fill the table sooner
    std::vector<uint8_t> file = {'G', 'I', 'F', '8', '9', 'a', w, 0, h, 0, 0xF7, 0, 0};
    for (int i = 0; i < 256; ++i) file.insert(file.end(), {static_cast<uint8_t>(i), 0, 0});
    file.insert(file.end(), {0x2C, 0, 0, 0, 0, w, 0, h, 0, 0, 8});
    const std::vector<uint8_t> data = LzwWithoutResets(pixels);
    ASSERT_GT(data.size(), 3 * 4096u / 2);  // well past the table's filling
    for (size_t at = 0; at < data.size(); at += 255) {
        const size_t n = std::min<size_t>(255, data.size() - at);
        file.push_back(static_cast<uint8_t>(n));
        file.insert(file.end(), data.begin() + static_cast<ptrdiff_t>(at), data.begin() + static_cast<ptrdiff_t>(at + n));
    }
    file.insert(file.end(), {0, 0x3B});
#ifndef _WIN32
    if (HaveTool("gif2rgb")) {
        EXPECT_EQ(GiflibIndices(file, "no-clear"), pixels);
    }
#endif
    cGIF gif;
    ASSERT_TRUE(gif.LoadFromStream(file));
    ASSERT_EQ(gif.FramesCount(), 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ASSERT_EQ(gif.Frame(1)->xorImage.Row(y)[x], pixels[y * w + x]) << x << "," << y;
}
