// cICOparser: reads icon and cursor files (a directory of bitmap or PNG
// images) into a c32bppDIB, choosing the entry nearest a wanted size and bit
// depth, and turns icon or cursor handles into 32-bit images (Windows only).
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "image/ReadRefusal.h"

class c32bppDIB;
#ifdef _WIN32
struct HICON__;
#endif

// The ImageType of a picture read from an icon or cursor file.
inline constexpr int32_t kImageTypeMaskedIcon = 3, kImageTypeMaskedCursor = 5;
inline constexpr int32_t kImageTypeAlphaIcon = 8, kImageTypeAlphaCursor = 12, kImageTypeIconPng = 11;

class cICOparser : public RefusalRecord {
public:
    // Reads the `streamLength` bytes of `inStream` from `streamOffset` (0 or
    // less: to the end) as an icon or cursor file and loads the entry that
    // suits `desiredWidth` x `desiredHeight` (below 1: 32) at `icoBitDepth`
    // best. False: not an icon or cursor file, or the chosen PNG entry is
    // refused by the PNG reader. True claims the bytes: `cHost` then holds
    // the entry (ImageType 3 or 5 masked, 8 or 12 with own alpha, 11 a PNG
    // entry) or no picture when it could not be converted.
    bool LoadStream(std::span<const uint8_t> inStream, int32_t desiredWidth, int32_t desiredHeight, c32bppDIB& cHost,
                    int64_t streamOffset, int64_t streamLength, int32_t icoBitDepth, uintptr_t GlobalToken);
    // Reads the directory only; the properties below then describe it.
    // Refusal() tells why either gave no picture.
    bool ReadDirectory(std::span<const uint8_t> inStream, int64_t streamOffset, int64_t streamLength);

#ifdef _WIN32
    // An icon or cursor handle into `cHost`; the directory becomes its one
    // entry. True on success.
    bool ConvertstdPicTo32bpp(HICON__* handle, c32bppDIB& cHost);
#endif

    // The directory of the last stream read; entries are numbered from 1.
    int32_t IconCount() const { return static_cast<int32_t>(entries_.size()); }
    int32_t Width(int32_t Index) const;
    int32_t Height(int32_t Index) const;
    int32_t BitDepth(int32_t Index) const;
    bool IsIconPNG(int32_t Index) const;
    int32_t ColorCount(int32_t Index) const;
    int32_t ColorByteOffset(int32_t Index) const;

private:
    struct Entry {
        uint8_t width = 0, height = 0;  // 0 means 256
        int32_t planes = 0;             // 1 bitmap, 255 PNG
        int32_t bitCount = 0;           // 0: unusable
        uint32_t bytes = 0, offset = 0;
        int32_t headerSize = 0;
    };
    const Entry* At(int32_t Index) const;
    static int32_t EntryColorCount(const Entry& e);
    bool CheckPngEntry(std::span<const uint8_t> data, Entry& e);
    int32_t ChooseEntry(int32_t w, int32_t h, int32_t depth) const;
    ReadRefusal ConvertBitmapEntry(std::span<const uint8_t> file, const Entry& e, c32bppDIB& cHost) const;
    // AND mask rows (1 bit per pixel, bottom row first) onto the image: set
    // bits make pixels 0,0,0,0, clear bits opaque; then Alpha and ImageType.
    static void ApplyMask(c32bppDIB& image, const uint8_t* maskRows, int32_t maskRowBytes, bool cursor);

    std::vector<Entry> entries_;
    int32_t fileType_ = 0;  // 1 icon, 2 cursor
};
