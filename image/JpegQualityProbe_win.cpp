/*
 * Encodes one 16 by 16 pattern as JPEG through GDI+ at qualities 30 and 95 and compares the two
 * files. The answer is kept for the life of the process, and an override, while set, is returned
 * before the probe is reached.
 */
#include "image/JpegQualityProbe_win.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstdint>
#include <vector>

#include "base/GdiPlusSession_win.h"
#include "base/GdipObjects_win.h"
#include "image/GdiPlusBitmap_win.h"
#include "image/cGDIPlus_win.h"

namespace {
std::optional<bool> g_override;

bool Probe() {
    // Declared before the bitmap, so it is destroyed after it: GDI+ objects must be gone before
    // GDI+ shuts down.
    GdiPlusSession session;
    if (!session) return false;
    // A pattern with detail in every block, so that the coefficients the
    // quantiser drops differ between the two qualities.
    constexpr int32_t kSide = 16;
    std::vector<uint8_t> bits(kSide * kSide * 4);
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x) {
            uint8_t* p = &bits[static_cast<size_t>(y * kSide + x) * 4];
            p[0] = static_cast<uint8_t>(x * 37 + y * 11);
            p[1] = static_cast<uint8_t>((x ^ y) * 29);
            p[2] = static_cast<uint8_t>(y * 53 + x * 5);
            p[3] = 255;
        }
    GdipImage bmp(UprightBitmap(bits.data(), kSide, kSide, PixelFormat32bppRGB));
    if (!bmp) return false;
    std::vector<uint8_t> low, high;
    auto* bitmap = static_cast<Gdiplus::GpBitmap*>(bmp.get());
    if (!EncodeJpegWithGdiPlus(bitmap, 30, 0, 0, low) || !EncodeJpegWithGdiPlus(bitmap, 95, 0, 0, high))
        return false;
    return low != high;
}
}  // namespace

bool GdiPlusJpegHonoursQuality() {
    if (g_override) return *g_override;
    // The first call without an override runs the probe; a failure to start GDI+ is remembered as
    // false too.
    static const bool honours = Probe();
    return honours;
}

void OverrideJpegQualityProbe(std::optional<bool> honours) { g_override = honours; }
