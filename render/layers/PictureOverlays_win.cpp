#include "render/layers/PictureOverlays_win.h"

#include <algorithm>

#include "image/c32bppDIB.h"
#include "image/OwnDCSelection.h"
#include "render/layers/PictureOverlays.h"
#include "render/primitives/DrawPrimitives_win.h"
#include "render/primitives/DrawShapes_win.h"

namespace {
constexpr int32_t kWhite = 0xFFFFFF;

int16_t Short(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); }

// White fading from one alpha to the other along the shape's gradient.
FillStyle LightFill(const LightShape& s) {
    FillStyle f;
    f.kind = FillKind::LinearGradient;
    f.color1 = f.color2 = kWhite;
    f.alpha1 = s.alphaFrom;
    f.alpha2 = s.alphaTo;
    f.gradientDirection = s.gradientDirection;
    return f;
}

void DrawLightShape(HDC dc, const LightShape& s, const OverlayArgs& a) {
    if (s.kind == LightShape::Ellipse) {
        EllipseShape e;
        e.x = Short(s.x);
        e.y = Short(s.y);
        e.width = Short(s.width);
        e.height = Short(s.height);
        e.fill = LightFill(s);
        DrawEllipseShape(dc, e);
        return;
    }
    RoundRectShape r(s.x1, s.y1, s.x2, s.y2);
    r.fill = LightFill(s);
    r.angle = s.angle;
    if (s.pictureCorners) {
        r.cornerStyles = a.CornerStyles;
        r.cornerRadii = a.CornerRadii;
    }
    DrawRoundRectShape(dc, r);
}

// The overlay made by `draw` (false: nothing drawn), then laid over the
// picture inside its shape. The texture brush is anchored at the DC origin,
// so the overlay keeps its place.
template <typename Draw>
int32_t LayOverlay(HDC destDC, const OverlayArgs& a, Draw draw) {
    if (!destDC) return 2;
    c32bppDIB overlay;
    overlay.SetHighQualityInterpolation(a.HighQuality);
    bool drawn = false;
    if (overlay.InitializeDIB(a.CanvasWidth, a.CanvasHeight)) {
        overlay.SetAlpha(2);
        const OwnDCSelection selected(overlay);
        if (HDC dc = selected.dc()) {
            drawn = draw(dc);
            GdiFlush();
        }
    }
    // A style that draws nothing would lay a transparent texture: skip it.
    // The overlay reaches GDI+ as it lies in memory.
    if (drawn) {
        const OverlayClip clip = OverlayClipRect(a.CanvasWidth, a.CanvasHeight, a.Margin, a.BackFrameWidth);
        RoundRectShape s(clip.x1, clip.y1, clip.x2, clip.y2);
        s.fill.kind = FillKind::Texture;
        s.fill.texture.picture = &overlay;
        s.fill.texture.rotateFlip = a.TextureTransform;
        s.cornerStyles = a.CornerStyles;
        s.cornerRadii = a.CornerRadii;
        DrawRoundRectShape(destDC, s);
        GdiFlush();
    }
    return 2;
}
}  // namespace

int32_t DrawLightOverlay(HDC destDC, const OverlayArgs& a) {
    return LayOverlay(destDC, a, [&](HDC dc) {
        const auto shape = LightStyleShape(a.Style, a.CanvasWidth, a.CanvasHeight, a.Margin, a.BackFrameWidth,
                                           a.Strength);
        if (!shape) return false;
        DrawLightShape(dc, *shape, a);
        return true;
    });
}

int32_t DrawTextureOverlay(HDC destDC, const OverlayArgs& a) {
    return LayOverlay(destDC, a, [&](HDC dc) {
        const auto lines = TextureStyleLines(a.Style);
        if (!lines) return false;
        DrawHatchLines(dc, 0, 0, static_cast<float>(a.CanvasWidth), static_cast<float>(a.CanvasHeight), 1.0f,
                       OverlayStrengthAlphas(a.Strength).A1, kWhite, lines->direction, lines->spacing);
        return true;
    });
}
