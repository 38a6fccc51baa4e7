// cDIB: the working image of the palette, GIF and icon code. A top-down
// device-independent bitmap of 1, 4, 8, 16, 24 or 32 bits per pixel whose
// rows are ((width x bits + 31) / 32) x 4 bytes; images of 8 bits or fewer
// carry a colour table of 2^bits entries (blue, green, red, 0).
//
// On Windows the pixels are a DIB section kept selected into a memory DC of
// the image's own, so GDI can draw into them; the portable core (sizes,
// colour table, clearing, copying, resizing, fitting) works on the same bytes
// and runs natively over heap memory.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "image/ImageLimits.h"
#include "image/PixelView.h"

#ifdef _WIN32
struct HBITMAP__;
struct HDC__;
struct IPicture;
#endif

// The memory of one image and, on Windows, the DIB section and its DC.
struct DibMemory {
    uint8_t* bits = nullptr;
    void* section = nullptr;   // HBITMAP on Windows
    void* dc = nullptr;        // HDC holding the section
    void* previous = nullptr;  // what the DC held before the section
};

class IDibMemoryFactory {
public:
    virtual ~IDibMemoryFactory() = default;
    // Zero-filled memory of `bytes` bytes for a top-down image; bits null on
    // failure. The sizes have been checked by the caller.
    virtual DibMemory Create(int32_t width, int32_t height, int32_t bpp, int64_t bytes) = 0;
    virtual void Release(DibMemory& memory) = 0;
    // Mirrors the image's colour table into the section (Windows only).
    virtual void WriteColorTable(const DibMemory& memory, std::span<const uint8_t> table) = 0;
};

// Plain heap memory: the native build's default.
IDibMemoryFactory& HeapDibMemory();
// The memory of images made without a factory: the one set at start-up (the
// Windows build sets DIB sections, see InstallDibSectionMemory), else heap
// memory.
IDibMemoryFactory& DefaultDibMemory();
void SetDefaultDibMemory(IDibMemoryFactory* memory);

// Where an image goes inside a box when fitted keeping its aspect ratio.
struct BestFit {
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool operator==(const BestFit&) const = default;
};

class cDIB {
public:
    // Largest pixel memory of one image.
    static constexpr int64_t kMaxBytes = kMaxDibBytes;

    cDIB();
    explicit cDIB(IDibMemoryFactory& memory);
    ~cDIB();
    cDIB(const cDIB&) = delete;
    cDIB& operator=(const cDIB&) = delete;
    cDIB(cDIB&& other) noexcept;
    cDIB& operator=(cDIB&& other) noexcept;

    // Bytes of one row: ((width x bpp + 31) / 32) x 4.
    static int64_t RowBytes(int32_t width, int32_t bpp);

    // A new image of all-zero pixels (and an all-black colour table for 8 bits
    // or fewer). Sizes below 1, depths other than 1, 4, 8, 16, 24 and 32 and
    // images above kMaxBytes are refused: False and the instance is empty.
    bool Create(int32_t NewWidth, int32_t NewHeight, int32_t Newbpp);
    void Destroy();
    // oDIB becomes an exact copy: size, depth, colour table and pixels.
    void CloneTo(cDIB& oDIB) const;

