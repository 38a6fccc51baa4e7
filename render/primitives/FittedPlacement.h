// Where a picture of w x h lands in a target of W x H: stretched, or fitted
// with its aspect ratio kept and centred (optionally never enlarged), or the
// centred source rectangle that fills the target when cropping.
#pragma once
#include <cstdint>

struct PlacementRect {
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PlacementRect&) const = default;
};

struct FittedPlacement {
    PlacementRect source;  // the part of the picture that is drawn
    PlacementRect target;  // where it is drawn
};

FittedPlacement ComputeFittedPlacement(int32_t pictureWidth, int32_t pictureHeight, int32_t targetWidth,
                                       int32_t targetHeight, bool keepRatio, bool noEnlarge, bool cropToFill);

// The size of a thumbnail of a picture in a box (the side that is longer in
// the box is kept, the other follows the picture's ratio).
void ThumbnailSize(int32_t pictureWidth, int32_t pictureHeight, int32_t boxWidth, int32_t boxHeight,
                   int32_t& width, int32_t& height);
