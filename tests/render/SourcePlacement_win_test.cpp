// The source placement drawn by GDI+: positions by mode, mirroring, rotation
// about the corner, fading, the view and what the composition keeps of it.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "TestPaths.h"

#include "base/ByteOrder.h"
#include "image/ImageTestUtil.h"
#include "image/c32bppDIB.h"
#include "compose/SourcePlacementStep_win.h"
#include "render/layers/SourcePlacement_win.h"

namespace {
using Px = std::array<uint8_t, 4>;
constexpr Px kRedPx{0, 0, 255, 255}, kBluePx{255, 0, 0, 255}, kGreenPx{0, 255, 0, 255}, kClear{0, 0, 0, 0};

class PlacementDrawn : public ::testing::Test {
protected:
    void SetUp() override {
        Gdiplus::GdiplusStartupInput in;
        ASSERT_EQ(Gdiplus::GdiplusStartup(&token, &in, nullptr), Gdiplus::Ok);
    }
    void TearDown() override { Gdiplus::GdiplusShutdown(token); }

    // PNG bytes of a picture whose columns are coloured by `colourOf`.
    template <typename F>
    static std::vector<uint8_t> Source(int32_t w, int32_t h, F colourOf) {
        c32bppDIB img;
        EXPECT_TRUE(img.InitializeDIB(w, h));
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const Px p = colourOf(x, y);
                StorePixel(img, x, y, p[0], p[1], p[2], p[3]);
            }
        std::vector<uint8_t> png;
        EXPECT_TRUE(img.SaveToStream_PNG(png));
        return png;
    }
    // Left half red, right half blue.
    static std::vector<uint8_t> Halves(int32_t w, int32_t h) {
        return Source(w, h, [w](int32_t x, int32_t) { return x < w / 2 ? kRedPx : kBluePx; });
    }
    static PlacementArgs Stretch(int32_t w, int32_t h) {
        PlacementArgs a;
        a.Mode = kPlaceStretch;
        a.CanvasWidth = w;
        a.CanvasHeight = h;
        return a;
    }
    ULONG_PTR token = 0;
};

// Icons, cursors and TGA pictures reach the placement as the loading chain
// reads them: the icon's 32 x 32 entry of sizes.ico (GDI+ would take its
// first, a 16 x 16 1-bit entry), the 32-bit cursor arrow.cur (which GDI+
// does not read) as icotool extracts them, and a TGA (which GDI+ does not
// read either) with the pixels written into it. Drawn at their own size,
// every pixel is the reference's.
TEST_F(PlacementDrawn, IconsCursorsAndTgaAsTheLoadingChainReadsThem) {
    auto fixture = [](const std::string& name) { return ReadTestFile(std::string(QM_FIXTURE_DIR) + "/ico/" + name); };
    // Straight RGBA rows, top first, as premultiplied stored pixels.
    auto reference = [&](const std::string& name) {
        std::vector<Px> out;
        const std::vector<uint8_t> rgba = fixture(name);
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
            const uint32_t a = rgba[i + 3];
            out.push_back({static_cast<uint8_t>(rgba[i + 2] * a / 255), static_cast<uint8_t>(rgba[i + 1] * a / 255),
                           static_cast<uint8_t>(rgba[i] * a / 255), static_cast<uint8_t>(a)});
        }
        return out;
    };
    // A 6 x 4 TGA, 24 bits, rows bottom up: the top two rows red on the
    // left and green on the right, the bottom two blue.
    std::vector<uint8_t> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 4, 0, 24, 0};
    std::vector<Px> tgaPixels(24);
    for (int32_t row = 3; row >= 0; --row)
        for (int32_t x = 0; x < 6; ++x) {
            const Px p = row >= 2 ? kBluePx : (x < 3 ? kRedPx : kGreenPx);
            tgaPixels[static_cast<size_t>(row * 6 + x)] = p;
            tga.insert(tga.end(), {p[0], p[1], p[2]});
        }
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int32_t w, h;
        std::vector<Px> pixels;
    };
    const Case cases[] = {
        {"sizes.ico", fixture("sizes.ico"), 32, 32, reference("sizes_2_32x32x32.rgba")},
        {"arrow.cur", fixture("arrow.cur"), 32, 32, reference("arrow_1_32x32x32.rgba")},
        {"6 x 4 TGA", tga, 6, 4, tgaPixels},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.pixels.size(), static_cast<size_t>(c.w * c.h));
        const PlacementResult r = PlaceSourcePicture(c.bytes, Stretch(c.w, c.h));
        EXPECT_EQ(r.geometry.srcWidth, c.w);
        EXPECT_EQ(r.geometry.srcHeight, c.h);
        ASSERT_TRUE(r.canvas && r.canvas->HasImage());
        int32_t off = 0;
        for (int32_t y = 0; y < c.h; ++y)
            for (int32_t x = 0; x < c.w; ++x) {
                const Px got = StoredPixel(*r.canvas, x, y), want = c.pixels[static_cast<size_t>(y * c.w + x)];
                for (int ch = 0; ch < 4; ++ch) off += std::abs(int(got[ch]) - int(want[ch])) > 1;
            }
        EXPECT_EQ(off, 0);
    }
}

