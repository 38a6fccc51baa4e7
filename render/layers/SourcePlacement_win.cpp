#include "render/layers/SourcePlacement_win.h"

#include <objidl.h>
#include <gdiplus.h>

#include <chrono>

#include "base/GdipObjects_win.h"
#include "image/OwnDCSelection.h"
#include "image/DrawablePicture_win.h"

using namespace Gdiplus;

namespace {
// A source rectangle onto a destination rectangle, in floating point.
struct DrawnRects {
    float srcX, srcY, srcWidth, srcHeight;
    float x, y, width, height;
};

DrawnRects RectsOf(const PlacementGeometry& p) {
    return {static_cast<float>(p.srcX), static_cast<float>(p.srcY), static_cast<float>(p.srcWidth),
            static_cast<float>(p.srcHeight), static_cast<float>(p.x), static_cast<float>(p.y),
            static_cast<float>(p.width), static_cast<float>(p.height)};
}

// The source rectangle into the destination, mirrored inside that same
// rectangle: the corner points of the source's top-left, top-right and
// bottom-left swap sides along a mirrored axis.
void DrawPlaced(GpGraphics* g, GpImage* image, const DrawnRects& d, bool mirrorX, bool mirrorY,
                GpImageAttributes* attributes) {
    const float l = d.x, t = d.y, r = l + d.width, b = t + d.height;
    const float left = mirrorX ? r : l, right = mirrorX ? l : r;
    const float top = mirrorY ? b : t, bottom = mirrorY ? t : b;
    const PointF corners[3] = {PointF(left, top), PointF(right, top), PointF(left, bottom)};
    DllExports::GdipDrawImagePointsRect(g, image, corners, 3, d.srcX, d.srcY, d.srcWidth, d.srcHeight, UnitPixel,
                                        attributes, nullptr, nullptr);
}

// Wine's GDI+ leaves the first row or column of a picture drawn exactly
// into an area transparent for some sizes. A stretched picture is therefore
// drawn one pixel further on every side at the same scale, the source's
// edge repeated there (mirrored tiling), and clipped to its area: the crop
// fill's bleed, without changing a pixel inside.
void DrawStretched(GpGraphics* g, GpImage* image, const PlacementGeometry& p) {
    const DrawnRects exact = RectsOf(p);
    GdipImageAttributes edges;
    if (p.width <= 0 || p.height <= 0 || DllExports::GdipCreateImageAttributes(edges.put()) != Ok ||
        DllExports::GdipSetImageAttributesWrapMode(edges.get(), WrapModeTileFlipXY, 0, FALSE) != Ok) {
        DrawPlaced(g, image, exact, p.mirrorX, p.mirrorY, nullptr);
        return;
    }
    const float bleedX = exact.srcWidth / exact.width, bleedY = exact.srcHeight / exact.height;
    const DrawnRects wider{exact.srcX - bleedX, exact.srcY - bleedY, exact.srcWidth + 2 * bleedX,
                           exact.srcHeight + 2 * bleedY, exact.x - 1, exact.y - 1, exact.width + 2,
                           exact.height + 2};
    DllExports::GdipSetClipRect(g, exact.x, exact.y, exact.width, exact.height, CombineModeReplace);
    DrawPlaced(g, image, wider, p.mirrorX, p.mirrorY, edges.get());
    DllExports::GdipResetClip(g);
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

    // Icons, cursors and TGA pictures as the loading chain reads them.
    const DrawablePicture image(sourceBytes);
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
                    if (args.Mode == kPlaceStretch)
                        DrawStretched(g.get(), image.get(), geo);
                    else
                        DrawPlaced(g.get(), image.get(), RectsOf(geo), geo.mirrorX, geo.mirrorY, nullptr);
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
