#include "app/modXpThemeSupport_win.h"

#include <gtest/gtest.h>


TEST(VisualStyles, NoCommonControlsMeansNoVersion6) {
    // The tests carry no manifest. (Wine's version 6 library also reports
    // 5.81, so under Wine the themed start-up is always the plain one.)
    if (GetModuleHandleW(L"comctl32.dll") == nullptr) {
        EXPECT_FALSE(IsComCtl6Loaded());
    }
    InitThemedControls();
    EXPECT_TRUE(ThemedControlsInitialised());
}

TEST(VisualStyles, TranslateColorAndDrawRect) {
    EXPECT_EQ(pvTranslateColor(0x00332211), 0x00332211u);
    EXPECT_EQ(pvTranslateColor(static_cast<int32_t>(0x80000000 | COLOR_WINDOW)), GetSysColor(COLOR_WINDOW));

    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = 4;
    bi.bmiHeader.biHeight = -4;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bmp);
    pvDrawRect(dc, 1, 1, 2, 2, RGB(10, 20, 30));
    GdiFlush();
    const auto* px = static_cast<const uint32_t*>(bits);
    EXPECT_EQ(px[0], 0u);
    EXPECT_EQ(px[1 * 4 + 1] & 0xFFFFFF, 0x0A141Eu);  // BGRA in memory: blue 30, green 20, red 10
    EXPECT_EQ(px[2 * 4 + 2] & 0xFFFFFF, 0x0A141Eu);
    EXPECT_EQ(px[3 * 4 + 3], 0u);
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
}
