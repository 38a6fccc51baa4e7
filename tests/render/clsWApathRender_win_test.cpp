// Drawing word-art paths: brush order and offsets, the gradient styles, the
// reversible outline and the picture export.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
#include <olectl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <cstdlib>
#include <vector>

#include "HostTool_win.h"
#include "base/GdiPlusSession_win.h"
#include "base/WinHandles_win.h"
#include "image/ImageTestUtil.h"
#include "image/c32bppDIB.h"
#include "render/wordart/PathPictureEncoder_win.h"
#include "render/wordart/clsWApath.h"
#include "render/wordart/clsWApath_win.h"

namespace {
// Draws paths into a 120 x 120 memory image and reads the pixels back. PathDrawing starts GDI+ and
// puts the image into a device context; a test then builds a clsWApath, gives its named brushes
// paint, calls Render and probes pixels through At and Near. Brushes draw in the order they were
// made until BrushZOrder changes it. The reversible outline is compared pixel by pixel, and
// exports are checked as encoded bytes, partly with tools on the host whose checks are skipped
// when out of reach.
constexpr int32_t kRed = 0x0000FF, kBlue = 0xFF0000, kGrey = 0x808080;

// Red, green, blue of a drawn pixel.
using Rgb = std::array<int, 3>;

class PathDrawing : public ::testing::Test {
protected:
    // Declared first, so GDI+ starts before the image is made and, as members are destroyed in
    // reverse, ends after it is gone.
    GdiPlusSession gdiplus;
    c32bppDIB image;
    HDC dc = nullptr;
    void SetUp() override {
        ASSERT_TRUE(image.InitializeDIB(120, 120));
        dc = image.LoadDIBinDC(true);
        ASSERT_NE(dc, nullptr);
    }
    // Runs after a failed SetUp as well, since googletest then leaves out only the test body.
    void TearDown() override { image.LoadDIBinDC(false); }
    Rgb At(int x, int y) {
        // GDI may hold drawing calls back in a batch; without the flush the image's memory could
        // still show the old pixel.
        GdiFlush();
        const auto p = StoredPixel(image, x, y);
        return {p[2], p[1], p[0]};
    }
    // Allows 32 of 255 per channel, so smoothing and points a little way into a gradient pass,
    // while the four test colours stay well apart.
    static bool Near(Rgb a, Rgb b) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > 32) return false;
        return true;
    }
};

const Rgb red{255, 0, 0}, blue{0, 0, 255}, grey{128, 128, 128}, none{0, 0, 0};

TEST_F(PathDrawing, ShadowBrushUnderTheFillAndOnTopAfterZOrder) {
    clsWApath path;
    path.Append_Rectangle(0, 0, 40, 40);
    path.Move(20, 20);
    // Made first, so it lies underneath. The shape covers 20 to 60 each way and the shadow 23 to
    // 63: (61, 40) is shadow only, while (61, 21) is right of the shape and still above the
    // shadow.
    const auto shadow = path.Brush(u"Shadow");
    shadow->SetSolidFillAttributes(kGrey);
    shadow->SetOffsets(3, 3);
    path.Brush(u"Fill")->SetSolidFillAttributes(kRed);
    path.Render(dc);
    EXPECT_TRUE(Near(At(40, 40), red));
    EXPECT_TRUE(Near(At(61, 40), grey)) << "right of the shape";
    EXPECT_TRUE(Near(At(40, 61), grey)) << "below it";
    EXPECT_TRUE(Near(At(18, 40), none)) << "nothing on the left";
    EXPECT_TRUE(Near(At(40, 18), none)) << "nor above";
    EXPECT_TRUE(Near(At(61, 21), none));
    ASSERT_TRUE(path.BrushZOrder(u"Shadow", false));
    path.Render(dc);
    EXPECT_TRUE(Near(At(40, 40), grey)) << "the shadow on top";
    EXPECT_TRUE(Near(At(21, 21), red));
}

