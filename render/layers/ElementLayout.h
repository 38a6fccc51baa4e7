// How an element record is read for drawing: its size, shape and fill,
// where it lands on the canvas, the shape's box, the badge's geometry, where
// the text goes on the shape, and a calendar's date. Portable rules; the
// Windows renderer draws what they decide. A number too large for the type
// it goes into fails its step (no value); nothing wraps.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "render/primitives/ShapeStyles.h"

// Whether a record's choice text is the UI text `id` in force; a text a
// language file left empty matches nothing.
bool IsChoiceText(std::u16string_view text, int32_t id);

struct ElementSize {
    int32_t width = 0, height = 0;
    bool operator==(const ElementSize&) const = default;
};
// Width and height joined by "x", each round(Val); a part that is 0 (or
// missing) becomes 75. No value when a part does not fit 32 bits.
std::optional<ElementSize> ParseElementSize(std::u16string_view sizeText);

enum class ElementShape { None, Badge, Rectangle, Button, Circle, Triangle, Arrow, BorderFrame, Picture, Calendar };
struct ElementShapeChoice {
    ElementShape shape = ElementShape::None;
    int32_t calendarStyle = 0;  // 1..3 for a calendar
    bool operator==(const ElementShapeChoice&) const = default;
};
// The shape texts are the UI texts in force; a calendar is "月历" followed by
// "1", "2" or "3". Anything else draws no shape.
ElementShapeChoice ElementShapeFromText(std::u16string_view shapeText);
// A shape text holding "月历" puts no text on the element.
bool IsCalendarShapeText(std::u16string_view shapeText);

enum class ElementShadow { None, Drop, Spread };
ElementShadow ElementShadowFromText(std::u16string_view shadowText);

// The tile text "平铺".
bool IsTileText(std::u16string_view posText);

struct ElementPoint {
    int32_t x = 0, y = 0;
    bool operator==(const ElementPoint&) const = default;
};
// Where an element of elementWidth x elementHeight goes on the canvas: its
// top-left corner, or its centre for a spread shadow, shifted one pixel
// right and down and by the offsets. posText is an anchor, two pixel
// numbers or two percentages joined by "x"; posRule ("XxY", "-Xx-Y", ...)
// names the edges they count from.
std::optional<ElementPoint> ElementPosition(std::u16string_view posText, std::u16string_view posRule,
                                            int32_t elementWidth, int32_t elementHeight, int32_t canvasWidth,
                                            int32_t canvasHeight, bool spread, int32_t offsetX = 0,
                                            int32_t offsetY = 0);

// The inset box a shape is drawn in for an outline of frameWidth.
struct ElementBox {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ElementBox&) const = default;
};
ElementBox ElementShapeBox(int32_t width, int32_t height, double frameWidth);

// The badge's star on its square of side min(width, height).
struct BadgeGeometry {
    int32_t side = 0;
    int32_t cx = 0, cy = 0;
    int16_t innerRadius = 0, depth = 0, teeth = 0;
    bool operator==(const BadgeGeometry&) const = default;
};
// touchSize is the tooth depth in percent of the square's side.
std::optional<BadgeGeometry> BadgeGeometryFor(int32_t width, int32_t height, double frameWidth, double teeth,
                                              double touchSize);

// Where a text image of textWidth x textHeight is drawn on the element image.
ElementPoint ElementTextOffset(int32_t elementWidth, int32_t elementHeight, int32_t textWidth, int32_t textHeight);

// The fill of every shape but the picture: the centre gradient for colour
// style 8, else the texture when one can be read, else the linear gradient
// of direction colourStyle (1..7); other styles fill nothing.
FillStyle ElementFill(int32_t colorStyle, bool textureReadable, int32_t color1, int32_t color2);

// Year, month and day joined by "-" or "/", or written with 年, 月 and 日.
// Anything else, an impossible day too, gives no date.
struct CalendarDate {
    int16_t year = 0, month = 0, day = 0;
    bool operator==(const CalendarDate&) const = default;
};
std::optional<CalendarDate> ParseCalendarDate(std::u16string_view text);
