// The icon canvas tools that draw with GDI+, fill through device contexts,
// stretch pictures and use the clipboard.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <utility>
#include <vector>

#include "ClipboardLock_win.h"
#include "base/WinHandles_win.h"
#include "GdiPlusSession_win.h"
#include "palette/dib/DibPixels.h"
#include "palette/dib/cDIB.h"
#include "palette/icon/cIconCanvasEx.h"
#include "palette/icon/cRect.h"

namespace {
cDIB White24(int32_t w, int32_t h) {
    cDIB dib;
    EXPECT_TRUE(dib.Create(w, h, 24));
    std::fill_n(dib.lpBits(), dib.Size(), uint8_t{255});
    return dib;
}

cDIB Mask(int32_t w, int32_t h) {
    cDIB mask;
    EXPECT_TRUE(mask.Create(w, h, 1));
    // Entry 0 is black and entry 1 white, four bytes each. Drawing through a device context
    // matches colours against this table, so white sets a bit (transparent) and black clears it
    // (opaque).
    static constexpr uint8_t kTable[8] = {0, 0, 0, 0, 255, 255, 255, 0};
    mask.SetPalette(kTable);
    return mask;
}

// The 24-bit pixels (memory order) that are not white.
std::set<std::pair<int, int>> Inked(const cDIB& dib) {
    // GDI may batch its drawing; without the flush the bits read here could be older than the last
    // call.
    GdiFlush();
    std::set<std::pair<int, int>> out;
    for (int32_t y = 0; y < dib.Height(); ++y)
        for (int32_t x = 0; x < dib.Width(); ++x) {
            // The step of three bytes ties this helper to 24-bit pictures.
            const uint8_t* p = dib.Row(y) + x * 3;
            if (p[0] != 255 || p[1] != 255 || p[2] != 255) out.insert({x, y});
        }
    return out;
}

// Copies the raw bytes after a flush, so two results can be compared exactly and a snapshot
// survives later drawing.
std::vector<uint8_t> BitsOf(const cDIB& dib) {
    GdiFlush();
    return {dib.lpBits(), dib.lpBits() + dib.Size()};
}

// GDI+ runs for each test (the fixture of this folder).
class IconCanvasTools : public GdiPlusSession {
protected:
    // The test framework builds a new fixture for each test, so tool settings changed in one test
    // do not reach the next.
    cIconCanvasEx canvas;
};

TEST_F(IconCanvasTools, AOnePointLineDrawsADotOfThePensWidth) {
    cDIB image = White24(24, 24);
    canvas.StraightLineWidth = 5;
    canvas.DrawStraightLine(image, 10.3f, 10.7f, 10.3f, 10.7f, 0);
    const auto ink = Inked(image);
    // A disc 5 wide covers about 20 pixels; 12 leaves room for the way GDI+ rounds its edge.
    EXPECT_GE(ink.size(), 12u);
    EXPECT_TRUE(ink.count({10, 10}));
    for (const auto& [x, y] : ink) {
        // Half the pen's width is 2.5, and 10.7 + 2.5 = 13.2 still falls in pixel 13, three away
        // from 10.
        EXPECT_LE(std::abs(x - 10), 3) << x << "," << y;
        EXPECT_LE(std::abs(y - 10), 3) << x << "," << y;
    }
    const uint8_t* centre = image.Row(10) + 10 * 3;
    EXPECT_EQ(centre[0] | centre[1] | centre[2], 0) << "black, the primary colour";
}

TEST_F(IconCanvasTools, PixelMasksPaintComplementaryHalvesOfACheckerboard) {
    std::set<std::pair<int, int>> painted[3];
    for (int32_t mask = 1; mask <= 3; ++mask) {
        cDIB image = White24(24, 16);
        canvas.PixelMask = mask;
        canvas.StraightLineWidth = 6;
        canvas.DrawStraightLine(image, 2, 8, 20, 8, 0);
        painted[mask - 1] = Inked(image);
    }
    // The stroke covers roughly 18 x 6 = 108 pixels and half of them is 54, so 30 is a loose lower
    // limit. These two assertions also guard the begin() calls below, which need non-empty sets.
    ASSERT_GE(painted[0].size(), 30u);
    ASSERT_GE(painted[1].size(), 30u);
    // Collects x + y modulo 2 for the painted pixels. A checkerboard half gives a single value,
    // and the two masks must give different ones.
    const auto parity = [](const std::set<std::pair<int, int>>& s) {
        std::set<int> p;
        for (const auto& [x, y] : s) p.insert((x + y) & 1);
        return p;
    };
    EXPECT_EQ(parity(painted[0]).size(), 1u) << "every second pixel only";
    EXPECT_EQ(parity(painted[1]).size(), 1u);
    EXPECT_NE(*parity(painted[0]).begin(), *parity(painted[1]).begin());
    EXPECT_TRUE(painted[2].empty()) << "no pen for any other pixel mask";
}

TEST_F(IconCanvasTools, ShapesDraggedEitherWayAreTheSame) {
    canvas.ShapeLineWidth = 1;
    for (int32_t shape = 0; shape < 4; ++shape) {
        canvas.Shape = shape;
        cDIB forward = White24(20, 16), backward = White24(20, 16);
        canvas.DrawShape(forward, 3, 2, 15, 12, 0);
        canvas.DrawShape(backward, 15, 12, 3, 2, 0);
        // Without this check two blank pictures would pass as equal.
        EXPECT_FALSE(Inked(forward).empty()) << shape;
        EXPECT_EQ(BitsOf(forward), BitsOf(backward)) << shape;
    }
    // Corners sharing a coordinate: one line, whatever the shape.
    canvas.Shape = 3;
    cDIB line = White24(20, 16);
    canvas.DrawShape(line, 3, 5, 15, 5, 0);
    for (const auto& [x, y] : Inked(line)) EXPECT_EQ(y, 5) << x;
}

TEST_F(IconCanvasTools, AFilledRectangleWithOutlineHasOneOpacity) {
    cDIB image;
    ASSERT_TRUE(image.Create(24, 20, 32));  // transparent black
    canvas.Shape = 1;
    canvas.ShapeLineWidth = 3;
    canvas.Alpha = 128;
    canvas.ColorLngA = 0x0000FF;
    canvas.DrawShape(image, 4, 4, 18, 15, 1);
    GdiFlush();
    int covered = 0;
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 24; ++x) {
            const uint8_t alpha = image.Row(y)[x * 4 + 3];
            if (alpha == 0) continue;
            ++covered;
            // Painting the overlap twice at 128 would raise the alpha to about 192, far outside
            // the tolerance of 2, so fill and outline have to be combined before they are blended.
            EXPECT_NEAR(alpha, 128, 2) << x << "," << y;
        }
    // The corners (4, 4) and (18, 15) span 14 x 11 = 154 pixels; the pen can only add to that.
    EXPECT_GE(covered, 14 * 11) << "the fill and its outline";
    // Outline and fill overlap at the frame: still one opacity there.
    EXPECT_NEAR(image.Row(20 - 1 - 4)[4 * 4 + 3], 128, 2);
    // Shapes are placed in bridge order, so y = 10 of 20 rows is memory row 9. This pixel lies
    // inside the fill, the one checked before it on the frame.
    EXPECT_NEAR(image.Row(20 - 1 - 10)[10 * 4 + 3], 128, 2);
}

