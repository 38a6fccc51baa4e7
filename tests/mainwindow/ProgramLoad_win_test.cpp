// The program's start as a user meets it: quillmara.exe with a picture on
// its command line, its window looked at on the screen, and later starts
// handing their pictures to the running window. The shots are left in the
// test output folder for a person to look at.
#include <windows.h>

#include <gtest/gtest.h>

#include "TestPaths.h"
#include "app/ChildProcess_win.h"
#include "app/ProgramVersion_win.h"
#include "app/modCommon_win.h"
#include "app/modMain.h"
#include "app/modRegistry_win.h"
#include "base/WideText_win.h"
#include "forms/DibSection_win.h"
#include "mainwindow/frmMain_win.h"

namespace {
const std::wstring kKey = L"Software\\Brantwyk\\Quillmara\\Settings";
const std::wstring kFixtures = std::wstring(_CRT_WIDE(QM_FIXTURE_DIR)) + L"\\mainwindow\\";
constexpr uint32_t kRed = 0xC81E28;    // the 120 x 80 picture, 0x00RRGGBB
constexpr uint32_t kGreen = 0x1EA046;  // the 60 x 40 one

// The pixels of one colour in the window's client area, and their bounds.
struct ColourArea {
    int32_t count = 0;
    int32_t width = 0, height = 0;
};

ColourArea Look(HWND window, uint32_t colour, const wchar_t* shotName) {
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const int32_t w = client.right, h = client.bottom;
    DibSection shot(w, h);
    HDC screen = GetDC(nullptr);
    BitBlt(shot.dc(), 0, 0, w, h, screen, origin.x, origin.y, SRCCOPY);
    ReleaseDC(nullptr, screen);
    ColourArea area;
    int32_t left = w, top = h, right = -1, bottom = -1;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if ((shot.Pixel(x, y) & 0xFFFFFF) == colour) {
                ++area.count;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (area.count) area.width = right - left + 1, area.height = bottom - top + 1;
    // For a person: the client area as a bitmap.
    BITMAPINFOHEADER bi{sizeof(bi), w, -h, 1, 32, BI_RGB};
    BITMAPFILEHEADER bf{};
    bf.bfType = 0x4D42;
    bf.bfOffBits = sizeof(bf) + sizeof(bi);
    bf.bfSize = bf.bfOffBits + static_cast<DWORD>(w * h * 4);
    const std::wstring path = std::wstring(_CRT_WIDE(QM_TEST_OUTPUT_DIR)) + L"\\" + shotName;
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (f != INVALID_HANDLE_VALUE) {
        DWORD n = 0;
        WriteFile(f, &bf, sizeof(bf), &n, nullptr);
        WriteFile(f, &bi, sizeof(bi), &n, nullptr);
        for (int32_t y = 0; y < h; ++y) WriteFile(f, shot.Row(y), static_cast<DWORD>(w * 4), &n, nullptr);
        CloseHandle(f);
    }
    return area;
}

struct ProgramStart : ::testing::Test {
    std::wstring exe = GetProgramFolder() + L"\\quillmara.exe";
    void SetUp() override {
        const auto version = ReadProgramVersion(exe);
        ASSERT_TRUE(version);
        RegRemoveKey(HKEY_CURRENT_USER, kKey);
        // The version of this build: the start keeps the settings below.
        RegWriteString(HKEY_CURRENT_USER, kKey, L"Version", ToWide(MakeVersionKey(*version)));
        RegWriteString(HKEY_CURRENT_USER, kKey, L"ShowTip", L"0");
        RegWriteString(HKEY_CURRENT_USER, kKey, L"ImageRegionAuto", L"False");
    }
    void TearDown() override { RegRemoveKey(HKEY_CURRENT_USER, kKey); }
    static void Settle() { PumpUntil([] { return false; }, 1500); }
};
}  // namespace

TEST_F(ProgramStart, APictureOnTheCommandLineIsShownAndLaterStartsReachTheWindow) {
    RegWriteString(HKEY_CURRENT_USER, kKey, L"WindowState", L"2");
    ChildProcess program(exe, L"\"" + kFixtures + L"one-colour-120x80.png\"");
    ASSERT_TRUE(program.ok());
    HWND main = WaitForVisibleWindow(program.pid(), frmMain::kClassName, 30000);
    ASSERT_NE(main, nullptr);
    // Handled before the window showed: the normal state, the picture there.
    EXPECT_FALSE(IsZoomed(main));
    Settle();
    ColourArea first = Look(main, kRed, L"load-first-start.bmp");
    EXPECT_EQ(first.width, 120);
    EXPECT_EQ(first.height, 80);
    EXPECT_EQ(first.count, 120 * 80);

    PostMessageW(main, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_TRUE(PumpUntil([&] { return IsZoomed(main) != FALSE; }, 10000));
    const auto code = RunChild(exe, L"\"" + kFixtures + L"one-colour-60x40.png\"");
    EXPECT_EQ(code, std::optional<DWORD>(0));
    EXPECT_TRUE(PumpUntil([&] { return !IsZoomed(main); }, 10000));
    Settle();
    ColourArea second = Look(main, kGreen, L"load-second-start.bmp");
    EXPECT_EQ(second.width, 60);
    EXPECT_EQ(second.height, 40);
    EXPECT_EQ(second.count, 60 * 40);
    EXPECT_EQ(Look(main, kRed, L"load-second-start.bmp").count, 0);

    EXPECT_TRUE(CloseAnsweringYes(main)) << "no question on closing";
    program.Wait(20000);
}

TEST_F(ProgramStart, PrevInstanceFalseHandlesNoCommandLine) {
    RegWriteString(HKEY_CURRENT_USER, kKey, L"PrevInstance", L"False");
    ChildProcess program(exe, L"\"" + kFixtures + L"one-colour-120x80.png\"");
    HWND main = WaitForVisibleWindow(program.pid(), frmMain::kClassName, 30000);
    ASSERT_NE(main, nullptr);
    Settle();
    EXPECT_EQ(Look(main, kRed, L"load-not-handed.bmp").count, 0);
    EXPECT_EQ(RunChild(exe, L"\"" + kFixtures + L"one-colour-60x40.png\""), std::optional<DWORD>(0));
    Settle();
    EXPECT_EQ(Look(main, kGreen, L"load-not-handed.bmp").count, 0);
    EXPECT_TRUE(CloseAnsweringYes(main)) << "no question on closing";
    program.Wait(20000);
}
