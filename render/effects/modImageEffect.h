// The pixel effects: the working pixel copies of one picture, the progress
// tick and the dispatcher that maps an effect index to its procedure.
//
// Pixels are four bytes blue, green, red, alpha, taken exactly as stored
// (premultiplied for the program's images) and treated as plain 0..255
// values. A pixel is visible when its alpha byte is not 0. Row 0 is the top
// row of the picture whatever the memory order of the bitmap.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/RowBands.h"
#include "image/PixelView.h"
#include "render/effects/HiddenText.h"

class IProgressSink;
class RandomSource;
class c32bppDIB;

// Rows of 4-byte pixels addressed from the top; stride is negative for
// bottom-up memory.
struct EffectPlane {
    uint8_t* top = nullptr;
    ptrdiff_t stride = 0;

    uint8_t* row(int32_t y) const { return top + static_cast<ptrdiff_t>(y) * stride; }
    uint8_t* px(int32_t x, int32_t y) const { return row(y) + static_cast<ptrdiff_t>(x) * 4; }
};

// Channel positions inside a pixel.
enum EffectChannel : int32_t { kBlue = 0, kGreen = 1, kRed = 2, kAlpha = 3 };

// The loaded values of the rows around the one a filter is changing, for
// filters that go down the picture a row at a time and read up to `radius`
// rows above: each row is copied just before it changes into a ring of
// radius + 1 row buffers, which stays in the cache, instead of copying the
// whole picture first. Rows below have not changed yet and are read in place,
// as are rows above the first one kept (the filter never changes those).
// A filter that runs in bands keeps, before any band starts, the row above
// its band's first (Keep) and the row below its last (KeepBelow): the
// neighbouring bands change those.
class LoadedRows {
public:
    LoadedRows(const EffectPlane& pixels, int32_t width, int32_t radius)
        : pixels_(pixels), rowBytes_(static_cast<size_t>(width) * 4), slots_(radius + 1),
          ring_(std::make_unique_for_overwrite<uint8_t[]>(rowBytes_ * slots_)) {}

    // Call before changing row y; rows go down in order.
    void Keep(int32_t y) {
        if (first_ < 0) first_ = y;
        last_ = y;
        std::memcpy(slot(y), pixels_.row(y), rowBytes_);
    }
    // Keeps row y apart from the ring, for a band that ends just above it.
    void KeepBelow(int32_t y) {
        below_ = y;
        belowCopy_ = std::make_unique_for_overwrite<uint8_t[]>(rowBytes_);
        std::memcpy(belowCopy_.get(), pixels_.row(y), rowBytes_);
    }
    const uint8_t* row(int32_t y) const {
        if (y >= first_ && y <= last_) return slot(y);
        return y == below_ ? belowCopy_.get() : pixels_.row(y);
    }

private:
    uint8_t* slot(int32_t y) const { return ring_.get() + rowBytes_ * static_cast<size_t>(y % slots_); }

    EffectPlane pixels_;
    size_t rowBytes_;
    int32_t slots_;
    std::unique_ptr<uint8_t[]> ring_;
    int32_t first_ = -1, last_ = -1;
    std::unique_ptr<uint8_t[]> belowCopy_;
    int32_t below_ = -1;
};

// One channel of a pixel and its eight neighbours as loaded: w(dx, dy) for
// dx, dy in -1..1.
struct SourceWindow {
    const uint8_t* rows[3];  // the channel of the pixel in the rows above, at and below it
    uint8_t operator()(int dx, int dy) const { return rows[dy + 1][dx * 4]; }
};

class modImageEffect {
public:
    explicit modImageEffect(IProgressSink* progress = nullptr);
    modImageEffect(const modImageEffect&) = delete;
    modImageEffect& operator=(const modImageEffect&) = delete;

