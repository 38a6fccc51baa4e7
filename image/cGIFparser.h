// cGIFparser: reads the first image of a GIF file into a c32bppDIB and
// writes a c32bppDIB as a GIF89a file of one image (exact, octree or fixed
// palette, LZW coded).
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "image/ReadRefusal.h"

class c32bppDIB;

class cGIFparser : public RefusalRecord {
public:
    // Reads the `streamLength` bytes of `inStream` from `streamOffset` (0 or
    // less: to the end). True claims the bytes: the signature matched, and
    // `cHost` holds the first image at its own size (ImageType 9; Alpha 1
    // when a transparent index is given, else 0) or, when it could not be
    // made, no picture. False: no GIF signature, no image descriptor after
    // the extensions, no colour table, or image data that cannot be decoded.
    bool LoadStream(std::span<const uint8_t> inStream, c32bppDIB& cHost, int64_t streamOffset, int64_t streamLength);

    // Writes `cHost` as a one-image GIF into `out`. Up to 256 colours (255
    // with transparency) are written exactly; more go through an octree
    // palette when AdaptivePalette is True, else through the fixed palette.
    // Pixels with alpha below OpaquenessTolerance (and alpha 0) are
    // transparent. `reducedPalette`, when given, tells whether a reduced
    // palette was used. False (and `out` empty) without a picture or for a
    // side above 65535.
    bool SaveAsGIF(const c32bppDIB& cHost, bool AdaptivePalette, uint8_t OpaquenessTolerance,
                   std::vector<uint8_t>& out, bool* reducedPalette = nullptr);
};
