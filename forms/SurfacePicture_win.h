// A picture as a surface keeps it for its Picture and hands it out as its
// Image: a copy of 32-bit pixels (bytes blue, green, red, 0, rows from the
// top), cheap to copy because copies share their pixels.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include <cstdint>
#include <memory>
#include <vector>

class DibSection;

class SurfacePicture {
public:
    SurfacePicture() = default;
    SurfacePicture(int32_t width, int32_t height, std::vector<uint32_t> pixels);
    // The pixels of width x height at (x, y) of a DC.
    static SurfacePicture FromDC(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height);
    // A picture object (bitmap, icon, metafile) rendered at its own size in
    // pixels; empty for an empty object.
    static SurfacePicture FromPicture(IPicture* picture);
    // Becomes a copy of a whole DIB section; into its own pixels when no
    // copy shares them and the size is the same, so a picture kept again
    // and again at one size takes no new memory.
    void Refill(const DibSection& from);

    bool empty() const { return !pixels_ || width_ < 1 || height_ < 1; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    uint32_t Pixel(int32_t x, int32_t y) const { return (*pixels_)[static_cast<size_t>(y) * width_ + x] & 0xFFFFFF; }
    // Stretched to width x height at (x, y) of a DC, replacing what is there.
    void Draw(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height) const;

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::shared_ptr<std::vector<uint32_t>> pixels_;
};
