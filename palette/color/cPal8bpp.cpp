/*
 * Guards the arguments of the palette builders and leaves the fixed palettes to cPalette. The
 * adapted one is made here: every pixel goes into the weighted octree, and its leaf colours become
 * the entries.
 */
#include "palette/color/cPal8bpp.h"

#include <vector>

#include "palette/dib/cDIB.h"

bool cPal8bpp::CreateGreyScale(int32_t GreyLevels) {
    // cPalette would take any level but 0 and 1 as 256 greys, so the range is checked here.
    if (GreyLevels < 0 || GreyLevels > 2) {
        palette_.Initialize(0);
        return false;
    }
    palette_.CreateGreyScale(GreyLevels);
    return true;
}

bool cPal8bpp::CreateHalftone(int32_t HalftoneLevels) {
    // Likewise, cPalette would clamp a level outside 0 to 4 instead of refusing it.
    if (HalftoneLevels < 0 || HalftoneLevels > 4) {
        palette_.Initialize(0);
        return false;
    }
    palette_.CreateHalftone(HalftoneLevels);
    return true;
}

bool cPal8bpp::CreateOptimal(const cDIB& oDIB32, int32_t nColors, int32_t nLevels, float RWeight, float GWeight,
                             float BWeight) {
    if (!oDIB32.HasImage() || oDIB32.BPP() != 32) return false;
    if (nColors < 1 || nColors > 256 || nLevels < 1 || nLevels > 8) return false;
    octree_.Reset(nLevels, RWeight, GWeight, BWeight);
    for (int32_t y = 0; y < oDIB32.Height(); ++y) {
        const uint8_t* row = oDIB32.Row(y);
        for (int32_t x = 0; x < oDIB32.Width(); ++x)
            octree_.AddColor(row[x * 4 + 2], row[x * 4 + 1], row[x * 4], nColors);
    }
    const std::vector<OctreeColor> colors = octree_.LeafColors();
    palette_.Initialize(static_cast<int16_t>(colors.size()));
    for (size_t i = 0; i < colors.size(); ++i) {
        const auto n = static_cast<uint8_t>(i);
        palette_.SetRgbR(n, colors[i].red);
        palette_.SetRgbG(n, colors[i].green);
        palette_.SetRgbB(n, colors[i].blue);
    }
    // Initialize dropped the search table and the setters do not refill it.
    palette_.BuildLogicalPalette();
    return true;
}
