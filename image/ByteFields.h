// Little-endian fields read out of a byte span. Every read is checked
// against the end of the span: a field that does not fit reads as 0, and
// Has() tells the callers that must refuse such input.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

struct ByteFields {
    std::span<const uint8_t> bytes;

    int64_t size() const { return static_cast<int64_t>(bytes.size()); }
    bool Has(int64_t pos, int64_t count) const { return pos >= 0 && count >= 0 && count <= size() - pos; }
    uint8_t U8(int64_t pos) const { return Has(pos, 1) ? bytes[static_cast<size_t>(pos)] : 0; }
    uint16_t LE16(int64_t pos) const {
        return Has(pos, 2) ? static_cast<uint16_t>(bytes[static_cast<size_t>(pos)] |
                                                   bytes[static_cast<size_t>(pos) + 1] << 8)
                           : 0;
    }
    uint32_t LE32(int64_t pos) const {
        if (!Has(pos, 4)) return 0;
        const size_t p = static_cast<size_t>(pos);
        return static_cast<uint32_t>(bytes[p]) | static_cast<uint32_t>(bytes[p + 1]) << 8 |
               static_cast<uint32_t>(bytes[p + 2]) << 16 | static_cast<uint32_t>(bytes[p + 3]) << 24;
    }
    uint32_t BE32(int64_t pos) const {
        if (!Has(pos, 4)) return 0;
        const size_t p = static_cast<size_t>(pos);
        return static_cast<uint32_t>(bytes[p]) << 24 | static_cast<uint32_t>(bytes[p + 1]) << 16 |
               static_cast<uint32_t>(bytes[p + 2]) << 8 | static_cast<uint32_t>(bytes[p + 3]);
    }
    // The bytes [pos, pos + count), or an empty span when they do not fit.
    std::span<const uint8_t> Sub(int64_t pos, int64_t count) const {
        if (!Has(pos, count)) return {};
        return bytes.subspan(static_cast<size_t>(pos), static_cast<size_t>(count));
    }
};

// The part of a caller's byte array a reader is asked to read: `length`
// bytes from `offset`; a length of 0 or less means to the end, and a length
// past the end stops at the end. An offset outside the array gives nothing.
inline std::span<const uint8_t> StreamPart(std::span<const uint8_t> in, int64_t offset, int64_t length) {
    const int64_t size = static_cast<int64_t>(in.size());
    if (offset < 0 || offset >= size) return {};
    const int64_t available = size - offset;
    const int64_t take = (length <= 0 || length > available) ? available : length;
    return in.subspan(static_cast<size_t>(offset), static_cast<size_t>(take));
}

// Little-endian fields appended to a byte vector, for the writers.
inline void PutLE16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutLE32(std::vector<uint8_t>& out, uint32_t v) {
    PutLE16(out, v & 0xFFFF);
    PutLE16(out, v >> 16);
}
