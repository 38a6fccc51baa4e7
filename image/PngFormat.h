// Pieces of the PNG format that the reader and the writer share.
#pragma once
#include <cstdint>
#include <vector>

inline constexpr uint8_t kPngSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

inline uint32_t ReadBE32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           p[3];
}

inline void PutBE32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

inline void PutBE16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// The Paeth predictor; ties go to left, then above, then upper-left.
// (Written without branches on the distances so it compiles to selects.)
inline uint8_t PaethPredictor(int32_t a, int32_t b, int32_t c) {
    const int32_t pa = b > c ? b - c : c - b;                  // |p - a|, p = a + b - c
    const int32_t pb = a > c ? a - c : c - a;                  // |p - b|
    const int32_t pc = a + b > 2 * c ? a + b - 2 * c : 2 * c - a - b;  // |p - c|
    const int32_t bc = pb <= pc ? b : c;
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : bc);
}
