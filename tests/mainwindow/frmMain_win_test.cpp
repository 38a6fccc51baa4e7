// Starts the program itself and checks what the start-up leaves behind.
#include "mainwindow/frmMain_win.h"

#include <gtest/gtest.h>
#include <psapi.h>

#include <cwctype>

#include "app/ProgramVersion_win.h"
#include "app/WideText_win.h"
#include "app/modCommon_win.h"
#include "app/modRegistry_win.h"

namespace {
struct Search {
    DWORD pid;
    HWND found = nullptr;
};

BOOL CALLBACK FindMainWindow(HWND wnd, LPARAM lp) {
    auto* s = reinterpret_cast<Search*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    wchar_t cls[64] = {};
    GetClassNameW(wnd, cls, 64);
    if (pid == s->pid && std::wstring(cls) == frmMain::kClassName && IsWindowVisible(wnd)) {
        s->found = wnd;
        return FALSE;
    }
    return TRUE;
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
    Search search{pi.dwProcessId};
    for (int i = 0; i < 300 && !search.found; ++i) {
        Sleep(100);
        EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&search));
    }
    if (!search.found) TerminateProcess(pi.hProcess, 1);
    ASSERT_TRUE(search.found) << "no visible main window";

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
    GetWindowTextW(search.found, title, 256);
    EXPECT_EQ(std::wstring(title), ToWide(MakeAppTitleText(*version)));
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, key, L"Version", L""), ToWide(MakeVersionKey(*version)));

    PostMessageW(search.found, WM_CLOSE, 0, 0);
    const DWORD waited = WaitForSingleObject(pi.hProcess, 20000);
    if (waited != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
    EXPECT_EQ(waited, WAIT_OBJECT_0);
    DWORD code = 99;
    GetExitCodeProcess(pi.hProcess, &code);
    EXPECT_EQ(code, 0u);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}
