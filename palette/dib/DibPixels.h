// Pixel addressing inside the rows of 1-, 4- and 8-bit images and the
// nearest-colour rule shared by colour tables and palettes.
#pragma once
#include <cstdint>
#include <span>

// Index of pixel x in a row: 1 bit = bit 7 - (x mod 8) of byte x / 8 (leftmost
// pixel in the most significant bit), 4 bits = high nibble for even x, low
// nibble for odd x, 8 bits = byte x.
inline uint8_t GetPackedIndex(const uint8_t* row, int32_t x, int32_t bpp) {
    switch (bpp) {
        case 1: return static_cast<uint8_t>((row[x >> 3] >> (7 - (x & 7))) & 1);
        case 4: return static_cast<uint8_t>((x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4));
        default: return row[x];
    }
}

inline void SetPackedIndex(uint8_t* row, int32_t x, int32_t bpp, uint8_t index) {
    switch (bpp) {
        case 1: {
            const uint8_t mask = static_cast<uint8_t>(0x80u >> (x & 7));
            if (index & 1)
                row[x >> 3] |= mask;
            else
                row[x >> 3] &= static_cast<uint8_t>(~mask);
            break;
        }
        case 4:
            if (x & 1)
                row[x >> 1] = static_cast<uint8_t>((row[x >> 1] & 0xF0) | (index & 0x0F));
            else
                row[x >> 1] = static_cast<uint8_t>((row[x >> 1] & 0x0F) | ((index & 0x0F) << 4));
            break;
        default: row[x] = index; break;
    }
}

// The entry of a table of 4-byte entries (blue, green, red, 0) nearest to a
// colour: smallest squared distance, the lowest index on ties. An empty
// table gives 0.
inline uint8_t NearestTableEntry(std::span<const uint8_t> table, uint8_t red, uint8_t green, uint8_t blue) {
    const size_t entries = table.size() / 4 > 256 ? 256 : table.size() / 4;
    int32_t best = 0;
    int32_t bestDistance = INT32_MAX;
    for (size_t i = 0; i < entries; ++i) {
        const int32_t db = table[i * 4] - blue;
        const int32_t dg = table[i * 4 + 1] - green;
        const int32_t dr = table[i * 4 + 2] - red;
        const int32_t d = db * db + dg * dg + dr * dr;
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int32_t>(i);
            if (d == 0) break;
        }
    }
    return static_cast<uint8_t>(best);
}