    void SetProgressSink(IProgressSink* progress) { progress_ = progress; }
    // The generator the noise, fog and diffuse effects draw from; the
    // program's common one unless a test gives its own.
    void SetRandomSource(RandomSource& random) { random_ = &random; }
    // How the hidden text turns characters into bytes and back; the
    // system's ANSI code page unless a test gives another.
    void SetSingleByteCodes(SingleByteCodes codes) { codes_ = std::move(codes); }

    // Loads the picture, runs effect EffectIndex (indexes without an effect
    // run nothing), stores the picture back and ends with a progress tick of
    // 0. Text is read by index 998 and replaced by index 999. Always True.
    bool ApplyImageEffect(EffectPlane pixels, int32_t Width, int32_t Height, int16_t EffectIndex,
                          std::u16string& Text, bool ShowProgress);
    // A bottom-up c32bppDIB (its whole picture).
    bool ApplyImageEffect(c32bppDIB& image, int16_t EffectIndex, std::u16string& Text, bool ShowProgress);
    bool ApplyImageEffect(c32bppDIB& image, int16_t EffectIndex, bool ShowProgress = true);

    // The steps of ApplyImageEffect, for the Win32 transfer. The effects
    // change the loaded pixels in place: the caller's memory is the working
    // copy, and stays valid until StoreEffectPixels.
    void LoadEffectPixels(EffectPlane pixels, int32_t Width, int32_t Height);
    void RunEffect(int16_t EffectIndex, std::u16string& Text);
    void StoreEffectPixels();
    void SetShowProgress(bool ShowProgress) { EffectShowProgress = ShowProgress; }
    // Threads for the effects whose rows are independent: 0 (the default)
    // chooses by the picture's size and the machine's cores, 1 keeps every
    // effect on the calling thread. The bytes are the same either way.
    void SetEffectThreads(int32_t threads) { threads_ = threads; }

    // Reports Percent (0..100) to the status bar, only when progress is on,
    // Percent is a multiple of 5 and the picture has more than 300000 pixels.
    void EffectProgress(int16_t Percent);

    // --- tone
    void EffectBrightness(int16_t percent);
    void EffectContrast(int16_t percent);
    void EffectGamma(int16_t gamma);
    void EffectAutoLevels();
    // --- channels and colours
    void EffectGreyscale();
    void EffectSepia(int16_t divisor);
    // channel: 1 blue, 2 green, 3 red, 0 all three.
    void EffectInvert(int16_t channel);
    // channel: 1 blue, 2 green, 3 red; every pixel, visible or not.
    void EffectRemoveChannel(int16_t channel);
    void EffectSwapBGR();
    void EffectSwapBRG();
    void EffectSwapGBR();
    void EffectSwapGRB();
    void EffectSwapRBG();
    // channel code: 1 red, 2 green, 3 blue, 4 all three.
    void EffectIncreaseColour(int16_t channelCode);
    void EffectReduceColour(int16_t channelCode);
    // --- memory colours and colour maps
    void EffectMemoryColour(int32_t mode);
    // Weights and offset in percent; channel code as above.
    void EffectMemoryColourEx(float redWeight, float greenWeight, float blueWeight, float offset, bool additive,
                              int32_t channelCode);
    void EffectColourMap(int16_t mode);
    // --- artistic colour formulas
    void EffectFreeze(float factor);
    void EffectLiquefy();
    void EffectYellow();
    void EffectDarkMoon();
    void EffectDecay();
    void EffectPurpleRain();
    void EffectGhost();
    void EffectUnreal();
    void EffectFlame();
    void EffectAquarium();
    void EffectOldPhoto();
    void EffectUnderwater();
    // --- smoothing and sharpening
    void EffectSmooth();
    void EffectSharpen(int32_t strength);
    void EffectBlur();
    void EffectBlurMore();
    void EffectSoften();
    void EffectInk();
    // --- black and white
    // colour: 0x00BBGGRR, each byte the threshold of its channel.
    void EffectThreshold(int32_t colour);
    void EffectCharcoal();
    void EffectOrderedDither();
    void EffectDitherBW(int32_t level);
    void EffectBurkeBW(int32_t level);
    void EffectStuckiBW(int32_t level);
    // --- relief and edges
    // Offsets in the order blue, green, red.
    void EffectEmboss(int16_t blueOffset, int16_t greenOffset, int16_t redOffset);
    void EffectEmbossRed();
    void EffectEmbossGreen();
    void EffectEmbossBlue();
    void EffectEngrave();
    void EffectEngraveDeeper();
    // Every pixel's colour bytes exclusive-or the pattern.
    void EffectErode(int16_t pattern);
    void EffectEdgeEnhance(int32_t mode);
    // colour: 0x00BBGGRR, added to each channel's Laplacian.
    void EffectEdges(int32_t colour);
    void EffectConnectedEdges();
    // --- noise and distortion
    void EffectNoise(int32_t amount);
    void EffectFog(int16_t strength);
    void EffectDiffuse(int16_t radius);
    void EffectPixelate(int32_t blockSize);
    void EffectWoodcut();
    void EffectLineTexture(int16_t depth);
    void EffectWaterRipple();
    void EffectCartoon(int16_t step, int16_t lastPass);
    void EffectGrainNoise();
    // --- hidden text
    // Mode 0 hides Text in the blue bytes (and returns an empty text); mode 1
    // returns the text hidden there; other modes do nothing.
    std::u16string HiddenTextInPixels(const std::u16string& Text, int32_t Mode);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

private:
    // Percentage after the row y (0-based) is finished: Int((y+1) / H * 100).
    int16_t RowPercent(int32_t y) const {
        return static_cast<int16_t>(static_cast<double>(y + 1) / height_ * 100.0);
    }

