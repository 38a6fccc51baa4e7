// The frames of an animated GIF kept as colour indices: which surfaces a
// GIF needs (the strip of all frames side by side, the composition canvas
// and its mask), the decoding of each frame's indices into the strip, and
// the mirroring of frames, canvas and mask in place.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "palette/anigif/AniGifIndex.h"

// Rows of pixels in memory, top row first; a view, the memory is the owner's.
struct PixelPlane {
    uint8_t* bits = nullptr;
    int64_t stride = 0;  // bytes from one row to the next
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 8;  // 1, 8, 24 or 32
    uint8_t* Row(int32_t y) const { return bits + y * stride; }
    explicit operator bool() const { return bits != nullptr && width > 0 && height > 0; }
};

// Bytes of one row as a device-independent bitmap lays it out.
inline int64_t DibRowBytes(int64_t width, int32_t bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

struct AniSurfacePlan {
    int32_t stripWidth = 0;
    int32_t stripHeight = 0;
    int32_t stripFrames = 0;  // frames the strip holds: 1 or all
    bool canvas = false;
    bool mask = false;
    bool maskPalette = false;  // a mask or any transparent frame
    bool operator==(const AniSurfacePlan&) const = default;
};

// The surfaces a loaded GIF needs: a GIF of one frame keeps that frame
// alone; one whose frames all dispose to the background draws each frame
// by itself; any other gets the canvas, and a mask too when a frame
// disposes to background or previous, frame 1 is transparent, or a
// transparent frame 1 does not cover the screen. None when the strip,
// canvas or mask would pass MaxSurfacePixels(), or the strip would be empty.
// With firstFrameOnly (a player in a form designer) every GIF is planned as
// one of its first frame alone.
std::optional<AniSurfacePlan> PlanSurfaces(const AniGifIndex& index, bool firstFrameOnly = false);
// cGIF reads no more pixels than this; the player holds no larger surface.
int64_t MaxSurfacePixels();

// Decodes frames first..last (1-based) of `gif` into `strip` (8-bit), each
// in its own columns from the right edge of the one before (frame 1 at
// column 0), its indices in the top Height rows; DataPos becomes that
// column. A frame that does not decode keeps index 0 from where it stopped.
void DecodeFramesIntoStrip(std::span<const uint8_t> gif, AniGifIndex& index, int32_t first, int32_t last,
                           const PixelPlane& strip);

// Mirrors frames first..last in the strip by `toggles` (1 left-right,
// 2 top-bottom) and moves their Left and Top to the mirrored place.
void OrientStripFrames(AniGifIndex& index, int32_t first, int32_t last, int32_t toggles, const PixelPlane& strip);
// Mirrors a whole plane (1, 8 or 24 bits) in place.
void OrientPlane(const PixelPlane& plane, int32_t toggles);

// The bytes of rows y..y+h-1 that hold columns x..x+w-1 of a 1- or 24-bit
// plane (whole bytes for 1 bit), to be put back with RestoreRect.
struct SavedRect {
    int32_t x = 0, y = 0, w = 0, h = 0;
    std::vector<uint8_t> bytes;
};
SavedRect SaveRect(const PixelPlane& plane, int32_t x, int32_t y, int32_t w, int32_t h);
void RestoreRect(const PixelPlane& plane, const SavedRect& saved);
