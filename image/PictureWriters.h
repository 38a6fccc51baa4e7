// The writers the saving members choose from, in one table so that the order
// and fallbacks are tested with stand-ins and an absent writer is null. Every
// writer produces the whole file image as bytes; files are written by the
// saving members, which replace a file only once the new one is complete.
#pragma once
#include <cstdint>
#include <vector>

class c32bppDIB;

struct PictureWriterSet {
    bool (*gdiplusPng)(const c32bppDIB& image, std::vector<uint8_t>& out, uintptr_t token, float xDPI,
                       float yDPI) = nullptr;
    bool (*gdiplusJpeg)(const c32bppDIB& image, std::vector<uint8_t>& out, int32_t quality, int32_t fillColor,
                        uintptr_t token, float xDPI, float yDPI) = nullptr;
    bool (*png)(const c32bppDIB& image, std::vector<uint8_t>& out) = nullptr;
    bool (*jpeg)(const c32bppDIB& image, int32_t quality, int32_t fillColor, std::vector<uint8_t>& out) = nullptr;
    bool (*gif)(const c32bppDIB& image, bool adaptivePalette, uint8_t opaquenessTolerance,
                std::vector<uint8_t>& out) = nullptr;
    bool (*bmp)(const c32bppDIB& image, bool keep32bpp, int32_t fillColor, std::vector<uint8_t>& out) = nullptr;
    bool (*tga)(const c32bppDIB& image, bool allowPreMultiplied, bool compress, bool reduceBitDepth,
                std::vector<uint8_t>& out) = nullptr;
};

const PictureWriterSet& PictureWriters();
void OverridePictureWriters(const PictureWriterSet* writers);
