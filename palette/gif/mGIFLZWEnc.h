// The LZW coder of GIF image data: variable-width codes of up to 12 bits,
// packed least significant bit first, starting with a clear code and ending
// with the end-of-information code, cut into data sub-blocks of a length
// byte and at most 254 data bytes. The block terminator is the caller's.
#pragma once
#include <cstdint>
#include <vector>

class cDIB;

// Appends the compressed data of an 8-bit frame (its first Width bytes of
// every row are the pixel indices) to `out`. InitBits is the LZW minimum code
// size + 1 (3 to 9). Interlaced frames are written in the four-pass row order
// (rows 0, 8, 16 ..., then 4, 12 ..., then 2, 6 ..., then 1, 3 ...) whatever
// their height. Frames that are not 8 bits, and InitBits outside 3 to 9,
// write nothing.
void EncodeFrameLZW(std::vector<uint8_t>& out, const cDIB& Dib, uint8_t InitBits, bool Interlaced);
