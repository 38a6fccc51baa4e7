// The pixel passes of the button's image painting over its 32-bit working
// picture: rows bottom-up (row 0 is the picture's bottom row), pixels
// 0xAARRGGBB with premultiplied colours. Colours passed in are resolved
// 0x00BBGGRR values.
#pragma once
#include <cstdint>
#include <span>

// The picture is the source bitmap plus room for the shadow: xOffset + 1
// more columns and yOffset + 1 more rows.
struct ImagePictureSize {
    int32_t width = 0;
    int32_t height = 0;
};
ImagePictureSize WorkingPictureSize(int32_t imageWidth, int32_t imageHeight, int32_t xOffset, int32_t yOffset);
// Offsets below 1 count as 1.
inline int32_t ShadowOffset(int32_t offset) { return offset < 1 ? 1 : offset; }

// Pixels of the mask colour become transparent (0), all others opaque.
void MaskColorToAlpha(std::span<uint32_t> pixels, int32_t maskColor);
// An icon's own mask, drawn inverted and read back as 32-bit pixels: where
// it is not 0 the pixel becomes opaque, elsewhere transparent (0), whatever
// the colour and any alpha of its own.
void ApplyIconMask(std::span<uint32_t> pixels, std::span<const uint32_t> invertedMask);
// A soft shadow of the image moved xOffset right and yOffset down, written
// only into fully transparent pixels: alpha opacity x (the 3 x 3 sum of
// alphas around the source pixel) / 900, colours premultiplied. The pass
// runs in place, bottom row first, so shadow already written counts in the
// sums after it. Opacity is held within 0..100.
void AddDropShadow(std::span<uint32_t> pixels, int32_t width, int32_t height, int32_t shadowColor, int32_t opacity,
                   int32_t xOffset, int32_t yOffset);
