// Small helpers the composition steps and several windows share: the crop
// rectangle test and reset, the file extension of an output format, and
// reading a colour text (hexadecimal digits blue, green, red, so that the
// text read as a number is the 0x00BBGGRR colour itself).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

class IElementList;

// A crop rectangle in source pixels; the value -1 in all four fields means
// that none is set.
struct CropRect {
    int32_t x = -1, y = -1, width = -1, height = -1;
    bool operator==(const CropRect&) const = default;
};

// False only when all four values are -1.
bool HasCropSelection(const CropRect& region);

// Selects no row of the element list when it has rows, then sets all four
// values to -1. A null list only resets the region.
void ClearCropSelection(CropRect& region, IElementList* elementList);

// Output format index (setting ImageFormat) to the file extension:
// 1 png, 2 gif, 3 bmp, 4 tga, 5 tif, 6 ico, anything else jpg.
std::u16string FormatExtension(int32_t formatIndex);

struct ColorChannels {
    uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const ColorChannels&) const = default;
};
// The last six characters, padded on the left with "0": characters 1-2
// blue, 3-4 green, 5-6 red. A pair that is not two hexadecimal digits keeps
// that channel's value from `start`.
ColorChannels ColorTextToBytes(std::u16string_view colorText, ColorChannels start = {});
// red + 256 * green + 65536 * blue of ColorTextToBytes from zeros.
int32_t ColorTextToColor(std::u16string_view colorText);
