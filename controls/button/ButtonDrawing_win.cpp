/*
 * Paints the button's gradient, lines, light spot and path text into a caller's DC. The gradient
 * is computed as pixels and copied with GDI, while the light spot and the text go through the flat
 * GDI+ functions. Those two open a GDI+ session for the call and declare it first, so it is
 * destroyed after the graphics, paths and brushes that depend on it. Sizes, alphas and placements
 * come from the plain rules in ButtonDrawingRules.
 */
#include "controls/button/ButtonDrawing_win.h"

#include <objidl.h>
#include <gdiplus.h>

#include "base/BitmapInfo_win.h"
#include "base/ColorRoutines.h"
#include "base/GdiPlusSession_win.h"
#include "base/GdipObjects_win.h"
#include "controls/ControlDrawing_win.h"
#include "controls/button/AngleGradient.h"
#include "controls/button/ButtonDrawingRules.h"
#include "forms/Surface_win.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {
// A colour for GDI+: the system colour resolved, with the alpha.
ARGB Argb(uint8_t alpha, int32_t color) {
    // A COLORREF keeps red in its lowest byte and a GDI+ ARGB keeps blue there, so the channels
    // are taken apart and passed one by one.
    const COLORREF c = ResolveColor(color);
    return ColorARGB(alpha, GetRValue(c), GetGValue(c), GetBValue(c));
}

int32_t Resolved(int32_t color) { return static_cast<int32_t>(ResolveColor(color)); }
}  // namespace

void FillAngleGradient(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, float angle, int32_t color1,
                       int32_t color2) {
    const std::vector<uint32_t> pixels = AngleGradientPixels(width, height, angle, Resolved(color1), Resolved(color2));
    if (pixels.empty()) return;
    BITMAPINFO info = BitmapInfo32(width, height);  // bottom-up, as the rows are kept
    // Copies one to one without scaling: source corner (0, 0), first scan 0, and the height given
    // once as the extent and once as the number of scans.
    SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                      static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
}

void DrawPenLine(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t penWidth, int32_t color) {
    PenLine(dc, x1, y1, x2, y2, penWidth, color);
}

void DrawLightSpot(HDC dc, int32_t kind, int32_t lightColor, float scaleWidth, float scaleHeight) {
    GdiPlusSession session;
    if (!session) return;
    GdipGraphics graphics;
    if (GdipCreateFromHDC(dc, graphics.put()) != Ok) return;
    // For a 100 x 40 picture the box is top 24, height 40: the ellipse runs from 24 to 64 with its
    // centre at 44, just below the bottom edge.
    const LightSpotEllipse box = LightSpotBox(scaleWidth, scaleHeight);
    GdipPath path;
    if (GdipCreatePath(FillModeAlternate, path.put()) != Ok) return;
    GdipAddPathEllipseI(path.get(), box.left, box.top, box.width, box.height);
    GpPathGradient* gradient = nullptr;
    if (GdipCreatePathGradientFromPath(path.get(), &gradient) != Ok) return;
    GdipBrush brush(gradient);
    GdipSetPathGradientCenterColor(gradient, Argb(static_cast<uint8_t>(LightSpotAlpha(kind)), lightColor));
    // The edge has the same colour as the centre but alpha 0, so the light fades in opacity
    // without shifting in hue. One surround colour serves the whole outline.
    ARGB surround = Argb(0, lightColor);
    INT count = 1;
    GdipSetPathGradientSurroundColorsWithCount(gradient, &surround, &count);
    GdipFillPath(graphics.get(), brush.get(), path.get());
}

