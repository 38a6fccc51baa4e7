// The work area's size for a composed picture: the screen, or the picture
// with a 60-pixel margin on each side once it no longer fits in the screen
// less that margin. The height counts the reflection under the picture. The
// composition sizes the work area by it and the main window's layout takes
// its scroll ranges from it, so both agree on every picture.
#pragma once
#include <cstdint>

struct WorkAreaExtent {
    int32_t width = 0;
    int32_t height = 0;
};

// 1 + (index + 1) / 10 while the reflection is shown (index 0 to 9 for 10%
// to 100%), else 1: the share of the picture's height that the picture and
// its reflection take.
double ReflectionHeightFactor(bool reflectionShown, int32_t reflectionIndex);

// The margin-added height is rounded half to even.
WorkAreaExtent WorkAreaSizeFor(int32_t outputWidth, int32_t outputHeight, int32_t screenWidth, int32_t screenHeight,
                               double heightFactor);
