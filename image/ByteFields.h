// Byte-order fields read out of a byte span. Every read is checked against
// the end of the span: a field that does not fit reads as 0, and Has()
// tells the callers that must refuse such input. The writers append with
// the helpers of base/ByteOrder.h.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "base/ByteOrder.h"

struct ByteFields {
    std::span<const uint8_t> bytes;

    int64_t size() const { return static_cast<int64_t>(bytes.size()); }
    bool Has(int64_t pos, int64_t count) const { return pos >= 0 && count >= 0 && count <= size() - pos; }
    uint8_t U8(int64_t pos) const { return Has(pos, 1) ? bytes[static_cast<size_t>(pos)] : 0; }
    uint16_t LE16(int64_t pos) const { return Has(pos, 2) ? ReadLE16(At(pos)) : 0; }
    uint32_t LE32(int64_t pos) const { return Has(pos, 4) ? ReadLE32(At(pos)) : 0; }
    uint32_t BE32(int64_t pos) const { return Has(pos, 4) ? ReadBE32(At(pos)) : 0; }
    // The bytes [pos, pos + count), or an empty span when they do not fit.
    std::span<const uint8_t> Sub(int64_t pos, int64_t count) const {
        if (!Has(pos, count)) return {};
        return bytes.subspan(static_cast<size_t>(pos), static_cast<size_t>(count));
    }

private:
    const uint8_t* At(int64_t pos) const { return bytes.data() + static_cast<size_t>(pos); }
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
