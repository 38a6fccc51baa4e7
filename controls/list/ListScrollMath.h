// The list's scroll arithmetic in pixels: the maximum scroll offset, the
// mirroring of the offset into the child scroll bar's 0..10000, the rows a
// repaint visits and which of them are fully visible, the drawn strip's
// thumb, the thumb drag, and the steps of the smooth scroll. Fractions
// round half to even; integer division truncates.
#pragma once
#include <cstdint>
#include <optional>

inline constexpr int32_t kScrollBarMax = 10000;

struct ScrollState {
    int32_t offset = 0;
    int32_t maxOffset = 0;
};

// The scroll range for these rows in a view of `height` less the tip box:
// with no rows only the maximum becomes 0; rows that fit give offset and
// maximum 0; otherwise the maximum is the excess + 1 and a larger offset is
// lowered to it.
void UpdateScrollState(ScrollState& s, int32_t rowCount, int32_t itemHeight, int32_t height, int32_t tipReserve);

// The scroll bar's small step, 10000 / rows rounded; a step below 1 (20000
// rows and more) is 1. The large step is three of them.
int32_t ScrollBarSmallStep(int32_t rowCount);

// The scroll bar value of an offset; none while the maximum is 0 or when
// the value lies outside 0..10000.
std::optional<int32_t> ScrollBarValueOf(int32_t offset, int32_t maxOffset);
// The offset a scroll bar value stands for.
int32_t OffsetOfScrollBarValue(int32_t value, int32_t maxOffset);

// More rows than the view holds (one pixel of slack).
bool RowsOverflow(int32_t rowCount, int32_t itemHeight, int32_t height, int32_t tipReserve);
// The drawn thumb's length, at least 25.
int32_t ThumbLengthFor(int32_t rowCount, int32_t itemHeight, int32_t height, int32_t tipReserve);

// The rows a repaint visits (first to last) and the first and last of them
// that are fully visible; `lastVisible` keeps its value when no row ends
// inside the view. No rows (or no row height): first > last.
struct VisibleRows {
    int32_t first = 0;
    int32_t last = -1;
    int32_t firstVisible = -1;
    int32_t lastVisible = 0;
};
VisibleRows VisibleRowsOf(int32_t rowCount, int32_t itemHeight, int32_t height, int32_t tipReserve, int32_t offset,
                          int32_t previousLastVisible);

// The drawn thumb of the strip: x from the strip's left + 1 to width - 2.
struct ThumbBox {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};
// None while the maximum is 0.
std::optional<ThumbBox> StripThumbBox(int32_t width, int32_t height, int32_t tipReserve, int32_t stripWidth,
                                      int32_t thumbLength, int32_t offset, int32_t maxOffset);

// The offset the thumb drag gives for a pointer at y; 0 when the track has
// no length.
int32_t ThumbDragOffset(float y, int32_t thumbLength, int32_t height, int32_t tipReserve, int32_t maxOffset);

// The pixels one smooth-scroll tick moves: the base step d / (H - T) x d / 10
// for the travel d, falling linearly with the ticks left.
int32_t SmoothScrollStep(int32_t current, int32_t press, int32_t height, int32_t tipReserve, int32_t ticksLeft,
                         int32_t tickTotal);

// The row under y (offset added, rounded), -1 outside the rows.
int32_t RowAtY(float y, int32_t offset, int32_t itemHeight, int32_t rowCount);

// Where MoveMouse puts the pointer for a newly selected row, in screen
// pixels: the form's placement (its outer size and position converted from
// twips), its client size, the control's position in its container and
// inner width, all in pixels.
struct PointerFrame {
    double formLeft = 0, formTop = 0;
    double formOuterWidth = 0, formOuterHeight = 0;
    double formInnerWidth = 0, formInnerHeight = 0;
    double controlLeft = 0, controlTop = 0;
    double controlWidth = 0;
};
struct PointerPosition {
    int32_t x = 0, y = 0;
    bool operator==(const PointerPosition&) const = default;
};
PointerPosition PointerAtRow(const PointerFrame& frame, int32_t stripWidth, int32_t rowTop, int32_t rowHeight,
                             int32_t offset);
