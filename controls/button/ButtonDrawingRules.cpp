/*
 * Maps style, alignment, size and status numbers to drawing values, without state or drawing
 * calls.
 */
#include "controls/button/ButtonDrawingRules.h"

#include "base/Numbers.h"

int32_t TextPathFontStyle(int32_t style) {
    switch (style) {
    case 1: case 2: case 3: case 4: case 8: return style;
    default: return 0;
    }
}

TextPathPlacement TextPathAlignment(int32_t alignment) {
    if (alignment < 1 || alignment > 9) return {};
    // Rows of the keypad from the bottom: 1-3 bottom, 4-6 centre, 7-9 top.
    const int32_t column = (alignment - 1) % 3;
    // Alignment 6 gives column 2 and row 1, so {2, 1}: far, centre. The row is flipped because the
    // keypad counts upwards and the placement downwards: alignment 1 becomes {0, 2}.
    const int32_t row = (alignment - 1) / 3;
    return {column, 2 - row};
}

LightSpotEllipse LightSpotBox(float scaleWidth, float scaleHeight) {
    const int32_t w = RoundHalfEven(scaleWidth);
    const int32_t h = RoundHalfEven(scaleHeight);
    return {0, RoundHalfEven(static_cast<double>(h) * static_cast<double>(0.6f)), w, h};
}

int32_t LightSpotAlpha(int32_t kind) {
    switch (kind) {
    case 1: return 150;
    case 2: return 90;
    default: return 30;
    }
}