TEST_F(IconCanvasTools, FloodFillBelow32BitsThroughTheDeviceContexts) {
    // A black wall at x = 4 splits a white 9 x 5 picture.
    cDIB image = White24(9, 5), mask = Mask(9, 5);
    // Three zero bytes at offset 12 blacken column 4 in every row, which leaves no gap for the
    // fill to slip through.
    for (int32_t y = 0; y < 5; ++y) std::fill_n(image.Row(y) + 4 * 3, 3, uint8_t{0});
    const std::vector<uint8_t> before = BitsOf(image), maskBefore = BitsOf(mask);

    // Filling white with white must change neither picture nor mask.
    canvas.ColorLngA = 0xFFFFFF;  // the region's own colour
    canvas.FloodFill(image, mask, 1, 1);
    EXPECT_EQ(BitsOf(image), before);
    EXPECT_EQ(BitsOf(mask), maskBefore);

    canvas.ColorLngA = 0x0000FF;
    canvas.FloodFill(image, mask, 1, 1);
    GdiFlush();
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 9; ++x) {
            const uint8_t* p = image.Row(y) + x * 3;
            // Column 4, the wall, is left out of both branches. Left of it the fill is red (the
            // third byte), right of it the white must be untouched.
            if (x < 4)
                EXPECT_TRUE(p[0] == 0 && p[1] == 0 && p[2] == 255) << x << "," << y;
            else if (x > 4)
                EXPECT_TRUE(p[0] == 255 && p[1] == 255 && p[2] == 255) << x << "," << y;
        }
    EXPECT_EQ(BitsOf(mask), maskBefore) << "an ordinary colour keeps the mask opaque";

    // The screen colour paints the mask white: transparent.
    canvas.IsAScreen = true;
    // The seed is right of the wall, and row 2 of 5 is the middle one in either row order. Only
    // that side may turn transparent, so (1, 2) is checked to be still opaque.
    canvas.FloodFill(image, mask, 6, 2);
    GdiFlush();
    EXPECT_EQ(GetPackedIndex(mask.Row(2), 6, 1), 1);
    EXPECT_EQ(GetPackedIndex(mask.Row(2), 1, 1), 0);
}

