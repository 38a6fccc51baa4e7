// A picture's file bytes made ready for GDI+ to draw. GDI+ decodes most
// pictures itself; icons and cursors (of which it would take another entry
// than the loading chain's icon reader, or none) and the pictures only the
// program's own readers read (TGA among them) come from the loading chain,
// with a GDI+ bitmap laid over the chain's premultiplied pixels. Either way
// the bytes are weighed before anything decodes them. GDI+ must be started.
#pragma once
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstdint>
#include <span>

#include "base/GdipObjects_win.h"
#include "image/c32bppDIB.h"

class DrawablePicture {
public:
    explicit DrawablePicture(std::span<const uint8_t> bytes);
    DrawablePicture(const DrawablePicture&) = delete;
    DrawablePicture& operator=(const DrawablePicture&) = delete;

    // Null when nothing could decode the bytes.
    Gdiplus::GpImage* get() const { return image_.get(); }
    explicit operator bool() const { return static_cast<bool>(image_); }

private:
    c32bppDIB pixels_;  // the chain's picture; the bitmap lies over it, so it goes last
    GdipImage image_;
};
