// Mirrors and quarter turns, pasting a rectangle below 32 bits and the
// clipboard options' pixel rules of the icon canvas.
// Pixels move through the rows of the bits, never pixel by pixel through a
// device context.
#include <algorithm>
#include <cstring>
#include <vector>

#include "palette/icon/IconPixels.h"
#include "palette/icon/cIconCanvasEx.h"
#include "palette/icon/cRect.h"

namespace {
// A heap copy of the image's bits and colour table, to read from while the
// image is rewritten.
cDIB Aside(const cDIB& image) {
    cDIB copy(HeapDibMemory());
    image.CloneTo(copy);
    return copy;
}

// Re-creates the image at a new size and its depth, its colour table kept.
bool Recreate(cDIB& image, int32_t width, int32_t height, const cDIB& old) {
    if (!image.Create(width, height, old.BPP())) return false;
    if (old.BPP() <= 8) image.SetPalette(old.GetPalette());
    return true;
}

int32_t BytesOfColor(int32_t color, int32_t shift) { return (color >> shift) & 0xFF; }
}  // namespace

void cIconCanvasEx::FlipHorizontal(cDIB& Image) const {
    if (!Image.HasImage() || !IsCanvasDepth(Image.BPP())) return;
    const int32_t w = Image.Width(), bpp = Image.BPP();
    std::vector<uint8_t> aside(static_cast<size_t>(Image.BytesPerScanline()));
    for (int32_t r = 0; r < Image.Height(); ++r) {
        uint8_t* row = Image.Row(r);
        std::memcpy(aside.data(), row, aside.size());
        for (int32_t k = 0; k < w; ++k) CopyPixel(aside.data(), w - 1 - k, row, k, bpp);
    }
}

void cIconCanvasEx::FlipVertical(cDIB& Image) const {
    if (!Image.HasImage() || !IsCanvasDepth(Image.BPP())) return;
    const int32_t h = Image.Height();
    const size_t bytes = static_cast<size_t>(Image.BytesPerScanline());
    for (int32_t r = 0; r < h / 2; ++r) std::swap_ranges(Image.Row(r), Image.Row(r) + bytes, Image.Row(h - 1 - r));
}

namespace {
// A quarter turn: the image re-created W x H as H x W, old pixel (c, r)
// going to column H - 1 - r of row c (clockwise in memory order) or to
// column r of row W - 1 - c.
void TurnQuarter(cDIB& Image, bool clockwise) {
    if (!Image.HasImage() || !IsCanvasDepth(Image.BPP())) return;
    const cDIB old = Aside(Image);
    if (!old.HasImage()) return;
    const int32_t w = old.Width(), h = old.Height(), bpp = old.BPP();
    if (!Recreate(Image, h, w, old)) return;
    for (int32_t r = 0; r < h; ++r)
        for (int32_t c = 0; c < w; ++c) {
            if (clockwise)
                CopyPixel(old.Row(r), c, Image.Row(c), h - 1 - r, bpp);
            else
                CopyPixel(old.Row(r), c, Image.Row(w - 1 - c), r, bpp);
        }
}
}  // namespace

void cIconCanvasEx::RotateClockwise(cDIB& Image) const { TurnQuarter(Image, true); }

void cIconCanvasEx::RotateCounterClockwise(cDIB& Image) const { TurnQuarter(Image, false); }

