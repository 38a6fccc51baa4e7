// Pixel moves shared by the icon canvas tools: one pixel of a row at any
// depth the canvas handles, and the checks an image pair must pass.
#pragma once
#include <cstdint>
#include <cstring>

#include "palette/dib/DibPixels.h"
#include "palette/dib/cDIB.h"

inline bool IsCanvasDepth(int32_t bpp) { return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32; }

// A 1-bit mask of the image's size.
inline bool IsMaskFor(const cDIB& mask, const cDIB& image) {
    return mask.HasImage() && mask.BPP() == 1 && mask.Width() == image.Width() && mask.Height() == image.Height();
}

// Copies pixel sx of one row to pixel dx of another row of the same depth:
// a bit, a nibble (each side's own column parity), one, three or four bytes.
inline void CopyPixel(const uint8_t* from, int32_t sx, uint8_t* to, int32_t dx, int32_t bpp) {
    if (bpp <= 8) {
        SetPackedIndex(to, dx, bpp, GetPackedIndex(from, sx, bpp));
        return;
    }
    const int32_t n = bpp / 8;
    std::memcpy(to + static_cast<int64_t>(dx) * n, from + static_cast<int64_t>(sx) * n, static_cast<size_t>(n));
}

// The black-and-white colour table of an AND mask: 0 black, 1 white.
inline void SetMaskTable(cDIB& mask) {
    static constexpr uint8_t kTable[8] = {0, 0, 0, 0, 255, 255, 255, 0};
    mask.SetPalette(kTable);
}

// Memory row of bridge row y.
inline int32_t BridgeRow(const cDIB& image, int32_t y) { return image.Height() - 1 - y; }
