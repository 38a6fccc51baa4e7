/*
 * Hands popup windows to ShowPngLayeredWindow and reads their extended style back to see that they
 * became layered. A readable PNG and a missing one must both give 0.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "TestPaths.h"
#include "base/WinHandles_win.h"
#include "render/primitives/LayeredPicture_win.h"

namespace {
HWND TopWindow() {
    // Without WS_VISIBLE the popup is never shown; the caller destroys it.
    return CreateWindowExW(0, L"STATIC", L"layered", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
}

bool IsLayered(HWND wnd) { return (GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; }
}  // namespace

TEST(LayeredPicture, PictureFileShownAsLayeredWindow) {
    HWND wnd = TopWindow();
    WindowDC windowDC(wnd);
    HDC dc = windowDC.get();
    const std::wstring file = L"" QM_FIXTURE_DIR L"/pngsuite/basn6a08.png";
    // Checked first because a missing fixture would otherwise go unnoticed.
    ASSERT_NE(GetFileAttributesW(file.c_str()), INVALID_FILE_ATTRIBUTES) << "fixture missing";
    EXPECT_EQ(ShowPngLayeredWindow(file, wnd, dc, 32, 32), 0);
    EXPECT_TRUE(IsLayered(wnd));
    // An unreadable file still leaves the window layered.
    HWND other = TopWindow();
    EXPECT_EQ(ShowPngLayeredWindow(L"Z:\\no\\such.png", other, dc, 32, 32), 0);
    EXPECT_TRUE(IsLayered(other));
    DestroyWindow(other);
    DestroyWindow(wnd);
}
