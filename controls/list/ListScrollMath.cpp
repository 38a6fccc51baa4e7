/*
 * Turns row count, row height and view size into the scroll range, the thumb and the row under a
 * point, without keeping state of its own. UpdateScrollState sets the maximum that the thumb and
 * scroll bar conversions scale by, so it has to run after a change of rows or size before they are
 * used. Content heights are computed in 64 bits or in double, since rows times height can pass 32
 * bits.
 */
#include "controls/list/ListScrollMath.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"

void UpdateScrollState(ScrollState& s, int32_t rowCount, int32_t itemHeight, int32_t height, int32_t tipReserve) {
    if (rowCount <= 0) {
        s.maxOffset = 0;
        return;
    }
    // 20 rows of 64 in a height of 600 with 25 reserved: 1280 - 600 + 25 = 705, so the maximum
    // becomes 706.
    const int64_t excess = static_cast<int64_t>(rowCount) * itemHeight - height + tipReserve;
    if (excess < 1) {
        s.offset = 0;
        s.maxOffset = 0;
        return;
    }
    s.maxOffset = static_cast<int32_t>(std::min<int64_t>(excess + 1, INT32_MAX));
    if (s.offset > s.maxOffset) s.offset = s.maxOffset;
}

int32_t ScrollBarSmallStep(int32_t rowCount) {
    if (rowCount <= 0) return 1;
    return std::max(1, RoundHalfEven(static_cast<double>(kScrollBarMax) / rowCount));
}

std::optional<int32_t> ScrollBarValueOf(int32_t offset, int32_t maxOffset) {
    if (maxOffset == 0) return std::nullopt;
    // Offset 353 of 706 gives 5000. With a maximum above 10000 one bar unit spans several pixels,
    // so an offset does not always survive the way there and back.
    const int32_t v = RoundHalfEven(static_cast<double>(offset) / maxOffset * kScrollBarMax);
    if (v < 0 || v > kScrollBarMax) return std::nullopt;
    return v;
}

int32_t OffsetOfScrollBarValue(int32_t value, int32_t maxOffset) {
    return RoundHalfEven(static_cast<double>(value) / kScrollBarMax * maxOffset);
}

bool RowsOverflow(int32_t rowCount, int32_t itemHeight, int32_t height, int32_t tipReserve) {
    return static_cast<int64_t>(rowCount) * itemHeight > static_cast<int64_t>(height) - tipReserve + 1;
}

int32_t ThumbLengthFor(int32_t rowCount, int32_t itemHeight, int32_t height, int32_t tipReserve) {
    const double content = static_cast<double>(itemHeight) * rowCount;
    const double view = static_cast<double>(height) - tipReserve;
    if (content <= 0) return 25;
    // A view of 575 over 1280 pixels of rows gives 575 / 1280 x 575, rounded to 258.
    return std::max(25, RoundHalfEven(view / content * view));
}

VisibleRows VisibleRowsOf(int32_t rowCount, int32_t itemHeight, int32_t height, int32_t tipReserve, int32_t offset,
                          int32_t previousLastVisible) {
    VisibleRows v;
    v.lastVisible = previousLastVisible;
    if (rowCount <= 0 || itemHeight <= 0) return v;
    const int32_t view = height - tipReserve;
    v.first = offset / itemHeight;
    // The extra row covers one cut off at the bottom. Offset 100, row height 64 and a view of 575
    // visit rows 1 to 10, of which 2 to 9 are fully visible.
    v.last = std::min<int64_t>(static_cast<int64_t>(v.first) + view / itemHeight + 1, rowCount - 1);
    for (int32_t i = v.first; i <= v.last; ++i) {
        const int64_t top = static_cast<int64_t>(i) * itemHeight + 1;
        if (top - offset > 0 && v.firstVisible == -1) v.firstVisible = i;
        if (view > (static_cast<int64_t>(i) + 1) * itemHeight - offset) v.lastVisible = i;
    }
    return v;
}

std::optional<ThumbBox> StripThumbBox(int32_t width, int32_t height, int32_t tipReserve, int32_t stripWidth,
                                      int32_t thumbLength, int32_t offset, int32_t maxOffset) {
    if (maxOffset == 0) return std::nullopt;
    const double share = static_cast<double>(offset) / maxOffset;
    ThumbBox b;
    b.left = width - stripWidth + 1;
    b.right = width - 2;
    // The edges are rounded apart, and the top travels one pixel less than the bottom. For a view
    // of 575 and a length of 258 the thumb runs from 2..258 to 316..573.
    b.top = RoundHalfEven((height - tipReserve - thumbLength - 3) * share + 2);
    b.bottom = RoundHalfEven((height - tipReserve - thumbLength - 2) * share + thumbLength);
    return b;
}

int32_t ThumbDragOffset(float y, int32_t thumbLength, int32_t height, int32_t tipReserve, int32_t maxOffset) {
    const double track = static_cast<double>(height) - tipReserve - thumbLength;
    if (track == 0) return 0;
    // Half the length is taken off so that the thumb's middle follows the pointer. The clamps
    // below come before the rounding, which keeps the result in range.
    const double v = (y - thumbLength / 2.0) / track * maxOffset;
    if (v < 0) return 0;
    if (v > maxOffset) return maxOffset;
    return RoundHalfEven(v);
}

int32_t SmoothScrollStep(int32_t current, int32_t press, int32_t height, int32_t tipReserve, int32_t ticksLeft,
                         int32_t tickTotal) {
    const double d = std::abs(static_cast<double>(current) - press);
    const double view = static_cast<double>(height) - tipReserve;
    // The step grows with the square of the travel: 200 pixels in a view of 575 give 7, while 50
    // pixels round to 0 and do not scroll.
    const int32_t base = view == 0 ? 0 : RoundHalfEven(d / view * d / 10);
    if (tickTotal <= 0) return 0;
    return RoundHalfEven(static_cast<double>(base) * ticksLeft / tickTotal);
}

int32_t RowAtY(float y, int32_t offset, int32_t itemHeight, int32_t rowCount) {
    if (itemHeight <= 0) return -1;
    const int32_t row = RoundHalfEven(static_cast<double>(y) + offset) / itemHeight;
    return (row < 0 || row >= rowCount) ? -1 : row;
}

PointerPosition PointerAtRow(const PointerFrame& f, int32_t stripWidth, int32_t rowTop, int32_t rowHeight,
                             int32_t offset) {
    PointerPosition p;
    // Outer less inner size adds the form's frame to its position; the point lies at nine tenths
    // of the control's width, less the strip.
    p.x = RoundHalfEven(f.formLeft + (f.formOuterWidth - f.formInnerWidth) + f.controlLeft + 0.9 * f.controlWidth -
                        stripWidth - 2);
    p.y = RoundHalfEven(f.formTop + (f.formOuterHeight - f.formInnerHeight) + f.controlTop + rowTop +
                        0.35 * rowHeight - offset + 2);
    return p;
}