    // Threads for a picture of this size (1 for small ones, where starting
    // threads costs more than it saves).
    int32_t BandThreads() const;
    // Calls row(y) for every row, in bands over the cores for large
    // pictures; the progress ticks come from the calling thread, one per
    // finished row as if the rows went in order. row must touch only its
    // own row and must not draw from the random source. The rows go in
    // memory order: walking a bottom-up bitmap from its top row steps
    // backwards through memory, which the processor's prefetching does not
    // follow (a point effect took three times as long).
    template <typename F>
    void ForEachRowInBands(const F& row) {
        const bool bottomUp = EffectPixels.stride < 0;
        RunRowBands(
            height_, BandThreads(), [&](int32_t i) { row(bottomUp ? height_ - 1 - i : i); },
            [this](int32_t k) { EffectProgress(RowPercent(k)); });
    }
    // Calls f(pixel) for every visible pixel with the progress tick after
    // each row; f depends on its pixel alone (rows may run in bands).
    template <typename F>
    void ForEachVisiblePixel(const F& f) {
        ForEachRowInBands([&](int32_t y) {
            uint8_t* p = EffectPixels.row(y);
            for (int32_t x = 0; x < width_; ++x, p += 4)
                if (p[kAlpha] != 0) f(p);
        });
    }
    // The same, rows from the top on the calling thread, for f that draws
    // from the random source.
    template <typename F>
    void ForEachVisiblePixelInOrder(F&& f) {
        for (int32_t y = 0; y < height_; ++y) {
            uint8_t* p = EffectPixels.row(y);
            for (int32_t x = 0; x < width_; ++x, p += 4)
                if (p[kAlpha] != 0) f(p);
            EffectProgress(RowPercent(y));
        }
    }

    // New red, green and blue take the loaded channels given.
    void PermuteChannels(int red, int green, int blue);
    // Calls f(pixel, x, y) for every visible pixel off the outermost ring,
    // with the progress tick after each of those rows.
    template <typename F>
    void ForEachInnerPixel(F&& f) {
        for (int32_t y = 1; y <= height_ - 2; ++y) {
            uint8_t* p = EffectPixels.px(1, y);
            for (int32_t x = 1; x <= width_ - 2; ++x, p += 4)
                if (p[kAlpha] != 0) f(p, x, y);
            EffectProgress(RowPercent(y));
        }
    }
    // Each colour channel of the inner pixels becomes pick folded over its
    // loaded 3 x 3 window, from start.
    template <typename Pick>
    void PickFromWindow(uint8_t start, Pick pick);

