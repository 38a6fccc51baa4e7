/*
 * Does the geometry of the crop view: where the region starts, which part the pointer is on, how
 * the region moves, is drawn anew or resized, and how it becomes a crop of the source. Regions are
 * in view pixels, and viewScale is view pixels per source pixel, so crops are multiplied by it on
 * the way in and divided on the way out. The handle numbers HitTestRegion gives are the ones
 * ResizeRegion expects. The functions keep no state between calls; DimRegionView alone changes its
 * input, darkening the view's pixels in place.
 */
#include "mainwindow/canvas/CropRegionView.h"

#include <cmath>
#include <cstdio>
#include <span>
#include <vector>

#include "base/Numbers.h"
#include "base/Text.h"
#include "render/effects/modImageEffect.h"
#include "render/effects/modImageEffect1.h"

namespace {
float Round(double v) { return static_cast<float>(RoundHalfEven(v)); }

bool HasRatio(int32_t targetWidth, int32_t targetHeight) { return targetWidth > 0 && targetHeight > 0; }

std::u16string Ratio(double numerator, double denominator) {
    // The finite test also catches a NaN on either side, so the text never shows "nan" or "inf".
    if (!(denominator != 0) || !std::isfinite(numerator / denominator)) return u"0.00";
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", numerator / denominator);
    return Utf8ToU16(text);
}
}  // namespace

// A crop already made wins over both wholePicture and the target's ratio. Without one, the region
// is the whole view or the largest centred box of the target's ratio. In a 401 x 301 view a square
// target has q = 1, below 400 / 300, so the height fills 300, the width is 300 and the left edge
// is (400 - 300) / 2 = 50.
SelectionBox InitialRegionRect(RegionViewSize view, bool wholePicture, int32_t targetWidth, int32_t targetHeight,
                               const CropRect& crop, float viewScale) {
    const double vw1 = view.width - 1.0, vh1 = view.height - 1.0;
    SelectionBox r;
    if (HasCropSelection(crop)) {
        r = {crop.x * viewScale, crop.y * viewScale, crop.width * viewScale, crop.height * viewScale};
        // Held to the last column and row: a crop to the source's edge is
        // a fraction of a view pixel wider than the view.
        if (r.left + r.width > vw1) r.width = static_cast<float>(vw1 - r.left);
        if (r.top + r.height > vh1) r.height = static_cast<float>(vh1 - r.top);
        return r;
    }
    if (wholePicture || !HasRatio(targetWidth, targetHeight)) return {0, 0, Round(vw1), Round(vh1)};
    const float q = static_cast<float>(static_cast<double>(targetWidth) / targetHeight);
    if (q >= vw1 / vh1) {
        r.width = Round(vw1);
        r.height = Round(vw1 / q);
        r.left = 0;
        r.top = Round((vh1 - r.height) / 2);
    } else {
        r.height = Round(vh1);
        r.width = Round(q * vh1);
        r.top = 0;
        r.left = Round((vw1 - r.width) / 2);
    }
    return r;
}

// The order of the tests matters: corners come before sides and sides before the inside, so where
// handles overlap on a small box the first match wins. Each handle reaches less than s to either
// side of its edge: with s = 5 and the left edge at 10, x = 14 is on it, while x = 15 halfway down
// the box counts as inside.
RegionHit HitTestRegion(const SelectionBox& rect, float x, float y, float s) {
    const float L = rect.left, T = rect.top, R = rect.left + rect.width, B = rect.top + rect.height;
    const auto near = [s](float v, float edge) { return edge - s < v && v < edge + s; };
    const bool inX = L + s < x && x < R - s, inY = T + s < y && y < B - s;
    if (near(x, L) && near(y, T)) return {1, 8};
    if (near(x, R) && near(y, B)) return {2, 8};
    if (near(x, R) && near(y, T)) return {3, 6};
    if (near(x, L) && near(y, B)) return {4, 6};
    if (inX && near(y, T)) return {5, 7};
    if (inX && near(y, B)) return {6, 7};
    if (near(x, R) && inY) return {7, 9};
    if (near(x, L) && inY) return {8, 9};
    if (L < x && x < R && T < y && y < B) return {0, 5};
    return {-1, 2};
}

