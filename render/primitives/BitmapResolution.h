// The resolution fields of a BMP file: the 32-bit little-endian pixels per
// metre at byte offsets 38 and 42 (after the file header and the first 24
// bytes of the information header).
#pragma once
#include <cstdint>
#include <vector>

// Pixels per metre for dots per inch (x 39.37, rounded down).
int32_t PixelsPerMetre(float dpi);

// Rewrites the two fields in place; a file of 46 bytes or less is left alone.
void SetBitmapResolutionBytes(std::vector<uint8_t>& bmp, float xDPI, float yDPI);
