/*
 * Maps 32-bit pixels to palette indices through tables and writes them into an 8-bit image.
 * DitherTo8bpp prepares the tables and, unless told it is ready, the palette; it then reduces each
 * channel to a level and combines the levels by cube arithmetic or through the colour lookup.
 * Error diffusion works on a private copy that Spread changes ahead of the scan. Modes, tables and
 * lookup live in one static DitherTables, so a mode must be set before the reduction it is meant
 * for.
 */
#include "palette/color/mDither8bpp.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "base/Numbers.h"
#include "palette/dib/cDIB.h"
#include "palette/color/cPal8bpp.h"

namespace {
// Offsets of the level tables: they cover every value a channel plus or minus
// a dither offset can take.
constexpr int32_t kLow6 = -51, kHigh6 = 280;
// The ordered offset 8 - kM16 runs from -8 to 7, so the extremes are 0 - 8 = -8 and 255 + 7 = 262.
constexpr int32_t kLow16 = -8, kHigh16 = 262;

// The 4 x 4 Bayer matrix plus 1, and the same scaled to a 51-wide level step.
constexpr uint8_t kM16[4][4] = {{1, 9, 3, 11}, {13, 5, 15, 7}, {4, 12, 2, 10}, {16, 8, 14, 6}};
constexpr uint8_t kM51[4][4] = {{3, 29, 10, 35}, {41, 16, 48, 22}, {13, 38, 6, 32}, {51, 26, 45, 19}};

struct DitherTables {
    bool built = false;
    int32_t paletteMode = 0;
    int32_t ditherMode = 0;
    std::array<uint8_t, kHigh6 - kLow6 + 1> level6{};
    std::array<uint8_t, kHigh16 - kLow16 + 1> level16{};
    std::array<std::array<int16_t, 511>, 4> error{};  // k = 1, 3, 5, 7; e from -255
    std::array<uint8_t, 4096> lookup{};
    std::array<uint8_t, 1024> palette{};
};

DitherTables& Tables() {
    static DitherTables tables;
    return tables;
}

// There is no bounds check: v must lie within kLow6 to kHigh6, so larger dither offsets need a
// wider table.
uint8_t L6(int32_t v) { return Tables().level6[static_cast<size_t>(v - kLow6)]; }
uint8_t L16(int32_t v) { return Tables().level16[static_cast<size_t>(v - kLow16)]; }

// k x e / 16 rounded, for k = 1, 3, 5, 7 (slot 0 to 3).
int32_t Share(int32_t slot, int32_t e) { return Tables().error[static_cast<size_t>(slot)][static_cast<size_t>(e + 255)]; }

void AddError(uint8_t* pixel, const int32_t error[3], int32_t slot) {
    for (int c = 0; c < 3; ++c) pixel[c] = ClampByte(pixel[c] + Share(slot, error[c]));
}

// Spreads the error of the pixel at (x, y) over the pixels not yet mapped.
void Spread(cDIB& work, int32_t x, int32_t y, const int32_t error[3]) {
    // Shares that would fall outside the image are dropped. An error of 16 sends 7 to the right, 5
    // below, 1 below right and 3 below left.
    const bool right = x + 1 < work.Width();
    if (right) AddError(work.Row(y) + (x + 1) * 4, error, 3);
    if (y + 1 >= work.Height()) return;
    uint8_t* below = work.Row(y + 1);
    AddError(below + x * 4, error, 2);
    if (right) AddError(below + (x + 1) * 4, error, 0);
    if (x > 0) AddError(below + (x - 1) * 4, error, 1);
}

bool BuildAdaptedPalette(const cDIB& source, cPal8bpp& palette) {
    cDIB copy;
    source.CloneTo(copy);
    const std::optional<BestFit> fit = copy.GetBestFitInfo(50, 50);
    if (!fit) return false;
    if (fit->width != copy.Width() || fit->height != copy.Height()) copy.Resize(fit->width, fit->height, true);
    if (!palette.CreateOptimal(copy, 256, 6, 1.0f, 1.0f, 1.0f)) return false;
    BuildColorLookup(palette);
    return true;
}
}  // namespace

