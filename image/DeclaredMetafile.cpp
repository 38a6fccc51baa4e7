// The header walk's reader of the metafiles GDI+ opens, weighed against what
// their data can hold (DeclaredPictureSize.h).
#include "image/DeclaredPictureWalk.h"

#include "base/ByteOrder.h"

namespace declared_walk {
// GDI+ opens an enhanced metafile, or a Windows metafile with its
// placeable header, at the size its header gives and draws it at that size;
// its records bound no size at all. The size is taken the largest way a
// reader could: an enhanced metafile's bounds in device pixels, or its frame
// (hundredths of a millimetre) at the header's device resolution; a Windows
// metafile's box in its own units, or scaled from its units per inch to 96
// pixels an inch where that is larger.
void ReadEnhancedMetafile(BlockReader& r, Found& found) {
    uint8_t h[88];
    if (!r.Get(0, h, 88)) return;
    const auto extent = [&](int at) {
        const int64_t a = ReadSignedLE32(h + at), b = ReadSignedLE32(h + at + 8);
        return b >= a ? b - a : a - b;
    };
    int64_t w = extent(8) + 1, height = extent(12) + 1;
    const int64_t deviceW = ReadSignedLE32(h + 72), deviceH = ReadSignedLE32(h + 76);
    const int64_t mmW = ReadSignedLE32(h + 80), mmH = ReadSignedLE32(h + 84);
    if (deviceW > 0 && deviceH > 0 && mmW > 0 && mmH > 0) {
        const auto pixels = [](int64_t hundredths, int64_t device, int64_t mm) {
            return (Times(hundredths, device) + Times(mm, 100) - 1) / Times(mm, 100);
        };
        w = std::max(w, pixels(extent(24), deviceW, mmW));
        height = std::max(height, pixels(extent(28), deviceH, mmH));
    }
    found.Note(w, height);
    found.CannotWeigh(Found::Pixels(w, height), Say("a metafile of ", Sides(w, height), ", whose records bound nothing,"));
}

void ReadPlaceableMetafile(BlockReader& r, Found& found) {
    uint8_t h[16];
    if (!r.Get(0, h, 16)) return;
    const auto extent = [&](int at) {
        const int64_t a = static_cast<int16_t>(ReadLE16(h + at)), b = static_cast<int16_t>(ReadLE16(h + at + 4));
        return b >= a ? b - a : a - b;
    };
    const int64_t inch = ReadLE16(h + 14);
    int64_t w = extent(6), height = extent(8);
    if (inch > 0 && inch < 96) w = w * 96 / inch, height = height * 96 / inch;
    found.Note(w, height);
    found.CannotWeigh(Found::Pixels(w, height), Say("a metafile of ", Sides(w, height), ", whose records bound nothing,"));
}

}  // namespace declared_walk
