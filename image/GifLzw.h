// The variable-length LZW code of GIF image data: a decoder for the readers
// and the hash-table encoder of the one-image writer.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

// Decodes `data` (the image's sub-block contents joined) with minimum code
// size `codeSize` (1 to 11) into `pixelCount` colour indices. False for a
// code size outside 1..11, a code that is not yet defined, or data that end
// (or reach the end code) before every pixel is given. The output grows only
// as the data produce pixels, so a header's size alone allocates nothing.
bool LzwDecode(std::span<const uint8_t> data, int32_t codeSize, size_t pixelCount, std::vector<uint16_t>& out);

// Encodes `indices` (each below 2^codeSize) with minimum code size
// `codeSize` (2 to 8) and appends the data sub-blocks (254 data bytes each,
// the last one shorter) to `out`, without the terminating 0 block.
void LzwEncode(std::span<const uint8_t> indices, int32_t codeSize, std::vector<uint8_t>& out);
