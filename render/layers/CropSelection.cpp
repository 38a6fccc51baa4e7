/*
 * Holds the crop rectangle's "none set" test and reset, the mapping from format index to
 * extension, and the reading of colour texts. A colour text is brought to six characters, read
 * pair by pair into channels, and can then be packed into one number.
 */
#include "render/layers/CropSelection.h"

#include <optional>

#include "render/layers/IElementList.h"

// One field other than -1 is enough to count as set.
bool HasCropSelection(const CropRect& r) { return !(r.x == -1 && r.y == -1 && r.width == -1 && r.height == -1); }

void ClearCropSelection(CropRect& region, IElementList* elementList) {
    if (elementList && elementList->ListCount() > 0) elementList->SetListIndex(-1);
    // Resetting last means the region ends at -1 whatever the list call did to it.
    region = CropRect{};
}

std::u16string FormatExtension(int32_t formatIndex) {
    switch (formatIndex) {
        case 1: return u"png";
        case 2: return u"gif";
        case 3: return u"bmp";
        case 4: return u"tga";
        case 5: return u"tif";
        case 6: return u"ico";
        default: return u"jpg";
    }
}

namespace {
std::optional<uint8_t> HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return static_cast<uint8_t>(c - u'0');
    if (c >= u'a' && c <= u'f') return static_cast<uint8_t>(c - u'a' + 10);
    if (c >= u'A' && c <= u'F') return static_cast<uint8_t>(c - u'A' + 10);
    return std::nullopt;
}

void ReadPair(std::u16string_view pair, uint8_t& channel) {
    const std::optional<uint8_t> hi = HexDigit(pair[0]), lo = HexDigit(pair[1]);
    // Both digits must be valid or the channel stays untouched: "1F" gives 1 * 16 + 15 = 31, "1G"
    // changes nothing.
    if (hi && lo) channel = static_cast<uint8_t>(*hi * 16 + *lo);
}
}  // namespace

ColorChannels ColorTextToBytes(std::u16string_view colorText, ColorChannels start) {
    if (colorText.size() > 6) colorText = colorText.substr(colorText.size() - 6);
    std::u16string six(6 - colorText.size(), u'0');
    // A short text fills from the right: "FF" becomes "0000FF", which is red 255 with green and
    // blue 0.
    six += colorText;
    ColorChannels c = start;
    ReadPair(std::u16string_view(six).substr(0, 2), c.blue);
    ReadPair(std::u16string_view(six).substr(2, 2), c.green);
    ReadPair(std::u16string_view(six).substr(4, 2), c.red);
    return c;
}

int32_t ColorTextToColor(std::u16string_view colorText) {
    const ColorChannels c = ColorTextToBytes(colorText);
    return c.red + 256 * c.green + 65536 * c.blue;
}