    // Replaces every visible pixel's 32-bit word v (blue in the low byte,
    // alpha in the high byte) by f(v), branch-free so that the compiler can
    // work on several pixels at once; f must keep the alpha byte.
    template <typename F>
    void MapVisibleWords(F f) {
        ForEachRowInBands([&](int32_t y) {
            F own = f;  // each row its own copy: the function object may not be shared
            MapWordsOfRow(EffectPixels.row(y), width_, own);
        });
    }
    template <typename F>
    static void MapWordsOfRow(uint8_t* __restrict row, int32_t width, F& f) {
        for (int32_t x = 0; x < width; ++x) {
            uint32_t v;
            std::memcpy(&v, row + 4 * x, 4);
            const uint32_t visible = 0u - static_cast<uint32_t>((v >> 24) != 0);
            v = (f(v) & visible) | (v & ~visible);
            std::memcpy(row + 4 * x, &v, 4);
        }
    }

    // Applies a table to the chosen colour channels of every visible pixel.
    void ApplyChannelTables(const uint8_t* blue, const uint8_t* green, const uint8_t* red);
    // The three error-diffusion dithers, by kernel.
    struct DiffusionKernel;
    void DiffuseBW(const DiffusionKernel& kernel, int32_t level);
    // The diagonal reliefs, by the channels they change and their offsets.
    struct ReliefOffsets;
    void DiagonalRelief(int32_t sign, const ReliefOffsets& offsets);
    // Each colour channel c of the inner pixels becomes f(window, c), the
    // window holding that channel of the pixel and its neighbours as loaded.
    // The inner rows may run in bands: each band reads its neighbours' rows
    // from copies taken before any band starts.
    template <typename F>
    void FilterFromSource(F f) {
        const int32_t rows = height_ - 2;  // inner row r is picture row r + 1
        const int32_t count = RowBandCount(rows, BandThreads());
        std::vector<LoadedRows> bands;
        bands.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            LoadedRows& src = bands.emplace_back(EffectPixels, width_, 1);
            src.Keep(RowBandFirst(rows, count, i));
            src.KeepBelow(RowBandFirst(rows, count, i + 1) + 1);
        }
        RunRowBands(
            rows, count,
            [&](int32_t r, int32_t band) {
                const int32_t y = r + 1;
                LoadedRows& src = bands[static_cast<size_t>(band)];
                src.Keep(y);
                const uint8_t* up = src.row(y - 1);
                const uint8_t* mid = src.row(y);
                const uint8_t* down = src.row(y + 1);
                uint8_t* p = EffectPixels.px(1, y);
                for (int32_t x = 1; x <= width_ - 2; ++x, p += 4) {
                    if (p[kAlpha] == 0) continue;
                    const size_t i = static_cast<size_t>(x) * 4;
                    for (int c = kBlue; c <= kRed; ++c)
                        p[c] = f(SourceWindow{{up + i + c, mid + i + c, down + i + c}}, c);
                }
            },
            [this](int32_t k) { EffectProgress(RowPercent(k + 1)); });
    }
    // Hidden text: walks the character slots, f(blue byte, k) for slot k.
    template <typename F>
    void WalkTextSlots(int32_t count, F&& f);

    IProgressSink* progress_;
    RandomSource* random_;
    SingleByteCodes codes_ = SystemAnsiCodes();
    EffectPlane EffectPixels;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t threads_ = 0;
    bool EffectShowProgress = false;
};

// The program-wide effect module; the main window sets its progress sink.
modImageEffect& ImageEffectModule();

// The program-wide module's dispatcher on a c32bppDIB.
bool ApplyImageEffect(c32bppDIB& image, int16_t EffectIndex, std::u16string& Text, bool ShowProgress);