TEST_F(PlacementDrawn, StretchFillsTheAreaInsideTheMargin) {
    PlacementArgs a = Stretch(100, 60);
    a.Margin = 10;
    const PlacementResult r = PlaceSourcePicture(Halves(40, 20), a);
    ASSERT_TRUE(r.canvas && r.canvas->HasImage());
    const c32bppDIB& c = *r.canvas;
    EXPECT_EQ(c.Width(), 100);
    EXPECT_EQ(c.Height(), 60);
    EXPECT_EQ(StoredPixel(c, 12, 12), kRedPx);
    EXPECT_EQ(StoredPixel(c, 87, 47), kBluePx);
    EXPECT_EQ(StoredPixel(c, 5, 30), kClear);
    EXPECT_EQ(StoredPixel(c, 95, 30), kClear);
    EXPECT_EQ(StoredPixel(c, 50, 55), kClear);
}

// A 400 x 200 picture stretched onto 301 x 201 inside every margin from 0
// to 20: the area (margin, margin) to (301 - margin - 1, 201 - margin - 1)
// is opaque up to its edge lines, and the margin around it stays clear.
// (Wine's GDI+ left the first row transparent for margins 7, 8, 11, 15 and
// 20, the first column for 6, 9 and 12.) The halves meet in the middle:
// the centre of column x samples the source at (x - m + 0.5) * 400 / aw,
// aw = 301 - 2m, which is 200 at x = 150 for every margin.
TEST_F(PlacementDrawn, StretchCoversTheAreaToItsEdgeLines) {
    const auto src = Halves(400, 200);
    for (int32_t m = 0; m <= 20; ++m) {
        PlacementArgs a = Stretch(301, 201);
        a.Margin = m;
        const PlacementResult r = PlaceSourcePicture(src, a);
        ASSERT_TRUE(r.canvas && r.canvas->HasImage()) << m;
        const c32bppDIB& c = *r.canvas;
        const int32_t right = 301 - m - 1, bottom = 201 - m - 1;
        int32_t openRow = 0, openColumn = 0;
        for (int32_t x = m; x <= right; ++x) {
            openRow += StoredPixel(c, x, m)[3] != 255;
            openRow += StoredPixel(c, x, bottom)[3] != 255;
        }
        for (int32_t y = m; y <= bottom; ++y) {
            openColumn += StoredPixel(c, m, y)[3] != 255;
            openColumn += StoredPixel(c, right, y)[3] != 255;
        }
        EXPECT_EQ(openRow, 0) << "margin " << m << ": pixels of the first and last row not opaque";
        EXPECT_EQ(openColumn, 0) << "margin " << m << ": pixels of the first and last column not opaque";
        EXPECT_EQ(StoredPixel(c, m, m), kRedPx) << m;
        EXPECT_EQ(StoredPixel(c, right, bottom), kBluePx) << m;
        EXPECT_EQ(StoredPixel(c, 149, 100), kRedPx) << m;
        EXPECT_EQ(StoredPixel(c, 151, 100), kBluePx) << m;
        if (m > 0) {
            EXPECT_EQ(StoredPixel(c, m - 1, 100), kClear) << m;
            EXPECT_EQ(StoredPixel(c, 150, m - 1), kClear) << m;
            EXPECT_EQ(StoredPixel(c, right + 1, 100), kClear) << m;
            EXPECT_EQ(StoredPixel(c, 150, bottom + 1), kClear) << m;
        }
    }
}

