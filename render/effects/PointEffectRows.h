// Row loops of the heaviest point effects: greyscale, contrast by half and
// brightness. Where the processor has SSE2 they work on four pixels at a
// time in integer arithmetic that gives exactly the bytes of the effects'
// formulas in doubles; the formulas themselves do the pixels left over at a
// row's end, and everything on other processors. Pixels with alpha 0 stay as
// they are, as in every point effect.
#pragma once
#include <cstdint>
#include <optional>

// 0.59 green + 0.30 red + 0.11 blue, summed in that order in doubles and
// rounded half to even.
uint8_t GreyOf(uint8_t blue, uint8_t green, uint8_t red);
// Every visible pixel's colour channels become GreyOf its channels.
void GreyscaleRow(uint8_t* row, int32_t width);

// Contrast of k = 0.5 (stronger) or -0.5 (weaker) around the pixel's mean m
// = (blue + green + red) / 3 in integers: a channel v becomes (v - m) k + v,
// rounded half to even and clamped into 0..255.
uint8_t HalfContrastOf(uint8_t value, uint8_t mean, bool stronger);
void HalfContrastRow(uint8_t* row, int32_t width, bool stronger);

// Scaling every colour channel by a factor below 2 by a table: where the
// fixed-point product with 7 fractional bits, rounded half to even, gives
// every entry of the table, the factor in units of 2^-15 that does it.
std::optional<uint16_t> FixedPointScaleFor(const uint8_t* table, double factor);
// Every visible pixel's colour channels v become the fixed-point product
// of v and scale (from FixedPointScaleFor), saturated at 255.
void ScaleChannelsRow(uint8_t* row, int32_t width, uint16_t scale);
