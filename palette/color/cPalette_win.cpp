// The GDI logical palette of cPalette, kept beside the portable lookup table.
#include <windows.h>

#include <cstring>
#include <vector>

#include "palette/color/cPalette.h"

HPALETTE__* cPalette::hPal() const {
    if (hPal_) return static_cast<HPALETTE>(hPal_.get());
    const size_t count = lookup_.size() / 4;
    if (count == 0) return nullptr;
    // LOGPALETTE with room for every entry; the entry bytes are copied as they
    // lie (blue into the red slot), see the class comment.
    std::vector<uint8_t> block(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY), 0);
    auto* log = reinterpret_cast<LOGPALETTE*>(block.data());
    log->palVersion = 0x300;
    log->palNumEntries = static_cast<WORD>(count);
    std::memcpy(log->palPalEntry, lookup_.data(), count * sizeof(PALETTEENTRY));
    hPal_ = SystemObject(CreatePalette(log), [](void* p) { DeleteObject(static_cast<HPALETTE>(p)); });
    return static_cast<HPALETTE>(hPal_.get());
}
