// Where the source picture lands on the canvas of the content layer: the
// part of the source that is drawn, the destination rectangle, the canvas
// size and the mirroring, for the six placement modes. Pure arithmetic; the
// drawing is in SourcePlacement_win.
#pragma once
#include <cstdint>

#include "render/layers/CropSelection.h"

// Placement modes.
enum PlacementMode : int16_t {
    kPlaceFit = 0,          // whole picture inside the area, ratio kept
    kPlaceCropFill = 1,     // covers the area, overflow placed by the anchor
    kPlaceFixedScale = 2,   // ScaleFactor times the source size
    kPlaceStretch = 3,      // exactly the area
    kPlaceShrinkToFit = 4,  // natural size, fitted only when too large
    kPlaceView = 5,         // the crop-region view: scaled down into the canvas
};

struct PlacementArgs {
    int16_t Mode = kPlaceCropFill;
    int32_t CanvasWidth = 0, CanvasHeight = 0;  // mode 5: the largest allowed size
    int32_t CropAnchor = 0;  // crop-fill only: 0 centre, 1 top/left, 2 bottom/right, 3 random
    CropRect Crop;           // the crop rectangle (used in modes 1 and 3 when set)
    int32_t Margin = 0;      // empty border on every side, modes 0 to 4; at most half the canvas
    float ScaleFactor = 1.0f;  // mode 2
    bool ToPng = true;       // result as PNG bytes; else drawn into the view
    bool HighQuality = false;  // high-quality bicubic, else nearest neighbour
    float Rotation = 0;      // degrees clockwise, about the canvas's top-left corner
    float Flip = 0;          // 1 left-right, 2 top-bottom, 3 both
    int32_t Opacity = 100;   // percent; only 1 to 99 change the picture
    // Anchor 3's position in [0, 1). The composition draws it once and keeps
    // it until the source, the anchor or the canvas size changes, so that
    // the saved picture is the one on the screen.
    double RandomAnchor = 0;
    bool operator==(const PlacementArgs&) const = default;
};

struct PlacementGeometry {
    int32_t srcX = 0, srcY = 0, srcWidth = 0, srcHeight = 0;  // part of the source drawn
    int32_t x = 0, y = 0, width = 0, height = 0;               // destination on the canvas
    int32_t canvasWidth = 0, canvasHeight = 0;
    bool mirrorX = false, mirrorY = false;
    float viewScale = 0;  // mode 5 only (RegionViewScale); 0 otherwise
    bool operator==(const PlacementGeometry&) const = default;
};

// The geometry for a source of imageWidth x imageHeight. A source without
// pixels gives an empty destination on a canvas of the requested size.
PlacementGeometry ComputePlacement(const PlacementArgs& args, int32_t imageWidth, int32_t imageHeight);