TEST_F(IconCanvasTools, FloodFillAt32BitsCompositesTheLayer) {
    cDIB image;
    ASSERT_TRUE(image.Create(6, 4, 32));
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 6; ++x) {
            uint8_t* p = image.Row(y) + x * 4;
            p[0] = p[1] = p[2] = p[3] = 255;
        }
    cDIB mask = Mask(6, 4);
    canvas.ColorLngA = 0x0000FF;
    canvas.FloodFill(image, mask, 2, 1);
    GdiFlush();
    // The corner pixel far from the seed shows that the layer reached the whole picture. The
    // pointer is used again after the second fill, so FloodFill must keep working in the same
    // pixel buffer.
    const uint8_t* p = image.Row(3) + 5 * 4;
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[2], 255);
    EXPECT_EQ(p[3], 255);

    // The screen colour takes the layer's alpha off and keeps the colour.
    canvas.IsAScreen = true;
    canvas.Alpha = 100;
    canvas.FloodFill(image, mask, 2, 1);
    GdiFlush();
    EXPECT_EQ(p[2], 255);
    // The layer carries the tool's alpha of 100, and 255 - 100 = 155 remains.
    EXPECT_EQ(p[3], 155);
}

TEST_F(IconCanvasTools, TheEraserRepaintsOnlyItsRegion) {
    // A 32-bit picture: red on the left half, green on the right, all
    // opaque but for one transparent red pixel.
    cDIB image;
    ASSERT_TRUE(image.Create(8, 4, 32));
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 8; ++x) {
            uint8_t* p = image.Row(y) + x * 4;
            // Byte 2 is red and byte 1 green; blue stays 0 everywhere, so any blue found later
            // came from the eraser.
            p[x < 4 ? 2 : 1] = 255;
            p[3] = 255;
        }
    image.Row(0)[1 * 4 + 3] = 0;
    cDIB mask = Mask(8, 4);
    canvas.ColorLngA = 0x0000FF;  // red primary: the pixels to repaint
    canvas.ColorLngB = 0xFF0000;  // blue secondary: what they become
    // The handle object owns the region and must outlive rgn, which only borrows the handle for
    // the point tests and the stroke.
    const UniqueGdiObject region = canvas.BuildEraserRegion(image, mask);
    ASSERT_TRUE(region);
    const auto rgn = static_cast<HRGN>(region.get());
    EXPECT_TRUE(PtInRegion(rgn, 0, 0));
    EXPECT_TRUE(PtInRegion(rgn, 3, 2));
    EXPECT_FALSE(PtInRegion(rgn, 4, 2)) << "green stays";
    EXPECT_FALSE(PtInRegion(rgn, 1, 3)) << "memory row 0 is bridge row 3: transparent";
    EXPECT_TRUE(PtInRegion(rgn, 1, 0));

    // A thick stroke across the whole picture paints blue only in the region.
    canvas.EraserBrushLineWidth = 8;
    const CanvasPoint stroke[] = {{0, 2}, {7, 2}};
    canvas.DrawEraserLine(image, stroke, 1, rgn);
    GdiFlush();
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 8; ++x) {
            const uint8_t* p = image.Row(y) + x * 4;
            const bool erasable = x < 4 && !(y == 0 && x == 1);
            // Blue is 255 only on the opaque red pixels. The transparent one at memory (1, 0) and
            // the green half keep 0.
            EXPECT_EQ(p[0], erasable ? 255 : 0) << x << "," << y;
        }
}

