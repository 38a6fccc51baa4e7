#include "render/effects/modImageEffect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "base/ProgressSink.h"
#include "base/RandomSource.h"
#include "image/c32bppDIB.h"

namespace {
// Pictures up to this many pixels run without touching the status bar, so
// small pictures never let window messages in mid-effect.
constexpr int64_t kProgressMinPixels = 300000;
// Each thread an effect starts gets at least this many pixels, so that its
// band outweighs starting and joining it (a point effect does this many in
// about half a millisecond); at most this many threads share one effect.
constexpr int64_t kBandMinPixels = 250000;
constexpr int32_t kMaxBandThreads = 8;
// What a pixel costs the cheapest effects (contrast, greyscale), in ns.
constexpr int64_t kCheapestPixelNs = 2;
}  // namespace

int32_t modImageEffect::BandThreads() const {
    if (threads_ > 0) return threads_;
    // n bands take about n x (starting a thread) + work / n, least at
    // n = sqrt(work / start): where threads start slowly (Wine) a picture
    // gets fewer of them. A working thread costs more than the empty one
    // measured (its stack's first touch, its wake-ups): it counts four
    // times, since under Wine two bands of a photo still lost to one at the
    // plain measure.
    const int64_t pixels = static_cast<int64_t>(width_) * height_;
    const double work = static_cast<double>(pixels) * kCheapestPixelNs;
    const double start = 4.0 * static_cast<double>(std::max<int64_t>(1, ThreadStartCostNs()));
    const auto byCost = static_cast<int64_t>(std::sqrt(work / start));
    const int64_t bands = std::min(pixels / kBandMinPixels, byCost);
    return static_cast<int32_t>(std::clamp<int64_t>(bands, 1, std::min(AvailableCores(), kMaxBandThreads)));
}

modImageEffect::modImageEffect(IProgressSink* progress) : progress_(progress), random_(&CommonRandom()) {}

void modImageEffect::LoadEffectPixels(EffectPlane pixels, int32_t Width, int32_t Height) {
    if (Width <= 0 || Height <= 0 || pixels.top == nullptr) {
        Width = 0;
        Height = 0;
    }
    width_ = Width;
    height_ = Height;
    EffectPixels = pixels;
}

void modImageEffect::StoreEffectPixels() {
    // The effects wrote into the loaded memory itself.
    EffectPixels = EffectPlane{};
}

void modImageEffect::EffectProgress(int16_t Percent) {
    if (!EffectShowProgress || Percent % 5 != 0) return;
    if (static_cast<int64_t>(width_) * height_ <= kProgressMinPixels) return;
    if (!progress_) return;
    progress_->Value(Percent);
    progress_->PumpMessages();
}

bool modImageEffect::ApplyImageEffect(EffectPlane pixels, int32_t Width, int32_t Height, int16_t EffectIndex,
                                      std::u16string& Text, bool ShowProgress) {
    EffectShowProgress = ShowProgress;
    LoadEffectPixels(pixels, Width, Height);
    RunEffect(EffectIndex, Text);
    StoreEffectPixels();
    EffectProgress(0);
    return true;
}

bool modImageEffect::ApplyImageEffect(c32bppDIB& image, int16_t EffectIndex, std::u16string& Text,
                                      bool ShowProgress) {
    EffectPlane plane;
    if (image.HasImage()) {
        const ptrdiff_t rowBytes = static_cast<ptrdiff_t>(image.Width()) * 4;
        plane = EffectPlane{image.BitsPointer() + rowBytes * (image.Height() - 1), -rowBytes};
    }
    return ApplyImageEffect(plane, image.Width(), image.Height(), EffectIndex, Text, ShowProgress);
}

bool modImageEffect::ApplyImageEffect(c32bppDIB& image, int16_t EffectIndex, bool ShowProgress) {
    std::u16string text;
    return ApplyImageEffect(image, EffectIndex, text, ShowProgress);
}

