// The crop view's pictures: the whole source scaled down into the view's
// picture box (the box sized to it), kept plain, then dimmed as the box's
// background. The source is scaled only here, once per entering.
#pragma once
#include <cstdint>
#include <span>

#include "forms/SurfacePicture_win.h"

class PictureBox;

struct RegionViewPictures {
    float viewScale = 1;                          // view pixels per source pixel
    int32_t sourceWidth = 0, sourceHeight = 0;    // 0 when the source does not decode
    SurfacePicture plain, dimmed;
};

// Into an area of areaWidth x areaHeight pixels; GDI+ must be running.
RegionViewPictures MakeRegionView(PictureBox& view, std::span<const uint8_t> sourceBytes, int32_t areaWidth,
                                  int32_t areaHeight, bool highQuality);
