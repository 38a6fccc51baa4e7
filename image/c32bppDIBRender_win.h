// The device paths of c32bppDIB::Render on Windows (see IImagePlatform):
// AlphaBlend, the GDI+ bridge, and blending the own path's pixels onto a
// device through a 24-bit DIB section. Each draws onto `destinationDC`, or
// into job.destHostDIB (selected into its own DC for the call).
#pragma once
#include <windows.h>

#include <cstdint>

class c32bppDIB;
struct PictureRef;
struct RenderJob;

bool RenderWithAlphaBlend(c32bppDIB& image, HDC destinationDC, const RenderJob& job);
bool RenderWithGdiPlusPath(c32bppDIB& image, HDC destinationDC, const RenderJob& job, float angle);
bool BlendPixelsOntoDevice(HDC destinationDC, const PictureRef& picture, int32_t pictureX, int32_t pictureY,
                           int32_t destX, int32_t destY, int32_t width, int32_t height, int32_t opacity255,
                           int32_t grayScale);
