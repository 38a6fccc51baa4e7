// cPal8bpp: the palette of up to 256 colours (blue, green, red, 0) that the
// GIF side reduces pictures to: grey ramps, the 16 EGA colours, halftone
// cubes, the web-safe palette and an adapted octree palette of a 32-bit
// picture with a weight per channel, with nearest-colour searches.
//
// The fixed palettes, the entry storage and the nearest-entry search (the
// smallest squared distance, the lowest index on ties, over the entries as
// they stood at the last BuildLogicalPalette) are those of cPalette, which
// this class holds; the octree run is its own so that it can weight the
// channels and keep as many entries as it found colours.
#pragma once
#include <cstdint>

#include "image/OctreeQuantiser.h"
#include "palette/color/cPalette.h"

class cDIB;

class cPal8bpp {
public:
    // Destroy, then 256 black entries and Entries = InitialEntries (0 to 256).
    void Initialize(int16_t InitialEntries = 0) { palette_.Initialize(InitialEntries); }
    void BuildLogicalPalette() { palette_.BuildLogicalPalette(); }
    void Destroy() { palette_.Destroy(); }

    uint8_t ClosestIndex(uint8_t R, uint8_t G, uint8_t B) const { return palette_.ClosestIndex(R, G, B); }
    PaletteColor ClosestColor(uint8_t R, uint8_t G, uint8_t B) const { return palette_.ClosestColor(R, G, B); }
    // True when Entries is above 0 and every used entry is grey.
    bool IsGreyScale() const { return palette_.IsGreyScale(); }

    // 0: black and white; 1: 16 greys; 2: 256 greys. Other levels leave an
    // empty palette and give False.
    bool CreateGreyScale(int32_t GreyLevels);
    void CreateEGA() { palette_.CreateEGA(); }
    // 0 to 4: cubes of 2 to 6 levels per channel, blue slowest, red fastest.
    // Other levels leave an empty palette and give False.
    bool CreateHalftone(int32_t HalftoneLevels);
    void CreateWebsafe() { palette_.CreateWebsafe(); }
    // Adapted palette of at most nColors (1 to 256) colours of a 32-bit
    // picture, with nLevels (1 to 8) tree levels; Entries becomes the number
    // of colours found. Other pictures and arguments change nothing (False).
    bool CreateOptimal(const cDIB& oDIB32, int32_t nColors, int32_t nLevels, float RWeight = 1.0f,
                       float GWeight = 1.0f, float BWeight = 1.0f);

    // The 256 four-byte entries from entry 0; null before the first builder.
    uint8_t* lpPalette() { return palette_.lpPalette(); }
    const uint8_t* lpPalette() const { return palette_.lpPalette(); }
    int16_t Entries() const { return palette_.Entries(); }
    // Changes only the count (0 to 256; other values are refused).
    void SetEntries(int16_t New_Entries) { palette_.SetEntries(New_Entries); }
    // One channel of one entry; the setters change neither the count nor the
    // search until BuildLogicalPalette. Before the first builder the getters
    // give 0 and the setters do nothing.
    uint8_t rgbR(uint8_t PalEntry) const { return palette_.rgbR(PalEntry); }
    uint8_t rgbG(uint8_t PalEntry) const { return palette_.rgbG(PalEntry); }
    uint8_t rgbB(uint8_t PalEntry) const { return palette_.rgbB(PalEntry); }
    void SetRgbR(uint8_t PalEntry, uint8_t R) { palette_.SetRgbR(PalEntry, R); }
    void SetRgbG(uint8_t PalEntry, uint8_t G) { palette_.SetRgbG(PalEntry, G); }
    void SetRgbB(uint8_t PalEntry, uint8_t B) { palette_.SetRgbB(PalEntry, B); }

#ifdef _WIN32
    HPALETTE__* hPal() const { return palette_.hPal(); }
#endif

private:
    cPalette palette_;
    OctreeQuantiser octree_;
};