TEST_F(PlacementDrawn, FlipMirrorsInsideTheSameArea) {
    const struct {
        float flip;
        Px topLeft, bottomRight;
    } cases[] = {{0, kRedPx, kGreenPx}, {1, kBluePx, kGreenPx}, {2, kGreenPx, kBluePx}, {3, kGreenPx, kRedPx}};
    // Top half: left red, right blue; bottom half green.
    const auto src = Source(40, 20, [](int32_t x, int32_t y) { return y >= 10 ? kGreenPx : (x < 20 ? kRedPx : kBluePx); });
    for (const auto& c : cases) {
        PlacementArgs a = Stretch(100, 60);
        a.Margin = 10;
        a.Flip = c.flip;
        const PlacementResult r = PlaceSourcePicture(src, a);
        EXPECT_EQ(StoredPixel(*r.canvas, 12, 12), c.topLeft) << c.flip;
        EXPECT_EQ(StoredPixel(*r.canvas, 87, 47), c.bottomRight) << c.flip;
        EXPECT_EQ(StoredPixel(*r.canvas, 8, 12), kClear) << c.flip;
        EXPECT_EQ(StoredPixel(*r.canvas, 91, 47), kClear) << c.flip;
    }
}

TEST_F(PlacementDrawn, CropFillAnchorsKeepTheirPart) {
    // 400 x 200: columns 0..99 red, 100..299 blue, 300..399 green.
    const auto src = Source(400, 200, [](int32_t x, int32_t) { return x < 100 ? kRedPx : (x < 300 ? kBluePx : kGreenPx); });
    const struct {
        int32_t anchor;
        Px left, right;
    } cases[] = {{0, kBluePx, kBluePx}, {1, kRedPx, kBluePx}, {2, kBluePx, kGreenPx}};
    for (const auto& c : cases) {
        PlacementArgs a;
        a.Mode = kPlaceCropFill;
        a.CanvasWidth = a.CanvasHeight = 201;
        a.CropAnchor = c.anchor;
        const PlacementResult r = PlaceSourcePicture(src, a);
        EXPECT_EQ(StoredPixel(*r.canvas, 2, 100), c.left) << c.anchor;
        EXPECT_EQ(StoredPixel(*r.canvas, 198, 100), c.right) << c.anchor;
        EXPECT_EQ(StoredPixel(*r.canvas, 100, 0)[3], 255) << "the bleed covers the first row";
        EXPECT_EQ(StoredPixel(*r.canvas, 100, 200)[3], 255) << "and the last";
    }
}

TEST_F(PlacementDrawn, OpacityHalvesAllFourChannels) {
    PlacementArgs a = Stretch(40, 20);
    for (int32_t opacity : {0, 100, 50}) {
        a.Opacity = opacity;
        const PlacementResult r = PlaceSourcePicture(Halves(40, 20), a);
        const Px expected = opacity == 50 ? Px{0, 0, 128, 128} : kRedPx;
        EXPECT_EQ(StoredPixel(*r.canvas, 5, 5), expected) << opacity;
    }
}

TEST_F(PlacementDrawn, RotationTurnsAboutTheTopLeftCorner) {
    PlacementArgs a = Stretch(60, 60);
    a.Rotation = 90;
    const PlacementResult quarter = PlaceSourcePicture(Halves(40, 20), a);
    int32_t visible = 0;
    for (int32_t y = 0; y < 60; ++y)
        for (int32_t x = 0; x < 60; ++x) visible += StoredPixel(*quarter.canvas, x, y)[3] != 0;
    EXPECT_EQ(visible, 0) << "turned to negative x";

    a.Rotation = 10;
    const PlacementResult small = PlaceSourcePicture(Halves(40, 20), a);
    // The picture turns clockwise about (0, 0): the canvas's top-right and
    // bottom-right corners lose it, most of it stays.
    EXPECT_EQ(StoredPixel(*small.canvas, 58, 1)[3], 0);
    EXPECT_EQ(StoredPixel(*small.canvas, 58, 58)[3], 0);
    EXPECT_EQ(StoredPixel(*small.canvas, 5, 55), kRedPx);
    EXPECT_EQ(StoredPixel(*small.canvas, 50, 20), kBluePx);
}

TEST_F(PlacementDrawn, UndecodableBytesGiveATransparentCanvasOfTheSize) {
    const std::vector<uint8_t> junk(64, 0x5A);
    const PlacementResult r = PlaceSourcePicture(junk, Stretch(30, 20));
    ASSERT_GE(r.png.size(), 24u);
    EXPECT_EQ(r.png[1], 'P');
    EXPECT_EQ(ReadBE32(&r.png[16]), 30u);
    EXPECT_EQ(ReadBE32(&r.png[20]), 20u);
    for (int32_t y = 0; y < 20; ++y) EXPECT_EQ(StoredPixel(*r.canvas, 15, y), kClear);
}

