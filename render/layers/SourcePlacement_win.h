// PlaceSourcePicture: the source picture's file bytes decoded by GDI+ and
// drawn fitted, cropped, stretched or scaled onto a fresh transparent canvas,
// mirrored, turned about the canvas's top-left corner and faded; the result
// for the content layer (the canvas, or PNG bytes where the canvas's partial
// alpha needs them) or drawn into the crop-region view.
// GDI+ must be running.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "image/c32bppDIB.h"
#include "render/layers/SourcePlacement.h"

// The crop-region view's picture box, as far as the placement draws into it.
class IPlacementView {
public:
    virtual ~IPlacementView() = default;
    virtual void ClearPicture() = 0;
    // In the units of the box's container (pixels).
    virtual void SetPictureSize(double width, double height) = 0;
    virtual HDC DrawingDC() = 0;
    // Makes what was drawn the box's persistent picture and repaints it.
    virtual void KeepPicture() = 0;
};

struct PlacementResult {
    PlacementGeometry geometry;
    // args.ToPng: the canvas as a PNG file image when it holds partial alpha;
    // empty when its PNG would give back its pixels unchanged (the canvas
    // then is the content layer's picture).
    std::vector<uint8_t> png;
    std::unique_ptr<c32bppDIB> canvas;  // the working canvas (transparent where nothing was drawn)
    double elapsedMs = 0;
};

// Source bytes GDI+ cannot decode leave the canvas transparent. With ToPng
// False the canvas is drawn into `view` (nothing when it is null).
PlacementResult PlaceSourcePicture(std::span<const uint8_t> sourceBytes, const PlacementArgs& args,
                                   IPlacementView* view = nullptr);
