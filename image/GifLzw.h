// The variable-length LZW code of GIF image data: a decoder for the readers
// and the hash-table encoder of the one-image writer.
#pragma once
#include <cstdint>
#include <functional>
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
// size `codeSize` into at most width x height colour indices, in data order,
// handing each row to `row` (its number in data order and its indices) as it
// completes; a short last row that the tolerance keeps is handed over too.
// None when every pixel came out or the tolerance keeps a shortfall; else
// BadHeader for a code size outside 1..11 or a side of 0, Truncated when the
// end code or the end of the data comes first, BadData for a code not defined
// yet. The data need not open with a clear code; codes after the last pixel
// are not read. The decoder holds one row, so a header's size alone
// allocates nothing.
using LzwRowSink = std::function<void(int32_t row, std::span<const uint16_t> indices)>;
ReadRefusal LzwDecodeRows(std::span<const uint8_t> data, int32_t codeSize, int32_t width, int32_t height,
                          const LzwRowSink& row, const LzwTolerance& tolerance = kLzwStrict);

// Encodes `indices` (each below 2^codeSize) with minimum code size
// `codeSize` (2 to 8) and appends the data sub-blocks (254 data bytes each,
// the last one shorter) to `out`, without the terminating 0 block.
void LzwEncode(std::span<const uint8_t> indices, int32_t codeSize, std::vector<uint8_t>& out);
