// The drawing pen's values as the pen panel stores them, read afresh at
// every mouse event: width, opacity as an alpha, colour and kind, and where
// a pen disc and a dragged box are drawn.
#pragma once
#include <cstdint>
#include <string_view>

// In the order the kind texts are compared; None for a text equal to none
// of them (one stored under another language), which draws nothing.
enum class PenKind { None, CutOut, Dot, Line, Square, DottedBox };

struct PenValues {
    int32_t width = 5;
    uint8_t alpha = 255;
    int32_t color = 0;  // 0x00BBGGRR
    PenKind kind = PenKind::Dot;
    bool operator==(const PenValues&) const = default;
};

// The cut-out pen marks in magenta, faintly.
inline constexpr int32_t kCutOutColor = 0xFF00FF;
inline constexpr uint8_t kCutOutAlpha = 10;

// The kind texts are the UI texts in force (417, 378, 441, 442, 443),
// compared exactly.
PenKind PenKindFromText(std::u16string_view text);
// DrawPenWidth, DrawPenOpacity (percent), DrawPenColor (colour text) and
// DrawPenEnable. The alpha is (percent x 255 taken to a whole number) / 100
// with the remainder dropped, kept within 0..255; a width below 0 counts 0.
PenValues ReadPenValues(std::u16string_view widthText, std::u16string_view opacityText,
                        std::u16string_view colorText, std::u16string_view kindText);

struct PenBox {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PenBox&) const = default;
};
// The bounding box of a disc of `width` centred on (a, b): its corner taken
// to whole pixels.
PenBox PenDiscBox(float a, float b, int32_t width);
// A box dragged from (x1, y1) to (x2, y2) in any direction, from its
// top-left corner.
PenBox OrderedPenBox(float x1, float y1, float x2, float y2);