TEST_F(IconCanvasTools, TextIsMeasuredAndDrawnInThePrimaryColour) {
    canvas.Font.Name = L"Tahoma";
    canvas.Font.Size = 12;
    canvas.Text = u"Hi";
    cDIB image = White24(40, 24);
    const auto size = canvas.MeasureText(image);
    // The result may be empty, so it is asserted before it is dereferenced.
    ASSERT_TRUE(size);
    EXPECT_GT(size->Width, 8);
    EXPECT_GT(size->Height, 10);
    canvas.DrawCanvasText(image, 2, 2, 36, 20, 0);
    const auto ink = Inked(image);
    EXPECT_GE(ink.size(), 10u);
    for (const auto& [x, y] : ink) {
        const uint8_t* p = image.Row(y) + x * 3;
        // Without smoothing there are no grey edge pixels, so each inked pixel has all three bytes
        // at 0.
        EXPECT_EQ(p[0] | p[1] | p[2], 0) << "one bit per pixel, black";
    }
    canvas.Text.clear();
    cDIB blank = White24(40, 24);
    // An empty text must draw nothing, even with a valid box.
    canvas.DrawCanvasText(blank, 2, 2, 36, 20, 0);
    EXPECT_TRUE(Inked(blank).empty());
}

TEST_F(IconCanvasTools, ClearingASelectionMakesItTransparent) {
    cDIB image;
    ASSERT_TRUE(image.Create(6, 5, 32));
    // All four channels start at 200, so the combined value below is 0 only if colour and alpha
    // were both cleared.
    std::fill_n(image.lpBits(), image.Size(), uint8_t{200});
    cDIB mask = Mask(6, 5);
    cRect selection;
    // Right and bottom are exclusive: columns 1 to 3 of rows 1 and 2 are cleared, six pixels in
    // all.
    selection.SetCoords(1, 1, 4, 3);  // memory order
    canvas.ClearSelection(selection, image, mask);
    GdiFlush();
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 6; ++x) {
            const bool inside = x >= 1 && x < 4 && y >= 1 && y < 3;
            const uint8_t* p = image.Row(y) + x * 4;
            EXPECT_EQ(p[0] | p[1] | p[2] | p[3], inside ? 0 : 200) << x << "," << y;
            EXPECT_EQ(GetPackedIndex(mask.Row(y), x, 1), inside ? 1 : 0) << x << "," << y;
        }
}

TEST_F(IconCanvasTools, ImportingALargerPictureKeepsTheSizeAndCentresIt) {
    cDIB image = White24(16, 16), mask = Mask(16, 16);
    cDIB source = White24(32, 24), sourceMask = Mask(32, 24);
    // The target's mask starts at 0, so a 1 found in it after the import can only have come from
    // this source mask.
    std::fill_n(sourceMask.lpBits(), sourceMask.Size(), uint8_t{0xFF});  // all transparent
    cRect selection;
    selection.Init(0, 0, 16, 16);
    canvas.ImportPicture(image, mask, source, sourceMask, selection);
    EXPECT_EQ(image.Width(), 16);
    EXPECT_EQ(image.Height(), 16);
    EXPECT_EQ(image.BPP(), 24);
    // The 16 x 16 frame is centred on the 32 x 24 picture: (32 - 16) / 2 = 8 and (24 - 16) / 2 =
    // 4, then 16 more for the right and bottom edges.
    EXPECT_EQ(selection.GetCoords(), (RectL{8, 4, 24, 20}));
    GdiFlush();
    EXPECT_EQ(GetPackedIndex(mask.Row(5), 5, 1), 1) << "the source mask came along";
}

class IconCanvasClipboard : public IconCanvasTools {
protected:
    // The clipboard is shared with other processes. As a member, the lock lives as long as the
    // fixture and so spans the whole test body.
    ClipboardLock lock;
};

