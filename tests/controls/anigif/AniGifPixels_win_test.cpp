// The player's pictures against ImageMagick's composed frames (Pillow
// agrees; see tests/fixtures/anigif).
#include <gtest/gtest.h>

#include <cstdlib>

#include "AniGifTestUtil_win.h"

namespace {
constexpr int32_t kBack = 0x00332211;           // BackColor, 0x00BBGGRR
constexpr uint32_t kBackPixel = 0x00112233;     // the same as a DIB pixel

struct Reference {
    int32_t w = 0, h = 0;
    std::vector<uint8_t> rgba;  // frames one after the other
    int32_t Frames() const { return static_cast<int32_t>(rgba.size() / (size_t(w) * h * 4)); }
    // The reference pixel as a DIB pixel: transparent ones show `under`.
    uint32_t At(int32_t frame, int32_t x, int32_t y, uint32_t under) const {
        const uint8_t* p = rgba.data() + ((size_t(frame) * h + y) * w + x) * 4;
        return p[3] == 0 ? under : (uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
    }
};

Reference LoadReference(const char* name, int32_t w, int32_t h) {
    Reference r{w, h, FixtureBytes((std::string(name) + ".rgba").c_str())};
    EXPECT_FALSE(r.rgba.empty()) << name;
    return r;
}

// Whether a frame up to `frame` (from 0) covered the pixel.
bool Covered(const AniGifIndex& index, int32_t frame, int32_t x, int32_t y) {
    for (int32_t i = 0; i <= frame; ++i) {
        const AniFrame& f = index.frames[size_t(i)];
        if (x >= f.Left && x < f.Left + f.Width && y >= f.Top && y < f.Top + f.Height) return true;
    }
    return false;
}

// Every pixel of frame `frame` on the player's surface at (0, 0) against
// the reference, flopped when asked; `under` stands for transparency. With
// `opaque` (a GIF without transparency) the parts no frame has covered yet
// are black: the reference shows its background colour there.
void ExpectFrame(ctlAniGIF& p, const Reference& r, int32_t frame, bool flopped, uint32_t under, const char* what,
                 const AniGifIndex* opaque = nullptr) {
    DibSection& px = p.Canvas().Buffer();
    int32_t wrong = 0;
    for (int32_t y = 0; y < r.h; ++y)
        for (int32_t x = 0; x < r.w; ++x) {
            const int32_t rx = flopped ? r.w - 1 - x : x;
            const uint32_t want = opaque && !Covered(*opaque, frame, rx, y) ? 0 : r.At(frame, rx, y, under);
            if (px.Pixel(x, y) != want && ++wrong <= 3)
                ADD_FAILURE() << what << " frame " << frame + 1 << " at " << x << "," << y << ": " << std::hex
                              << px.Pixel(x, y) << " not " << want;
        }
    EXPECT_EQ(wrong, 0) << what << " frame " << frame + 1;
}

struct Case {
    const char* name;
    int32_t w, h;
    bool opaque;  // no transparency: no canvas mask, uncovered parts stay black
};
const Case kCases[] = {
    {"disposals", 12, 10, false},
    {"transparent-first", 10, 8, false},
    {"dispose-background", 9, 7, false},
    {"uncovered", 8, 6, true},
};
}  // namespace

TEST_F(PlayerTest, EveryFrameEqualsTheComposedReference) {
    for (const Case& c : kCases) {
        const Reference ref = LoadReference(c.name, c.w, c.h);
        const AniGifIndex index = ParseGIF(FixtureBytes((std::string(c.name) + ".gif").c_str()));
        ctlAniGIF* p = AddPlayer(u"ctlAniGIF1", 0, 0, 50, 40);
        ASSERT_NE(p, nullptr);
        p->SetBackStyle(1);
        p->SetBackColor(kBack);
        p->SetStretch(4);
        p->SetDelayAnimation(0);
        ASSERT_TRUE(p->LoadAnimatedGIF_File(FixturePath((std::string(c.name) + ".gif").c_str()))) << c.name;
        ASSERT_EQ(p->FrameCount(), ref.Frames()) << c.name;
        EXPECT_EQ(p->Canvas().PixelWidth(), c.w);
        // Two rounds: the second runs over a canvas that the last frame left.
        for (int32_t round = 0; round < 2; ++round)
            for (int32_t i = 0; i < ref.Frames(); ++i) {
                ASSERT_EQ(p->CurrentFrame(), i + 1) << c.name;
                ExpectFrame(*p, ref, i, false, kBackPixel, c.name, c.opaque ? &index : nullptr);
                ASSERT_TRUE(Step(*p)) << c.name;
            }
        form.Children().Remove(u"ctlAniGIF1");
    }
}

TEST_F(PlayerTest, MirroredFramesEqualTheReferenceFlopped) {
    for (const Case& c : kCases) {
        if (c.opaque) continue;
        const Reference ref = LoadReference(c.name, c.w, c.h);
        // Mirrored before loading, and switched on halfway through.
        for (int32_t from : {0, 2}) {
            ctlAniGIF* p = AddPlayer(u"ctlAniGIF1", 0, 0, 50, 40);
            p->SetBackStyle(1);
            p->SetBackColor(kBack);
            p->SetStretch(4);
            p->SetDelayAnimation(0);
            if (from == 0) p->SetMirrored(1);
            ASSERT_TRUE(p->LoadAnimatedGIF_File(FixturePath((std::string(c.name) + ".gif").c_str())));
            for (int32_t i = 0; i < ref.Frames(); ++i) {
                ExpectFrame(*p, ref, i, from == 0 || i > from, kBackPixel, c.name);
                // While playing the frame shown stays; the next one comes mirrored.
                if (i == from && from > 0) p->SetMirrored(1);
                Step(*p);
            }
            form.Children().Remove(u"ctlAniGIF1");
        }
    }
}

TEST_F(PlayerTest, SeeThroughOverTheContainersPicture) {
    // The container's picture: red from x, green from y.
    HDC formDC = form.Canvas().hDC();
    for (int32_t y = 0; y < 60; ++y)
        for (int32_t x = 0; x < 60; ++x) SetPixel(formDC, x, y, RGB(x * 4, y * 4, 99));
    const Reference ref = LoadReference("transparent-first", 10, 8);
    ctlAniGIF* p = AddPlayer(u"ctlAniGIF1", 30, 20, 10, 8);
    p->SetBackStyle(0);
    p->SetStretch(4);
    p->SetDelayAnimation(2);  // stays on frame 1
    ASSERT_TRUE(p->LoadAnimatedGIF_File(FixturePath("transparent-first.gif")));
    DibSection& px = p->Canvas().Buffer();
    int32_t through = 0;
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 10; ++x) {
            const uint32_t under = Rgb(RGB((30 + x) * 4, (20 + y) * 4, 99));
            const uint32_t want = ref.At(0, x, y, under);
            through += want == under;
            EXPECT_EQ(px.Pixel(x, y), want) << x << "," << y;
        }
    EXPECT_GT(through, 40);
}

