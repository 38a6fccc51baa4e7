#include "compose/CompositionBudget.h"

#include <cmath>

#include "compose/WorkAreaSize.h"
#include "image/ImageLimits.h"

int64_t CompositionBytes(int32_t outputWidth, int32_t outputHeight, int32_t screenWidth, int32_t screenHeight,
                         double heightFactor) {
    if (outputWidth < 1 || outputHeight < 1 || !(heightFactor >= 1.0)) return -1;
    const double tall = std::ceil(outputHeight * heightFactor);
    // Each layer within the picture budget keeps every product below 2^40.
    if (!(tall <= static_cast<double>(kMaxPicturePixels)) || !FitsPictureBudget(outputWidth, static_cast<int64_t>(tall)))
        return -1;
    const WorkAreaExtent area = WorkAreaSizeFor(outputWidth, outputHeight, screenWidth, screenHeight, heightFactor);
    if (!FitsPictureBudget(area.width, area.height)) return -1;
    const int64_t layer = int64_t{outputWidth} * static_cast<int64_t>(tall);
    return 4 * (kCompositionLayers * layer + int64_t{area.width} * area.height);
}

bool FitsCompositionBudget(int32_t outputWidth, int32_t outputHeight, int32_t screenWidth, int32_t screenHeight,
                           double heightFactor) {
    const int64_t bytes = CompositionBytes(outputWidth, outputHeight, screenWidth, screenHeight, heightFactor);
    return bytes >= 0 && bytes <= kMaxCompositionBytes;
}
