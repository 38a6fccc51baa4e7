#include "compose/CompositionBudget.h"

#include <algorithm>
#include <cmath>

#include "compose/WorkAreaSize.h"
#include "image/ImageLimits.h"

int64_t CompositionBytes(const CompositionSizes& s) {
    const PixelSize layer = s.crop.value_or(s.output);
    if (s.output.Width < 1 || s.output.Height < 1 || layer.Width < 1 || layer.Height < 1 || !(s.heightFactor >= 1.0))
        return -1;
    const double tall = std::ceil(layer.Height * s.heightFactor);
    // Each picture within the picture budget keeps every product below 2^40.
    if (!(tall <= static_cast<double>(kMaxPicturePixels)) ||
        !FitsPictureBudget(layer.Width, static_cast<int64_t>(tall)))
        return -1;
    const WorkAreaExtent area =
        WorkAreaSizeFor(s.output.Width, s.output.Height, s.screen.Width, s.screen.Height, s.heightFactor);
    if (!FitsPictureBudget(area.width, area.height)) return -1;
    int64_t pixels = kCompositionLayers * layer.Width * static_cast<int64_t>(tall) + int64_t{area.width} * area.height;

    if (s.source.Width >= 1 && s.source.Height >= 1) {
        if (!FitsPictureBudget(s.source.Width, s.source.Height)) return -1;
        pixels += kSourceCopies * s.source.Width * s.source.Height;
    }
    if (s.placed) {
        if (!FitsPictureBudget(s.placed->width, s.placed->height)) return -1;
        pixels += kPlacedSourceLayers * s.placed->width * s.placed->height;
    }
    int64_t largestElement = 0;
    for (const PixelSize& box : s.elements) {
        if (box.Width < 1 || box.Height < 1) continue;
        if (!FitsPictureBudget(box.Width, box.Height)) return -1;
        largestElement = std::max(largestElement, int64_t{box.Width} * box.Height);
    }
    pixels += kElementLayers * largestElement;
    return 4 * pixels;
}

bool FitsCompositionBudget(const CompositionSizes& sizes) {
    const int64_t bytes = CompositionBytes(sizes);
    return bytes >= 0 && bytes <= kMaxCompositionBytes - kProgramResidentBytes;
}
