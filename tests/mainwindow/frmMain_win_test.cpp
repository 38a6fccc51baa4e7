// Starts the program itself and checks what the start-up leaves behind.
#include "mainwindow/frmMain_win.h"

#include <gtest/gtest.h>
#include <psapi.h>

#include <cwctype>

#include "app/ProgramVersion_win.h"
#include "base/WideText_win.h"
#include "app/modCommon_win.h"
#include "app/modRegistry_win.h"
#include "app/ChildProcess_win.h"
#include "app/ProgramValuesGuard.h"

namespace {
// A visible window of the program's own class that `owner` owns: the modal
// boxes the main window shows.
HWND WaitForOwnedWindow(HWND owner, DWORD ms) {
    HWND found = nullptr;
    PumpUntil(
        [&] {
            DWORD pid = 0;
            GetWindowThreadProcessId(owner, &pid);
            for (HWND w = FindWindowExW(nullptr, nullptr, frmMain::kClassName, nullptr); w;
                 w = FindWindowExW(nullptr, w, frmMain::kClassName, nullptr)) {
                DWORD wp = 0;
                GetWindowThreadProcessId(w, &wp);
                if (wp == pid && w != owner && GetWindow(w, GW_OWNER) == owner && IsWindowVisible(w)) found = w;
            }
            return found != nullptr;
        },
        ms);
    return found;
}
}  // namespace

TEST(Program, StartsIntoItsTitledWindowAndClosesCleanly) {
    const std::wstring exe = GetProgramFolder() + L"\\quillmara.exe";
    const auto version = ReadProgramVersion(exe);
    ASSERT_TRUE(version);
    const std::wstring key = L"Software\\Brantwyk\\Quillmara\\Settings";
    RegRemoveKey(HKEY_CURRENT_USER, key);

    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    std::wstring cmd = L"\"" + exe + L"\"";
    ASSERT_TRUE(CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    const HWND mainWindow = WaitForVisibleWindow(pi.dwProcessId, frmMain::kClassName, 30000);
    if (!mainWindow) TerminateProcess(pi.hProcess, 1);
    ASSERT_TRUE(mainWindow) << "no visible main window";

    // The manifest brings in the common controls of version 6 (side by side).
    HMODULE modules[512];
    DWORD needed = 0;
    ASSERT_TRUE(K32EnumProcessModules(pi.hProcess, modules, sizeof(modules), &needed));
    std::wstring comctl;
    for (DWORD i = 0; i < needed / sizeof(HMODULE) && i < 512; ++i) {
        wchar_t path[MAX_PATH] = {};
        K32GetModuleFileNameExW(pi.hProcess, modules[i], path, MAX_PATH);
        std::wstring lower(path);
        for (wchar_t& c : lower) c = static_cast<wchar_t>(towlower(c));
        if (lower.size() >= 12 && lower.substr(lower.size() - 12) == L"comctl32.dll") comctl = lower;
    }
    EXPECT_NE(comctl.find(L"microsoft.windows.common-controls"), std::wstring::npos) << comctl;

    wchar_t title[256] = {};
    GetWindowTextW(mainWindow, title, 256);
    EXPECT_EQ(std::wstring(title), ToWide(MakeAppTitleText(*version)));
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, key, L"Version", L""), ToWide(MakeVersionKey(*version)));

    // A first start greets with the welcome window over the main window.
    const HWND welcome = WaitForOwnedWindow(mainWindow, 15000);
    ASSERT_NE(welcome, nullptr) << "no welcome window at the first start";
    PostMessageW(welcome, WM_CLOSE, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(welcome); }, 10000));

    EXPECT_TRUE(CloseAnsweringYes(mainWindow)) << "no question on closing";
    const DWORD waited = WaitForSingleObject(pi.hProcess, 20000);
    if (waited != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
    EXPECT_EQ(waited, WAIT_OBJECT_0);
    DWORD code = 99;
    GetExitCodeProcess(pi.hProcess, &code);
    EXPECT_EQ(code, 0u);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}

// ---- the single-instance guard, dropped files and the about box ----

#include <shellapi.h>
#include <shlobj.h>

#include <vector>

#include "DroppedFiles_win.h"
#include "app/TempFolder_win.h"
#include "app/modMain.h"


TEST(MainWindow, DropFileOpensFileZeroOnlyWhenReady) {
    const ProgramValuesGuard keep;
    std::vector<std::wstring> opened;
    frmMain::Instance().SetOpenImageHook(
        [&](const std::wstring& path, bool crop, bool reset) {
            EXPECT_FALSE(crop);
            EXPECT_TRUE(reset);
            opened.push_back(path);
        });
    App().Window.Set(WindowState::Idle);
    frmMain::Instance().DropFile(MakeDrop({L"C:\\one.png", L"C:\\two.png"}));
    EXPECT_EQ(opened, std::vector<std::wstring>{L"C:\\one.png"});

    App().Window.Set(WindowState::Loading);
    HDROP ignored = MakeDrop({L"C:\\three.png"});
    frmMain::Instance().DropFile(ignored);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(GlobalSize(ignored), 0u) << "the drop handle is released";
    App().Window.Set(WindowState::Idle);
    frmMain::Instance().SetOpenImageHook(nullptr);
}


TEST(Program, SecondStartHandsItsCommandLineToTheFirst) {
    // A copy under its own name: its id differs from quillmara.exe's, so
    // other tests that start the program do not meet this one.
    TempFolder dir;
    const std::wstring exe = dir / L"qmsecond.exe";
    ASSERT_TRUE(CopyFileW((GetProgramFolder() + L"\\quillmara.exe").c_str(), exe.c_str(), FALSE));
    CopyFileW((GetProgramFolder() + L"\\zlib1.dll").c_str(), (dir / L"zlib1.dll").c_str(), FALSE);

    // A start that was seen before: no welcome window in the way.
    const auto version = ReadProgramVersion(exe);
    ASSERT_TRUE(version);
    const std::wstring key = L"Software\\Brantwyk\\Quillmara\\Settings";
    RegWriteString(HKEY_CURRENT_USER, key, L"Version", ToWide(MakeVersionKey(*version)));
    RegWriteString(HKEY_CURRENT_USER, key, L"ShowTip", L"0");

    ChildProcess first(exe, L"");
    ASSERT_TRUE(first.ok());
    HWND main = WaitForVisibleWindow(first.pid(), frmMain::kClassName, 30000);
    ASSERT_NE(main, nullptr);

    // The second start gives "-about" to the first and ends.
    const auto code = RunChild(exe, L"-about");
    ASSERT_TRUE(code.has_value()) << "the second start did not end";
    EXPECT_EQ(*code, 0u);
    HWND about = WaitForOwnedWindow(main, 15000);
    ASSERT_NE(about, nullptr) << "the first instance did not run the about command";
    wchar_t caption[64] = {};
    GetWindowTextW(about, caption, 64);
    EXPECT_EQ(std::wstring(caption), L"Quillmara");
    PostMessageW(about, WM_CLOSE, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(about); }, 10000));

    // The About item of the system menu opens the same box.
    PostMessageW(main, WM_SYSCOMMAND, 0, 0);
    about = WaitForOwnedWindow(main, 15000);
    ASSERT_NE(about, nullptr);
    PostMessageW(about, WM_CLOSE, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(about); }, 10000));

    EXPECT_TRUE(CloseAnsweringYes(main)) << "no question on closing";
    EXPECT_EQ(first.Wait(20000), std::optional<DWORD>(0));
}
