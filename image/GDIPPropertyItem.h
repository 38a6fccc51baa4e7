// GDIPPropertyItem: one metadata property item (an EXIF/TIFF tag) as GDI+
// hands it over, with parsers for its value. Multi-byte values are held in
// little-endian order, as GDI+ gives them, whatever the file's byte order.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// TIFF 6.0 field types.
enum PropertyType : int32_t {
    kTypeByte = 1, kTypeAscii = 2, kTypeShort = 3, kTypeLong = 4, kTypeRational = 5, kTypeSByte = 6,
    kTypeUndefined = 7, kTypeSShort = 8, kTypeSLong = 9, kTypeSRational = 10, kTypeFloat = 11, kTypeDouble = 12,
};

// A numerator and denominator; unsigned values of RATIONAL items are kept
// exactly (64-bit), SRATIONAL ones are signed.
struct PropertyRational {
    int64_t numerator = 0;
    int64_t denominator = 0;
};

class GDIPPropertyItem {
public:
    GDIPPropertyItem() = default;
    // An item with a value; Length becomes the value's size.
    GDIPPropertyItem(uint32_t id, int32_t type, std::vector<uint8_t> value);

    uint32_t ID() const { return id_; }
    int32_t ItemType() const { return type_; }
    int32_t Length() const { return length_; }
    // The number of whole values the item holds (a partial value at the end
    // does not count).
    int32_t ValueCount() const;
    // The value bytes from the system code page, every NUL removed.
    std::u16string ParseString() const;
    // Makes the item a text item (type 2) of tag `id` (0: the item's own
    // number). False when there is no number, or the item already holds a
    // value of another type. An empty text stores no value.
    bool SetPropertyStringValue(std::u16string_view inVal, uint32_t id = 0);
    // Value lItem (1-based); std::nullopt or 0 when there is no such value.
    std::optional<PropertyRational> ParseRational(int32_t lItem) const;
    int32_t ParseShort(int32_t lItem) const;  // unsigned for SHORT, else signed
    int32_t ParseLong(int32_t lItem) const;
    // Copies as many value bytes as both `B` and the value hold.
    void GetData(std::span<uint8_t> B) const;
    int32_t DataBufferSize() const { return static_cast<int32_t>(value_.size()); }
    int32_t ElementDataSize() const;
    const std::vector<uint8_t>& Value() const { return value_; }

    // Keeps the header fields as reported; the value may be absent.
    void SetHeader(uint32_t id, int32_t length, int32_t type) {
        id_ = id;
        length_ = length;
        type_ = type;
    }
    void SetValue(std::vector<uint8_t> value) { value_ = std::move(value); }

private:
    // `size` bytes at `offset` of the value, or null.
    const uint8_t* At(int64_t offset, int64_t size) const;

    uint32_t id_ = 0;
    int32_t length_ = 0;
    int32_t type_ = 0;
    std::vector<uint8_t> value_;
};

// Bytes per value of a field type (1 for the byte-sized types 1, 2, 6, 7;
// 0 for unknown types).
int32_t PropertyTypeSize(int32_t type);