void modImageEffect::RunEffect(int16_t EffectIndex, std::u16string& Text) {
    const int16_t i = EffectIndex;
    switch (i) {
        case 0: EffectBrightness(20); return;
        case 1: EffectBrightness(50); return;
        case 2: EffectBrightness(-20); return;
        case 3: EffectBrightness(-50); return;
        case 4: EffectContrast(50); return;
        case 5: EffectContrast(-50); return;
        case 6: EffectGamma(150); return;
        case 7: EffectGamma(50); return;
        case 8: EffectAutoLevels(); return;
        case 9: EffectSmooth(); return;
        case 10: EffectSharpen(2); return;
        case 11: EffectBlur(); return;
        case 12: EffectBlurMore(); return;
        case 13: EffectNoise(50); return;
        case 14: EffectNoise(100); return;
        case 15: EffectAquarium(); return;
        case 16: EffectLiquefy(); return;
        case 17: EffectSwapBGR(); return;
        case 18: EffectSwapBRG(); return;
        case 19: EffectSwapGBR(); return;
        case 20: EffectSwapGRB(); return;
        case 21: EffectSwapRBG(); return;
        case 22: EffectUnderwater(); return;
        case 23: EffectSepia(128); return;
        case 24: EffectSepia(256); return;
        case 25: EffectThreshold(0x303030); return;
        case 26: EffectThreshold(0x808080); return;
        case 27: EffectThreshold(0xC0C0C0); return;
        case 28: EffectCharcoal(); return;
        case 29: EffectDitherBW(3); return;
        case 30: EffectDitherBW(6); return;
        case 31: EffectDitherBW(10); return;
        case 32: EffectDitherBW(15); return;
        case 33: EffectDitherBW(20); return;
        case 34: EffectOrderedDither(); return;
        // Channel codes: 1 red, 2 green, 3 blue, 4 all.
        case 35: EffectReduceColour(4); return;
        case 36: EffectReduceColour(3); return;
        case 37: EffectReduceColour(2); return;
        case 38: EffectReduceColour(1); return;
        case 39: EffectIncreaseColour(4); return;
        case 40: EffectIncreaseColour(3); return;
        case 41: EffectIncreaseColour(2); return;
        case 42: EffectIncreaseColour(1); return;
        // Array channels: 1 blue, 2 green, 3 red.
        case 43: EffectRemoveChannel(1); return;
        case 44: EffectRemoveChannel(2); return;
        case 45: EffectRemoveChannel(3); return;
        case 46: EffectInvert(0); return;
        // "Invert blue" and "invert red" invert the channel their names say.
        case 47: EffectInvert(1); return;
        case 48: EffectInvert(2); return;
        case 49: EffectInvert(3); return;
        case 50: EffectGreyscale(); return;
        case 51: EffectEmboss(128, 128, 128); return;
        case 52: EffectEmbossRed(); return;
        case 53: EffectEmbossGreen(); return;
        case 54: EffectEmbossBlue(); return;
        case 55: EffectEngrave(); return;
        case 56: EffectEngraveDeeper(); return;
        case 57: EffectDiffuse(2); return;
        case 58: EffectDiffuse(4); return;
        case 59: EffectDiffuse(8); return;
        case 60: EffectDiffuse(16); return;
        case 61: EffectWoodcut(); return;
        case 62: EffectPixelate(2); return;
        case 63: EffectPixelate(4); return;
        case 64: EffectPixelate(8); return;
        case 65: EffectPixelate(16); return;
        case 66: EffectFog(50); return;
        case 67: EffectFog(120); return;
        case 68: EffectErode(10); return;
        case 69: EffectEdgeEnhance(0); return;
        case 70: EffectEdgeEnhance(1); return;
        case 71: EffectEdgeEnhance(2); return;
        case 72: EffectEdges(0xFFFFFF); return;
        case 73: EffectConnectedEdges(); return;
        case 74: EffectFreeze(1.1f); return;
        case 75: EffectFreeze(1.5f); return;
        case 76: EffectDarkMoon(); return;
        case 77: EffectYellow(); return;
        case 78: EffectDecay(); return;
        case 79: EffectUnreal(); return;
        case 80: EffectPurpleRain(); return;
        case 81: EffectGhost(); return;
        case 82: EffectFlame(); return;
        case 83: EffectColourMap(6); return;
        case 84: EffectColourMap(7); return;
        case 85: EffectColourMap(11); return;
        case 86: EffectColourMap(3); return;
        case 87: EffectColourMap(1); return;
        case 88: EffectColourMap(10); return;
        case 89: EffectColourMap(9); return;
        case 90: EffectColourMap(2); return;
        case 91: EffectColourMap(4); return;
        case 92: EffectColourMap(5); return;
        case 93: EffectColourMap(0); return;
        case 94: EffectColourMap(8); return;
        case 95: EffectSoften(); return;
        case 96: EffectInk(); return;
        case 97: EffectStuckiBW(10); return;
        case 98: EffectBurkeBW(10); return;
        case 99: EffectOldPhoto(); return;
        case 109: EffectMemoryColourEx(200, 100, -77, -74, false, 4); return;
        case 110: EffectMemoryColourEx(200, 100, -77, -74, true, 4); return;
        case 111: EffectMemoryColourEx(200, 100, -200, 0, true, 4); return;
        case 112: EffectMemoryColourEx(200, 100, -200, 0, true, 1); return;
        case 113: EffectMemoryColourEx(200, 100, -200, 0, true, 2); return;
        case 114: EffectMemoryColourEx(200, 100, -200, 0, true, 3); return;
        case 115: EffectLineTexture(5); return;
        case 116: EffectWaterRipple(); return;
        case 117: EffectCartoon(1, 10); return;
        case 997: EffectGrainNoise(); return;
        case 998:
            if (!Text.empty()) HiddenTextInPixels(Text, 0);
            return;
        case 999: Text = HiddenTextInPixels(std::u16string(), 1); return;
        default: break;
    }
    if (i >= 100 && i <= 108) EffectMemoryColour(i - 100);
}

namespace {
// One row of visible pixels through the tables, a byte at a time (fewer
// operations per pixel than assembling 32-bit words from pre-shifted
// tables). The restrict pointers keep the tables apart from the pixel
// stores, which the compiler must otherwise assume may change them.
void MapRow(uint8_t* __restrict row, int32_t width, const uint8_t* __restrict blue,
            const uint8_t* __restrict green, const uint8_t* __restrict red) {
    for (int32_t x = 0; x < width; ++x, row += 4) {
        if (row[kAlpha] == 0) continue;
        const uint8_t b = blue[row[kBlue]], g = green[row[kGreen]], r = red[row[kRed]];
        row[kBlue] = b;
        row[kGreen] = g;
        row[kRed] = r;
    }
}
}  // namespace

void modImageEffect::ApplyChannelTables(const uint8_t* blue, const uint8_t* green, const uint8_t* red) {
    ForEachRowInBands([&](int32_t y) { MapRow(EffectPixels.row(y), width_, blue, green, red); });
}

modImageEffect& ImageEffectModule() {
    static modImageEffect module;
    return module;
}

bool ApplyImageEffect(c32bppDIB& image, int16_t EffectIndex, std::u16string& Text, bool ShowProgress) {
    return ImageEffectModule().ApplyImageEffect(image, EffectIndex, Text, ShowProgress);
}