TEST_F(PlayerTest, ScaleFactorsOfTheFittingModes) {
    const struct {
        int32_t mode, gifW, gifH;
        float scale;
    } cases[] = {{1, 200, 100, 0.5f}, {3, 50, 50, 1.0f}, {3, 400, 100, 0.25f}, {1, 50, 25, 2.0f}};
    for (const auto& c : cases) {
        GifBuilder g(2);
        g.Fill(0, 0, static_cast<uint16_t>(c.gifW), static_cast<uint16_t>(c.gifH), 1).End();
        ctlAniGIF* p = AddPlayer(u"ctlAniGIF1", 0, 0, 100, 100);
        p->SetStretch(c.mode);
        ASSERT_TRUE(p->LoadAnimatedGIF_Array(g.bytes));
        EXPECT_EQ(p->ScaleX(), c.scale) << c.mode << " " << c.gifW;
        EXPECT_EQ(p->ScaleY(), c.scale) << c.mode << " " << c.gifW;
        EXPECT_EQ(p->Canvas().PixelWidth(), 100);  // without AutoSize the size stays
        form.Children().Remove(u"ctlAniGIF1");
    }
}

TEST_F(PlayerTest, ComposedGifFillsTheSurfaceInModeOne) {
    // 20 x 10 quarters of table entries 0 to 3; frame 2 transparent all over.
    const Reference ref = LoadReference("quarters", 20, 10);
    ctlAniGIF* p = AddPlayer(u"ctlAniGIF1", 0, 0, 80, 80);
    p->SetBackStyle(1);
    p->SetBackColor(kBack);
    p->SetDelayAnimation(0);
    ASSERT_TRUE(p->LoadAnimatedGIF_File(FixturePath("quarters.gif")));
    EXPECT_EQ(p->ScaleX(), 4.0f);
    EXPECT_EQ(p->Canvas().PixelWidth(), 80);
    // Stretched over 80 x 80, not fitted into 80 x 40: each quarter 40 x 40.
    auto similar = [](uint32_t a, uint32_t b) {
        for (int s = 0; s < 24; s += 8)
            if (std::abs(int((a >> s) & 255) - int((b >> s) & 255)) > 8) return false;
        return true;
    };
    DibSection& px = p->Canvas().Buffer();
    for (int32_t frame = 0; frame < 2; ++frame) {
        for (int32_t qy = 0; qy < 2; ++qy)
            for (int32_t qx = 0; qx < 2; ++qx)
                for (int32_t y = qy * 40 + 8; y < qy * 40 + 33; y += 4)
                    for (int32_t x = qx * 40 + 8; x < qx * 40 + 33; x += 4) {
                        const uint32_t want = ref.At(frame, qx * 10 + 5, qy * 5 + 2, kBackPixel);
                        EXPECT_TRUE(similar(px.Pixel(x, y), want))
                            << "frame " << frame + 1 << " " << x << "," << y << ": " << std::hex << px.Pixel(x, y);
                    }
        EXPECT_TRUE(similar(px.Pixel(79, 79), ref.At(frame, 19, 9, kBackPixel)));
        Step(*p);
    }
}
