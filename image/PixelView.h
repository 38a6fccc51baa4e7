// A non-owning view of pixel memory as rows of bytes, indexed (byte within
// the row, row), both from 0, in memory order. For a c32bppDIB row 0 is the
// bottom row of the picture.
#pragma once
#include <cstdint>

struct PixelView {
    uint8_t* data = nullptr;
    int32_t rowBytes = 0;
    int32_t rows = 0;

    bool empty() const { return data == nullptr || rowBytes <= 0 || rows <= 0; }
    uint8_t* row(int32_t r) const { return data + static_cast<int64_t>(r) * rowBytes; }
    uint8_t& at(int32_t byteInRow, int32_t r) const { return row(r)[byteInRow]; }
    int64_t byteSize() const { return static_cast<int64_t>(rowBytes) * rows; }
};
