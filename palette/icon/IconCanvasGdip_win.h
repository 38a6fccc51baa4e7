// GDI+ pieces shared by the icon canvas's tools: where a tool draws (the
// image's DC, or a bitmap over a 32-bit image's pixels that is copied back)
// and drawing one bitmap over another with its alpha scaled.
#pragma once
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstdint>

#include "base/GdipObjects_win.h"
#include "palette/dib/DibGdipBridge_win.h"
#include "palette/dib/cDIB.h"

using GdipImageAttributes =
    GdipOwner<Gdiplus::GpImageAttributes, Gdiplus::DllExports::GdipDisposeImageAttributes>;

// A graphics on the image's DC, or with `bridged` on a GDI+ bitmap holding a
// 32-bit image's pixels (bridge order), copied back into the image when the
// surface ends. Empty when GDI+ refuses.
class CanvasSurface {
public:
    CanvasSurface(cDIB& image, bool bridged) : image_(image) {
        if (bridged) {
            bitmap_ = DIBToGdipBitmap(image);
            if (bitmap_) Gdiplus::DllExports::GdipGetImageGraphicsContext(bitmap_.get(), graphics_.put());
        } else if (image.hdc()) {
            Gdiplus::DllExports::GdipCreateFromHDC(image.hdc(), graphics_.put());
        }
    }
    ~CanvasSurface() {
        graphics_.reset();
        if (bitmap_) GdipBitmapToDIB(image_, bitmap_.get());
        if (!bitmap_) GdiFlush();
    }
    CanvasSurface(const CanvasSurface&) = delete;
    CanvasSurface& operator=(const CanvasSurface&) = delete;

    Gdiplus::GpGraphics* get() const { return graphics_.get(); }
    explicit operator bool() const { return graphics_.get() != nullptr; }

private:
    cDIB& image_;
    UniqueGdipBitmap bitmap_;
    GdipGraphics graphics_;
};

// Image attributes whose colour matrix scales alpha by alpha / 255.
inline GdipImageAttributes AlphaScaling(uint8_t alpha) {
    GdipImageAttributes attributes;
    if (Gdiplus::DllExports::GdipCreateImageAttributes(attributes.put()) != Gdiplus::Ok) return attributes;
    Gdiplus::ColorMatrix matrix{};
    for (int i = 0; i < 5; ++i) matrix.m[i][i] = 1.0f;
    matrix.m[3][3] = alpha / 255.0f;
    Gdiplus::DllExports::GdipSetImageAttributesColorMatrix(attributes.get(), Gdiplus::ColorAdjustTypeDefault, TRUE,
                                                           &matrix, nullptr, Gdiplus::ColorMatrixFlagsDefault);
    return attributes;
}
