// What the composition keeps between its steps and from one composition to
// the next: the placed source, the crop region and the layer count. The
// composition owns it and passes it to the steps; nothing reads it from the
// program-wide values.
#pragma once
#include <cstdint>
#include <vector>

#include "render/layers/CropSelection.h"

struct CompositionState {
    double SourcePlacementTime = 0;             // ms of the last source placement; 0 after opening
    std::vector<uint8_t> PreparedSourceStream;  // the placed source as PNG bytes (the content layer)
    CropRect CropRegion;                        // in source pixels; all four -1: none set
    float RegionViewScale = 1.0f;               // the source's scale inside the crop-region view
    int32_t LayerCount = 0;                     // drawing layers of the current composition
};