void cIconCanvasEx::PasteSelectionBelow32(const cRect& DestRect, const cRect& SourceRect, cDIB& XorImage,
                                          cDIB& AndMask, const cDIB& SourceImage, const cDIB& SourceMask) const {
    if (!XorImage.HasImage() || !SourceImage.HasImage() || XorImage.BPP() == 32) return;
    // Pixels are copied as they lie: both pairs must be whole and alike.
    if (SourceImage.BPP() != XorImage.BPP() || !IsMaskFor(AndMask, XorImage) || !IsMaskFor(SourceMask, SourceImage))
        return;
    const int32_t bpp = XorImage.BPP();
    const bool copyColor = IsCanvasDepth(bpp);  // other depths: only the mask
    const int64_t dx = int64_t{SourceRect.X1()} - DestRect.X1(), dy = int64_t{SourceRect.Y1()} - DestRect.Y1();
    const int32_t x0 = std::max(DestRect.X1(), 0), x1 = std::min(DestRect.X2(), XorImage.Width());
    const int32_t y0 = std::max(DestRect.Y1(), 0), y1 = std::min(DestRect.Y2(), XorImage.Height());
    for (int32_t y = y0; y < y1; ++y) {
        const int64_t sy = y + dy;
        if (sy < 0 || sy >= SourceImage.Height()) continue;
        const int32_t sourceRow = BridgeRow(SourceImage, static_cast<int32_t>(sy));
        const int32_t destRow = BridgeRow(XorImage, y);
        for (int32_t x = x0; x < x1; ++x) {
            const int64_t sx = x + dx;
            if (sx < 0 || sx >= SourceImage.Width()) continue;
            const auto s = static_cast<int32_t>(sx);
            if (GetPackedIndex(SourceMask.Row(sourceRow), s, 1)) continue;  // transparent: left alone
            SetPackedIndex(AndMask.Row(destRow), x, 1, 0);
            if (copyColor) CopyPixel(SourceImage.Row(sourceRow), s, XorImage.Row(destRow), x, bpp);
        }
    }
}

void cIconCanvasEx::PaintTransparentWithColorB(cDIB& XorCopy, const cDIB& AndMask) const {
    const int32_t bpp = XorCopy.BPP();
    if (!XorCopy.HasImage() || bpp == 32 || !IsMaskFor(AndMask, XorCopy)) return;
    for (int32_t r = 0; r < XorCopy.Height(); ++r) {
        uint8_t* row = XorCopy.Row(r);
        const uint8_t* bits = AndMask.Row(r);
        for (int32_t x = 0; x < XorCopy.Width(); ++x) {
            if (!GetPackedIndex(bits, x, 1)) continue;
            switch (bpp) {
                case 1: SetPackedIndex(row, x, 1, ColorIdxB != 0 ? 1 : 0); break;
                case 4:
                case 8: SetPackedIndex(row, x, bpp, ColorIdxB); break;
                case 24:
                    row[x * 3] = static_cast<uint8_t>(BytesOfColor(ColorLngB, 16));
                    row[x * 3 + 1] = static_cast<uint8_t>(BytesOfColor(ColorLngB, 8));
                    row[x * 3 + 2] = static_cast<uint8_t>(BytesOfColor(ColorLngB, 0));
                    break;
                default: break;
            }
        }
    }
}

void cIconCanvasEx::MakeColorBTransparent(cDIB& XorImage, cDIB& AndMask, const cDIB& Match,
                                          uint8_t BlackIndex) const {
    const int32_t bpp = XorImage.BPP();
    if (!XorImage.HasImage() || !Match.HasImage() || Match.BPP() != 32 || Match.Width() != XorImage.Width() ||
        Match.Height() != XorImage.Height())
        return;
    if (bpp != 32 && !IsMaskFor(AndMask, XorImage)) return;
    const int32_t red = BytesOfColor(ColorLngB, 0), green = BytesOfColor(ColorLngB, 8),
                  blue = BytesOfColor(ColorLngB, 16);
    for (int32_t r = 0; r < XorImage.Height(); ++r) {
        const uint8_t* match = Match.Row(r);
        uint8_t* row = XorImage.Row(r);
        for (int32_t x = 0; x < XorImage.Width(); ++x) {
            const uint8_t* m = match + x * 4;
            if (m[0] != blue || m[1] != green || m[2] != red) continue;
            switch (bpp) {
                case 1: SetPackedIndex(row, x, 1, 0); break;
                case 4:
                case 8: SetPackedIndex(row, x, bpp, BlackIndex); break;
                case 24: row[x * 3] = row[x * 3 + 1] = row[x * 3 + 2] = 0; break;
                case 32: row[x * 4 + 3] = 0; continue;  // the mask stays
                default: continue;
            }
            SetPackedIndex(AndMask.Row(r), x, 1, 1);
        }
    }
}