bool DrawTextPath(HDC dc, const std::wstring& text, float x1, float y1, float x2, float y2, int32_t& fontStyle,
                  const TextPathStyle& s) {
    GdiPlusSession session;
    if (!session) return false;
    // Reduced before the graphics object is made, so the caller gets the drawn style back even
    // when that step fails. Without a session it stays as passed.
    fontStyle = TextPathFontStyle(fontStyle);
    GdipGraphics graphics;
    if (GdipCreateFromHDC(dc, graphics.put()) != Ok) return true;
    GdipSetSmoothingMode(graphics.get(), SmoothingModeHighQuality);
    if (s.rotation != 0.0f) GdipRotateWorldTransform(graphics.get(), s.rotation, MatrixOrderAppend);

    GdipPen outline;
    GpPen* pen = nullptr;
    if (GdipCreatePen1(Argb(s.outlineAlpha, s.outlineColor), s.outlineWidth, UnitPixel, &pen) == Ok) outline = GdipPen(pen);
    const RectF gradientBox(0, 0, x2 - x1, y2 - y1);
    GdipBrush fill;
    GpLineGradient* line = nullptr;
    if (GdipCreateLineBrushFromRect(&gradientBox, Argb(s.alpha1, s.color1), Argb(s.alpha2, s.color2),
                                    static_cast<LinearGradientMode>(s.gradientMode), WrapModeTileFlipXY, &line) == Ok)
        fill = GdipBrush(line);
    GdipFontFamily family;
    GdipCreateFontFamilyFromName(s.fontName.c_str(), nullptr, family.put());
    GdipStringFormat format;
    GdipCreateStringFormat(0, LANG_NEUTRAL, format.put());
    // Outside 1 to 9 the format keeps its default alignment.
    if (format && s.alignment >= 1 && s.alignment <= 9) {
        const TextPathPlacement place = TextPathAlignment(s.alignment);
        GdipSetStringFormatAlign(format.get(), static_cast<StringAlignment>(place.horizontal));
        GdipSetStringFormatLineAlign(format.get(), static_cast<StringAlignment>(place.vertical));
    }
    // Builds the text's path, shifted by (dx, dy), so shadow and text share one layout. Without a
    // font family the path stays empty and nothing shows. Winding mode keeps overlapping contours
    // of a glyph filled.
    const auto makePath = [&](float dx, float dy) {
        GdipPath path;
        if (GdipCreatePath(FillModeWinding, path.put()) != Ok || !family) return path;
        const RectF box(x1 + dx, y1 + dy, x2 - x1, y2 - y1);
        GdipAddPathString(path.get(), text.c_str(), -1, family.get(), fontStyle, s.fontSize, &box, format.get());
        return path;
    };
    // The shadow is painted first so the text lies over it, and its pen has the outline's width so
    // both have the same silhouette.
    if (s.shadow) {
        GdipPen shadowPen;
        GpPen* sp = nullptr;
        if (GdipCreatePen1(Argb(s.shadowAlpha, s.shadowColor), s.outlineWidth, UnitPixel, &sp) == Ok)
            shadowPen = GdipPen(sp);
        GdipBrush shadowBrush;
        GpSolidFill* solid = nullptr;
        if (GdipCreateSolidFill(Argb(s.shadowAlpha, s.shadowColor), &solid) == Ok) shadowBrush = GdipBrush(solid);
        const float offset = static_cast<float>(s.shadowOffset);
        GdipPath shadowPath = makePath(offset, offset);
        if (shadowPath && s.outlineWidth > 0 && shadowPen) GdipDrawPath(graphics.get(), shadowPen.get(), shadowPath.get());
        if (shadowPath && shadowBrush) GdipFillPath(graphics.get(), shadowBrush.get(), shadowPath.get());
    }
    GdipPath textPath = makePath(0, 0);
    // The stroke is centred on the contour and the fill comes after it: with an opaque fill, an
    // outline of width 4 shows only its outer 2 pixels. The width test is needed because GDI+
    // draws a pen of width 0 one pixel wide.
    if (textPath && s.outlineWidth > 0 && outline) GdipDrawPath(graphics.get(), outline.get(), textPath.get());
    if (textPath && fill) GdipFillPath(graphics.get(), fill.get(), textPath.get());
    return true;
}
