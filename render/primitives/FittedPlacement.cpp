/*
 * Plain integer and ratio arithmetic that decides which part of a picture is drawn and where.
 */
#include "render/primitives/FittedPlacement.h"

#include "base/Numbers.h"

FittedPlacement ComputeFittedPlacement(int32_t w, int32_t h, int32_t W, int32_t H, bool keepRatio, bool noEnlarge,
                                       bool cropToFill) {
    FittedPlacement p;
    p.source = {0, 0, w, h};
    // A side of zero or less falls back to stretching here, before the ratios below could divide
    // by zero.
    if (!keepRatio || w <= 0 || h <= 0 || W <= 0 || H <= 0) {
        p.target = {0, 0, W, H};
        return p;
    }
    const double q = static_cast<double>(w) / h;
    const double b = static_cast<double>(W) / H;
    int32_t dw, dh;
    // Only a picture smaller on both sides needs this case; with one side at or over the target's,
    // the fit below cannot enlarge it.
    if (noEnlarge && w < W && h < H) {
        dw = w;
        dh = h;
    } else if (b < q) {
        // A 400 x 200 picture in 100 x 100 has b = 1 and q = 2, so it becomes 100 x 50, placed at
        // 0, 25.
        dw = W;
        dh = RoundHalfEven(W / q);
    } else {
        dw = RoundHalfEven(H * q);
        dh = H;
    }
    if (!cropToFill) {
        p.target = {RoundHalfEven((W - dw) / 2.0), RoundHalfEven((H - dh) / 2.0), dw, dh};
        return p;
    }
    // Grow a source rectangle of the target's ratio until it meets the
    // picture's edge, centred in the picture, drawn over the whole target.
    double sw = dw, sh = dh;
    while (sh < h && sw < w) {
        sh += 1;
        sw += b;
    }
    const double top = sh <= h ? (h - sh) / 2 : 0;
    const double left = sw <= w ? (w - sw) / 2 : 0;
    p.source = {RoundHalfEven(left), RoundHalfEven(top), RoundHalfEven(sw), RoundHalfEven(sh)};
    p.target = {0, 0, W, H};
    return p;
}

void ThumbnailSize(int32_t w, int32_t h, int32_t W, int32_t H, int32_t& width, int32_t& height) {
    if (w <= 0 || h <= 0) {
        width = W;
        height = H;
        return;
    }
    // A 400 x 300 picture in a 200 x 100 box gets height 100 and width 100 / 0.75 = 133; nothing
    // limits the computed side to the box.
    if (W > H) {
        height = H;
        width = RoundHalfEven(H / (static_cast<double>(h) / w));
    } else {
        width = W;
        height = RoundHalfEven(W / (static_cast<double>(w) / h));
    }
}