class FakeView : public IPlacementView {
public:
    FakeView() {
        box.InitializeDIB(200, 200);
        dc = box.LoadDIBinDC(true);
    }
    ~FakeView() override { box.LoadDIBinDC(false); }
    void ClearPicture() override { ++clears; }
    void SetPictureSize(double w, double h) override {
        width = w;
        height = h;
    }
    HDC DrawingDC() override { return dc; }
    void KeepPicture() override { ++kept; }
    c32bppDIB box;
    HDC dc = nullptr;
    double width = 0, height = 0;
    int clears = 0, kept = 0;
};

TEST_F(PlacementDrawn, ViewModeDrawsTheScaledSourceIntoTheView) {
    CompositionState app;
    app.LayerCount = 4;
    PlacementArgs a;
    a.Mode = kPlaceView;
    a.CanvasWidth = 100;
    a.CanvasHeight = 100;
    a.ToPng = false;
    FakeView view;
    PlaceSourcePicture(app, Halves(400, 200), a, &view);
    EXPECT_FLOAT_EQ(app.RegionViewScale, 0.25f);
    EXPECT_TRUE(app.PreparedSourceStream.empty());
    EXPECT_EQ(app.LayerCount, 5);
    EXPECT_DOUBLE_EQ(view.width, 100);
    EXPECT_DOUBLE_EQ(view.height, 50);
    EXPECT_EQ(view.clears, 1);
    EXPECT_EQ(view.kept, 1);
    GdiFlush();
    EXPECT_EQ(StoredPixel(view.box, 10, 10), kRedPx);
    EXPECT_EQ(StoredPixel(view.box, 90, 40), kBluePx);
    EXPECT_EQ(StoredPixel(view.box, 50, 60)[3], 0);

    // A source smaller than the view keeps scale 1.
    PlaceSourcePicture(app, Halves(40, 20), a, &view);
    EXPECT_EQ(app.RegionViewScale, 1.0f);
}

TEST_F(PlacementDrawn, ContentLayerPublishesPngTimeAndLayer) {
    CompositionState app;
    PlacementArgs a;
    a.CanvasWidth = 51;
    a.CanvasHeight = 41;
    a.HighQuality = true;
    a.Opacity = 50;  // half alpha everywhere: only the PNG holds it as read back
    PlaceSourcePicture(app, Halves(40, 20), a);
    ASSERT_GE(app.PreparedSourceStream.size(), 8u);
    EXPECT_EQ(app.PreparedSourceStream[1], 'P');
    EXPECT_FALSE(app.PreparedSourcePicture);
    EXPECT_EQ(app.LayerCount, 1);
    EXPECT_GE(app.SourcePlacementTime, 0.0);
    EXPECT_LT(app.SourcePlacementTime, 60000.0);
}

// A canvas of opaque and colourless clear pixels alone is handed over as it
// is, holding exactly what its PNG would give back.
TEST_F(PlacementDrawn, AnOpaqueOrClearCanvasIsKeptAsThePictureItsPngWouldGive) {
    const struct {
        int32_t margin;
        Px corner;  // the canvas's top-left pixel
    } cases[] = {{0, kRedPx}, {5, kClear}};
    for (const auto& c : cases) {
        CompositionState app;
        app.PreparedSourceStream = {1, 2, 3};  // an earlier composition's
        PlacementArgs a;
        a.CanvasWidth = 51;
        a.CanvasHeight = 41;
        a.Margin = c.margin;
        a.HighQuality = true;
        // Cut down from a larger picture, as photos are.
        PlaceSourcePicture(app, Halves(160, 80), a);
        EXPECT_TRUE(app.PreparedSourceStream.empty()) << c.margin;
        ASSERT_TRUE(app.PreparedSourcePicture && app.PreparedSourcePicture->HasImage()) << c.margin;
        const c32bppDIB& kept = *app.PreparedSourcePicture;
        EXPECT_EQ(kept.Width(), 51);
        EXPECT_EQ(kept.Height(), 41);
        EXPECT_EQ(StoredPixel(kept, 0, 0), c.corner) << c.margin;
        EXPECT_EQ(StoredPixel(kept, 48, 20), kBluePx) << c.margin;
        std::vector<uint8_t> png, keptBits, readBits;
        ASSERT_TRUE(kept.SaveToStream_PNG(png));
        c32bppDIB read;
        ASSERT_TRUE(read.LoadPicture_Stream(png));
        kept.GetDIBbits(keptBits);
        read.GetDIBbits(readBits);
        EXPECT_EQ(readBits, keptBits) << c.margin;
    }
}
}  // namespace
