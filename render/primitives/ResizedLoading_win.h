// Pictures decoded through GDI+ and redrawn at a requested size onto a
// screen-format bitmap filled with a back colour. Each routine starts GDI+
// for itself. The result owns its bitmap and carries no alpha.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include <cstdint>
#include <span>
#include <string_view>

#include "base/WinHandles_win.h"

namespace Gdiplus {
class GpImage;
}

// Size of the picture the last resized load decoded (before resizing); a
// failed load leaves it.
struct LoadedPictureSize {
    int32_t width = 0;
    int32_t height = 0;
};
LoadedPictureSize& LoadedPicture();

struct ImageDimensions {
    int32_t width = 0;
    int32_t height = 0;
};
// 0, 0 when the file cannot be decoded.
ImageDimensions GetImageDimensions(std::wstring_view fileName);

// width or height -1: both become the picture's size x percent / 100 (the
// caller's variables are rewritten). backColor -1 leaves the bitmap unfilled.
ComPtr<IPicture> LoadPictureResized(std::wstring_view fileName, int32_t& width, int32_t& height, int32_t backColor,
                                    bool keepRatio, bool noEnlarge, int32_t percent);
ComPtr<IPicture> LoadPictureResizedFromBytes(std::span<const uint8_t> bytes, int32_t& width, int32_t& height,
                                             int32_t backColor, bool keepRatio, bool noEnlarge, int32_t percent);
ComPtr<IPicture> LoadThumbnailFromBytes(std::span<const uint8_t> bytes, int32_t boxWidth, int32_t boxHeight,
                                        int32_t backColor, bool keepRatio, bool noEnlarge);

// A memory DC with a new screen-format bitmap of width x height selected,
// filled with `color` unless it is -1. `previous` receives the displaced bitmap.
HDC CreateFilledBitmapDC(HGDIOBJ& previous, int32_t color, int32_t width, int32_t height);
// Draws the image into the DC's area of width x height (high-quality bicubic).
void DrawImageFitted(Gdiplus::GpImage* image, HDC dc, int32_t width, int32_t height, bool keepRatio, bool noEnlarge,
                     bool cropToFill);
// A picture object that owns the bitmap.
ComPtr<IPicture> BitmapToPicture(HBITMAP bitmap);
