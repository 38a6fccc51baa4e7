// Property items from and to GDI+'s PropertyItem records.
#pragma once
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstdint>
#include <span>

#include "image/GDIPPropertyItem.h"

// An item from the buffer GdipGetPropertyItem filled: the record, then the
// value it points to. The value is copied only when the pointer and the
// length lie inside the buffer; otherwise the item keeps number, length and
// type without a value. A buffer shorter than the record gives the empty item.
GDIPPropertyItem PropertyItemFromGdiplus(std::span<const uint8_t> buffer);

// A record over the item's value (valid while the item lives).
Gdiplus::PropertyItem GdiplusRecordOf(const GDIPPropertyItem& item);
