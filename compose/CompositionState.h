// What the composition keeps between its steps and from one composition to
// the next: the image settings, an applied template's element lines, the
// placed source, the crop region and the layer count. The composition owns
// it and passes it to the steps; nothing reads it from the program-wide
// values.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compose/ImageSettings.h"
#include "image/c32bppDIB.h"
#include "render/layers/CropSelection.h"

// The picture area's place in the output, written by every composition:
// x, y, width and height of a set picture area, otherwise the inset
// rectangle's corners (left, top, right, bottom).
struct PictureRectValues {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const PictureRectValues&) const = default;
};

struct CompositionState {
    // Refilled before every composition from the settings rows, then from a
    // template's script; a field a reading leaves keeps its last value.
    ImageSettings Settings;
    // The whole "ScriptElements" lines of an applied template's script, in
    // the order read; the composition draws them and then empties the list.
    std::vector<std::u16string> ScriptElementLines;

    double SourcePlacementTime = 0;             // ms of the last source placement; 0 after opening
    std::vector<uint8_t> PreparedSourceStream;  // the placed source as PNG bytes (the content layer)
    // The placed source itself instead, when its PNG would give back the
    // same pixels (no partial alpha): the content layer draws it as it is.
    std::unique_ptr<c32bppDIB> PreparedSourcePicture;
    CropRect CropRegion;                        // in source pixels; all four -1: none set
    float RegionViewScale = 1.0f;               // the source's scale inside the crop-region view
    int32_t LayerCount = 0;                     // drawing layers of the current composition

    // The source file's bytes (empty without a source picture).
    std::vector<uint8_t> SourceBytes;
    // The composed picture; kept until the next full composition, read by
    // the savers.
    c32bppDIB OutputImage;
    // The default save path, or the path given to the composition; empty
    // without a source file.
    std::u16string OutputPath;
    PictureRectValues PictureRect;
    // The picture area's size (ImageSize2, or the output size).
    int32_t TargetWidth = 0;
    int32_t TargetHeight = 0;
    // Tick count in ms when the composition started.
    double ComposeStartTick = 0;
    // Scratch PNG bytes of one step (the mask as a texture).
    std::vector<uint8_t> ScratchPngBytes;

    // The mask picture of the current PNG mask, GIF border or template;
    // made anew by every preparation, empty without a mask.
    c32bppDIB MaskImage;
    // The hand-drawing layer of output size.
    c32bppDIB PenLayer;
    // The random crop position, drawn once and kept while the source, the
    // anchor and the canvas size stay, so a save composes what is shown.
    double RandomAnchor = -1;  // below 0: not drawn yet
    int32_t RandomAnchorCanvasWidth = 0, RandomAnchorCanvasHeight = 0;
};