ViewPoint ClampToView(RegionViewSize view, float x, float y) {
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    if (x > view.width - 1) x = static_cast<float>(view.width - 1);
    if (y > view.height - 1) y = static_cast<float>(view.height - 1);
    return {x, y};
}

// gx and gy are the pointer's offset from the box's top-left corner when it was grabbed, so x - gx
// is the new left edge. At the view's border the pointer is pulled back and the size stays. In a
// view 401 wide, a box of 100 held at 20 with x = 350 would end at 430; x becomes 320 and the box
// spans 300 to 400.
SelectionBox MoveRegion(const SelectionBox& rect, float x, float y, float gx, float gy, RegionViewSize view) {
    const float W = rect.width, H = rect.height;
    if (x - gx < 0) x = gx;
    else if (x + (W - gx) > view.width - 1) x = view.width - 1 - (W - gx);
    if (y - gy < 0) y = gy;
    else if (y + (H - gy) > view.height - 1) y = view.height - 1 - (H - gy);
    return {x - gx, y - gy, W, H};
}

// The press point stays a corner whichever way the drag goes: from 50 back to 30 gives left 30 and
// width 20. With no movement the size is zero.
SelectionBox NewRegion(float px, float py, float x, float y) {
    return {x >= px ? px : x, y >= py ? py : y, std::fabs(x - px), std::fabs(y - py)};
}

// Each handle moves its own edges and leaves the opposite ones in place. A result that would be
// empty or turned inside out is refused whole: the old box comes back, as it does for a hit
// outside 1 to 8.
SelectionBox ResizeRegion(const SelectionBox& rect, int16_t hit, float X, float Y, bool locked, int32_t targetWidth,
                          int32_t targetHeight, RegionViewSize view) {
    const float L = rect.left, T = rect.top, R = rect.left + rect.width, B = rect.top + rect.height;
    const float vw1 = static_cast<float>(view.width - 1), vh1 = static_cast<float>(view.height - 1);
    // Without a ratio (a target of zero) the lock cannot hold.
    if (!locked || !HasRatio(targetWidth, targetHeight)) {
        SelectionBox n = rect;
        switch (hit) {
        case 1: n = {X, Y, R - X, B - Y}; break;
        case 2: n = {L, T, X - L, Y - T}; break;
        case 3: n = {L, Y, X - L, B - Y}; break;
        case 4: n = {X, T, R - X, Y - T}; break;
        case 5: n = {L, Y, R - L, B - Y}; break;
        case 6: n = {L, T, R - L, Y - T}; break;
        case 7: n = {L, T, X - L, B - T}; break;
        case 8: n = {X, T, R - X, B - T}; break;
        default: return rect;
        }
        // Only the size is checked here, so the box stays within the view only if X and Y already
        // do.
        return n.width > 0 && n.height > 0 ? n : rect;
    }
    // With the lock, one pointer coordinate sets the size and the ratio gives the other side:
    // corners and the left and right handles follow X, the top and bottom ones follow Y. For a 200
    // x 100 target q is 2, so dragging handle 2 from a left edge of 10 to X = 110 gives 100 x 50,
    // whatever Y is.
    const double q = static_cast<double>(targetWidth) / targetHeight;
    float w = 0, h = 0;
    SelectionBox n;
    bool fits = false;
    switch (hit) {
    case 1:
    case 3:
        w = hit == 1 ? R - X : X - L;
        h = static_cast<float>(w / q);
        n = {hit == 1 ? X : L, B - h, w, h};
        // The top corners grow upwards from the fixed bottom edge, so it is the computed top that
        // could leave the view; the other cases test the bottom or the right edge.
        fits = B - h > 0 && h < vh1;
        break;
    case 2:
    case 4:
    case 7:
    case 8:
        w = (hit == 2 || hit == 7) ? X - L : R - X;
        h = static_cast<float>(w / q);
        n = {(hit == 2 || hit == 7) ? L : X, T, w, h};
        fits = T + h < vh1;
        break;
    case 5:
    case 6:
        h = hit == 5 ? B - Y : Y - T;
        w = static_cast<float>(h * q);
        n = {L, hit == 5 ? Y : T, w, h};
        fits = L + w < vw1;
        break;
    default: return rect;
    }
    return fits && w > 0 && h > 0 ? n : rect;
}