TEST_F(PathDrawing, TurnedAndScaledWithThePath) {
    clsWApath path;
    path.Append_Rectangle(0, 0, 40, 20);
    path.Brush(u"Fill")->SetSolidFillAttributes(kBlue);
    // The scale works along the shape's own width, before the turn: 40 x 2 = 80 becomes the
    // upright height. Scaled after the turn, it would be 40 x 40.
    path.SetAngle(90);
    path.SetScaleX(2);
    path.Move(60, 60, false, true);
    path.Render(dc);
    // 80 x 20 about (60, 60), turned upright: x 50 to 70, y 20 to 100.
    EXPECT_TRUE(Near(At(60, 23), blue));
    EXPECT_TRUE(Near(At(60, 97), blue));
    EXPECT_TRUE(Near(At(47, 60), none));
    EXPECT_TRUE(Near(At(73, 60), none));
    // Unturned, the shape would cover x 20 to 100 and y 50 to 70, and the answers for (60, 30) and
    // (30, 60) would change places.
    EXPECT_TRUE(path.IsMouseOverPath(dc, 60, 30));
    EXPECT_FALSE(path.IsMouseOverPath(dc, 30, 60));
    EXPECT_FALSE(path.IsMouseOverPath(nullptr, 60, 30));
}

TEST_F(PathDrawing, GradientStylesOnASquareAtTheOrigin) {
    // Points lie near the ends of each gradient: 2 rows into 100 the colour is about 5 of 255 off.
    // Style 6 is probed on both sides of the middle, where the first run ends blue and the second
    // starts red.
    struct Case {
        int32_t style;
        std::vector<std::pair<std::array<int, 2>, Rgb>> pixels;
    } cases[] = {
        {1, {{{50, 2}, red}, {{50, 97}, blue}}},
        {2, {{{2, 50}, red}, {{97, 50}, blue}}},
        {3, {{{2, 2}, red}, {{97, 97}, blue}}},
        {4, {{{97, 2}, red}, {{2, 97}, blue}}},
        {5, {{{50, 2}, blue}, {{50, 97}, red}}},
        {6, {{{50, 2}, red}, {{50, 47}, blue}, {{50, 52}, red}, {{50, 97}, blue}}},
    };
    for (const Case& c : cases) {
        // One image serves all the styles, so it is zeroed first; otherwise pixels from the style
        // before could pass for this one's.
        std::fill_n(image.BitsPointer(), static_cast<size_t>(image.Width()) * image.Height() * 4, uint8_t{0});
        clsWApath path;
        path.Append_Rectangle(0, 0, 100, 100);
        const auto fill = path.Brush(u"Fill");
        fill->SetGradientAttributes(kRed, kBlue);
        fill->SetGradientStyle(c.style);
        path.Render(dc);
        for (const auto& [xy, rgb] : c.pixels)
            EXPECT_TRUE(Near(At(xy[0], xy[1]), rgb))
                << "style " << c.style << " at " << xy[0] << "," << xy[1] << ": " << At(xy[0], xy[1])[0] << " "
                << At(xy[0], xy[1])[2];
    }
}

// The -5 degree turn of style 7 makes a row change colour along its length.
TEST_F(PathDrawing, StyleSevenIsTurned) {
    clsWApath path;
    path.Append_Rectangle(0, 0, 100, 100);
    const auto fill = path.Brush(u"Fill");
    fill->SetGradientAttributes(kRed, kBlue);
    fill->SetGradientStyle(7);
    path.Render(dc);
    // Over the 90 px between these points a turn of 5 degrees shifts the gradient by about 90 x
    // tan 5 = 7.9 of its 100 rows, some 20 of 255 in red. Without the turn both would match.
    const Rgb left = At(5, 50), right = At(95, 50);
    EXPECT_GT(std::abs(left[0] - right[0]), 10) << left[0] << " " << right[0];
    const Rgb plain1 = At(5, 10);
    EXPECT_TRUE(Near(plain1, blue)) << "the second colour at the top";
}

