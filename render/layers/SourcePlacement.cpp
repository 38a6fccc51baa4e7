/*
 * Works out which part of a source image is drawn, where it lands on the canvas and at what size,
 * for each placement mode. ComputePlacement settles the mirroring and the source rectangle first,
 * stops early when there is nothing to place, and then lets the mode fill in the destination
 * through Fit, Centred, CropFill or its own arithmetic. Calculations run in double and are rounded
 * half to even only when stored.
 */
#include "render/layers/SourcePlacement.h"

#include "base/Numbers.h"
#include "render/layers/CropSelection.h"

namespace {
// The canvas less the margin on both sides; margin is also the area's left and top offset.
struct Area {
    double aw, ah, margin;
};

// Whole picture inside the area, the longer relative side filling it.
void Fit(PlacementGeometry& g, const Area& a, double sw, double sh) {
    // The larger ratio names the side that limits the scale. An 800 x 400 source in a 400 x 300
    // area compares 2 with 1.33, so the width becomes 400, the height 200 and y is 50 plus the
    // margin.
    if (sw / a.aw > sh / a.ah) {
        g.x = RoundHalfEven(a.margin);
        g.width = RoundHalfEven(a.aw);
        g.height = RoundHalfEven(a.aw / sw * sh);
        g.y = RoundHalfEven((a.ah - sh * (a.aw / sw)) / 2 + a.margin);
    } else {
        g.y = RoundHalfEven(a.margin);
        g.height = RoundHalfEven(a.ah);
        g.width = RoundHalfEven(a.ah / sh * sw);
        g.x = RoundHalfEven((a.aw - sw * (a.ah / sh)) / 2 + a.margin);
    }
}

// Sets the position only, so the caller must set the size; a source larger than the area gets a
// position before the margin.
void Centred(PlacementGeometry& g, const Area& a, double sw, double sh) {
    g.x = RoundHalfEven((a.aw - sw) / 2 + a.margin);
    g.y = RoundHalfEven((a.ah - sh) / 2 + a.margin);
}

// Covers the area with a one-pixel bleed before the margin and past the
// area on the covering axis; the overflow on the other axis is placed by the
// anchor and left unclipped.
void CropFill(PlacementGeometry& g, const Area& a, double sw, double sh, int32_t anchor, double q) {
    // With area 400 x 300, margin 10 and source 800 x 400, the size is 601 x 301, start is 9 and
    // spare is -200. Anchor 0 then gives x = -91, anchor 1 gives 9, and anchor 2 gives -191, whose
    // right edge is 410, the area's own end.
    constexpr double b = 1;
    const double r = sw / sh;
    const int32_t start = RoundHalfEven(a.margin - b);
    const bool wider = sw / a.aw > sh / a.ah;  // ties count as taller
    if (wider) {
        g.width = RoundHalfEven(a.ah * r + b);
        g.height = RoundHalfEven(a.ah + b);
    } else {
        g.width = RoundHalfEven(a.aw + b);
        g.height = RoundHalfEven(a.aw / r + b);
    }
    // What is left of the area on the overflowing axis (negative).
    const double spare = wider ? a.aw - a.ah * r : a.ah - a.aw / r;
    int32_t along = 0;
    switch (anchor) {
        case 0: along = RoundHalfEven(spare / 2) + start; break;
        case 1: along = start; break;
        case 2: along = RoundHalfEven(spare + a.margin - b); break;
        // q slides between the two ends: 0 matches anchor 1 and 1 matches anchor 2.
        case 3: along = RoundHalfEven(spare * q) + start; break;
        default: return;  // no anchor: no position
    }
    g.x = wider ? along : start;
    g.y = wider ? start : along;
}
}  // namespace

PlacementGeometry ComputePlacement(const PlacementArgs& p, int32_t imageWidth, int32_t imageHeight) {
    PlacementGeometry g;
    g.mirrorX = p.Flip == 1 || p.Flip == 3;
    g.mirrorY = p.Flip == 2 || p.Flip == 3;
    g.canvasWidth = p.CanvasWidth;
    g.canvasHeight = p.CanvasHeight;

    // A crop selection counts in these two modes only; the others take the whole image.
    if ((p.Mode == kPlaceCropFill || p.Mode == kPlaceStretch) && HasCropSelection(p.Crop)) {
        g.srcX = p.Crop.x;
        g.srcY = p.Crop.y;
        g.srcWidth = p.Crop.width;
        g.srcHeight = p.Crop.height;
    } else {
        g.srcWidth = imageWidth;
        g.srcHeight = imageHeight;
    }
    // Nothing to place: the canvas stays transparent (and empty in the view).
    if (imageWidth <= 0 || imageHeight <= 0 || g.srcWidth <= 0 || g.srcHeight <= 0) {
        g.srcX = g.srcY = g.srcWidth = g.srcHeight = 0;
        if (p.Mode == kPlaceView) {
            g.canvasWidth = g.canvasHeight = 0;
            g.viewScale = 1.0f;  // nothing is larger than the view
        }
        return g;
    }

    const double sw = g.srcWidth, sh = g.srcHeight;
    const Area a{static_cast<double>(p.CanvasWidth) - 2.0 * p.Margin, static_cast<double>(p.CanvasHeight) - 2.0 * p.Margin,
                 static_cast<double>(p.Margin)};
    switch (p.Mode) {
        case kPlaceFit: Fit(g, a, sw, sh); break;
        case kPlaceCropFill: CropFill(g, a, sw, sh, p.CropAnchor, p.RandomAnchor); break;
        case kPlaceFixedScale:
            Centred(g, a, sw, sh);
            g.width = RoundHalfEven(sw * p.ScaleFactor);
            g.height = RoundHalfEven(sh * p.ScaleFactor);
            break;
        case kPlaceStretch:
            g.x = g.y = p.Margin;
            g.width = RoundHalfEven(a.aw);
            g.height = RoundHalfEven(a.ah);
            break;
        case kPlaceShrinkToFit:
            // One side too large is enough to scale down; a source that fits keeps its own size
            // and is never enlarged.
            if (a.aw < sw || a.ah < sh) {
                Fit(g, a, sw, sh);
            } else {
                Centred(g, a, sw, sh);
                g.width = g.srcWidth;
                g.height = g.srcHeight;
            }
            break;
        case kPlaceView: {
            float s = 1.0f;
            // The view ignores the margin and shrinks the canvas to the scaled picture. A 1600 x
            // 900 source on 800 x 600 is relatively wider than the canvas, so s = 0.5 and both
            // become 800 x 450.
            if (!(sw <= p.CanvasWidth && sh <= p.CanvasHeight)) {
                const double canvasRatio = static_cast<double>(p.CanvasWidth) / p.CanvasHeight;
                s = canvasRatio >= sw / sh ? static_cast<float>(p.CanvasHeight / sh)
                                           : static_cast<float>(p.CanvasWidth / sw);
            }
            g.viewScale = s;
            g.width = RoundHalfEven(sw * s);
            g.height = RoundHalfEven(sh * s);
            g.canvasWidth = g.width;
            g.canvasHeight = g.height;
            break;
        }
        default: break;  // an unknown mode places nothing
    }
    return g;
}
