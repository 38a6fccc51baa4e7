// A picture file or file image decoded by the system's GDI+ (not by the
// program's readers), for checking what the program wrote: size and the
// ARGB colour of a pixel.
#pragma once
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
#include <shlwapi.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/GdiPlusSession_win.h"
#include "base/GdipObjects_win.h"
#include "base/WinHandles_win.h"

// A failed decode leaves the bitmap empty and raises no error: ok() is then false, and both sizes
// and every pixel read as 0. Check ok() first, since 0 is also the value of a fully transparent
// black pixel.
class DecodedPicture {
public:
    explicit DecodedPicture(const std::vector<uint8_t>& bytes) {
        // The memory stream takes its own copy of the bytes, so the caller's vector need not
        // outlive this object.
        ComPtr<IStream> stream(SHCreateMemStream(bytes.data(), static_cast<UINT>(bytes.size())));
        if (stream) Gdiplus::DllExports::GdipCreateBitmapFromStream(stream.get(), bitmap_.put());
    }
    explicit DecodedPicture(const std::wstring& file) {
        // GDI+ keeps the file open until the bitmap is disposed, so the file cannot be rewritten
        // or deleted while this object lives.
        Gdiplus::DllExports::GdipCreateBitmapFromFile(file.c_str(), bitmap_.put());
    }
    bool ok() const { return static_cast<bool>(bitmap_); }
    int32_t Width() const {
        UINT w = 0;
        if (bitmap_) Gdiplus::DllExports::GdipGetImageWidth(Image(), &w);
        return static_cast<int32_t>(w);
    }
    int32_t Height() const {
        UINT h = 0;
        if (bitmap_) Gdiplus::DllExports::GdipGetImageHeight(Image(), &h);
        return static_cast<int32_t>(h);
    }
    // 0xAARRGGBB
    uint32_t Pixel(int32_t x, int32_t y) const {
        Gdiplus::ARGB argb = 0;
        if (bitmap_) Gdiplus::DllExports::GdipBitmapGetPixel(bitmap_.get(), x, y, &argb);
        return argb;
    }

private:
    Gdiplus::GpImage* Image() const { return reinterpret_cast<Gdiplus::GpImage*>(bitmap_.get()); }
    static Gdiplus::GpStatus WINGDIPAPI DisposeBitmap(Gdiplus::GpBitmap* b) {
        return Gdiplus::DllExports::GdipDisposeImage(b);
    }
    // Members are destroyed in reverse order, so the session must stay declared before the bitmap:
    // the bitmap has to be disposed while GDI+ is still running.
    GdiPlusSession session_;
    GdipOwner<Gdiplus::GpBitmap, &DecodedPicture::DisposeBitmap> bitmap_;
};