TEST_F(IconCanvasClipboard, CopyPaintsTransparentPixelsWithColourBAndLeavesTheCanvas) {
    cDIB image;
    ASSERT_TRUE(image.Create(4, 2, 8));
    std::vector<uint8_t> table(256 * 4, 0);
    // Entry i is grey i, so no two indices share a colour and the values read back can be told
    // apart by index.
    for (int i = 0; i < 256; ++i) table[i * 4] = table[i * 4 + 1] = table[i * 4 + 2] = static_cast<uint8_t>(i);
    image.SetPalette(table);
    std::fill_n(image.lpBits(), image.Size(), uint8_t{5});
    cDIB mask = Mask(4, 2);
    SetPackedIndex(mask.Row(0), 1, 1, 1);
    SetPackedIndex(mask.Row(1), 3, 1, 1);
    const std::vector<uint8_t> before = BitsOf(image);
    canvas.MaskExport = true;
    canvas.ColorIdxB = 7;
    ASSERT_TRUE(canvas.CopyImageToClipboard(image, mask));
    // Colour B may only go into the copy; painting it into the canvas itself would change the
    // user's picture.
    EXPECT_EQ(BitsOf(image), before);

    cDIB back;
    ASSERT_TRUE(back.CreateFromClipboard());
    ASSERT_EQ(back.BPP(), 8);
    ASSERT_EQ(back.Width(), 4);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 4; ++x) {
            const bool transparent = (y == 0 && x == 1) || (y == 1 && x == 3);
            // Only the two pixels set in the mask come back as 7, the index of colour B; the
            // others keep 5.
            EXPECT_EQ(back.Row(y)[x], transparent ? 7 : 5) << x << "," << y;
        }
}

TEST_F(IconCanvasClipboard, PasteWithMaskImportTurnsAWhiteBackgroundTransparent) {
    // A white picture with a red 2 x 2 square at (1, 1).
    cDIB picture = White24(4, 4);
    for (int32_t y = 1; y < 3; ++y)
        for (int32_t x = 1; x < 3; ++x) {
            uint8_t* p = picture.Row(y) + x * 3;
            // Clearing blue and green leaves 255 in the third byte: red.
            p[0] = p[1] = 0;
        }
    ASSERT_TRUE(picture.CopyToClipboard());

    cDIB image;
    ASSERT_TRUE(image.Create(4, 4, 24));
    cDIB mask = Mask(4, 4);
    cRect selection;
    // Colour B is left at its default, white, so the white surroundings count as background and
    // the red square does not.
    canvas.MaskImport = true;
    canvas.PasteFromClipboard(image, mask, selection);
    ASSERT_EQ(image.Width(), 4);
    ASSERT_EQ(image.Height(), 4);
    ASSERT_EQ(image.BPP(), 24);
    GdiFlush();
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x) {
            const bool red = x >= 1 && x < 3 && y >= 1 && y < 3;
            const uint8_t* p = image.Row(y) + x * 3;
            EXPECT_EQ(GetPackedIndex(mask.Row(y), x, 1), red ? 0 : 1) << x << "," << y;
            // Pixels that turn transparent are stored as black, not white: their red byte is 0
            // while the square keeps 255. Blue is 0 in both cases.
            EXPECT_EQ(p[2], red ? 255 : 0) << x << "," << y;
            EXPECT_EQ(p[0], 0) << x << "," << y;
        }
}

TEST_F(IconCanvasClipboard, PastingFromAnEmptyClipboardChangesNothing) {
    // EmptyClipboard needs the clipboard open, and it has to be closed again before the paste can
    // open it for itself.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    cDIB image = White24(5, 3), mask = Mask(5, 3);
    // A single set bit makes the mask uneven, so a paste that cleared or filled it would be
    // noticed.
    SetPackedIndex(mask.Row(1), 2, 1, 1);
    const std::vector<uint8_t> before = BitsOf(image), maskBefore = BitsOf(mask);
    // Runs once with an empty selection and once with a real one, as neither the canvas nor the
    // selection may change when there is nothing to paste.
    for (const bool withSelection : {false, true}) {
        cRect selection;
        if (withSelection) selection.SetCoords(1, 1, 3, 2);
        canvas.PasteFromClipboard(image, mask, selection);
        EXPECT_EQ(image.Width(), 5);
        EXPECT_EQ(image.Height(), 3);
        EXPECT_EQ(BitsOf(image), before);
        EXPECT_EQ(BitsOf(mask), maskBefore);
        EXPECT_EQ(selection.IsEmpty(), !withSelection);
    }
}
}  // namespace
