/*
 * Cuts an icon image out by a 32-bit picture's alpha, reading from a resampled copy so the picture
 * itself stays unchanged. The checks and the copy's allocation come before the first write, so a
 * refused call leaves image and mask as they were.
 */
#include "palette/icon/IconAlphaMask.h"

#include <algorithm>
#include <vector>

#include "palette/dib/DibPixels.h"
#include "palette/dib/cDIB.h"
#include "palette/color/cPalette.h"

uint8_t BlackIndexOf(const cDIB& XorImage) {
    const int32_t bpp = XorImage.BPP();
    if (!XorImage.HasImage() || bpp > 8) return 0;
    cPalette palette;
    // One slot per table entry: 2, 16 or 256.
    palette.Initialize(static_cast<int16_t>(1 << bpp));
    const std::vector<uint8_t> table = XorImage.GetPalette();
    std::copy(table.begin(), table.end(), palette.lpPalette());
    palette.BuildLogicalPalette();
    return palette.ClosestIndex(0, 0, 0);
}

void ApplyAlphaToIconImage(cDIB& XorImage, cDIB& AndMask, const cDIB& SourceImage) {
    const int32_t w = XorImage.Width();
    const int32_t h = XorImage.Height();
    if (!XorImage.HasImage() || !SourceImage.HasImage() || SourceImage.BPP() != 32) return;
    if (!AndMask.HasImage() || AndMask.BPP() != 1 || AndMask.Width() != w || AndMask.Height() != h) return;

    cDIB scratch(HeapDibMemory());
    if (!scratch.Create(w, h, 32)) return;
    StretchNearest(SourceImage, scratch);

    const int32_t bpp = XorImage.BPP();
    const uint8_t black = BlackIndexOf(XorImage);
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* alphaRow = scratch.Row(y);
        uint8_t* xorRow = XorImage.Row(y);
        uint8_t* andRow = AndMask.Row(y);
        for (int32_t x = 0; x < w; ++x) {
            // Byte 3 is the alpha: 127 is cut out, 128 is kept.
            if (alphaRow[x * 4 + 3] >= 128) continue;
            // Drawing ORs the image over the masked background, so a cut pixel has to be black to
            // let that background through.
            switch (bpp) {
                case 1: SetPackedIndex(xorRow, x, 1, 0); break;
                case 4:
                case 8: SetPackedIndex(xorRow, x, bpp, black); break;
                case 24: xorRow[x * 3] = xorRow[x * 3 + 1] = xorRow[x * 3 + 2] = 0; break;
                default: break;
            }
            SetPackedIndex(andRow, x, 1, 1);
        }
    }
}
