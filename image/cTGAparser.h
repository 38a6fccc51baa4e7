// cTGAparser: reads Truevision TGA files (colour-mapped, true-colour and
// grey, plain or run-length compressed, with the version 2 footer) into a
// c32bppDIB and writes one as a TGA file.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "image/ReadRefusal.h"

class c32bppDIB;

class cTGAparser : public RefusalRecord {
public:
    // Reads the `streamLength` bytes of `inStream` from `streamOffset` (0 or
    // less: to the end). True when `cHost` holds the picture afterwards
    // (ImageType 128); a TGA has no signature, so a refused header and a
    // failed decode both give False and leave `cHost` without a picture
    // (Refusal() tells which; NotMine for a header no TGA has).
    bool LoadStream(std::span<const uint8_t> inStream, c32bppDIB& cHost, int64_t streamOffset,
                    int64_t streamLength);

    // Writes `cHost` as a TGA file into `out`. AllowPreMultipliedPixels keeps
    // the stored premultiplied pixels and says so in an extension area;
    // Compress run-length encodes when that is shorter; ReduceBitDepth writes
    // 8 bits per pixel for pictures without alpha of at most 256 colours.
    // False (and `out` empty) without a picture.
    bool SaveAsTGA(const c32bppDIB& cHost, bool AllowPreMultipliedPixels, bool Compress, bool ReduceBitDepth,
                   std::vector<uint8_t>& out);
};