TEST_F(PathDrawing, OutlinesAndBrushesWithoutPaint) {
    clsWApath path;
    path.Append_Rectangle(20, 20, 60, 60);
    path.Move(20, 20);  // the box's top-left lands on the display position
    path.Brush(u"Empty");  // neither fill nor outline: draws nothing
    path.Render(dc);
    EXPECT_TRUE(Near(At(50, 50), none));
    path.Brush(u"Edge")->SetOutlineAttributes(kRed, 100, 4);
    path.Render(dc);
    EXPECT_TRUE(Near(At(20, 50), red));
    EXPECT_TRUE(Near(At(50, 50), none));
}

// A hundred squares of 8 px on a 12 px grid, outlined 2 px wide: more
// figures than one stroke call takes, and every square's edge drawn.
TEST_F(PathDrawing, OutlineOfManyFiguresReachesEveryFigure) {
    clsWApath path;
    // Remainder and division give column and row. The last square ends at 2 + 108 + 8 = 118,
    // inside the image, and 2 px stay clear between neighbouring outlines.
    for (int i = 0; i < 100; ++i) path.Append_Rectangle(static_cast<float>(i % 10 * 12), static_cast<float>(i / 10 * 12), 8, 8);
    path.Move(2, 2);
    path.Brush(u"Edge")->SetOutlineAttributes(kRed, 100, 2);
    path.Render(dc);
    int missing = 0, filled = 0;
    for (int i = 0; i < 100; ++i) {
        const int left = 2 + i % 10 * 12, top = 2 + i / 10 * 12;
        // The pen covers 1 px either side of the edge line.
        missing += !Near(At(left, top + 4), red) + !Near(At(left + 8, top + 4), red) +
                   !Near(At(left + 4, top), red) + !Near(At(left + 4, top + 8), red);
        filled += !Near(At(left + 4, top + 4), none);
    }
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(filled, 0);
}

// Stroked a figure, a few figures or all figures to a call, an opaque pen
// draws the same pixels (the figures do not touch).
TEST_F(PathDrawing, FigureGroupsDrawThePixelsOfOneStroke) {
    PathModel model;
    for (int i = 0; i < 40; ++i) {
        // Columns are 14 apart and the ellipses 10 wide, so a pen of 2.5 leaves 1.5 px between
        // them. If they overlapped, smoothed edges would blend once per call and the groupings
        // would differ.
        ASSERT_TRUE(model.AddEllipse(static_cast<float>(3 + i % 8 * 14), static_cast<float>(3 + i / 8 * 20), 10, 15));
    }
    GdipPen pen;
    ASSERT_EQ(Gdiplus::DllExports::GdipCreatePen1(0xFFFF0000, 2.5f, Gdiplus::UnitPixel, pen.put()), Gdiplus::Ok);
    std::vector<std::vector<std::array<uint8_t, 4>>> drawn;
    // 1000 takes all 40 figures in one call and serves as the reference. 7 leaves a last group of
    // 5 and 32 one of 8, so short groups are covered too.
    for (const int32_t perCall : {1000, 1, 7, 32}) {
        c32bppDIB picture;
        ASSERT_TRUE(picture.InitializeDIB(120, 120));
        HDC pictureDc = picture.LoadDIBinDC(true);
        GdipGraphics g;
        ASSERT_EQ(Gdiplus::DllExports::GdipCreateFromHDC(pictureDc, g.put()), Gdiplus::Ok);
        Gdiplus::DllExports::GdipSetSmoothingMode(g.get(), Gdiplus::SmoothingModeHighQuality);
        StrokeFigureGroups(g.get(), pen.get(), model, perCall);
        // The graphics object goes before the picture leaves the device context it draws on.
        g.reset();
        GdiFlush();
        picture.LoadDIBinDC(false);
        drawn.push_back(StoredPixels(picture));
    }
    int inked = 0;
    // Guards the comparison below, which blank pictures would pass as well.
    for (const auto& p : drawn[0]) inked += p[2] > 128;
    EXPECT_GT(inked, 40 * 30) << "every ellipse outlined";
    for (size_t i = 1; i < drawn.size(); ++i) EXPECT_TRUE(drawn[i] == drawn[0]) << "grouping " << i;
}

