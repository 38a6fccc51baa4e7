// The picture of a picture element: its file decoded and fitted into the
// element's size (ratio kept, never enlarged, centred, high-quality
// bicubic), with the picture's own alpha kept, so that a transparent logo
// stays transparent. The bars that a different ratio leaves beside the
// picture are opaque black, as they always were.
#pragma once
#include <cstdint>
#include <span>

#include "image/c32bppDIB.h"

// Makes `picture` width x height; false when the bytes give no picture or
// the size is empty (`picture` is then not to be drawn).
bool LoadElementPicture(std::span<const uint8_t> bytes, int32_t width, int32_t height, c32bppDIB& picture);
