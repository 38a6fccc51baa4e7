/*
 * Decodes pictures and returns them as picture objects that hold a redrawn bitmap. Each loader
 * opens a GDI+ session, decodes and measures, then calls Redraw, which settles the size, has
 * CreateFilledBitmapDC make the surface, draws with DrawImageFitted and wraps the bitmap with
 * BitmapToPicture. The size before resizing goes into LoadedPicture, one static value shared by
 * all callers without a lock, so it should be read before the next load.
 */
#include "render/primitives/ResizedLoading_win.h"

#include <objidl.h>
#include <gdiplus.h>
#include <olectl.h>

#include <string>

#include "base/Numbers.h"
#include "base/GdipObjects_win.h"
#include "image/DrawablePicture_win.h"
#include "image/GdiPlusDecode_win.h"
#include "image/modParsers_win.h"
#include "render/primitives/FittedPlacement.h"
#include "base/GdiPlusSession_win.h"

namespace {
// A decoded picture and its size.
struct DecodedImage {
    GdipImage image;
    UINT width = 0, height = 0;
};

// Takes the image over by move; one that failed to decode keeps the size 0 x 0.
DecodedImage Measured(GdipImage image) {
    DecodedImage d{std::move(image)};
    if (d.image) {
        Gdiplus::DllExports::GdipGetImageWidth(d.image.get(), &d.width);
        Gdiplus::DllExports::GdipGetImageHeight(d.image.get(), &d.height);
    }
    return d;
}

// Steps shared by the loaders once the picture is decoded.
ComPtr<IPicture> Redraw(Gdiplus::GpImage* image, UINT imageWidth, UINT imageHeight, int32_t& width, int32_t& height,
                        int32_t backColor, bool keepRatio, bool noEnlarge, int32_t percent) {
    LoadedPicture() = {static_cast<int32_t>(imageWidth), static_cast<int32_t>(imageHeight)};
    // One -1 is enough to replace both: a 300 x 200 picture at 50 percent, asked for as -1 x 80,
    // becomes 150 x 100.
    if (width == -1 || height == -1) {
        width = RoundHalfEven(static_cast<double>(imageWidth) * percent / 100.0);
        height = RoundHalfEven(static_cast<double>(imageHeight) * percent / 100.0);
    }
    // Also reached by scaling: a side of 1 pixel at 10 percent rounds to 0 and gives no picture.
    if (width <= 0 || height <= 0) return {};
    HGDIOBJ previous = nullptr;
    HDC dc = CreateFilledBitmapDC(previous, backColor, width, height);
    if (!dc) return {};
    DrawImageFitted(image, dc, width, height, keepRatio, noEnlarge, false);
    // Putting the previous bitmap back frees ours from the DC, so it survives DeleteDC and can be
    // handed to the picture object.
    HBITMAP bitmap = static_cast<HBITMAP>(SelectObject(dc, previous));
    DeleteDC(dc);
    ComPtr<IPicture> picture = BitmapToPicture(bitmap);
    // Without a picture object nobody owns the bitmap, so it is deleted here; otherwise it belongs
    // to the picture.
    if (!picture) DeleteObject(bitmap);
    return picture;
}
}  // namespace

LoadedPictureSize& LoadedPicture() {
    static LoadedPictureSize size;
    return size;
}

ImageDimensions GetImageDimensions(std::wstring_view fileName) {
    GdiPlusSession session;
    const DecodedImage d = session ? Measured(DecodeImageFile(fileName)) : DecodedImage{};
    if (!d.image) return {};
    return {static_cast<int32_t>(d.width), static_cast<int32_t>(d.height)};
}

ComPtr<IPicture> LoadPictureResized(std::wstring_view fileName, int32_t& width, int32_t& height, int32_t backColor,
                                    bool keepRatio, bool noEnlarge, int32_t percent) {
    // Declared before the decoded image, so it is destroyed after it; the other loaders keep the
    // same order.
    GdiPlusSession session;
    DecodedImage d = session ? Measured(DecodeImageFile(fileName)) : DecodedImage{};
    if (!d.image) return {};
    return Redraw(d.image.get(), d.width, d.height, width, height, backColor, keepRatio, noEnlarge, percent);
}

ComPtr<IPicture> LoadPictureResizedFromBytes(std::span<const uint8_t> bytes, int32_t& width, int32_t& height,
                                             int32_t backColor, bool keepRatio, bool noEnlarge, int32_t percent) {
    GdiPlusSession session;
    // Must be settled before DrawablePicture is built, since decoding needs GDI+ running.
    if (!session) return {};
    // Icons and TGA pictures as the loading chain reads them.
    const DrawablePicture picture(bytes);
    if (!picture) return {};
    UINT w = 0, h = 0;
    Gdiplus::DllExports::GdipGetImageWidth(picture.get(), &w);
    Gdiplus::DllExports::GdipGetImageHeight(picture.get(), &h);
    return Redraw(picture.get(), w, h, width, height, backColor, keepRatio, noEnlarge, percent);
}

