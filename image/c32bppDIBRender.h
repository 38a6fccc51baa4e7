// The own resampler, mirrored copy, light adjustment and blender behind
// c32bppDIB::Render, shared by the image's geometry members and by the
// Windows part of the renderer. Only image/ includes this.
#pragma once
#include <cstdint>
#include <vector>

#include "image/PixelView.h"
#include "image/modParsers.h"

class c32bppDIB;

// A working picture: rows from the bottom, premultiplied blue, green, red,
// alpha, as the image keeps its pixels.
struct PixelGrid {
    std::vector<uint8_t> bytes;
    int32_t width = 0;
    int32_t height = 0;

    bool Allocate(int32_t w, int32_t h);  // zeroed; false when too large
    PixelView View() { return PixelView{bytes.data(), width * 4, height}; }
};

// A rectangle (x, y from the top, w x h) of a pixel buffer of
// width x height whose row 0 is the bottom row.
struct PictureRef {
    const uint8_t* bits = nullptr;
    int32_t width = 0, height = 0;
    int32_t x = 0, y = 0, w = 0, h = 0;

    static PictureRef Whole(const uint8_t* bits, int32_t width, int32_t height) {
        return {bits, width, height, 0, 0, width, height};
    }
    static PictureRef Of(PixelGrid& grid) { return Whole(grid.bytes.data(), grid.width, grid.height); }
    // Storage row of the rectangle's bottom row.
    int32_t BottomRow() const { return height - y - h; }
    const uint8_t* Row(int32_t storageRow) const { return bits + static_cast<int64_t>(storageRow) * width * 4; }
    // The pixel at column cx (of the buffer) in rectangle row ry from the top.
    const uint8_t* PixelFromTop(int32_t cx, int32_t ry) const {
        return Row(height - 1 - (y + ry)) + static_cast<int64_t>(cx) * 4;
    }
};

// The normalised arguments of one Render call.
struct RenderJob {
    int32_t destX = 0, destY = 0, destWidth = 0, destHeight = 0;
    int32_t srcX = 0, srcY = 0, srcWidth = 0, srcHeight = 0;
    int32_t Opacity = 100;  // 1..100
    bool SetHalfTone = true;
    c32bppDIB* destHostDIB = nullptr;
    int32_t grayScale = -1;
    float LightAdjustment = 0;
    float Angle = 0;
    bool HighQuality = false;  // bicubic (GDI+) or bilinear (own) sampling
};

// Copies a rectangle mirrored left-right and/or top-bottom into `out`
// (rows from the bottom, the rectangle's size).
void MirrorPixelsInto(const PictureRef& source, bool flipX, bool flipY, uint8_t* out);

// Scales a rectangle to a full output of fullWidth x fullHeight, producing
// only the columns from skipLeft on and the rows below the top skipTop rows:
// out receives (fullWidth - skipLeft) x (fullHeight - skipTop) pixels, rows
// from the bottom. Nearest neighbour or bilinear.
void ResamplePixelsInto(const PictureRef& source, int32_t fullWidth, int32_t fullHeight, int32_t skipLeft,
                        int32_t skipTop, bool bilinear, uint8_t* out);

// Adds LightAdjustment percent of full intensity to every colour of the
// visible pixels, limited to the pixel's alpha (brighter) or 0 (darker).
void AdjustPixelLight(float LightAdjustment, const PixelView& pixels);

// Blends `count` premultiplied source pixels over target pixels of 3 (blue,
// green, red) or 4 bytes, at opacity 0..255, optionally in grey.
void BlendSpan(const uint8_t* source, uint8_t* target, int32_t count, int32_t targetBytesPerPixel,
               int32_t opacity255, int32_t grayScale);
