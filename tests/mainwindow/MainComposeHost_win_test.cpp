// What the composition asks of the loaded main window, seen on the window
// itself: edit mode off shows the source picture alone on the work area,
// and the settings grid's row tip reaches the grid's tooltip.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "MainFrameFixture_win.h"
#include "TestPaths.h"

namespace {
// The colours the work area shows, read from its persistent layer.
struct Shown {
    HDC dc;
    COLORREF At(int32_t x, int32_t y) const {
        GdiFlush();
        return GetPixel(dc, x, y);
    }
};

struct HostWindow : MainFrameTest {
    static constexpr COLORREF kSource = RGB(0, 128, 255);  // flat240x180.png
    void SetUp() override {
        MainFrameTest::SetUp();
        form->Options().SetChecked(OptionMark::ImageRegionAuto, false);
        for (const char16_t* side : {u"Listbox1", u"Listbox2", u"Listbox3", u"picTop", u"picRegion"})
            Find(side)->SetVisible(false);
        SetClientSize(900, 600);
    }
    bool IsSource(COLORREF c) const {
        return std::abs(GetRValue(c) - 0) <= 8 && std::abs(GetGValue(c) - 128) <= 8 && std::abs(GetBValue(c) - 255) <= 8;
    }
    // The source-coloured run along the row y: its first column and length.
    std::pair<int32_t, int32_t> SourceRun(const Shown& shown, int32_t y, int32_t width) const {
        int32_t first = -1, count = 0;
        for (int32_t x = 0; x < width; ++x)
            if (IsSource(shown.At(x, y))) {
                if (first < 0) first = x;
                ++count;
            }
        return {first, count};
    }
};
}  // namespace

// With edit mode off the work area fills the window above the status bar
// and shows the source at its own size (it is smaller), centred on the
// theme colour: not the composed picture of the output size.
TEST_F(HostWindow, EditModeOffShowsTheSourcePictureAlone) {
    Context().rows.SetListFromKey(u"ImageSize", u"120x90");
    form->Options().SetChecked(OptionMark::RefreshNow, true);
    Context().composer.OpenImage(FixturePath("mainwindow/flat240x180.png"));
    DoEvents();
    ASSERT_EQ(App().OutputWidth, 120);

    form->Options().SetChecked(OptionMark::RefreshNow, false);
    Context().composer.CreateImage();
    DoEvents();
    PictureBox& area = Picture(u"picDraw");
    EXPECT_EQ(area.ScaleWidth(), 900);
    EXPECT_EQ(area.ScaleHeight(), 600 - Find(u"Text1")->Height());
    const Shown shown{area.hDC()};
    const int32_t w = static_cast<int32_t>(area.ScaleWidth()), h = static_cast<int32_t>(area.ScaleHeight());
    // Centred: (900 - 240) / 2 = 330 and (577 - 180) / 2 = 198.5, the
    // fitting routine's own rounding either way.
    const auto [left, width] = SourceRun(shown, h / 2, w);
    EXPECT_EQ(width, 240);
    EXPECT_EQ(left, 330);
    int32_t top = -1, height = 0;
    for (int32_t y = 0; y < h; ++y)
        if (IsSource(shown.At(w / 2, y))) {
            if (top < 0) top = y;
            ++height;
        }
    EXPECT_EQ(height, 180);
    EXPECT_NEAR(top, 198.5, 0.5);
    const COLORREF light = static_cast<COLORREF>(App().ThemeLightColor);
    EXPECT_EQ(shown.At(5, 5), light);
    EXPECT_EQ(shown.At(w - 5, h - 5), light);
}

// A release on a row of the settings grid, posted to the grid's window,
// gives the grid the tip "title [value]" through the form's tooltips.
TEST_F(HostWindow, ARowsTipReachesTheSettingsGrid) {
    ctlListbox& grid = List(u"Listbox1");
    grid.SetVisible(true);
    grid.Move(0, 0, 210, 500);
    DoEvents();
    int32_t row = -1;
    for (int32_t i = 0; i < grid.ListCount() && row < 0; ++i)
        if (!grid.List(i).empty() && (i + 1) * grid.ItemHeight() < 500) row = i;
    ASSERT_GE(row, 0);
    const LPARAM at = MAKELPARAM(20, row * grid.ItemHeight() + grid.ItemHeight() / 2);
    PostMessageW(grid.hWnd(), WM_MOUSEMOVE, 0, at);
    PostMessageW(grid.hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(grid.hWnd(), WM_LBUTTONUP, 0, at);
    DoEvents();

    // The tip of the grid's window, from whichever tooltip window holds it.
    std::vector<HWND> tooltips;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM out) -> BOOL {
            wchar_t name[64] = {};
            GetClassNameW(w, name, 64);
            if (std::wstring(name) == TOOLTIPS_CLASSW) reinterpret_cast<std::vector<HWND>*>(out)->push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&tooltips));
    std::wstring text;
    for (HWND tips : tooltips) {
        wchar_t buffer[256] = {};
        TOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = GetParent(grid.hWnd());
        tool.uId = reinterpret_cast<UINT_PTR>(grid.hWnd());
        tool.lpszText = buffer;
        SendMessageW(tips, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
        if (buffer[0]) text = buffer;
    }
    EXPECT_EQ(ToU16(text), grid.TitleText(row) + u" [" + grid.List(row) + u"]");
    EXPECT_EQ(grid.ToolTipText(), grid.TitleText(row) + u" [" + grid.List(row) + u"]");
}
