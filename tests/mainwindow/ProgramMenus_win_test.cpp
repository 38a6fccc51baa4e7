// The program as a user meets it: started with a clean settings key, its
// File menu opened from the keyboard by window messages, the pop-up and the
// settings panel looked at on the screen. The shot is left in the test
// output folder for a person to look at.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TestPaths.h"
#include "app/ChildProcess_win.h"
#include "app/ProgramVersion_win.h"
#include "app/modCommon_win.h"
#include "app/modMain.h"
#include "app/modRegistry_win.h"
#include "base/WideText_win.h"
#include "forms/DibSection_win.h"

namespace {
DibSection Shoot(const RECT& r) {
    DibSection shot(r.right - r.left, r.bottom - r.top);
    HDC screen = GetDC(nullptr);
    BitBlt(shot.dc(), 0, 0, r.right - r.left, r.bottom - r.top, screen, r.left, r.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    return shot;
}

void SaveBmp(DibSection& shot, int32_t w, int32_t h, const std::wstring& path) {
    BITMAPINFOHEADER bi{sizeof(bi), w, -h, 1, 32, BI_RGB};
    BITMAPFILEHEADER bf{};
    bf.bfType = 0x4D42;
    bf.bfOffBits = sizeof(bf) + sizeof(bi);
    bf.bfSize = bf.bfOffBits + static_cast<DWORD>(w * h * 4);
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return;
    DWORD n = 0;
    WriteFile(f, &bf, sizeof(bf), &n, nullptr);
    WriteFile(f, &bi, sizeof(bi), &n, nullptr);
    for (int32_t y = 0; y < h; ++y) WriteFile(f, shot.Row(y), static_cast<DWORD>(w * 4), &n, nullptr);
    CloseHandle(f);
}

// A plain system pop-up with the same entries, shown in this process: its
// height and the tops and bottoms of its item rows.
struct PlainPopup {
    int32_t height = 0;
    std::vector<std::pair<int32_t, int32_t>> rows;  // item rows only, from the pop-up's top
};
PlainPopup* g_measure = nullptr;
HMENU g_menu = nullptr;
HWND g_owner = nullptr;

void CALLBACK MeasureWhileShown(HWND, UINT, UINT_PTR id, DWORD) {
    HWND popup = FindVisibleWindow(GetCurrentProcessId(), L"#32768");
    if (!popup) return;
    KillTimer(nullptr, id);
    RECT pr{};
    GetWindowRect(popup, &pr);
    g_measure->height = pr.bottom - pr.top;
    for (int i = 0; i < GetMenuItemCount(g_menu); ++i) {
        MENUITEMINFOW mi{sizeof(mi), MIIM_FTYPE};
        GetMenuItemInfoW(g_menu, i, TRUE, &mi);
        RECT ir{};
        if ((mi.fType & MFT_SEPARATOR) || !GetMenuItemRect(g_owner, g_menu, i, &ir)) continue;
        // Screen coordinates; Wine gives them in the pop-up's client area.
        POINT client{0, 0};
        ClientToScreen(popup, &client);
        const int32_t shift = ir.top >= pr.top ? -pr.top : client.y - pr.top;
        g_measure->rows.emplace_back(ir.top + shift, ir.bottom + shift);
    }
    EndMenu();
}

PlainPopup MeasurePlainPopup(const std::vector<std::wstring>& entries) {
    PlainPopup result;
    g_owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    g_menu = CreatePopupMenu();
    UINT id = 1;
    for (const std::wstring& e : entries)
        AppendMenuW(g_menu, e == L"-" ? MF_SEPARATOR : MF_STRING, e == L"-" ? 0 : id++, e.c_str());
    g_measure = &result;
    SetForegroundWindow(g_owner);
    SetTimer(nullptr, 0, 100, MeasureWhileShown);
    TrackPopupMenu(g_menu, TPM_LEFTALIGN | TPM_TOPALIGN, 300, 200, 0, g_owner, nullptr);
    DestroyMenu(g_menu);
    DestroyWindow(g_owner);
    g_measure = nullptr;
    return result;
}
}  // namespace

TEST(ProgramAsAUserSees, FileMenuAndSettingsPanelOnTheScreen) {
    const std::wstring exe = GetProgramFolder() + L"\\quillmara.exe";
    const auto version = ReadProgramVersion(exe);
    ASSERT_TRUE(version);
    const std::wstring key = L"Software\\Brantwyk\\Quillmara\\Settings";
    RegRemoveKey(HKEY_CURRENT_USER, key);
    // A clean key that a start keeps (the version stored) and no welcome window.
    RegWriteString(HKEY_CURRENT_USER, key, L"Version", ToWide(MakeVersionKey(*version)));
    RegWriteString(HKEY_CURRENT_USER, key, L"ShowTip", L"0");

    const std::vector<std::wstring> fileEntries = {
        L"打开\tCtrl+O", L"创建\tCtrl+N", L"-", L"保存\tCtrl+S", L"保存预览图\tCtrl+P", L"-",
        L"重新载入图片及嵌入设置\tShift+F5", L"清除图片\tShift+Del", L"-", L"保存为模版", L"保存为卡片程序", L"-",
        L"批量处理", L"-", L"退出\tCtrl+X"};
    const PlainPopup plain = MeasurePlainPopup(fileEntries);
    ASSERT_GT(plain.height, 0) << "the plain pop-up did not show";
    ASSERT_EQ(plain.rows.size(), 10u);

    ChildProcess program(exe, L"");
    ASSERT_TRUE(program.ok());
    HWND main = WaitForVisibleWindow(program.pid(), L"QmForm", 30000);
    ASSERT_NE(main, nullptr);
    SetForegroundWindow(main);
    Sleep(500);
    PumpUntil([] { return false; }, 300);

    // The settings panel: the rows from the top of the client area, 25 pixels each.
    POINT origin{0, 0};
    ClientToScreen(main, &origin);
    RECT client{};
    GetClientRect(main, &client);
    const RECT panel{origin.x, origin.y, origin.x + 210, origin.y + client.bottom};
    DibSection panelShot = Shoot(panel);
    SaveBmp(panelShot, 210, client.bottom, std::wstring(_CRT_WIDE(QM_TEST_OUTPUT_DIR)) + L"\\settings-panel.bmp");
    const std::set<int32_t> headerRows = {0, 8, 17, 24, 28, 33, 39, 42};
    std::set<uint32_t> headerColours, rowColours;
    for (int32_t row = 0; row < 46 && row * 25 + 25 <= client.bottom; ++row) {
        const uint32_t colour = panelShot.Pixel(120, row * 25 + 3);  // above the row's text
        (headerRows.count(row) ? headerColours : rowColours).insert(colour);
    }
    ASSERT_FALSE(headerColours.empty());
    EXPECT_EQ(headerColours.size(), 1u) << "every header row in one colour";
    EXPECT_EQ(rowColours.count(*headerColours.begin()), 0u) << "no settings row in the header colour";

    // The File menu from the keyboard: the menu key, then Down.
    PostMessageW(main, WM_SYSCOMMAND, SC_KEYMENU, 0);
    PumpUntil([] { return false; }, 300);
    PostMessageW(main, WM_KEYDOWN, VK_DOWN, 0);
    HWND popup = WaitForVisibleWindow(program.pid(), L"#32768", 10000);
    ASSERT_NE(popup, nullptr) << "no pop-up menu came";
    PumpUntil([] { return false; }, 500);
    RECT pr{};
    GetWindowRect(popup, &pr);
    EXPECT_EQ(pr.bottom - pr.top, plain.height);
    DibSection menuShot = Shoot(pr);
    const int32_t w = pr.right - pr.left, h = pr.bottom - pr.top;
    SaveBmp(menuShot, w, h, std::wstring(_CRT_WIDE(QM_TEST_OUTPUT_DIR)) + L"\\file-menu.bmp");
    for (const auto& [top, bottom] : plain.rows) {
        ASSERT_TRUE(top >= 0 && bottom <= h) << top << ".." << bottom << " outside " << h;
        // Text: pixels of the row unlike its own background, left of the shortcuts.
        const uint32_t back = menuShot.Pixel(w - 4, (top + bottom) / 2);
        int32_t ink = 0;
        for (int32_t y = top; y < bottom && y < h; ++y)
            for (int32_t x = 4; x < w / 2; ++x) ink += menuShot.Pixel(x, y) != back;
        EXPECT_GT(ink, 20) << "an item row without text at " << top;
    }

    PostMessageW(main, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageW(main, WM_KEYDOWN, VK_ESCAPE, 0);
    PumpUntil([] { return false; }, 300);
    EXPECT_TRUE(CloseAnsweringYes(main)) << "no question on closing";
    EXPECT_EQ(program.Wait(20000), std::optional<DWORD>(0));
    RegRemoveKey(HKEY_CURRENT_USER, key);
}
