/*
 * Reduces a 32-bit image pixel by pixel, left to right and top to bottom, choosing a palette entry
 * or a grey level for each. The input doubles as the error buffer: Spread adds shares to pixels
 * further on, and the loop reads those adjusted values when it reaches them, so the visiting order
 * matters. Only rows of the output are written; its colour table is the caller's to set.
 */
#include "palette/dib/cDIBDither.h"

#include <cstdlib>

#include "base/Numbers.h"
#include "palette/dib/DibPixels.h"
#include "palette/dib/cDIB.h"
#include "palette/color/cPalette.h"

namespace {
bool Matches(const cDIB& in, const cDIB& out) {
    return in.HasImage() && in.BPP() == 32 && out.HasImage() && out.Width() == in.Width() &&
           out.Height() == in.Height();
}

// Adds the errors (blue, green, red) x weight / 16 to the pixel's channels.
void AddShare(uint8_t* pixel, const int32_t error[3], int32_t weight) {
    // Covers blue, green and red only, leaving the alpha byte alone. An error of 8 with weight 7
    // adds 3.5, so 100 becomes 103.5 and rounds to the even 104.
    for (int c = 0; c < 3; ++c)
        pixel[c] = ClampByte(RoundHalfEven(pixel[c] + (error[c] * weight) / 16.0));
}

// Spreads a pixel's error over the neighbours not yet visited.
void Spread(cDIB& in, int32_t x, int32_t y, const int32_t error[3]) {
    // Shares that would fall outside the image are dropped, not given to other neighbours; the
    // last pixel of the last row passes on nothing.
    const bool right = x + 1 <= in.Width() - 1;
    const bool below = y + 1 <= in.Height() - 1;
    uint8_t* row = in.Row(y);
    if (right) AddShare(row + (x + 1) * 4, error, 7);
    if (below) {
        uint8_t* next = in.Row(y + 1);
        AddShare(next + x * 4, error, 5);
        if (right) AddShare(next + (x + 1) * 4, error, 1);
        if (x >= 1) AddShare(next + (x - 1) * 4, error, 3);
    }
}

void WriteColor(uint8_t* row, int32_t x, int32_t bpp, uint8_t blue, uint8_t green, uint8_t red) {
    uint8_t* p = row + x * (bpp / 8);
    p[0] = blue;
    p[1] = green;
    p[2] = red;
}
}  // namespace

void DitherToColorPalette(const cPalette& oPalIn, cDIB& oDIB32In, cDIB& oDIBOut, bool Diffuse) {
    if (!Matches(oDIB32In, oDIBOut)) return;
    const std::span<const uint8_t> all = oPalIn.EntryBytes();
    if (all.empty()) return;
    const int32_t bpp = oDIBOut.BPP();
    for (int32_t y = 0; y < oDIB32In.Height(); ++y) {
        uint8_t* in = oDIB32In.Row(y);
        uint8_t* out = oDIBOut.Row(y);
        for (int32_t x = 0; x < oDIB32In.Width(); ++x) {
            uint8_t* p = in + x * 4;
            // The channels are passed red first, though the pixel stores blue first.
            const uint8_t k = oPalIn.ClosestIndex(p[2], p[1], p[0]);
            const uint8_t* e = all.data() + k * 4;
            switch (bpp) {
                case 1: SetPackedIndex(out, x, 1, k != 0 ? 1 : 0); break;
                case 4:
                case 8: SetPackedIndex(out, x, bpp, k); break;
                case 24:
                case 32: WriteColor(out, x, bpp, e[0], e[1], e[2]); break;
                default: break;
            }
            // Must be taken before the pixel is overwritten with the chosen entry, or the
            // difference would be lost.
            const int32_t error[3] = {p[0] - e[0], p[1] - e[1], p[2] - e[2]};
            p[0] = e[0];
            p[1] = e[1];
            p[2] = e[2];
            // Small errors are not spread: differences of 1, 1, 1 stop here, while 2, 1, 1 go on.
            if (Diffuse && std::abs(error[0]) + std::abs(error[1]) + std::abs(error[2]) > 3)
                Spread(oDIB32In, x, y, error);
        }
    }
}

void DitherToGreyScale(cDIB& oDIB32In, cDIB& oDIBOut, bool Diffuse) {
    if (!Matches(oDIB32In, oDIBOut)) return;
    const int32_t bpp = oDIBOut.BPP();
    for (int32_t y = 0; y < oDIB32In.Height(); ++y) {
        uint8_t* in = oDIB32In.Row(y);
        uint8_t* out = oDIBOut.Row(y);
        for (int32_t x = 0; x < oDIB32In.Width(); ++x) {
            uint8_t* p = in + x * 4;
            // The weights add up to 1000, so white stays 255. Red 200, green 100, blue 50 give
            // 124200 / 1000 = 124.
            const auto g = static_cast<uint8_t>((p[1] * 587 + p[2] * 299 + p[0] * 114) / 1000);
            uint8_t q = g;
            switch (bpp) {
                case 1:
                    q = g >= 128 ? 255 : 0;
                    SetPackedIndex(out, x, 1, g >= 128 ? 1 : 0);
                    break;
                case 4: {
                    const auto level = static_cast<uint8_t>(RoundHalfEven(g / 17.0));
                    SetPackedIndex(out, x, 4, level);
                    // The grey that the level stands for, needed for the error: 124 / 17 rounds to
                    // level 7, which is 119, leaving an error of 5.
                    q = static_cast<uint8_t>(level * 17);
                    break;
                }
                case 8: out[x] = g; break;
                case 24:
                case 32: WriteColor(out, x, bpp, g, g, g); break;
                default: break;
            }
            const int32_t e = g - q;
            p[0] = p[1] = p[2] = q;
            // The same limit as for colours with three equal errors, so a difference of 1 is not
            // spread. At 8, 24 and 32 bits q equals g and nothing is ever spread.
            if (Diffuse && 3 * std::abs(e) > 3) {
                const int32_t error[3] = {e, e, e};
                Spread(oDIB32In, x, y, error);
            }
        }
    }
}
