#include "compose/WorkAreaSize.h"

#include "base/Numbers.h"

double ReflectionHeightFactor(bool reflectionShown, int32_t reflectionIndex) {
    return reflectionShown ? 1.0 + (reflectionIndex + 1) / 10.0 : 1.0;
}

WorkAreaExtent WorkAreaSizeFor(int32_t outputWidth, int32_t outputHeight, int32_t screenWidth, int32_t screenHeight,
                               double heightFactor) {
    WorkAreaExtent extent;
    extent.width = screenWidth - 120 > outputWidth ? screenWidth : outputWidth + 120;
    const double tall = outputHeight * heightFactor;
    extent.height = tall < screenHeight - 120 ? screenHeight : RoundHalfEven(tall + 120);
    return extent;
}
