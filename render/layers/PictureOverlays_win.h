// DrawLightOverlay and DrawTextureOverlay: a white gloss shape or white line
// hatching drawn on a transparent overlay of the picture's size and laid
// over the picture through a texture fill of the picture's own shape. GDI+
// must be running.
#pragma once
#include <windows.h>

#include <cstdint>

#include "render/primitives/ShapeGeometry.h"

struct OverlayArgs {
    int32_t CanvasWidth = 0, CanvasHeight = 0;  // the picture (DestDC's image)
    int32_t Style = 0;          // light 1..11 or texture 1..6; others draw nothing
    int32_t Margin = 0;         // ImageFrameWidth
    int32_t BackFrameWidth = 0; // ImageBackShapeFrameWidth
    CornerSet CornerStyles, CornerRadii;  // the picture's corners
    uint8_t Strength = 0;       // menu index 0..9
    int32_t TextureTransform = 0;  // rotate-and-flip value of the texture fill
    bool HighQuality = false;
};

// Each returns the layers it added to the composition (two).
int32_t DrawLightOverlay(HDC destDC, const OverlayArgs& args);
int32_t DrawTextureOverlay(HDC destDC, const OverlayArgs& args);
