/*
 * Converts property items between the program's form and GDI+'s. GDI+ stores the value as an
 * absolute address, so reading turns it into an offset within the buffer before copying. Writing
 * only borrows the item's bytes.
 */
#include "image/GDIPPropertyItem_win.h"

#include <cstring>

GDIPPropertyItem PropertyItemFromGdiplus(std::span<const uint8_t> buffer) {
    GDIPPropertyItem item;
    Gdiplus::PropertyItem record;
    if (buffer.size() < sizeof(record)) return item;
    // Copied because the byte buffer need not be aligned for the record.
    std::memcpy(&record, buffer.data(), sizeof(record));
    item.SetHeader(record.id, static_cast<int32_t>(record.length), record.type);
    const auto start = reinterpret_cast<uintptr_t>(buffer.data());
    const auto value = reinterpret_cast<uintptr_t>(record.value);
    if (!record.value || record.length == 0 || value < start) return item;
    const uintptr_t offset = value - start;
    // Subtracting avoids a sum that could wrap: with 32 bytes and offset 24, a length of 8 fits
    // and 9 is refused.
    if (offset > buffer.size() || record.length > buffer.size() - offset) return item;
    item.SetValue(std::vector<uint8_t>(buffer.begin() + static_cast<ptrdiff_t>(offset),
                                       buffer.begin() + static_cast<ptrdiff_t>(offset + record.length)));
    return item;
}

Gdiplus::PropertyItem GdiplusRecordOf(const GDIPPropertyItem& item) {
    Gdiplus::PropertyItem record{};
    record.id = item.ID();
    record.length = static_cast<ULONG>(item.Value().size());
    record.type = static_cast<WORD>(item.ItemType());
    record.value = item.Value().empty() ? nullptr : const_cast<uint8_t*>(item.Value().data());
    return record;
}
