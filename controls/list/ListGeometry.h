// What the list's repaint decides before it draws: the colours of a row,
// the bands of its background, and where the parts of a row and the boxes
// over the list go. Rectangles are (left, top, right, bottom) with the right
// and bottom edges exclusive, in the surface's pixels.
//
// Colours may be system colours (top bit set): the rules resolve them with
// the resolver given before they draw them or derive a shade from them, but
// the light test looks at the stored value, so system colours count as dark.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "controls/list/ListProperties.h"
#include "controls/list/ListboxItem.h"

using ColorResolver = int32_t (*)(int32_t color);
// The colour itself (for tests and for colours known not to be system ones).
int32_t StoredColor(int32_t color);

struct PixelRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const PixelRect&) const = default;
};

// Above 0x800000: white text on dark, shades downward.
inline bool IsLightColor(int32_t color) { return color > 8388608; }

// ---- Row colours.
struct RowColors {
    int32_t fore = 0;     // text
    int32_t mark = 0;     // tick and expand mark
    int32_t frame = 0;    // check box and expand square outlines
    int32_t comment = 0;  // comments and the title's second line
};
// For an enabled control and row: the row's own colour, the selected
// colour of a non-editable list's selected row, or ForeColor; grey text
// when either is disabled. Shades of system colours come from their values.
RowColors RowColorsOf(const ListboxProperties& p, const ListboxItem& row, int32_t index, int32_t listIndex,
                      ColorResolver resolve);
// The swatch of a colour row from a copy of its text; silver when disabled;
// none for other rows (the last one stays).
std::optional<int32_t> RowSwatchColor(const ListboxProperties& p, const ListboxItem& row);

// The background of a row that gets one: its own colour, the pressed colour
// of the selected row, or the group colour; none otherwise.
std::optional<int32_t> RowBackgroundColor(const ListboxProperties& p, const ListboxItem& row, int32_t index,
                                          int32_t listIndex, ColorResolver resolve);

// One fill of a row's background: a vertical two-colour gradient, or a
// four-corner gradient.
struct BandFill {
    bool corners = false;
    PixelRect rect;
    int32_t top = 0, bottom = 0;  // vertical: the colours at the top and the bottom
    int32_t topLeft = 0, topRight = 0, bottomLeft = 0, bottomRight = 0;
    bool operator==(const BandFill&) const = default;
};
// The fills of Style for the row drawn from y0 with its content top
// `rowTop` (i x ItemHeight + 1), in the resolved colour S; `right` is the
// rows area's right edge (W - StripWidth).
std::vector<BandFill> RowBackgroundBands(int32_t style, int32_t color, int32_t y0, int32_t itemHeight,
                                         int32_t rowTop, int32_t offset, int32_t width, int32_t right);

// ---- Row layout.
struct RowLayout {
    int32_t y0 = 0, y1 = 0;
    int32_t titleColumnWidth = 0;
    int32_t checkBoxAllowance = 0;
    int32_t textLeft = 0, textRight = 0;
};
RowLayout LayOutRow(const ListboxProperties& p, const ListboxItem& row, int32_t y0, int32_t scaleWidth,
                    int32_t stripWidth);

inline constexpr int32_t kCheckBoxSize = 12;
// The 13 x 13 outline of the row's check box, when it shows one.
std::optional<PixelRect> CheckBoxRect(const ListboxProperties& p, const ListboxItem& row, const RowLayout& l);
// The 21 pixels of the drawn tick, as offsets from the box's top left.
const std::vector<std::pair<int32_t, int32_t>>& TickPixels();

// The value column for the value text and comment; h is the height of "M".
PixelRect ValueTextRect(const ListboxProperties& p, const ListboxItem& row, const RowLayout& l, int32_t h);

struct ButtonFace {
    PixelRect rect;
    int32_t top = 0, bottom = 0, frame = 0;
};
// The face of a button row, its colours from BackColor (resolved).
ButtonFace ButtonFaceOf(const ListboxProperties& p, const RowLayout& l, int32_t scaleWidth, int32_t stripWidth,
                        bool pressed, int32_t backColor);

struct Swatch {
    PixelRect frame, inner, text;
};
Swatch SwatchOf(const ListboxProperties& p, const RowLayout& l, const PixelRect& valueText);

struct ExpandSquare {
    PixelRect frame;
    std::optional<PixelRect> mark;
};
std::optional<ExpandSquare> ExpandSquareOf(const ListboxProperties& p, const ListboxItem& row, const RowLayout& l);

struct ProgressBarParts {
    PixelRect frame;
    std::optional<PixelRect> fill;
    std::vector<PixelRect> barMarkers;    // in ProgressBarColor
    std::vector<PixelRect> pointMarkers;  // in ProgressBarPointColor
};
// The bar of a row with ProgressBar: the fill reaches at most as far as
// PBMax does; markers are 1 pixel wide. None without a bar.
std::optional<ProgressBarParts> ProgressBarOf(const ListboxProperties& p, const ListboxItem& row,
                                              const RowLayout& l);

// "03|12": the position with leading zeros to the digits of the count.
std::u16string IndexText(int32_t position, int32_t count);

// The two lines of a separator row (the same y twice, or neighbours).
std::pair<int32_t, int32_t> SeparatorLineRows(int32_t y0, int32_t itemHeight);

// The dotted focus rectangle of a row with a background.
PixelRect RowFocusRect(const ListboxProperties& p, int32_t y0, int32_t scaleWidth, int32_t stripWidth);

// The title or scroll-index box for a text of tw x th; top = padding for
// the scroll index of style 0 and the title.
PixelRect OverlayBoxRect(const ListboxProperties& p, int32_t scaleWidth, int32_t stripWidth, int32_t top,
                         double textWidth, double textHeight);
// A text of w x h centred on (cx, cy).
PixelRect CenteredTextRect(double cx, double cy, double width, double height);
// The focus bar of FocusStyle 1 to 4; none for the others.
std::optional<PixelRect> FocusBarRect(int32_t focusStyle, int32_t scaleWidth, int32_t scaleHeight, int32_t tipReserve,
                                      int32_t stripWidth);
