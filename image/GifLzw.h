// The variable-length LZW code of GIF image data: a decoder for the readers
// and the hash-table encoder of the one-image writer.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "image/ReadRefusal.h"

// What the decoder does with data that do not give every pixel. Refuse
// fails the decode; KeepDecoded ends it there with the pixels decoded so far
// (the caller leaves the others as they were).
enum class LzwShortfall { Refuse, KeepDecoded };

struct LzwTolerance {
    // The end code, or the end of the data, before the last pixel.
    LzwShortfall earlyEnd = LzwShortfall::Refuse;
    // A code that is not defined yet (a broken frame).
    LzwShortfall brokenCode = LzwShortfall::Refuse;
};

// The one-image reader refuses a frame that falls short; the animation
// class keeps what a short or broken frame gives, as viewers do.
inline constexpr LzwTolerance kLzwStrict{};
inline constexpr LzwTolerance kLzwKeepPartialFrames{LzwShortfall::KeepDecoded, LzwShortfall::KeepDecoded};

// Decodes `data` (the image's sub-block contents joined) with minimum code
// size `codeSize` into at most `pixelCount` colour indices, in data order.
// None when every pixel came out or the tolerance keeps a shortfall; else
// BadHeader for a code size outside 1..11, Truncated when the end code or
// the end of the data comes first, BadData for a code not defined yet. The
// data need not open with a clear code; codes after the last pixel are not
// read. The output grows only as the data produce pixels, so a header's size
// alone allocates nothing.
ReadRefusal LzwDecode(std::span<const uint8_t> data, int32_t codeSize, size_t pixelCount, std::vector<uint16_t>& out,
                      const LzwTolerance& tolerance = kLzwStrict);

// Encodes `indices` (each below 2^codeSize) with minimum code size
// `codeSize` (2 to 8) and appends the data sub-blocks (254 data bytes each,
// the last one shorter) to `out`, without the terminating 0 block.
void LzwEncode(std::span<const uint8_t> indices, int32_t codeSize, std::vector<uint8_t>& out);
