#include "render/layers/SourcePlacement_win.h"

#include <objidl.h>
#include <gdiplus.h>

#include <chrono>

#include "base/GdipObjects_win.h"
#include "image/OwnDCSelection.h"
#include "render/primitives/PictureFiles_win.h"

using namespace Gdiplus;

namespace {
GdipImage DecodeSource(std::span<const uint8_t> bytes) {
    GdipImage image;
    if (bytes.empty()) return image;
    ComPtr<IStream> stream = BytesToStream(bytes, 0);
    if (!stream || DllExports::GdipLoadImageFromStream(stream.get(), image.put()) != Ok) image.reset();
    return image;
}

// The source rectangle into the destination, mirrored inside that same
// rectangle: the corner points of the source's top-left, top-right and
// bottom-left swap sides along a mirrored axis.
void DrawPlaced(GpGraphics* g, GpImage* image, const PlacementGeometry& p) {
    const float l = static_cast<float>(p.x), t = static_cast<float>(p.y);
    const float r = l + p.width, b = t + p.height;
    const float left = p.mirrorX ? r : l, right = p.mirrorX ? l : r;
    const float top = p.mirrorY ? b : t, bottom = p.mirrorY ? t : b;
    const PointF corners[3] = {PointF(left, top), PointF(right, top), PointF(left, bottom)};
    DllExports::GdipDrawImagePointsRect(g, image, corners, 3, static_cast<REAL>(p.srcX), static_cast<REAL>(p.srcY),
                                        static_cast<REAL>(p.srcWidth), static_cast<REAL>(p.srcHeight), UnitPixel,
                                        nullptr, nullptr, nullptr);
}

// True when the canvas read back from its PNG would hold exactly its own
// pixels: each one opaque, or clear without colour, and one at least
// opaque (a reader takes a picture without an opaque pixel for one without
// alpha). Partial alpha comes back rounded by the PNG's straight alpha.
bool SurvivesPngUnchanged(const c32bppDIB& canvas) {
    const PixelView view = canvas.View();
    bool opaqueSeen = false;
    for (int32_t r = 0; r < view.rows; ++r) {
        const uint8_t* p = view.row(r);
        for (int32_t x = 0; x < view.rowBytes; x += 4) {
            if (p[x + 3] == 255) opaqueSeen = true;
            else if ((p[x + 3] | p[x] | p[x + 1] | p[x + 2]) != 0) return false;
        }
    }
    return opaqueSeen;
}
}  // namespace

PlacementResult PlaceSourcePicture(std::span<const uint8_t> sourceBytes, const PlacementArgs& args,
                                   IPlacementView* view) {
    const auto start = std::chrono::steady_clock::now();
    PlacementResult result;
    result.canvas = std::make_unique<c32bppDIB>();
    c32bppDIB& canvas = *result.canvas;
    canvas.SetHighQualityInterpolation(args.HighQuality);

    GdipImage image = DecodeSource(sourceBytes);
    UINT iw = 0, ih = 0;
    if (image) {
        DllExports::GdipGetImageWidth(image.get(), &iw);
        DllExports::GdipGetImageHeight(image.get(), &ih);
    }
    result.geometry = ComputePlacement(args, static_cast<int32_t>(iw), static_cast<int32_t>(ih));
    const PlacementGeometry& geo = result.geometry;

    if (canvas.InitializeDIB(geo.canvasWidth, geo.canvasHeight)) {
        canvas.SetAlpha(2);
        {
            const OwnDCSelection selected(canvas);
            HDC dc = selected.dc();
            if (dc && image && geo.width != 0 && geo.height != 0) {
                GdipGraphics g;
                if (DllExports::GdipCreateFromHDC(dc, g.put()) == Ok) {
                    DllExports::GdipSetInterpolationMode(g.get(), args.HighQuality ? InterpolationModeHighQualityBicubic
                                                                                   : InterpolationModeNearestNeighbor);
                    if (args.Rotation != 0)
                        DllExports::GdipRotateWorldTransform(g.get(), args.Rotation, MatrixOrderAppend);
                    DrawPlaced(g.get(), image.get(), geo);
                }
                GdiFlush();
            }
            if (args.Opacity >= 1 && args.Opacity <= 99) canvas.MakeImageEffect(0, static_cast<float>(args.Opacity));
        }

        if (args.ToPng) {
            // The canvas is the content layer's picture as it is when its
            // PNG would give it back unchanged; otherwise the PNG is.
            if (!SurvivesPngUnchanged(canvas)) canvas.SaveToStream_PNG(result.png);
        } else if (view) {
            view->ClearPicture();
            if (args.Mode == kPlaceView)
                view->SetPictureSize(static_cast<double>(geo.srcWidth) * geo.viewScale,
                                     static_cast<double>(geo.srcHeight) * geo.viewScale);
            if (HDC target = view->DrawingDC()) canvas.Render(target, {.Opacity = 100});
            view->KeepPicture();
        }
    }
    result.elapsedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return result;
}
