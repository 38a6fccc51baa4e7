#include <windows.h>

#include <gtest/gtest.h>

#include <random>

#include "palette/color/cPalette.h"

// The portable nearest-entry rule agrees with GDI's lookup on the logical
// palette (queried with R x 65536 + G x 256 + B, as the entries lie).
TEST(cPaletteWin, NearestEntryAgreesWithGdi) {
    std::mt19937 random(17);
    for (int which = 0; which < 6; ++which) {
        cPalette p;
        switch (which) {
            case 0: p.CreateEGA(); break;
            case 1: p.CreateHalftone(2); break;
            case 2: p.CreateWebsafe(); break;
            case 3: p.CreateSpectrum(); break;
            case 4: p.CreateWindowXPBasic(); break;
            case 5: p.CreateGreyScale(1); break;
        }
        ASSERT_NE(p.hPal(), nullptr);
        for (int i = 0; i < 2000; ++i) {
            const auto r = static_cast<uint8_t>(random()), g = static_cast<uint8_t>(random()),
                       b = static_cast<uint8_t>(random());
            const UINT gdi = GetNearestPaletteIndex(p.hPal(), static_cast<COLORREF>(r * 65536 + g * 256 + b));
            ASSERT_EQ(p.ClosestIndex(r, g, b), gdi) << which << ": " << int(r) << "," << int(g) << "," << int(b);
        }
    }
    cPalette empty;
    empty.Initialize(0);
    empty.BuildLogicalPalette();
    EXPECT_EQ(empty.hPal(), nullptr);
}
