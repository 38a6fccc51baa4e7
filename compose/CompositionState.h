// What the composition keeps between its steps and from one composition to
// the next: the image settings, an applied template's element lines, the
// placed source, the crop region and the layer count. The composition owns
// it and passes it to the steps; nothing reads it from the program-wide
// values.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "compose/ImageSettings.h"
#include "render/layers/CropSelection.h"

struct CompositionState {
    // Refilled before every composition from the settings rows, then from a
    // template's script; a field a reading leaves keeps its last value.
    ImageSettings Settings;
    // The whole "ScriptElements" lines of an applied template's script, in
    // the order read; the composition draws them and then empties the list.
    std::vector<std::u16string> ScriptElementLines;

    double SourcePlacementTime = 0;             // ms of the last source placement; 0 after opening
    std::vector<uint8_t> PreparedSourceStream;  // the placed source as PNG bytes (the content layer)
    CropRect CropRegion;                        // in source pixels; all four -1: none set
    float RegionViewScale = 1.0f;               // the source's scale inside the crop-region view
    int32_t LayerCount = 0;                     // drawing layers of the current composition
};