// Takes the description by value so that it can fill in the size itself. TRUE makes the picture
// the owner of the bitmap or metafile, which it deletes at its end. A failure gives an empty
// pointer, so callers test the result.
ComPtr<IPicture> PictureOf(PICTDESC desc) {
    ComPtr<IPicture> picture;
    desc.cbSizeofstruct = sizeof desc;
    OleCreatePictureIndirect(&desc, IID_IPicture, TRUE, reinterpret_cast<void**>(picture.put()));
    return picture;
}

TEST_F(PathDrawing, TextureFillsFromBitmapPicturesOnly) {
    // A 2 x 2 green bitmap, tiled.
    const uint32_t green[4] = {0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00};
    PICTDESC bitmap{};
    bitmap.picType = PICTYPE_BITMAP;
    bitmap.bmp.hbitmap = CreateBitmap(2, 2, 1, 32, green);
    const ComPtr<IPicture> tiles = PictureOf(bitmap);
    ASSERT_TRUE(tiles);
    clsWApath path;
    path.Append_Rectangle(0, 0, 40, 40);
    path.Move(10, 10);
    const auto fill = path.Brush(u"Fill");
    fill->SetTextureBrush(tiles.get(), 0);
    // The style number is 128 plus the wrap mode: 128 for mode 0 here, 130 for mode 2 below.
    EXPECT_EQ(fill->GradientStyle(), 128);
    ASSERT_TRUE(fill->HasFill());
    path.Render(dc);
    EXPECT_TRUE(Near(At(30, 30), Rgb{0, 255, 0}));
    IPicture* kept = nullptr;
    int32_t wrap = -1;
    ASSERT_TRUE(fill->GetTextureBrush(kept, wrap));
    EXPECT_EQ(kept, tiles.get());
    EXPECT_EQ(wrap, 0);
    // The getter hands out a counted reference, which the caller has to give back.
    kept->Release();

    HDC meta = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    PICTDESC metafile{};
    metafile.picType = PICTYPE_ENHMETAFILE;
    metafile.emf.hemf = CloseEnhMetaFile(meta);
    const ComPtr<IPicture> drawing = PictureOf(metafile);
    ASSERT_TRUE(drawing);
    // A metafile gives no fill and takes the earlier one away, but the style number still records
    // the wrap mode.
    fill->SetTextureBrush(drawing.get(), 2);
    EXPECT_FALSE(fill->HasFill());
    EXPECT_EQ(fill->GradientStyle(), 130);
    fill->SetGradientStyle(1);
    EXPECT_FALSE(fill->GetTextureBrush(kept, wrap)) << "the texture is let go";
}

TEST_F(PathDrawing, ReversibleOutlineTwiceLeavesThePixels) {
    // The background changes from pixel to pixel, so putting back one flat colour could not pass
    // for undoing the outline. The largest value, 119 x 2 = 238, fits a byte.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            StorePixel(image, x, y, static_cast<uint8_t>(x * 2), static_cast<uint8_t>(y * 2), 90, 255);
    const auto before = StoredPixels(image);
    clsWApath path;
    path.Append_Ellipse(10, 10, 90, 60);
    path.Append_Line(0, 0, 119, 100);
    path.SetAngle(20);
    for (int32_t style : {0, 2}) {
        path.RenderOutline_XOR(dc, 0x00FFFF, 2, style);
        GdiFlush();
        EXPECT_NE(StoredPixels(image), before) << "drawn once";
        // Undoing needs the same colour, width and style over an unchanged path. It also gives the
        // next style the original image to start from.
        path.RenderOutline_XOR(dc, 0x00FFFF, 2, style);
        GdiFlush();
        EXPECT_EQ(StoredPixels(image), before) << "drawn twice";
    }
}

// Takes the encoder's place: it notes the quality passed in and returns a single byte as the
// finished picture, so the export succeeds without real encoding.
class SeenEncoder : public IPathPictureEncoder {
public:
    std::vector<int32_t> qualities;
    bool Encode(Gdiplus::GpBitmap*, const wchar_t*, int32_t q, std::vector<uint8_t>& out) override {
        qualities.push_back(q);
        out = {1};
        return true;
    }
};

