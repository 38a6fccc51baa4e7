/*
 * Adds up the memory one composition would hold at its peak and decides whether it may start.
 * CompositionBytes checks each picture's size before counting it, then sums them as 4-byte pixels;
 * FitsCompositionBudget compares that total with the limit and separately bounds the area the
 * elements draw. Both work on the given sizes alone and keep no state, so a caller can weigh
 * variants of a plan, such as one without its mask.
 */
#include "compose/CompositionBudget.h"

#include <algorithm>
#include <cmath>

#include "compose/WorkAreaSize.h"
#include "image/ImageLimits.h"

int64_t CompositionBytes(const CompositionSizes& s) {
    const PixelSize layer = s.crop.value_or(s.output);
    // Written as a negated comparison so that a NaN height factor is refused too.
    if (s.output.Width < 1 || s.output.Height < 1 || layer.Width < 1 || layer.Height < 1 || !(s.heightFactor >= 1.0))
        return -1;
    // A part row counts as a whole one: 101 rows at factor 1.5 give 151.5, so 152. The bound is
    // tested on the double first, because casting one out of range to int64_t is undefined.
    const double tall = std::ceil(layer.Height * s.heightFactor);
    // Each picture within the picture budget keeps every product below 2^40.
    if (!(tall <= static_cast<double>(kMaxPicturePixels)) ||
        !FitsPictureBudget(layer.Width, static_cast<int64_t>(tall)))
        return -1;
    // Sized from the output even when a crop sets the layers' size.
    const WorkAreaExtent area =
        WorkAreaSizeFor(s.output.Width, s.output.Height, s.screen.Width, s.screen.Height, s.heightFactor);
    if (!FitsPictureBudget(area.width, area.height)) return -1;
    int64_t pixels = kCompositionLayers * layer.Width * static_cast<int64_t>(tall) +
                     int64_t{area.width} * area.height * (s.workAreaKept ? 2 : 1);

    if (s.source.Width >= 1 && s.source.Height >= 1) {
        if (!FitsPictureBudget(s.source.Width, s.source.Height)) return -1;
        pixels += kSourceCopies * s.source.Width * s.source.Height;
    }
    if (s.placed) {
        if (!FitsPictureBudget(s.placed->width, s.placed->height)) return -1;
        pixels += kPlacedSourceLayers * s.placed->width * s.placed->height;
    }
    if (s.mask.Width >= 1 && s.mask.Height >= 1) {
        if (!FitsPictureBudget(s.mask.Width, s.mask.Height)) return -1;
        pixels += kMaskCopies * s.mask.Width * s.mask.Height;
    }
    if (s.border) {
        const CompositionSizes::Border& b = *s.border;
        if (!FitsPictureBudget(b.screen.Width, b.screen.Height) || b.frames < 0 || b.framePixels < 0 ||
            b.framePixels > kMaxPicturePixels || b.frames > kMaxPicturePixels)
            return -1;
        // Bytes of a byte a pixel, then in 4-byte pixels rounded up; below
        // 2^57 with every count within the picture budget.
        int64_t bytes = b.framePixels;
        // For example, 10 saved frames of a 100 x 100 output add 100,000 bytes here, which become
        // 25,000 pixels below, plus the output copies counted directly in pixels.
        if (b.saved) {
            const int64_t outputPixels = int64_t{s.output.Width} * s.output.Height;
            bytes += b.frames * outputPixels;
            pixels += kBorderOutputCopies * outputPixels;
        }
        pixels += (bytes + 3) / 4 + kBorderScreenCopies * b.screen.Width * b.screen.Height;
    }
    // Elements are drawn one after the other: the one that holds most counts.
    int64_t largestElement = 0;
    for (const CompositionSizes::Element& e : s.elements) {
        if (e.box.Width < 1 || e.box.Height < 1) continue;
        if (!FitsPictureBudget(e.box.Width, e.box.Height)) return -1;
        int64_t held = kElementLayers * e.box.Width * e.box.Height;
        if (e.picture.Width >= 1 && e.picture.Height >= 1) {
            if (!FitsPictureBudget(e.picture.Width, e.picture.Height)) return -1;
            held += kElementPictureCopies * e.picture.Width * e.picture.Height;
        }
        largestElement = std::max(largestElement, held);
    }
    pixels += largestElement;
    return 4 * pixels;
}

bool FitsCompositionBudget(const CompositionSizes& sizes) {
    const int64_t bytes = CompositionBytes(sizes);
    // The negative test must come first, since -1 would otherwise pass as a tiny total.
    if (bytes < 0 || bytes > kMaxCompositionBytes - kProgramResidentBytes) return false;
    // Each box within the picture budget (CompositionBytes checked it): the
    // sum stays in range.
    int64_t drawn = 0;
    // Unlike the memory count, this sums every box, so overlapping elements each count in full.
    for (const CompositionSizes::Element& e : sizes.elements) {
        if (e.box.Width < 1 || e.box.Height < 1) continue;
        drawn += int64_t{e.box.Width} * e.box.Height;
        if (drawn > kMaxElementPixelsDrawn) return false;
    }
    return true;
}
