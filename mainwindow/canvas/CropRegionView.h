// The crop view's rectangle as plain rules: where it starts, what the
// pointer hits, how a drag moves, draws or sizes it (with or without the
// target ratio), its caption, its conversion to a crop in source pixels,
// the toolbar's places and the dimming of the view. All in view pixels
// unless a name says otherwise; the window only applies what these decide.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "mainwindow/canvas/CanvasState.h"
#include "render/layers/CropSelection.h"

struct RegionViewSize {
    int32_t width = 0, height = 0;  // vw, vh
};

// The starting rectangle. `wholePicture`: the size choice is the original
// size (and no mask sets the size); a target of zero width or height has no
// ratio and gives the whole picture too. A stored crop wins, scaled into
// the view and held inside it, so that a crop that reached the source's
// right or bottom edge comes back on the view's last column or row.
SelectionBox InitialRegionRect(RegionViewSize view, bool wholePicture, int32_t targetWidth, int32_t targetHeight,
                               const CropRect& crop, float viewScale);

// The hover test with half-side `handleSize`: 1 to 8 a handle, 0 inside,
// -1 elsewhere, and the pointer that goes with it.
struct RegionHit {
    int16_t hit = -1;
    int16_t pointer = 2;
    bool operator==(const RegionHit&) const = default;
};
RegionHit HitTestRegion(const SelectionBox& rect, float x, float y, float handleSize);

struct ViewPoint {
    float x = 0, y = 0;
};
// Into 0..vw - 1 and 0..vh - 1.
ViewPoint ClampToView(RegionViewSize view, float x, float y);

// Dragging by the inside with the grab offset (gx, gy): the rectangle
// follows, held between 0 and vw - 1 (vh - 1).
SelectionBox MoveRegion(const SelectionBox& rect, float x, float y, float grabX, float grabY, RegionViewSize view);
// Pressed at (px, py), now at (x, y): any shape, no ratio.
SelectionBox NewRegion(float pressX, float pressY, float x, float y);
// Dragging handle `hit` (1 to 8). With `locked` and a usable target ratio
// the rectangle keeps targetWidth : targetHeight. A move that would turn
// the rectangle over, make it empty or push a locked one past the view's
// edge gives the rectangle unchanged.
SelectionBox ResizeRegion(const SelectionBox& rect, int16_t hit, float x, float y, bool locked, int32_t targetWidth,
                          int32_t targetHeight, RegionViewSize view);

// "wxh [r1]" CR LF "TWxTH [r2]": the size in source pixels and the ratios
// with two decimals; a ratio without a value (zero height) reads "0.00".
std::u16string RegionInfoText(const SelectionBox& rect, float viewScale, int32_t targetWidth, int32_t targetHeight);

// The rectangle as a crop of a sourceWidth x sourceHeight source. An edge
// on the view's last column or row reaches the source's edge; a rectangle
// under one source pixel across or down is no crop (all -1).
CropRect RegionToCrop(const SelectionBox& rect, float viewScale, RegionViewSize view, int32_t sourceWidth,
                      int32_t sourceHeight);

// The crop toolbar's buttons at the right end, 3 pixels from the top and 3
// apart; the size field at (6, 3) on the window.
struct CropToolbarPlaces {
    float finishLeft = 0, ratioLeft = 0, buttonHeight = 0;
    float fieldLeft = 6, fieldTop = 3;
};
CropToolbarPlaces CropToolbarLayout(float toolbarWidth, float toolbarHeight, float finishWidth, float ratioWidth);

// The view's background: every channel 60 darker, and with high quality
// the brightness effect -20 % after it. Pixels are 4 bytes blue, green,
// red and an unused byte (a window surface's, 0), so the whole view counts
// as opaque; the fourth byte is left as it was.
void DimRegionView(std::span<uint8_t> pixels, int32_t width, int32_t height, bool highQuality);
