// Whether the composition can hold an output picture of a given size: its
// layers and the work area together within the composition budget, and every
// sum of the size arithmetic within 32 bits. The composition refuses a size
// that fails before it makes any layer or surface, so a settings script, a
// typed size or a stored one cannot make it exhaust memory midway.
#pragma once
#include <cstdint>

// The most layers of the output picture's size that a composition holds at
// once, each as tall as the picture with its reflection: the output, the
// pen layer, the picture layer, the mask resized to the output, and two
// working layers of a shadow, a rotation or the reflection.
inline constexpr int64_t kCompositionLayers = 6;

// The bytes a composition of outputWidth x outputHeight holds at its peak
// (its layers and the work area at 4 bytes a pixel), or -1 when a size is
// below 1 or any layer alone exceeds the picture budget.
int64_t CompositionBytes(int32_t outputWidth, int32_t outputHeight, int32_t screenWidth, int32_t screenHeight,
                         double heightFactor);

bool FitsCompositionBudget(int32_t outputWidth, int32_t outputHeight, int32_t screenWidth, int32_t screenHeight,
                           double heightFactor);
