// Encodes the picture a word-art path was drawn into. Replaceable, so tests
// can see what reaches the encoder (GDI+ on Wine ignores the JPEG quality).
#pragma once
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstdint>
#include <vector>

class IPathPictureEncoder {
public:
    virtual ~IPathPictureEncoder() = default;
    // `mime` "image/png" or "image/jpeg"; a JPEG quality of 30 to 100, or 0
    // for none. True with the file image in `out`.
    virtual bool Encode(Gdiplus::GpBitmap* bitmap, const wchar_t* mime, int32_t jpegQuality,
                        std::vector<uint8_t>& out) = 0;
};

// The GDI+ encoders, into a stream on global memory.
IPathPictureEncoder& GdiPlusPathEncoder();