TEST_F(PathDrawing, ExportKeepsPositionAndOverride) {
    clsWApath path;
    path.Append_Rectangle(5, 5, 100, 40);
    path.Brush(u"Fill")->SetSolidFillAttributes(kRed);
    path.Move(300, 200);
    path.OverrideWorldTransform(1, 2, 3, 4, 5, 6);
    SeenEncoder seen;
    std::vector<uint8_t> out;
    ASSERT_TRUE(path.SaveToImageArray(out, 1, 0xFFFFFF, 10, &seen));
    ASSERT_TRUE(path.SaveToImageArray(out, 1, 0xFFFFFF, 120, &seen));
    ASSERT_TRUE(path.SaveToImageArray(out, 0, 0xFFFFFF, 70, &seen));
    // Format 1 holds the quality between 30 and 100, so 10 becomes 30 and 120 becomes 100. Format
    // 0 passes on 0 for the 70 asked.
    EXPECT_EQ(seen.qualities, (std::vector<int32_t>{30, 100, 0}));
    EXPECT_FLOAT_EQ(path.DisplayLeft(), 300);
    EXPECT_FLOAT_EQ(path.DisplayTop(), 200);
    EXPECT_TRUE(path.OverrideInForce());
    clsWApath none;
    EXPECT_FALSE(none.SaveToImageArray(out, 0));
}

// A 9 x 9 box covers a drawing area of 10 x 10 pixels and gives a 13 x 13
// bitmap: rows of 40 bytes after 54 of headers.
TEST_F(PathDrawing, BitmapExport) {
    clsWApath path;
    path.Append_Rectangle(0, 0, 9, 9);
    path.Brush(u"Fill")->SetSolidFillAttributes(kBlue);
    std::vector<uint8_t> bmp;
    ASSERT_TRUE(path.SaveToImageArray(bmp, 2, 0xFFFFFF));
    // A row is 13 x 3 = 39 bytes, padded to 40, and 54 + 13 x 40 = 574.
    ASSERT_EQ(bmp.size(), 574u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    // The bottom row (first in the file) is background; pixel (5, 5) blue.
    EXPECT_EQ(bmp[54], 0xFF);
    EXPECT_EQ(bmp[54 + 1], 0xFF);
    // Rows are stored from the bottom up, so row 5 of 0 to 12 is at index 7 and the offset is 54 +
    // 280 + 15 = 349. Blue is a pixel's first byte and red its third.
    const size_t at = 54 + 40 * (12 - 5) + 3 * 5;
    EXPECT_EQ(bmp[at + 0], 0xFF);
    EXPECT_EQ(bmp[at + 2], 0x00);
    const auto size = RunHostCommand("identify -format '%w %h' " + WriteHostFile("box.bmp", bmp));
    if (!size) GTEST_SKIP() << "ImageMagick on the host is out of reach";
    EXPECT_EQ(*size, "13 13");
}

// A 100 x 40 rectangle gives 104 x 44: the shape from column and row 1.
TEST_F(PathDrawing, PngExportReadByPillow) {
    clsWApath path;
    path.Append_Rectangle(0, 0, 100, 40);
    path.Brush(u"Fill")->SetSolidFillAttributes(kRed);
    std::vector<uint8_t> png;
    ASSERT_TRUE(path.SaveToImageArray(png, 0));
    const std::string file = WriteHostFile("box.png", png);
    const auto seen = RunHostCommand(
        "/usr/bin/python3 -c \"import sys; from PIL import Image; im = Image.open(sys.argv[1]).convert('RGBA'); "
        "print(im.size[0], im.size[1], im.getpixel((1, 1))[:3], im.getpixel((100, 40))[:3])\" " +
        file);
    if (!seen) GTEST_SKIP() << "Pillow on the host is out of reach";
    // The shape fills columns 1 to 100 and rows 1 to 40, so the two pixels read are its opposite
    // corners. Alpha is cut off by [:3], and print adds the line break at the end.
    EXPECT_EQ(*seen, "104 44 (255, 0, 0) (255, 0, 0)\n");
}
}  // namespace
