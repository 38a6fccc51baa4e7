#include "base/BitmapInfo_win.h"
#include "app/modXpThemeSupport_win.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <vector>

#include "image/modParsers_win.h"


namespace {
// A 32-bit top-down DIB in a memory DC, filled with one colour.
struct Canvas {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = nullptr;
    HGDIOBJ old = nullptr;
    uint32_t* px = nullptr;
    int w, h;
    Canvas(int width, int height, uint32_t fill) : w(width), h(height) {
        BITMAPINFO bi = BitmapInfo32(w, -h);
        void* bits = nullptr;
        bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        px = static_cast<uint32_t*>(bits);
        for (int i = 0; i < w * h; ++i) px[i] = fill;
        old = SelectObject(dc, bmp);
    }
    ~Canvas() {
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
    }
    uint32_t at(int x, int y) {
        GdiFlush();
        return px[y * w + x] & 0xFFFFFF;
    }
};

}  // namespace

TEST(VisualStyles, NoCommonControlsMeansNoVersion6) {
    // The tests carry no manifest, so the library loaded is version 5 and
    // its version is read. (Wine's version 6 library also reports 5.81, so
    // under Wine the themed start-up is always the plain one.)
    ASSERT_NE(GetModuleHandleW(L"comctl32.dll"), nullptr);
    EXPECT_FALSE(IsComCtl6Loaded());
    InitThemedControls();
    EXPECT_TRUE(ThemedControlsInitialised());
}

TEST(VisualStyles, TranslateColorAndDrawRect) {
    EXPECT_EQ(pvTranslateColor(0x00332211), 0x00332211u);
    EXPECT_EQ(pvTranslateColor(static_cast<int32_t>(0x80000000 | COLOR_WINDOW)), GetSysColor(COLOR_WINDOW));

    Canvas c(4, 4, 0);
    pvDrawRect(c.dc, 1, 1, 2, 2, RGB(10, 20, 30));
    EXPECT_EQ(c.at(0, 0), 0u);
    EXPECT_EQ(c.at(1, 1), 0x0A141Eu);  // 0x00RRGGBB in memory
    EXPECT_EQ(c.at(2, 2), 0x0A141Eu);
    EXPECT_EQ(c.at(3, 3), 0u);
}

namespace {
// A window class of the test's own that records what reaches its procedure.
std::vector<UINT>& Seen() {
    static std::vector<UINT> seen;
    return seen;
}

LRESULT CALLBACK RecordingProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg >= WM_USER || msg == WM_MOUSELEAVE || msg == WM_PRINTCLIENT || msg == WM_LBUTTONDOWN) Seen().push_back(msg);
    if (msg == WM_USER + 1) return 42;
    return DefWindowProcW(wnd, msg, wp, lp);
}

HWND RecordingWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"QmThemeProbe";
    RegisterClassW(&wc);
    return CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr, wc.hInstance, nullptr);
}

struct FakeButton : IThemedButton {
    bool Value() const override { return false; }
    bool Default() const override { return false; }
    bool Enabled() const override { return true; }
    std::wstring Caption() const override { return L""; }
    HFONT Font() const override { return nullptr; }
    int32_t BackColor() const override { return 0; }
    IPicture* Picture() const override { return nullptr; }
    IPicture* DownPicture() const override { return nullptr; }
    IPicture* DisabledPicture() const override { return nullptr; }
    bool UseMaskColor() const override { return false; }
    int32_t MaskColor() const override { return 0; }
    bool ActiveControlHasDefault() const override { return false; }
};
}  // namespace

TEST(VisualStyles, FrameHookSendsMouseLeaveAndPrintClientPastTheFrame) {
    HWND wnd = RecordingWindow();
    ASSERT_NE(wnd, nullptr);
    ASSERT_TRUE(SetWindowSubclass(wnd, pvRedirectFrame, 0, 0));
    Seen().clear();
    SendMessageW(wnd, WM_MOUSELEAVE, 0, 0);
    SendMessageW(wnd, WM_PRINTCLIENT, 0, 0);
    EXPECT_EQ(SendMessageW(wnd, WM_USER + 1, 0, 0), 42);
    EXPECT_EQ(Seen(), (std::vector<UINT>{WM_USER + 1}));
    RemoveWindowSubclass(wnd, pvRedirectFrame, 0);
    DestroyWindow(wnd);
}

TEST(VisualStyles, ButtonHookPassesMessagesOnAndTracksHot) {
    HWND wnd = RecordingWindow();
    ASSERT_NE(wnd, nullptr);
    FakeButton button;
    ASSERT_TRUE(SetWindowSubclass(wnd, pvRedirectButton, 0, reinterpret_cast<DWORD_PTR>(&button)));
    Seen().clear();
    SendMessageW(wnd, WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ(SendMessageW(wnd, WM_USER + 1, 0, 0), 42);
    EXPECT_EQ(Seen(), (std::vector<UINT>{WM_LBUTTONDOWN, WM_USER + 1}));
    // Hot only while themed; leaving clears it again.
    EXPECT_EQ(GetPropW(wnd, L"Hot") != nullptr, pvIsThemed());
    SendMessageW(wnd, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(GetPropW(wnd, L"Hot"), nullptr);
    EXPECT_EQ(Seen().back(), static_cast<UINT>(WM_MOUSELEAVE));
    RemoveWindowSubclass(wnd, pvRedirectButton, 0);
    DestroyWindow(wnd);
}

TEST(VisualStyles, FixThemeSupportNeedsCommonControls6) {
    // Under Wine the version-6 library reports 5.81, so nothing is hooked.
    HWND wnd = RecordingWindow();
    FakeButton button;
    const ThemeFixTarget targets[] = {{ThemeControlKind::CommandButton, wnd, 1, &button}};
    const bool fixed = FixThemeSupport(targets);
    EXPECT_EQ(fixed, IsComCtl6Loaded());
    DestroyWindow(wnd);
}

TEST(VisualStyles, TransparentPictureLeavesTheMaskColourOut) {
    // A 2 x 1 bitmap: red, then the mask colour green.
    const COLORREF mask = RGB(0, 255, 0);
    Canvas source(2, 1, 0);
    source.px[0] = 0xFF0000;  // red (BGRA memory order as 0x00RRGGBB)
    source.px[1] = 0x00FF00;
    SelectObject(source.dc, source.old);
    ComPtr<IPicture> picture = PictureFromHandle(source.bmp, PICTYPE_BITMAP);
    ASSERT_TRUE(picture);
    source.bmp = nullptr;  // now owned by the picture
    source.old = SelectObject(source.dc, GetStockObject(BLACK_BRUSH));

    Canvas dest(4, 2, 0x0000FF);  // blue background
    pvDrawTransparentPicture(picture.get(), dest.dc, 1, 0, 2, 1, mask);
    EXPECT_EQ(dest.at(0, 0), 0x0000FFu);
    EXPECT_EQ(dest.at(1, 0), 0xFF0000u);
    EXPECT_EQ(dest.at(2, 0), 0x0000FFu);  // the mask colour left out
    EXPECT_EQ(dest.at(1, 1), 0x0000FFu);

    // A missing picture draws nothing.
    pvDrawTransparentPicture(nullptr, dest.dc, 0, 0, 4, 2, mask);
    pvDrawDisabledPicture(nullptr, dest.dc, 0, 0, 4, 2, mask);
    EXPECT_EQ(dest.at(0, 0), 0x0000FFu);
}
