/*
 * Keeps one tag's raw value bytes and interprets them on request. The numeric parsers check their
 * 1-based index against ValueCount, which relies on the reported length, and then fetch through
 * At, which checks the bytes really stored. Both checks are needed because SetHeader and SetValue
 * set length and bytes independently.
 */
#include "image/GDIPPropertyItem.h"

#include <algorithm>
#include <cstring>

#include "base/AnsiCodePage.h"
#include "base/ByteOrder.h"

int32_t PropertyTypeSize(int32_t type) {
    switch (type) {
    case kTypeShort:
    case kTypeSShort: return 2;
    case kTypeLong:
    case kTypeSLong:
    case kTypeFloat: return 4;
    case kTypeRational:
    case kTypeSRational:
    case kTypeDouble: return 8;
    default: return type >= 1 && type <= 12 ? 1 : 0;
    }
}

// Members initialise in declaration order, so length_ takes the size before value_ moves the
// vector away; declaring value_ first would leave it 0.
GDIPPropertyItem::GDIPPropertyItem(uint32_t id, int32_t type, std::vector<uint8_t> value)
    : id_(id), length_(static_cast<int32_t>(value.size())), type_(type), value_(std::move(value)) {}

int32_t GDIPPropertyItem::ValueCount() const {
    // Text counts as one value whatever its length, even when empty.
    if (type_ == kTypeAscii) return 1;
    const int32_t size = PropertyTypeSize(type_);
    if (size == 0 || length_ <= 0) return 0;
    return length_ / size;
}

int32_t GDIPPropertyItem::ElementDataSize() const { return PropertyTypeSize(type_); }

const uint8_t* GDIPPropertyItem::At(int64_t offset, int64_t size) const {
    if (offset < 0 || size < 0 || offset + size > static_cast<int64_t>(value_.size())) return nullptr;
    return value_.data() + offset;
}

std::u16string GDIPPropertyItem::ParseString() const {
    std::u16string text = FromAnsiBytes(value_);
    std::erase(text, u'\0');
    return text;
}

bool GDIPPropertyItem::SetPropertyStringValue(std::u16string_view inVal, uint32_t id) {
    if (id == 0) id = id_;
    if (id == 0) return false;
    // An item of another type without value bytes may still become text; a refusal leaves the item
    // unchanged.
    if (!value_.empty() && type_ != kTypeAscii) return false;
    id_ = id;
    type_ = kTypeAscii;
    value_ = inVal.empty() ? std::vector<uint8_t>{} : ToAnsiBytes(inVal);
    length_ = static_cast<int32_t>(value_.size());
    return true;
}

std::optional<PropertyRational> GDIPPropertyItem::ParseRational(int32_t lItem) const {
    if (lItem < 1 || lItem > ValueCount()) return std::nullopt;
    const uint8_t* p = At(8 * static_cast<int64_t>(lItem - 1), 8);
    if (!p) return std::nullopt;
    const uint32_t n = ReadLE32(p), d = ReadLE32(p + 4);
    // The narrowing to 32 signed bits gives the sign: 0xFFFFFFFF becomes -1 here but stays
    // 4294967295 for the unsigned type.
    if (type_ == kTypeSRational)
        return PropertyRational{static_cast<int32_t>(n), static_cast<int32_t>(d)};
    return PropertyRational{n, d};
}

int32_t GDIPPropertyItem::ParseShort(int32_t lItem) const {
    if (lItem < 1 || lItem > ValueCount()) return 0;
    const uint8_t* p = At(2 * static_cast<int64_t>(lItem - 1), 2);
    if (!p) return 0;
    const uint16_t v = ReadLE16(p);
    return type_ == kTypeShort ? v : static_cast<int16_t>(v);
}

int32_t GDIPPropertyItem::ParseLong(int32_t lItem) const {
    if (lItem < 1 || lItem > ValueCount()) return 0;
    const uint8_t* p = At(4 * static_cast<int64_t>(lItem - 1), 4);
    if (!p) return 0;
    return static_cast<int32_t>(ReadLE32(p));
}

void GDIPPropertyItem::GetData(std::span<uint8_t> B) const {
    // Tests the reported length, so a header length of 0 copies nothing even when bytes are
    // stored.
    if (length_ < 1) return;
    const size_t n = std::min(B.size(), value_.size());
    if (n) std::memcpy(B.data(), value_.data(), n);
}
