// Brightening or dimming a rectangle of a picture in place; the crop-region
// view dims the whole work-area picture with it.
#pragma once
#include <cstdint>
#include <span>

// The pixels of a rectangle, columns Left..Right-1 and rows Top..Bottom-1
// counted from the top; empty when Right <= Left or Bottom <= Top.
struct BrightenBounds {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const BrightenBounds&) const = default;
};

// The rectangle with corners (X1, Y1) and (X2, Y2) in either order, rounded
// half to even and clipped to a Width x Height picture.
BrightenBounds BrightenArea(int32_t Width, int32_t Height, float X1, float Y1, float X2, float Y2);

// Adds Delta to blue, green and red of every pixel of the rectangle, clamped
// to 0..255; the fourth byte is kept. Pixels are 4 bytes blue, green, red,
// other, in bottom-up rows as GetDIBits gives them; a buffer smaller than
// the picture is left alone.
void BrightenRectPixels(std::span<uint8_t> BottomUpRows, int32_t Width, int32_t Height, int16_t Delta, float X1,
                        float Y1, float X2, float Y2);
