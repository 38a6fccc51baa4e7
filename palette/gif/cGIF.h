// cGIF: one GIF picture in editable form: the logical screen, a global
// palette and frames numbered from 1, each an 8-bit image with a 1-bit
// transparency mask and the fields of its graphic control block and image
// descriptor. Reads GIF87a and GIF89a, writes GIF89a with a NETSCAPE2.0 loop
// block (GIF87a for a picture without frames).
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "palette/dib/cDIB.h"

class IProgressSink;
#ifdef _WIN32
struct HDC__;
#endif

// Palettes are 256 entries of 4 bytes: blue, green, red, 0.
using GifPalette = std::array<uint8_t, 1024>;

struct GifFrame {
    // The pixels as palette indexes; its colour table is the frame's palette
    // with the transparent entry black.
    cDIB xorImage;
    // 1 where the pixel is the transparent index; table black, white.
    cDIB andImage;
    int16_t left = 0;
    int16_t top = 0;
    bool interlaced = false;
    bool useTransparentColor = false;
    uint8_t transparentColorIndex = 0;
    uint16_t delay = 0;  // hundredths of a second
    uint8_t disposalMethod = 0;
    bool userInput = false;
    bool localPaletteUsed = false;
    bool localPaletteSorted = false;
    int16_t localPaletteEntries = 0;
    // The palette the pixel indexes refer to: the frame's own table, or a
    // copy of the global one when it has none (localPaletteUsed False).
    GifPalette localPalette{};
};

class cGIF {
public:
    // Frames of a read picture are refused past these sizes (the read stops
    // there and keeps what came before).
    static constexpr int64_t kMaxFramePixels = int64_t{1} << 26;
    static constexpr int64_t kMaxTotalPixels = kMaxPicturePixels;

    cGIF();
    cGIF(const cGIF&) = delete;
    cGIF& operator=(const cGIF&) = delete;

    // Empties the picture first. False when the bytes do not start with
    // "GIF87a" or "GIF89a" (the picture is then empty); otherwise True with
    // whatever blocks could be read: the read stops before a frame whose
    // LZW data cannot hold its pixels, and nothing is kept when the screen
    // or the frames' placement reach far beyond what the frames fill
    // (image/DataCapacity.h), as the header walk refuses such files.
    bool LoadFromStream(std::span<const uint8_t> Stream);
    bool LoadFromFile(std::u16string_view FileName);
    // The file as bytes; nothing when a frame without its own table meets a
    // picture without a global table.
    std::optional<std::vector<uint8_t>> SaveToBytes(IProgressSink* progress = nullptr) const;
    // Writes the file (through a temporary file beside it).
    bool Save(std::u16string_view FileName, IProgressSink* progress = nullptr) const;
    void Destroy();

    // Frame edits; False (and nothing changed) for a frame number outside
    // 1..FramesCount (FrameMoveUp: 2.., FrameMoveDown: ..FramesCount - 1).
    // FrameInsert appends when nFrame is past the count.
    bool FrameInsert(int16_t nFrame, int16_t Width, int16_t Height);
    bool FrameRemove(int16_t nFrame);
    bool FrameMoveUp(int16_t nFrame);
    bool FrameMoveDown(int16_t nFrame);
    // Rebuilds the mask (1 where the pixel is the index) and the image's
    // colour table (the transparent entry black) when the frame uses a
    // transparent colour; otherwise clears the mask.
    bool FrameMask(int16_t nFrame, uint8_t TransparentColorIndex);

    int16_t FramesCount() const { return static_cast<int16_t>(frames_.size()); }
    // Frame nFrame (from 1); null outside the range.
    GifFrame* Frame(int16_t nFrame);
    const GifFrame* Frame(int16_t nFrame) const;

    uint16_t ScreenWidth() const { return screenWidth_; }
    uint16_t ScreenHeight() const { return screenHeight_; }
    void SetScreenWidth(uint16_t value) { screenWidth_ = value; }
    void SetScreenHeight(uint16_t value) { screenHeight_ = value; }
    uint8_t ScreenBackgroundColorIndex() const { return background_; }
    void SetScreenBackgroundColorIndex(uint8_t value) { background_ = value; }
    // (aspect byte + 15) / 64; setting stores value x 64 - 15 rounded, and
    // refuses (False) a value whose byte falls outside 0..255.
    float ScreenPixelAspectRatio() const { return (aspect_ + 15) / 64.0f; }
    bool SetScreenPixelAspectRatio(float value);
    uint8_t ScreenAspectByte() const { return aspect_; }
    uint16_t AnimationLoops() const { return loops_; }
    void SetAnimationLoops(uint16_t value) { loops_ = value; }

    bool GlobalPaletteExists() const { return globalExists_; }
    void SetGlobalPaletteExists(bool value) { globalExists_ = value; }
    bool GlobalPaletteSorted() const { return globalSorted_; }
    void SetGlobalPaletteSorted(bool value) { globalSorted_ = value; }
    int16_t GlobalPaletteEntries() const { return globalEntries_; }
    void SetGlobalPaletteEntries(int16_t value) { globalEntries_ = value; }
    uint8_t* lpGlobalPalette() { return globalPalette_.data(); }
    const uint8_t* lpGlobalPalette() const { return globalPalette_.data(); }
    // The entry as 0x00BBGGRR; 0 without a global table.
    int32_t GlobalPaletteRGBEntry(uint8_t nEntry) const;
    // The frame's palette entry as 0x00BBGGRR, whatever localPaletteUsed says.
    int32_t LocalPaletteRGBEntry(int16_t nFrame, uint8_t nEntry) const;

#ifdef _WIN32
    // Draws frame nFrame at (X + FrameLeft x ScaleFactor, Y + FrameTop x
    // ScaleFactor), W x H (both -1: the frame's size) times ScaleFactor; with
    // ScreenCrop only its part inside the screen. Transparent frames go
    // through the mask (SRCAND, then SRCPAINT), others are copied.
    void FrameDraw(HDC__* hdc, int16_t nFrame, int16_t X = 0, int16_t Y = 0, int16_t W = -1, int16_t H = -1,
                   float ScaleFactor = 1.0f, bool ScreenCrop = false) const;
#endif

private:
    void DecodeFrame(GifFrame& frame, int32_t codeSize, std::span<const uint8_t> data);

    uint16_t screenWidth_ = 0;
    uint16_t screenHeight_ = 0;
    uint8_t screenFlags_ = 0;  // as read; Save computes its own
    uint8_t background_ = 0;
    uint8_t aspect_ = 0;
    uint16_t loops_ = 0;
    bool globalExists_ = false;
    bool globalSorted_ = false;
    int16_t globalEntries_ = 0;
    GifPalette globalPalette_{};
    std::vector<GifFrame> frames_;
};

// Decodes GIF LZW data (the concatenated sub-block payloads) with minimum
// code size 1 to 11 into an 8-bit image, rows plain or in the four-pass
// interlace order. Stops at the end code, at the end of the data or at an
// invalid code; pixels not reached keep their value.
void DecodeFrameLZW(cDIB& image, bool interlaced, int32_t minCodeSize, std::span<const uint8_t> data);
