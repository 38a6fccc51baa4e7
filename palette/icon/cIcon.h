// cIcon: the images of one icon (resource type 1) or cursor (2) file, each a
// colour (XOR) cDIB of 1, 4, 8, 24 or 32 bits and a 1-bit AND mask of the same
// size whose set bit marks a transparent pixel. Images are kept in the order
// of their format key (width, height, depth) and written and read as ICO and
// CUR files. Pixel rows lie in each cDIB's memory as the file stores them:
// the first memory row is the icon's bottom row.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "image/ImageLimits.h"
#include "palette/dib/cDIB.h"

#ifdef _WIN32
struct HDC__;
#endif

// One 16-byte directory entry of the file.
struct IconDirEntry {
    uint8_t width = 0;   // 0 stands for 256 and above
    uint8_t height = 0;
    uint8_t colorCount = 0;
    uint8_t reserved = 0;
    uint16_t planes = 0;    // cursor: hot spot x
    uint16_t bitCount = 0;  // cursor: hot spot y
    uint32_t bytesInResource = 0;
    uint32_t imageOffset = 0;
};

class cIcon {
public:
    // Largest side of an image the reader accepts, and so the writer.
    static constexpr int32_t kMaxSide = kMaxIconSide;

    cIcon() = default;
    cIcon(const cIcon&) = delete;
    cIcon& operator=(const cIcon&) = delete;

    // Empties the container; the resource type stays.
    void Destroy();

    // Reads an ICO or CUR file. Every directory field and bitmap header is
    // checked against the data; entries that are not uncompressed bitmaps
    // (PNG images among them) fail the load. On failure the container is
    // empty and keeps its resource type.
    bool LoadFromFile(std::u16string_view FileName, bool SortByFormat = true);
    bool LoadFromBytes(std::span<const uint8_t> bytes, bool SortByFormat = true);
    // Writes the file (through a temporary file beside it); False when the
    // container holds nothing valid.
    bool SaveToFile(std::u16string_view FileName) const;
    std::vector<uint8_t> SaveToBytes() const;

    // Adds an empty image: colour image all zero bytes with the default
    // table of its depth (1 bit black and white, 4 bits the 16 standard
    // colours, 8 bits the spectrum), mask all transparent. Its index, or -1
    // when the format exists already or the image cannot be made.
    int16_t AddFormat(int16_t NewWidth, int16_t NewHeight, int32_t Newbpp, bool SortByFormat = true);
    // False when fewer than 2 images exist.
    bool RemoveFormat(int16_t nIcon);
    void SortByFormat();
    int16_t GetFormatIndex(int16_t Width, int16_t Height, int32_t BPP) const;

    // The image's bitmaps themselves; null outside 0..Count-1.
    cDIB* oXORDIB(int16_t nIcon);
    cDIB* oANDDIB(int16_t nIcon);

    int32_t ResourceType() const { return resourceType_; }
    void SetResourceType(int32_t ID) { resourceType_ = ID; }
    int16_t Count() const { return valid_ ? static_cast<int16_t>(images_.size()) : 0; }
    // Per-image values; 0 when not valid or outside the range.
    int16_t Width(int16_t nIcon) const;
    int16_t Height(int16_t nIcon) const;
    int32_t BPP(int16_t nIcon) const;
    int32_t ImageSize(int16_t nIcon) const;
    int32_t ImagesSize() const;
    int16_t HotSpotX(int16_t nIcon) const;
    int16_t HotSpotY(int16_t nIcon) const;
    void SetHotSpotX(int16_t nIcon, int16_t value);
    void SetHotSpotY(int16_t nIcon, int16_t value);
    const IconDirEntry* Entry(int16_t nIcon) const;

#ifdef _WIN32
    // Draws image nIcon upright at (X, Y), with Fit shrunk to fit and centred
    // in WidthFit x HeightFit; 32-bit images with their alpha, others through
    // the mask (SRCAND, then the image SRCPAINT).
    bool DrawIconFit(int16_t nIcon, HDC__* hdc, int32_t X = 0, int32_t Y = 0, bool Fit = false,
                     int32_t WidthFit = 0, int32_t HeightFit = 0) const;
    bool DrawIconStretch(int16_t nIcon, HDC__* hdc, int32_t X = 0, int32_t Y = 0, float ScaleFactor = 1.0f) const;
#endif

private:
    struct Image {
        IconDirEntry entry;
        std::string key;
        cDIB xorDib;
        cDIB andDib;
    };
    static std::string FormatKey(int32_t width, int32_t height, int32_t bpp);
    bool InRange(int16_t nIcon) const { return nIcon >= 0 && nIcon < static_cast<int32_t>(images_.size()); }
    void ComputeOffsets();
#ifdef _WIN32
    bool DrawSized(int16_t nIcon, HDC__* hdc, int32_t X, int32_t Y, int32_t width, int32_t height) const;
#endif

    bool valid_ = false;
    uint16_t reserved_ = 0;
    int32_t resourceType_ = 1;
    std::vector<Image> images_;
};
