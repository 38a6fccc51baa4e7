/*
 * Checks calling DLL exports at run time by name or ordinal, with integer, floating and empty
 * results, and which folders are searched for the DLL. Known functions with known answers serve as
 * probes, and a copied DLL in the current folder shows what must not be found.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "image/cCDECL.h"

namespace {
const std::string kCheck = "123456789";  // CRC-32 0xCBF43926

TEST(RuntimeCallerWindows, OrdinalNamesTheSameExport) {
    HMODULE zlib = LoadLibraryW(L"zlib1.dll");
    ASSERT_TRUE(zlib) << "zlib1.dll belongs beside the test program";
    const FARPROC byName = GetProcAddress(zlib, "crc32");
    int ordinal = 0;
    // The ordinal is looked up instead of fixed, as it may differ between zlib builds.
    for (int n = 1; n < 200 && !ordinal; ++n)
        if (GetProcAddress(zlib, MAKEINTRESOURCEA(n)) == byName) ordinal = n;
    FreeLibrary(zlib);
    ASSERT_GT(ordinal, 0);
    cCDECL call;
    // Arguments of crc32: start value 0, data pointer and length.
    const intptr_t args[] = {0, reinterpret_cast<intptr_t>(kCheck.data()), static_cast<intptr_t>(kCheck.size())};
    const CallResult r = call.CallFunc("zlib1.dll", kReturnInt32, "#" + std::to_string(ordinal), args);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(static_cast<uint32_t>(r.integer), 0xCBF43926u);
    EXPECT_FALSE(call.CallFunc("zlib1.dll", kReturnInt32, "#65000", args).ok());
}

TEST(RuntimeCallerWindows, LastErrorAndFloatingResults) {
    cCDECL call;
    const intptr_t code[] = {1234};
    ASSERT_TRUE(call.CallFunc("kernel32.dll", kReturnEmpty, "SetLastError", code).ok());
    // Read from the caller object, because other API calls in between could overwrite the thread's
    // own value.
    EXPECT_EQ(call.LastError(), 1234u);
    const char* text = "2.5";
    const intptr_t arg[] = {reinterpret_cast<intptr_t>(text)};
    const CallResult r = call.CallFunc("msvcrt.dll", kReturnDouble, "atof", arg);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.real, 2.5);
}

// A library planted in the current folder is not loaded: only the program's
// folder and the system folder are searched.
TEST(RuntimeCallerWindows, CurrentFolderIsNotSearched) {
    wchar_t exe[MAX_PATH], temp[MAX_PATH], before[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring zlib = exe;
    zlib = zlib.substr(0, zlib.find_last_of(L"\\/") + 1) + L"zlib1.dll";
    GetTempPathW(MAX_PATH, temp);
    const std::wstring dir = std::wstring(temp) + L"qm_planted";
    CreateDirectoryW(dir.c_str(), nullptr);
    const std::wstring planted = dir + L"\\qmplanted.dll";
    ASSERT_TRUE(CopyFileW(zlib.c_str(), planted.c_str(), FALSE));
    GetCurrentDirectoryW(MAX_PATH, before);
    ASSERT_TRUE(SetCurrentDirectoryW(dir.c_str()));
    // Control step: proves that the copy is loadable, so the refusal below comes from the search
    // rule and not from a broken file.
    HMODULE ordinary = LoadLibraryW(L"qmplanted.dll");
    EXPECT_TRUE(ordinary) << "the ordinary search would have found it";
    if (ordinary) FreeLibrary(ordinary);
    cCDECL call;
    const CallResult r = call.CallFunc("qmplanted.dll", kReturnInt32, "zlibVersion", {});
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error->number, 0x80040000u);
    // The copy does export crc32, so false means that the library was not found.
    EXPECT_FALSE(CallLibraryExportExists("qmplanted.dll", "crc32"));
    // Windows does not remove a folder while it is the current one, so the old folder is restored
    // first.
    SetCurrentDirectoryW(before);
    DeleteFileW(planted.c_str());
    RemoveDirectoryW(dir.c_str());
}

}  // namespace