void InitDitherTables() {
    DitherTables& t = Tables();
    for (int32_t v = kLow6; v <= kHigh6; ++v)
        t.level6[static_cast<size_t>(v - kLow6)] = static_cast<uint8_t>(std::clamp(RoundHalfEven(v / 51.0), 0, 5));
    // Level n stands for 17 n, the spacing BuildColorLookup queries, so the two must change
    // together: 100 / 17 = 5.88 gives level 6, which stands for 102.
    for (int32_t v = kLow16; v <= kHigh16; ++v)
        t.level16[static_cast<size_t>(v - kLow16)] = static_cast<uint8_t>(std::clamp(RoundHalfEven(v / 17.0), 0, 15));
    static constexpr int32_t kWeights[4] = {1, 3, 5, 7};
    for (int32_t slot = 0; slot < 4; ++slot)
        for (int32_t e = -255; e <= 255; ++e)
            t.error[static_cast<size_t>(slot)][static_cast<size_t>(e + 255)] =
                static_cast<int16_t>(RoundHalfEven(kWeights[slot] * e / 16.0));
    t.built = true;
}

void SetPaletteMode(int32_t mode) {
    if (mode == 0 || mode == 1) Tables().paletteMode = mode;
}

void SetDitherMode(int32_t mode) {
    if (mode >= 0 && mode <= 2) Tables().ditherMode = mode;
}

// The lookup is a snapshot, so a changed palette needs another call. Levels r = 1, g = 2, b = 3
// fill slot 1 + 32 + 768 = 801 with the match for (17, 34, 51).
void BuildColorLookup(const cPal8bpp& palette) {
    DitherTables& t = Tables();
    for (int32_t b = 0; b < 16; ++b)
        for (int32_t g = 0; g < 16; ++g)
            for (int32_t r = 0; r < 16; ++r)
                t.lookup[static_cast<size_t>(r + 16 * g + 256 * b)] = palette.ClosestIndex(
                    static_cast<uint8_t>(17 * r), static_cast<uint8_t>(17 * g), static_cast<uint8_t>(17 * b));
}

bool DitherTo8bpp(const cDIB& source, cDIB& destination, cPal8bpp& palette, bool PaletteReady) {
    if (!source.HasImage() || source.BPP() != 32) return false;
    DitherTables& t = Tables();
    if (!t.built) InitDitherTables();
    const bool adapted = t.paletteMode == 1;
    if (!PaletteReady) {
        if (adapted) {
            if (!BuildAdaptedPalette(source, palette)) return false;
        } else {
            palette.CreateHalftone(4);
        }
    }
    if (!palette.lpPalette()) return false;
    std::memcpy(t.palette.data(), palette.lpPalette(), t.palette.size());

    const int32_t mode = t.ditherMode;
    cDIB diffused;
    // Diffusion alters pixels still to be read, so it needs its own copy; `in` then points into
    // that copy and sees the share added by the pixel before it.
    if (mode == 2) source.CloneTo(diffused);
    const cDIB& work = mode == 2 ? diffused : source;
    if (!destination.Create(source.Width(), source.Height(), 8)) return false;
    destination.SetPalette(t.palette);

    for (int32_t y = 0; y < work.Height(); ++y) {
        const uint8_t* in = work.Row(y);
        uint8_t* out = destination.Row(y);
        for (int32_t x = 0; x < work.Width(); ++x) {
            const int32_t B = in[x * 4], G = in[x * 4 + 1], R = in[x * 4 + 2];
            uint8_t index;
            if (adapted) {
                // A value of 100 becomes 107 where the matrix holds 1 (level 6) and 92 where it
                // holds 16 (level 5), so a flat area mixes both levels.
                const int32_t offset = mode == 1 ? 8 - kM16[y & 3][x & 3] : 0;
                index = t.lookup[static_cast<size_t>(L16(R + offset) + 16 * L16(G + offset) + 256 * L16(B + offset))];
            } else {
                const int32_t offset = mode == 1 ? 26 - kM51[y & 3][x & 3] : 0;
                // The index is computed, not searched, so the palette must hold the cube with red
                // changing fastest: R 255, G 100, B 0 gives 5 + 6 x 2 + 0 = 17.
                index = static_cast<uint8_t>(L6(R + offset) + 6 * L6(G + offset) + 36 * L6(B + offset));
            }
            out[x] = index;
            if (mode != 2) continue;
            const uint8_t* entry = t.palette.data() + index * 4;
            const int32_t error[3] = {B - entry[0], G - entry[1], R - entry[2]};
            // Small errors are not passed on: (1, -1, 1) has an absolute sum of 3 and leaves the
            // neighbours unchanged.
            if (std::abs(error[0]) + std::abs(error[1]) + std::abs(error[2]) < 4) continue;
            Spread(diffused, x, y, error);
        }
    }
    return true;
}