ComPtr<IPicture> LoadThumbnailFromBytes(std::span<const uint8_t> bytes, int32_t boxWidth, int32_t boxHeight,
                                        int32_t backColor, bool keepRatio, bool noEnlarge) {
    GdiPlusSession session;
    DecodedImage d = session ? Measured(DecodeImageBytes(bytes)) : DecodedImage{};
    if (!d.image || boxWidth <= 0 || boxHeight <= 0) return {};
    int32_t tw = 0, th = 0;
    ThumbnailSize(static_cast<int32_t>(d.width), static_cast<int32_t>(d.height), boxWidth, boxHeight, tw, th);
    LoadedPicture() = {static_cast<int32_t>(d.width), static_cast<int32_t>(d.height)};
    Gdiplus::GpImage* thumb = nullptr;
    // A very long picture can round to a zero side: 1000 x 1 in a 100 x 100 box gives 100 x 0. The
    // thumbnail is then skipped and the full picture is redrawn, as it is when GDI+ fails to make
    // one.
    if (tw > 0 && th > 0 &&
        Gdiplus::DllExports::GdipGetImageThumbnail(d.image.get(), tw, th, &thumb, nullptr, nullptr) == Gdiplus::Ok &&
        thumb) {
        d.image = GdipImage(thumb);
        d.width = static_cast<UINT>(tw);
        d.height = static_cast<UINT>(th);
    }
    // Redraw stores the size it is given, here the thumbnail's, so the true size is kept aside and
    // put back afterwards.
    const LoadedPictureSize original = LoadedPicture();
    // Copies, because Redraw takes both by reference. The box was checked to be positive, so the
    // -1 case cannot arise and the 100 percent has no effect.
    int32_t w = boxWidth, h = boxHeight;
    ComPtr<IPicture> picture = Redraw(d.image.get(), d.width, d.height, w, h, backColor, keepRatio, noEnlarge, 100);
    LoadedPicture() = original;  // the size of the picture, not of its thumbnail
    return picture;
}

// On success the caller owns both DC and bitmap: it must select `previous` back, then delete the
// DC and delete or hand on the bitmap. On failure nothing is left to free.
HDC CreateFilledBitmapDC(HGDIOBJ& previous, int32_t color, int32_t width, int32_t height) {
    previous = nullptr;
    WindowDC screen(nullptr);
    HDC dc = CreateCompatibleDC(screen.get());
    if (!dc) return nullptr;
    const int planes = GetDeviceCaps(dc, PLANES), bits = GetDeviceCaps(screen.get(), BITSPIXEL);
    HBITMAP bitmap = CreateBitmap(width, height, static_cast<UINT>(planes), static_cast<UINT>(bits), nullptr);
    if (!bitmap) {
        DeleteDC(dc);
        return nullptr;
    }
    previous = SelectObject(dc, bitmap);
    // CreateBitmap without bits leaves the contents undefined, so with -1 any margin the drawing
    // does not cover has no defined colour.
    if (color != -1) {
        HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(color));
        HGDIOBJ old = SelectObject(dc, brush);
        PatBlt(dc, 0, 0, width, height, PATCOPY);
        // The brush must leave the DC before it can be deleted.
        SelectObject(dc, old);
        DeleteObject(brush);
    }
    return dc;
}

void DrawImageFitted(Gdiplus::GpImage* image, HDC dc, int32_t width, int32_t height, bool keepRatio, bool noEnlarge,
                     bool cropToFill) {
    using namespace Gdiplus;
    UINT w = 0, h = 0;
    DllExports::GdipGetImageWidth(image, &w);
    DllExports::GdipGetImageHeight(image, &h);
    GpGraphics* g = nullptr;
    // A failure here is not reported: the bitmap keeps its fill, and Redraw still returns it as a
    // picture.
    if (DllExports::GdipCreateFromHDC(dc, &g) != Ok || !g) return;
    DllExports::GdipSetInterpolationMode(g, InterpolationModeHighQualityBicubic);
    const FittedPlacement p = ComputeFittedPlacement(static_cast<int32_t>(w), static_cast<int32_t>(h), width, height,
                                                     keepRatio, noEnlarge, cropToFill);
    // UnitPixel makes the source rectangle count in picture pixels. Redraw never asks for
    // cropping, so there it is the whole picture.
    DllExports::GdipDrawImageRectRectI(g, image, p.target.x, p.target.y, p.target.width, p.target.height, p.source.x,
                                       p.source.y, p.source.width, p.source.height, UnitPixel, nullptr, nullptr,
                                       nullptr);
    DllExports::GdipDeleteGraphics(g);
}

ComPtr<IPicture> BitmapToPicture(HBITMAP bitmap) { return PictureFromHandle(bitmap, PICTYPE_BITMAP); }