// A box of 100 x 50 at scale 0.5 reads 200x100 [2.00] on the first line. That ratio comes from the
// unrounded view box, so it can differ slightly from the ratio of the rounded sizes. viewScale
// must not be zero.
std::u16string RegionInfoText(const SelectionBox& rect, float viewScale, int32_t targetWidth, int32_t targetHeight) {
    const int32_t w = RoundHalfEven(rect.width / viewScale), h = RoundHalfEven(rect.height / viewScale);
    return NumberText(w) + u"x" + NumberText(h) + u" [" + Ratio(rect.width, rect.height) + u"]\r\n" +
           NumberText(targetWidth) + u"x" + NumberText(targetHeight) + u" [" +
           Ratio(targetWidth, HasRatio(targetWidth, targetHeight) ? targetHeight : 0) + u"]";
}

// An empty crop means there is no usable region. In a view 500 wide at scale 0.5 over a source of
// 1000, a box from 0 to 499 would give 998 columns; as it reaches the last view column, the width
// is taken to the source's edge, 1000.
CropRect RegionToCrop(const SelectionBox& rect, float viewScale, RegionViewSize view, int32_t sourceWidth,
                      int32_t sourceHeight) {
    if (!(viewScale > 0)) return {};
    CropRect c{RoundHalfEven(rect.left / viewScale), RoundHalfEven(rect.top / viewScale),
               RoundHalfEven(rect.width / viewScale), RoundHalfEven(rect.height / viewScale)};
    if (c.width < 1 || c.height < 1) return {};
    // The view's last column and row stand for the source's last ones.
    if (rect.left + rect.width >= view.width - 1) c.width = sourceWidth - c.x;
    if (rect.top + rect.height >= view.height - 1) c.height = sourceHeight - c.y;
    // Checked again because a left or top rounded up to the source's edge leaves nothing after the
    // subtraction.
    if (c.width < 1 || c.height < 1) return {};
    return c;
}

// Places the controls from the right edge inwards. A toolbar 300 wide with widths 60 and 80 gives
// finishLeft 234 and ratioLeft 151, which leaves a gap of 3 between the two.
CropToolbarPlaces CropToolbarLayout(float toolbarWidth, float toolbarHeight, float finishWidth, float ratioWidth) {
    CropToolbarPlaces p;
    p.buttonHeight = toolbarHeight - 6;
    p.finishLeft = toolbarWidth - finishWidth - 6;
    p.ratioLeft = toolbarWidth - finishWidth - 6 - ratioWidth - 3;
    return p;
}

void DimRegionView(std::span<uint8_t> pixels, int32_t width, int32_t height, bool highQuality) {
    if (width <= 0 || height <= 0) return;
    const size_t count = static_cast<size_t>(width) * height;
    // Four bytes a pixel, rows packed without padding; a buffer too small for that is left
    // untouched.
    if (pixels.size() < count * 4) return;
    BrightenRectPixels(pixels, width, height, -60, 0, 0, static_cast<float>(width), static_cast<float>(height));
    if (!highQuality) return;
    // The effect leaves pixels of alpha 0 alone; the view has no alpha.
    std::vector<uint8_t> kept(count);
    for (size_t i = 0; i < count; ++i) {
        kept[i] = pixels[i * 4 + 3];
        pixels[i * 4 + 3] = 255;
    }
    modImageEffect effects;
    std::u16string text;
    effects.ApplyImageEffect(EffectPlane{pixels.data(), static_cast<ptrdiff_t>(width) * 4}, width, height, 2, text,
                             false);
    // The fourth bytes go back as they were, so the opaque value set for the effect does not reach
    // the caller.
    for (size_t i = 0; i < count; ++i) pixels[i * 4 + 3] = kept[i];
}
