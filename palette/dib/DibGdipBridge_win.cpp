/*
 * Moves 32-bit pixels between cDIB memory and GDI+ bitmaps and draws with the result. TurnedBuffer
 * describes the image memory, CopyThroughLock has GDI+ copy to or from it, and the two conversion
 * functions choose the direction. ResizeDIB converts both ways around a drawing step, while
 * DrawDIBAlpha converts one way and draws to a device context. Owner objects release bitmaps and
 * graphics on early returns.
 */
#include "palette/dib/DibGdipBridge_win.h"

namespace {
using namespace Gdiplus;

struct GraphicsDeleter {
    void operator()(GpGraphics* g) const {
        if (g) DllExports::GdipDeleteGraphics(g);
    }
};
using UniqueGraphics = std::unique_ptr<GpGraphics, GraphicsDeleter>;

// The cDIB's memory described upside down: first row = last memory row.
BitmapData TurnedBuffer(const cDIB& dib) {
    BitmapData data{};
    data.Width = static_cast<UINT>(dib.Width());
    data.Height = static_cast<UINT>(dib.Height());
    // The negative stride makes GDI+ step backwards from Scan0: with 3 rows, bitmap rows 0, 1, 2
    // are memory rows 2, 1, 0.
    data.Stride = -dib.BytesPerScanline();
    data.PixelFormat = PixelFormat32bppARGB;
    data.Scan0 = dib.Row(dib.Height() - 1);
    return data;
}

// GDI+ works on the caller's buffer: a read fills it at the lock, a write takes from it at the
// unlock, so both results count. A read therefore changes the pixels of `dib` despite the const
// reference.
bool CopyThroughLock(const cDIB& dib, GpBitmap* bitmap, UINT mode) {
    BitmapData data = TurnedBuffer(dib);
    const GpRect rect(0, 0, dib.Width(), dib.Height());
    if (DllExports::GdipBitmapLockBits(bitmap, &rect, mode | ImageLockModeUserInputBuf, PixelFormat32bppARGB,
                                       &data) != Ok)
        return false;
    return DllExports::GdipBitmapUnlockBits(bitmap, &data) == Ok;
}
}  // namespace

UniqueGdipBitmap DIBToGdipBitmap(const cDIB& dib) {
    if (!dib.HasImage() || dib.BPP() != 32) return nullptr;
    GpBitmap* raw = nullptr;
    // Given no pixel pointer, GDI+ allocates its own storage, so the bitmap does not depend on the
    // cDIB's lifetime.
    if (DllExports::GdipCreateBitmapFromScan0(dib.Width(), dib.Height(), 0, PixelFormat32bppARGB, nullptr, &raw) !=
        Ok)
        return nullptr;
    UniqueGdipBitmap bitmap(raw);
    if (!CopyThroughLock(dib, bitmap.get(), ImageLockModeWrite)) return nullptr;
    return bitmap;
}

bool GdipBitmapToDIB(cDIB& dib, GpBitmap* bitmap) {
    if (!bitmap || !dib.HasImage() || dib.BPP() != 32) return false;
    return CopyThroughLock(dib, bitmap, ImageLockModeRead);
}

bool ResizeDIB(const cDIB& source, cDIB& target, bool HighQuality) {
    UniqueGdipBitmap a = DIBToGdipBitmap(source);
    // The target's own pixels are loaded because transparent parts of the source let them show
    // through. The target itself changes only in the final copy back.
    UniqueGdipBitmap b = DIBToGdipBitmap(target);
    if (!a || !b) return false;
    GpGraphics* raw = nullptr;
    if (DllExports::GdipGetImageGraphicsContext(b.get(), &raw) != Ok) return false;
    UniqueGraphics g(raw);
    DllExports::GdipSetInterpolationMode(g.get(), HighQuality ? InterpolationModeHighQualityBicubic
                                                              : InterpolationModeNearestNeighbor);
    DllExports::GdipSetPixelOffsetMode(g.get(), PixelOffsetModeHighQuality);
    if (DllExports::GdipDrawImageRectRectI(g.get(), a.get(), 0, 0, target.Width(), target.Height(), 0, 0,
                                           source.Width(), source.Height(), UnitPixel, nullptr, nullptr,
                                           nullptr) != Ok)
        return false;
    // The graphics must let go of the bitmap before its pixels are locked.
    g.reset();
    return GdipBitmapToDIB(target, b.get());
}

bool DrawDIBAlpha(const cDIB& dib, HDC hdc, int32_t X, int32_t Y, int32_t Width, int32_t Height, int32_t xSrc,
                  int32_t ySrc, int32_t SrcWidth, int32_t SrcHeight, uint8_t Alpha, bool, bool Interpolate) {
    if (!dib.HasImage() || dib.BPP() != 32) return false;
    // Only a zero size is replaced; xSrc and ySrc stay as given, and ySrc 0 means the last memory
    // row.
    if (SrcWidth == 0) SrcWidth = dib.Width();
    if (SrcHeight == 0) SrcHeight = dib.Height();
    GpGraphics* raw = nullptr;
    if (DllExports::GdipCreateFromHDC(hdc, &raw) != Ok) return false;
    UniqueGraphics g(raw);
    UniqueGdipBitmap bitmap = DIBToGdipBitmap(dib);
    if (!bitmap) return false;
    GpImageAttributes* attributes = nullptr;
    if (DllExports::GdipCreateImageAttributes(&attributes) != Ok) return false;
    ColorMatrix matrix{};
    for (int i = 0; i < 5; ++i) matrix.m[i][i] = 1.0f;
    // Alpha 128 gives a factor of about 0.502, so a pixel alpha of 200 draws as about 100.
    matrix.m[3][3] = Alpha / 255.0f;
    DllExports::GdipSetImageAttributesColorMatrix(attributes, ColorAdjustTypeDefault, TRUE, &matrix, nullptr,
                                                  ColorMatrixFlagsDefault);
    DllExports::GdipSetCompositingMode(g.get(), CompositingModeSourceOver);
    DllExports::GdipSetInterpolationMode(g.get(), Interpolate ? InterpolationModeHighQualityBicubic
                                                              : InterpolationModeNearestNeighbor);
    DllExports::GdipSetPixelOffsetMode(g.get(), PixelOffsetModeHighQuality);
    // The status is kept rather than returned at once because the attributes have no owner object
    // and must be released first.
    const Status drawn = DllExports::GdipDrawImageRectRectI(g.get(), bitmap.get(), X, Y, Width, Height, xSrc, ySrc,
                                                            SrcWidth, SrcHeight, UnitPixel, attributes, nullptr,
                                                            nullptr);
    DllExports::GdipDisposeImageAttributes(attributes);
    return drawn == Ok;
}
