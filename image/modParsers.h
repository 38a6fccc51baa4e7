// Routines shared by the image container, its readers and writers and the
// GDI+ bridge: alpha classification and premultiplication, region rectangles
// from alpha, row sizes, byte swapping, grey-scale weights, flattening onto a
// matte colour and binary search. None keeps state between calls.
// The file, library and picture-object routines are Windows-only and live in
// modParsers_win.h.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "image/PixelView.h"

class c32bppDIB;

// What ValidateAlphaChannel found, as the readers store it.
enum AlphaState : int32_t { kAlphaNone = 0, kAlphaSimple = 1, kAlphaComplex = 2 };

// Classifies the 32-bit pixels of `view` and optionally premultiplies them.
// `kind` on entry: -1 skips the classification (the result is then "no
// alpha"); on return 1 (no alpha), 6 (straight alpha) or 7 (premultiplied).
void ValidateAlphaChannel(const PixelView& view, bool premultiply, int32_t& alphaState, int32_t& kind);

struct GrayWeights {
    float red = 0.299f;
    float green = 0.587f;
    float blue = 0.114f;
};
// Mode -1 is no grey (1, 1, 1); 0 and every unlisted mode 0.299/0.587/0.114.
GrayWeights GrayScaleWeights(int32_t mode);

// Bytes of one row rounded up to a multiple of 4.
int32_t ScanWidth(int32_t bitsPerPixel, int32_t width);

// The four bytes in reverse order (big-endian <-> little-endian).
int32_t SwapLongBytes(int32_t value);

// A rectangle of a region, right and bottom exclusive, in picture rows
// counted from the top.
struct RegionRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const RegionRect&) const = default;
};

// The rectangles of the region of visible (alpha not 0) pixels. Style 0: the
// bounding rectangle; 1: one per row from first to last visible pixel; 2: one
// per run. An image without alpha (Alpha 0) gives its whole rectangle. No
// visible pixel (or no image, or a style outside 0..2) gives none.
std::vector<RegionRect> RegionRectsFromAlpha(const c32bppDIB& image, int32_t style);

// Flattens a premultiplied image onto a matte colour (0x00BBGGRR). The output
// keeps the image's row order: 24-bit rows of ScanWidth(24, Width) bytes, or
// 32-bit rows of Width * 4 bytes with alpha 255 (0 where transparent).
void BlendToMatte(const c32bppDIB& image, int32_t matteColor, std::vector<uint8_t>& out, bool as24bit);

// Binary search in an ascending table. The position is 1-based, as the
// callers' tables are: where the value stands, or where it would be inserted.
struct SortedPosition {
    int32_t position = 1;
    bool notFound = true;
};
SortedPosition FindSorted(std::span<const int32_t> sortedValues, int32_t value);
