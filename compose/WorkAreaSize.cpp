#include "compose/WorkAreaSize.h"

#include <algorithm>
#include <cstdint>

#include "base/Numbers.h"

double ReflectionHeightFactor(bool reflectionShown, int32_t reflectionIndex) {
    return reflectionShown ? 1.0 + (reflectionIndex + 1) / 10.0 : 1.0;
}

WorkAreaExtent WorkAreaSizeFor(int32_t outputWidth, int32_t outputHeight, int32_t screenWidth, int32_t screenHeight,
                               double heightFactor) {
    WorkAreaExtent extent;
    // The sums in 64 bits, saturated: the composition refuses such a size,
    // but the layout asks for the extent of any size it holds.
    const int64_t wide = int64_t{outputWidth} + 120;
    extent.width = int64_t{screenWidth} - 120 > outputWidth ? screenWidth
                                                             : static_cast<int32_t>(std::min<int64_t>(wide, INT32_MAX));
    const double tall = outputHeight * heightFactor;
    extent.height = tall < screenHeight - 120.0 ? screenHeight : RoundHalfEven(tall + 120);
    return extent;
}
