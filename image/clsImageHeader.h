// clsImageHeader: size, depth, resolution and greyness of a TIFF (little-
// endian only), JPEG or PNG file, read from its header without decoding the
// picture.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

class clsImageHeader {
public:
    // True when a probe recognised the file and read its header. After a
    // failure the values read before it stay, the rest are reset.
    bool Load(std::u16string_view FileName);
    // The same from a file image in memory.
    bool LoadFromBytes(std::span<const uint8_t> bytes);

    int16_t DPI() const { return dpi_; }
    bool IsGray() const { return isGray_; }
    int16_t Width() const { return width_; }
    int16_t Height() const { return height_; }
    uint8_t BitsPerPixel() const { return bitsPerPixel_; }

private:
    class Reader;
    bool ProbeTiff(Reader& r);
    bool ProbeJpeg(Reader& r);
    bool ProbePng(Reader& r);
    bool Probe(Reader& r);

    int16_t height_ = 0;
    int16_t width_ = 0;
    int16_t dpi_ = 0;
    uint8_t bitsPerPixel_ = 0;
    bool isGray_ = false;
};
