// cIconCanvasEx: colour rules, the colour conversion of the fill, the mask
// and pixel operations and the eraser's runs.
#include "palette/icon/cIconCanvasEx.h"

#include <cstdlib>

#include "base/Numbers.h"
#include "palette/icon/IconAlphaMask.h"
#include "palette/icon/IconPixels.h"

// --- colour rules
uint32_t cIconCanvasEx::ColorToARGB(int32_t Color, uint8_t AlphaLevel) {
    // Color holds red in its lowest byte, ARGB holds blue there, so the two trade places: 0x0000FF
    // with level 255 becomes 0xFFFF0000. The top byte of Color is dropped.
    const uint32_t red = static_cast<uint32_t>(Color) & 0xFF;
    const uint32_t green = (static_cast<uint32_t>(Color) >> 8) & 0xFF;
    const uint32_t blue = (static_cast<uint32_t>(Color) >> 16) & 0xFF;
    return (uint32_t{AlphaLevel} << 24) | (red << 16) | (green << 8) | blue;
}

// The inverse of ColorToARGB except that alpha is lost: 0xFFFF8000 gives 255 + 256 * 128 = 33023.
int32_t cIconCanvasEx::ARGBToColor(uint32_t Argb) {
    const int32_t red = static_cast<int32_t>((Argb >> 16) & 0xFF);
    const int32_t green = static_cast<int32_t>((Argb >> 8) & 0xFF);
    const int32_t blue = static_cast<int32_t>(Argb & 0xFF);
    return red + 256 * green + 65536 * blue;
}

// Which 0 is the primary colour and 1 the secondary, with SwapColors exchanging them; other values
// leave black. For the screen colour, TargetKind 0 gives opaque black, 1 gives ColorScreen at the
// given alpha, and 2 gives white where ordinary colours give black, like the set and clear bits of
// a mask.
uint32_t cIconCanvasEx::GetToolColor(int32_t TargetKind, int32_t Which, uint8_t AlphaLevel) const {
    int32_t color = 0;
    bool screen = false;
    const bool takeA = (Which == 0 && !SwapColors) || (Which == 1 && SwapColors);
    const bool takeB = (Which == 0 && SwapColors) || (Which == 1 && !SwapColors);
    if (takeA) {
        color = ColorLngA;
        screen = IsAScreen;
    } else if (takeB) {
        color = ColorLngB;
        screen = IsBScreen;
    }
    switch (TargetKind) {
        case 0: return screen ? 0xFF000000u : ColorToARGB(color, 255);
        case 1: return ColorToARGB(screen ? ColorScreen : color, AlphaLevel);
        case 2: return screen ? 0xFFFFFFFFu : 0xFF000000u;
        default: return 0;
    }
}

bool cIconCanvasEx::PrimaryIsScreen() const { return SwapColors ? IsBScreen : IsAScreen; }

// Modes 1 and 2 are the two halves of a checkerboard: (1, 0) is painted by mode 1 and (0, 0) by
// mode 2, so together they cover each pixel once.
bool cIconCanvasEx::PixelMaskPaints(int32_t x, int32_t y) const {
    switch (PixelMask) {
        case 0: return true;
        case 1: return ((x + y) & 1) != 0;
        case 2: return ((x + y) & 1) == 0;
        default: return false;
    }
}

void cIconCanvasEx::FillTables() {
    for (int32_t e = 2; e < 256; ++e) valueTable_[e] = RoundHalfEven(e * 100.0 / 255.0);
    // Starts at 1 because a difference of 0 would divide by zero; RGBToHSV returns for greys
    // before it looks here.
    for (int32_t d = 1; d < 256; ++d) hueStepTable_[d] = 60.0f / static_cast<float>(d);
    tablesFilled_ = true;
}

