// cBMPparser: reads Windows bitmap files into a c32bppDIB (32-bit files with
// their alpha, every other kind opaque), turns picture objects and bitmap
// handles into 32-bit images (Windows only), and writes 24- or 32-bit BMPs.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "image/ReadRefusal.h"

class c32bppDIB;
#ifdef _WIN32
struct IPicture;
struct HBITMAP__;
#endif

class cBMPparser : public RefusalRecord {
public:
    // Reads the `streamLength` bytes of `inStream` from `streamOffset` (0 or
    // less: to the end). True when `cHost` holds the picture: ImageType 6
    // (straight alpha, now premultiplied), 7 (premultiplied alpha) or 1 (no
    // alpha). False for a missing "BM", an impossible size or data that do
    // not decode; `cHost` then holds no picture.
    bool LoadStream(std::span<const uint8_t> inStream, c32bppDIB& cHost, int64_t streamOffset, int64_t streamLength);

#ifdef _WIN32
    // A picture object (`stdPic`), or when it is null a bitmap handle, into
    // `cHost`. `bitCount` has no effect. True on success.
    bool ConvertstdPicTo32bpp(IPicture* stdPic, HBITMAP__* handle, c32bppDIB& cHost, int32_t bitCount);
#endif

    // Writes `cHost` as a BMP into `out`: 24 bits without alpha, or with
    // alpha composited over TransparentFillColor (0x00BBGGRR); 32 bits of
    // premultiplied pixels when the picture has alpha and Keep32bppFormat is
    // True. False (and `out` empty) without a picture.
    bool SaveAsBMP(const c32bppDIB& cHost, bool Keep32bppFormat, int32_t TransparentFillColor,
                   std::vector<uint8_t>& out);
};

// A BMP file image (54-byte headers, no compression, no resolution) of
// bottom-up rows of `bits` bits, each padded to four bytes. False, and `out`
// empty, when the rows do not fill that size.
bool BmpFileFromRows(int32_t width, int32_t height, int32_t bits, std::span<const uint8_t> rows,
                     std::vector<uint8_t>& out);