    bool HasImage() const { return memory_.bits != nullptr; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    int32_t BPP() const { return bpp_; }
    int32_t BytesPerScanline() const { return rowBytes_; }
    int32_t Size() const { return size_; }
    uint8_t* lpBits() const { return memory_.bits; }
    uint8_t* Row(int32_t y) const { return memory_.bits + static_cast<int64_t>(y) * rowBytes_; }

    // Every byte of the pixel memory becomes 0.
    void Reset();
    // Fills every pixel with a colour (0x00BBGGRR; on Windows system colour
    // values are translated first). Images of 8 bits or fewer take the
    // nearest colour-table entry.
    void Cls(int32_t BackColor = 0);

    // Colour table (8 bits or fewer): SetPalette writes entries from 0, as
    // many as the bytes hold (/ 4), entries past 2^bpp ignored; GetPalette
    // returns all 2^bpp entries. Deeper images and empty instances: nothing.
    void SetPalette(std::span<const uint8_t> Palette);
    std::vector<uint8_t> GetPalette() const;
    std::span<const uint8_t> ColorTable() const { return colorTable_; }

    // Same depth and colour table at the new size: the old pixels scaled by
    // nearest pixel (StretchDIB) or kept at their own size at (0, 0), the
    // rest index 0. Sizes refused by Create leave the image as it is.
    void Resize(int32_t NewWidth, int32_t NewHeight, bool StretchDIB = false);

    // Placement fitting the image into DstW x DstH keeping its aspect ratio;
    // a smaller image keeps its size unless StretchFit. Nothing without an
    // image.
    std::optional<BestFit> GetBestFitInfo(int32_t DstW, int32_t DstH, bool StretchFit = false) const;

#ifdef _WIN32
    HDC__* hdc() const { return static_cast<HDC__*>(memory_.dc); }
    HBITMAP__* hDib() const { return static_cast<HBITMAP__*>(memory_.section); }

    // A copy of a bitmap picture (32 bits when Force32bpp); its bits per
    // pixel, 0 on failure.
    uint8_t CreateFromStdPicture(IPicture* Image, bool Force32bpp = false);
    // A BMP file through the system loader, rows kept in the file's order;
    // its bits per pixel, 0 on failure. A file that declares more than the
    // picture budget, or than its data hold, never reaches the loader.
    uint8_t CreateFromBitmapFile(std::wstring_view FileName);
    // The clipboard's device-independent bitmap; True when read.
    bool CreateFromClipboard();
    // Puts the image on the clipboard as a device-independent bitmap.
    bool CopyToClipboard() const;
    // BitBlt from a DC into the image at (0, 0); a size below 1 means the
    // image's own. 0 without an image.
    int32_t LoadBlt(HDC__* hSrcDC, int32_t X = 0, int32_t Y = 0, int32_t nWidth = 0, int32_t nHeight = 0);
    // StretchBlt onto a DC in COLORONCOLOR mode (the DC's mode is restored);
    // a source size below 1 means the image's own. 0 without an image.
    int32_t Stretch(HDC__* hDstDC, int32_t X, int32_t Y, int32_t nWidth, int32_t nHeight, int32_t xSrc = 0,
                    int32_t ySrc = 0, int32_t nSrcWidth = 0, int32_t nSrcHeight = 0, uint32_t lROP = 0x00CC0020) const;
    // A 32-bit image drawn with its alpha scaled by Alpha / 255 through GDI+
    // (DrawDIBAlpha); other depths are not drawn (0).
    int32_t Stretch32(HDC__* hdc, int32_t X, int32_t Y, int32_t nWidth, int32_t nHeight, int32_t xSrc = 0,
                      int32_t ySrc = 0, int32_t nSrcWidth = 0, int32_t nSrcHeight = 0, uint8_t Alpha = 255,
                      bool Blend = true, bool Interpolate = false) const;
#endif

private:
    void Swap(cDIB& other) noexcept;
    void PushColorTable();

    IDibMemoryFactory* factory_;
    DibMemory memory_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t bpp_ = 0;
    int32_t rowBytes_ = 0;
    int32_t size_ = 0;
    std::vector<uint8_t> colorTable_;  // 2^bpp x 4 bytes for 8 bits or fewer
};

// The image's pixel memory as rows in memory order (row 0 = the top row),
// each BytesPerScanline bytes; nothing is copied.
inline PixelView BuildDIBBitsView(const cDIB& dib) {
    return PixelView{dib.lpBits(), dib.BytesPerScanline(), dib.Height()};
}

// Copies the source onto the whole destination by nearest pixel. Both must
// have the same depth; 8 bits or fewer copy indices, deeper images bytes.
void StretchNearest(const cDIB& source, cDIB& destination);

// A clipboard device-independent bitmap: a 40-byte header (height negative
// for top-down), the colour table for 8 bits or fewer, then the pixels.
std::vector<uint8_t> DibToPackedBytes(const cDIB& dib);
// Reads such bytes into `dib`. Every size is checked against the data;
// compressed or bit-field data, a used-colour count other than 0 or 2^bits,
// and a short buffer are refused (False, `dib` untouched).
bool DibFromPackedBytes(std::span<const uint8_t> bytes, cDIB& dib);
