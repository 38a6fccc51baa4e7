// Builds small JPEG streams with an EXIF block by hand, for tests of the
// EXIF reader and of cExif's value tables.
#pragma once
#include <cstdint>
#include <vector>

struct ExifEntry {
    uint16_t tag;
    uint16_t type;
    uint32_t count;
    std::vector<uint8_t> value;  // already in the block's byte order
};

// Numbers in a byte order.
inline void PutU16(std::vector<uint8_t>& b, uint32_t v, bool big) {
    if (big) b.insert(b.end(), {uint8_t(v >> 8), uint8_t(v)});
    else b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)});
}
inline void PutU32(std::vector<uint8_t>& b, uint32_t v, bool big) {
    if (big) b.insert(b.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
    else b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
}
inline std::vector<uint8_t> U16s(std::initializer_list<uint32_t> vs, bool big = false) {
    std::vector<uint8_t> b;
    for (uint32_t v : vs) PutU16(b, v, big);
    return b;
}
inline std::vector<uint8_t> U32s(std::initializer_list<uint32_t> vs, bool big = false) {
    std::vector<uint8_t> b;
    for (uint32_t v : vs) PutU32(b, v, big);
    return b;
}
inline std::vector<uint8_t> Text(const char* s) {
    std::vector<uint8_t> b(s, s + std::char_traits<char>::length(s));
    b.push_back(0);
    return b;
}

// A TIFF block with one directory of the entries (values over 4 bytes
// stored after it).
inline std::vector<uint8_t> TiffBlock(const std::vector<ExifEntry>& entries, bool big = false) {
    std::vector<uint8_t> b = big ? std::vector<uint8_t>{'M', 'M'} : std::vector<uint8_t>{'I', 'I'};
    PutU16(b, 42, big);
    PutU32(b, 8, big);
    PutU16(b, static_cast<uint32_t>(entries.size()), big);
    uint32_t data = 8 + 2 + 12 * static_cast<uint32_t>(entries.size()) + 4;
    std::vector<uint8_t> tail;
    for (const ExifEntry& e : entries) {
        PutU16(b, e.tag, big);
        PutU16(b, e.type, big);
        PutU32(b, e.count, big);
        if (e.value.size() <= 4) {
            std::vector<uint8_t> v = e.value;
            v.resize(4);
            b.insert(b.end(), v.begin(), v.end());
        } else {
            PutU32(b, data + static_cast<uint32_t>(tail.size()), big);
            tail.insert(tail.end(), e.value.begin(), e.value.end());
        }
    }
    PutU32(b, 0, big);  // no next directory
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
}

// APP1 "Exif\0\0" with the block, put after the SOI of a whole JPEG
// stream (so that decoders accept it), or between SOI and EOI alone.
inline std::vector<uint8_t> JpegWithExif(const std::vector<uint8_t>& tiff, const std::vector<uint8_t>& jpeg = {}) {
    std::vector<uint8_t> j = {0xFF, 0xD8, 0xFF, 0xE1};
    PutU16(j, static_cast<uint32_t>(tiff.size() + 8), true);
    j.insert(j.end(), {'E', 'x', 'i', 'f', 0, 0});
    j.insert(j.end(), tiff.begin(), tiff.end());
    if (jpeg.size() > 2) j.insert(j.end(), jpeg.begin() + 2, jpeg.end());
    else j.insert(j.end(), {0xFF, 0xD9});
    return j;
}
