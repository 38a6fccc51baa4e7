// An off-screen picture for painting a control before it is shown: a memory
// DC compatible with the screen and a bitmap of the screen's format (the
// planes and bits per pixel that DC reports), no initial contents.
#pragma once
#include "forms/BitmapDC_win.h"

class OffscreenPicture : public BitmapDC {
public:
    OffscreenPicture() = default;
    // An empty picture (dc() null) when the size is below 1 or creation fails.
    OffscreenPicture(int32_t width, int32_t height);
};
