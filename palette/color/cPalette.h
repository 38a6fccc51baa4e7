// cPalette: a colour palette of up to 256 entries (blue, green, red, 0) for
// 1-, 4- and 8-bit images: fixed palettes, an adaptive octree palette,
// nearest-colour lookup, a luminance sort and JASC-PAL palette files.
//
// Lookups use the palette as it stood at the last BuildLogicalPalette (every
// creating member ends with one): the entry at the smallest squared distance,
// the lowest index on ties (the rule of GDI's GetNearestPaletteIndex). On
// Windows a GDI logical palette (`hPal`) is built beside it for the same
// lookups; its entries carry each entry's bytes as they lie, so it is queried
// with R x 65536 + G x 256 + B and is not fit for selecting into a DC.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/SystemObject.h"
#include "image/OctreeQuantiser.h"

class cDIB;
#ifdef _WIN32
struct HPALETTE__;
#endif

struct PaletteColor {
    uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const PaletteColor&) const = default;
};

// HSV to RGB: hue in degrees (0 to 360), saturation and value in percent;
// outside 0 to 360 the result is black.
PaletteColor HSVToRGB(int32_t H, int32_t S, int32_t V);

class cPalette {
public:
    cPalette() = default;
    ~cPalette();
    cPalette(const cPalette&) = delete;
    cPalette& operator=(const cPalette&) = delete;

    // Destroy, then 256 black entries and Entries = InitialEntries (0 to 256).
    void Initialize(int16_t InitialEntries = 0);
    void BuildLogicalPalette();
    void Destroy();
    bool IsInitialized() const { return !entries_.empty(); }

    // The nearest entry of the last built logical palette; 0 (and entry 0's
    // colour) while none exists.
    uint8_t ClosestIndex(uint8_t R, uint8_t G, uint8_t B) const;
    PaletteColor ClosestColor(uint8_t R, uint8_t G, uint8_t B) const;
    bool IsGreyScale() const;

    // 0: black and white; 1: 16 greys; 2: 256 greys.
    void CreateGreyScale(int32_t GreyColors);
    void CreateEGA();
    // 0 to 4: cubes of 2, 3, 4, 5 and 6 levels per channel.
    void CreateHalftone(int32_t HalftoneColors);
    void CreateWebsafe();
    void CreateSpectrum();
    void CreateWindowXPBasic();
    // Adaptive palette of a 32-bit image (nColors 1 to 256, nLevels 1 to 8);
    // other images and arguments leave the palette as it is. Entries becomes
    // nColors whatever the number of colours found.
    void CreateOptimal(const cDIB& oDIB32, int32_t nColors, int32_t nLevels);
    // Sorts the entries in use by luminance, brightest first.
    void SortPalette();

    // JASC-PAL files (CR LF lines: "JASC-PAL", "0100", the count, then one
    // "red green blue" line per entry). Saving replaces an existing file only
    // once the new one is written. Loading refuses a bad header and counts or
    // colour lines above 256 without touching the palette; otherwise it loads
    // what it reads and is True when that matches the count.
    bool LoadFromJASCFile(std::u16string_view sFileName);
    bool SaveToJASCFile(std::u16string_view sFileName) const;
    bool LoadFromJASCText(std::string_view text);
    std::string JASCText() const;

    // 256 entries of 4 bytes from entry 0; null before Initialize.
    uint8_t* lpPalette() { return entries_.empty() ? nullptr : entries_.data(); }
    const uint8_t* lpPalette() const { return entries_.empty() ? nullptr : entries_.data(); }
    std::span<const uint8_t> EntryBytes() const { return entries_; }
    int16_t Entries() const { return entries_count_; }
    // Values outside 0 to 256 are refused; no entry changes.
    void SetEntries(int16_t New_Entries);

    uint8_t rgbR(uint8_t PalEntry) const { return Channel(PalEntry, 2); }
    uint8_t rgbG(uint8_t PalEntry) const { return Channel(PalEntry, 1); }
    uint8_t rgbB(uint8_t PalEntry) const { return Channel(PalEntry, 0); }
    void SetRgbR(uint8_t PalEntry, uint8_t value) { SetChannel(PalEntry, 2, value); }
    void SetRgbG(uint8_t PalEntry, uint8_t value) { SetChannel(PalEntry, 1, value); }
    void SetRgbB(uint8_t PalEntry, uint8_t value) { SetChannel(PalEntry, 0, value); }

#ifdef _WIN32
    // Made from the lookup table when first asked for; null without one.
    HPALETTE__* hPal() const;
#endif

private:
    uint8_t Channel(uint8_t entry, int offset) const {
        return entries_.empty() ? 0 : entries_[entry * 4u + offset];
    }
    void SetChannel(uint8_t entry, int offset, uint8_t value) {
        if (!entries_.empty()) entries_[entry * 4u + offset] = value;
    }
    void SetEntry(int32_t index, uint8_t red, uint8_t green, uint8_t blue);
    void ReleaseLogicalPalette();

    std::vector<uint8_t> entries_;  // 1024 bytes once initialised
    int16_t entries_count_ = 0;
    std::vector<uint8_t> lookup_;  // the logical palette: Entries x 4 bytes
    bool hasLogical_ = false;
    mutable SystemObject hPal_ = NoSystemObject();
    OctreeQuantiser octree_;
};
