// How a text element is sized to its text: the font its font text names (as
// the system's font description takes it), each "\n"-separated line measured
// in that font by an injected measurer, and the rule that makes the size
// text of the widths and heights, per word-art style.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The font description fields the measurer creates its font from; every
// field not named here is 0.
struct ElementLogFont {
    int32_t lfHeight = 0;  // negative: the character height in pixels
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0, lfUnderline = 0, lfStrikeOut = 0, lfCharSet = 0;
    uint8_t lfQuality = 6;  // ClearType natural quality
    std::u16string lfFaceName;  // at most 31 code units, so it ends within 32
    bool operator==(const ElementLogFont&) const = default;
};

// The font of a font text read as the element renderer reads it (a part
// missing or unreadable takes that renderer's default, so what is measured
// is what is drawn); lfHeight is -(round(size x 20) div twipsPerPixel).
ElementLogFont ElementLogFontFor(std::u16string_view fontText, int32_t twipsPerPixel);

// The screen's twips per pixel, 1440 / dots per inch rounded (15 at 96).
int32_t TwipsPerPixel(int32_t logicalPixelsPerInch);

struct LineExtent {
    int32_t cx = 0, cy = 0;
};

class ILineMeasurer {
public:
    virtual ~ILineMeasurer() = default;
    // Each line's extent in the font, in the main window's pixels; a line
    // that cannot be measured counts as 0 x 0.
    virtual std::vector<LineExtent> MeasureLines(const ElementLogFont& font,
                                                 const std::vector<std::u16string>& lines) = 0;
};

// The lines of an element text: every part between "\n" markers, empty
// ones too.
std::vector<std::u16string> ElementTextLineList(std::u16string_view text);

// The size text of measured lines under a word-art style text: plain text
// ("无") W x 1.5 H with W the widest line and H the summed heights; word art
// counts each line at three quarters (rounded, halves to even), "彩虹字" gives
// W x H, "彩虹圆圈字" W x W, every other style W x 1.5 H.
std::u16string ElementSizeOfLines(const std::vector<LineExtent>& lines, std::u16string_view fontStyleText);

// Measures the text in its font and gives its size text.
std::u16string MeasuredElementSize(std::u16string_view text, std::u16string_view fontText,
                                   std::u16string_view fontStyleText, ILineMeasurer& measurer,
                                   int32_t twipsPerPixel);