// Clamping to 0..255 keeps the inputs inside the tables. (255, 128, 0) has value 100 and
// saturation 100, and its hue is 60 / 255 * 128, rounded to 30.
HSVValues cIconCanvasEx::RGBToHSV(int32_t R, int32_t G, int32_t B) {
    if (!tablesFilled_) FillTables();
    const auto entry = [](int32_t v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
    R = entry(R);
    G = entry(G);
    B = entry(B);
    int32_t max = R > G ? R : G;
    int32_t min = R > G ? G : R;
    if (B > max)
        max = B;
    else if (B < min)
        min = B;
    HSVValues hsv;
    hsv.Value = valueTable_[max];
    if (max == min) return hsv;
    hsv.Saturation = RoundHalfEven((max - min) * 100.0 / max);
    const double k = hueStepTable_[max - min];
    // The largest channel picks the sector, red winning a tie. Blue above green would give a
    // negative angle, so 360 is added: (255, 0, 128) gives 330.
    if (max == R)
        hsv.Hue = G >= B ? RoundHalfEven(k * (G - B)) : RoundHalfEven(k * (G - B) + 360);
    else if (max == G)
        hsv.Hue = RoundHalfEven(k * (B - R) + 120);
    else
        hsv.Hue = RoundHalfEven(k * (R - G) + 240);
    return hsv;
}

// --- mask and pixel operations
void cIconCanvasEx::ApplyAlphaToIconImage(cDIB& XorImage, cDIB& AndMask, const cDIB& SourceImage) const {
    ::ApplyAlphaToIconImage(XorImage, AndMask, SourceImage);
}

// Overwrites the alpha channel: a set mask bit gives 0, a clear one 255, and the colours stay. If
// the scratch bitmap cannot be made, the image is unchanged.
void cIconCanvasEx::ApplyMaskToAlpha(cDIB& Image, const cDIB& AndMask) const {
    if (!Image.HasImage() || Image.BPP() != 32 || !AndMask.HasImage() || AndMask.BPP() != 1) return;
    // The mask resampled to the image's size first.
    cDIB scratch(HeapDibMemory());
    if (!scratch.Create(Image.Width(), Image.Height(), 1)) return;
    SetMaskTable(scratch);
    StretchNearest(AndMask, scratch);
    for (int32_t y = 0; y < Image.Height(); ++y) {
        const uint8_t* bits = scratch.Row(y);
        uint8_t* row = Image.Row(y);
        for (int32_t x = 0; x < Image.Width(); ++x) row[x * 4 + 3] = GetPackedIndex(bits, x, 1) ? 0 : 255;
    }
}

void cIconCanvasEx::MakeOpaque(cDIB& Image) const {
    if (!Image.HasImage() || Image.BPP() != 32) return;
    for (int32_t y = 0; y < Image.Height(); ++y) {
        uint8_t* row = Image.Row(y);
        for (int32_t x = 0; x < Image.Width(); ++x) row[x * 4 + 3] = 255;
    }
}

// Rewrites each mask bit, clearing as well as setting, unlike ApplyAlphaToIconImage. It also
// changes the image: pixels with alpha 0 lose their colour. Other pixels count as transparent only
// when black with alpha below 128, so (0, 0, 0) at 127 is masked while (0, 0, 1) at 127 is not.
void cIconCanvasEx::BuildMaskFromAlpha(cDIB& Image, cDIB& AndMask) const {
    if (!Image.HasImage() || Image.BPP() != 32 || !IsMaskFor(AndMask, Image)) return;
    for (int32_t y = 0; y < Image.Height(); ++y) {
        uint8_t* row = Image.Row(y);
        uint8_t* bits = AndMask.Row(y);
        for (int32_t x = 0; x < Image.Width(); ++x) {
            uint8_t* p = row + x * 4;
            bool transparent = false;
            if (p[3] == 0) {
                p[0] = p[1] = p[2] = 0;
                transparent = true;
            } else if (p[3] < 128 && p[0] == 0 && p[1] == 0 && p[2] == 0) {
                transparent = true;  // dark and faint: shown as the screen
            }
            SetPackedIndex(bits, x, 1, transparent ? 1 : 0);
        }
    }
}

std::optional<IconPixelInfo> cIconCanvasEx::GetPixelInfo(int32_t X, int32_t Y, const cDIB& Image,
                                                         const cDIB& AndMask) const {
    if (!Image.HasImage() || X < 0 || X >= Image.Width() || Y < 0 || Y >= Image.Height()) return std::nullopt;
    // Y counts from the top, rows in memory from the bottom: at height 32, Y 0 reads row 31.
    const int32_t r = BridgeRow(Image, Y);
    const uint8_t* row = Image.Row(r);
    IconPixelInfo info;
    info.Depth = Image.BPP();
    switch (info.Depth) {
        case 1:
        case 4:
        case 8: {
            const uint8_t index = GetPackedIndex(row, X, info.Depth);
            const auto table = Image.ColorTable();
            info.PaletteIndex = index;
            info.Blue = table[index * 4u];
            info.Green = table[index * 4u + 1];
            info.Red = table[index * 4u + 2];
            break;
        }
        case 24:
        case 32: {
            const uint8_t* p = row + X * (info.Depth / 8);
            info.Blue = p[0];
            info.Green = p[1];
            info.Red = p[2];
            if (info.Depth == 32) info.AlphaValue = p[3];
            break;
        }
        default: break;
    }
    // The mask's row of the same number, when it has one.
    const bool maskHasPixel = AndMask.HasImage() && AndMask.BPP() == 1 && r < AndMask.Height() && X < AndMask.Width();
    // At 32 bits AlphaValue carries the transparency, so the mask is not consulted. A pixel
    // outside a smaller mask counts as not transparent.
    info.IsTransparent = info.Depth != 32 && maskHasPixel && GetPackedIndex(AndMask.Row(r), X, 1) != 0;
    return info;
}

// At 8 bits entry Index passes if another entry is black too and no pixel under a set mask bit
// holds Index. Depths 1 and 4 are refused outright; 24 and 32 bits pass, having no table.
bool cIconCanvasEx::IsPaletteBlackEntryAvailable(const cDIB& oXORDIB, const cDIB& oANDDIB, uint8_t Index) const {
    const int32_t bpp = oXORDIB.BPP();
    if (bpp == 1 || bpp == 4) return false;
    if (bpp != 8) return true;
    const auto table = oXORDIB.ColorTable();
    bool otherBlack = false;
    for (int32_t i = 0; i < 256 && !otherBlack; ++i)
        otherBlack = i != Index && table[i * 4u] == 0 && table[i * 4u + 1] == 0 && table[i * 4u + 2] == 0;
    if (!otherBlack) return false;
    if (!IsMaskFor(oANDDIB, oXORDIB)) return true;
    for (int32_t y = 0; y < oXORDIB.Height(); ++y) {
        const uint8_t* row = oXORDIB.Row(y);
        const uint8_t* bits = oANDDIB.Row(y);
        for (int32_t x = 0; x < oXORDIB.Width(); ++x)
            if (row[x] == Index && GetPackedIndex(bits, x, 1)) return false;  // a transparent pixel uses Index
    }
    return true;
}

// --- eraser
std::vector<EraserRun> cIconCanvasEx::EraserRuns(const cDIB& A, const cDIB& B, bool imageIs32) const {
    // Collects stretches of pixels the eraser may change. A is the picture at 32 bits; B, needed
    // unless imageIs32, shows the mask as a 32-bit picture, white where transparent and black
    // where opaque.
    std::vector<EraserRun> runs;
    const bool screen = PrimaryIsScreen();
    if (!A.HasImage() || A.BPP() != 32) return runs;
    if (!imageIs32 && (!B.HasImage() || B.BPP() != 32 || B.Width() != A.Width() || B.Height() != A.Height()))
        return runs;
    // The reference: the primary colour (ColorScreen for the screen at 32
    // bits), read as its red, green and blue.
    const uint32_t reference = (!screen || imageIs32) ? GetToolColor(1, 0, 0) : 0xFFFFFFu;
    const int32_t refRed = (reference >> 16) & 0xFF, refGreen = (reference >> 8) & 0xFF, refBlue = reference & 0xFF;
    // 100 percent is 765, the largest sum of three channel differences.
    const int32_t tolerance = RoundHalfEven(EraserTolerance * 7.65);
    const int32_t w = A.Width(), h = A.Height();
    for (int32_t r = 0; r < h; ++r) {
        const uint8_t* a = A.Row(r);
        const uint8_t* b = imageIs32 ? nullptr : B.Row(r);
        int32_t start = -1;
        // One step past the edge, where nothing is erasable, closes a run that reaches it: in a
        // width of 4, pixels 2 and 3 give start 2 and end 4.
        for (int32_t x = 0; x <= w; ++x) {
            bool erasable = false;
            if (x < w) {
                const uint8_t* pa = a + x * 4;
                const uint8_t* pb = b ? b + x * 4 : nullptr;
                // At an EraserTolerance of 20 the limit is 153, so channel differences of 60, 50
                // and 40 (150) still match.
                const int32_t distance =
                    std::abs(pa[2] - refRed) + std::abs(pa[1] - refGreen) + std::abs(pa[0] - refBlue);
                // With the screen as primary colour, transparent pixels are wanted and their
                // colour is ignored; otherwise the colour must match and the pixel must not be
                // transparent already.
                if (screen)
                    erasable = imageIs32 ? pa[3] == 0 : (pb[0] == 255 && pb[1] == 255 && pb[2] == 255);
                else
                    erasable = distance <= tolerance && (imageIs32 ? pa[3] != 0 : (pb[0] | pb[1] | pb[2]) == 0);
            }
            if (erasable && start < 0) start = x;
            if (!erasable && start >= 0) {
                // The end is exclusive and the row is counted from the top, so memory row 0 of 32
                // becomes 31. Runs therefore come out bottom row first.
                runs.push_back({h - 1 - r, start, x});
                start = -1;
            }
        }
    }
    return runs;
}
