/*
 * Exercises the registry helpers against the real registry, under the current user and, for the
 * file association, the classes root. Values go in through RegWriteString, or raw through SetRaw,
 * and come back through RegReadString. No test creates the key in advance, because a write creates
 * what is missing, so KeyExists can show what a read or a removal did.
 */
#include "app/modRegistry_win.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// A key of its own per test process, removed afterwards.
class RegistryTest : public ::testing::Test {
protected:
    std::wstring parent = L"Software\\Brantwyk\\QuillmaraRegTest" + std::to_wstring(GetCurrentProcessId());
    // Built from parent, which must stay declared above it because members are initialised in
    // declaration order.
    std::wstring key = parent + L"\\Settings";

    void TearDown() override {
        // Deleting from the parent down also takes Settings and its subkeys. The result is
        // ignored, since a test may leave nothing to delete.
        RegDeleteTreeW(HKEY_CURRENT_USER, parent.c_str());
    }

    // Stores the type and byte count exactly as given, so a test can leave out the terminator or
    // cut a character in half. A failed ASSERT_EQ ends only this helper, not the calling test.
    void SetRaw(const std::wstring& name, DWORD type, const void* data, DWORD size) {
        HKEY k = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(k, name.c_str(), 0, type, static_cast<const BYTE*>(data), size);
        RegCloseKey(k);
    }

    bool KeyExists(const std::wstring& path) {
        HKEY k = nullptr;
        // Opening never creates a key, unlike RegCreateKeyExW, so the question does not change the
        // answer.
        if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
        RegCloseKey(k);
        return true;
    }
};
}  // namespace

TEST_F(RegistryTest, ChineseTextsSurviveARoundTrip) {
    const std::wstring texts[] = {L"原始尺寸", L"", L"&HE1D6D5", L"a\\b c", L"\u00e9\u20ac\U0001F600"};
    int n = 0;
    for (const std::wstring& t : texts) {
        const std::wstring name = L"Value" + std::to_wstring(n++);
        RegWriteString(HKEY_CURRENT_USER, key, name, t);
        EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, key, name, L"default"), t);
    }
}

TEST_F(RegistryTest, StoredEdgesAgainstTheDefault) {
    const wchar_t withNul[] = L"ab\0cd";
    const DWORD number = 5;
    SetRaw(L"Empty", REG_SZ, L"", 0);
    SetRaw(L"WithNul", REG_SZ, withNul, sizeof(withNul));
    SetRaw(L"Unterminated", REG_SZ, L"xyz", 3 * sizeof(wchar_t));
    SetRaw(L"OddSize", REG_SZ, L"xyz", 5);
    SetRaw(L"Expand", REG_EXPAND_SZ, L"%TEMP%", sizeof(L"%TEMP%"));
    SetRaw(L"Number", REG_DWORD, &number, sizeof(number));
    SetRaw(L"Binary", REG_BINARY, "ab", 2);
    // Sizes are in bytes, two per character. Five bytes of xyz hold two whole characters, hence
    // xy, and an inner null ends the text, hence ab. Types other than REG_SZ give the default.
    struct Case { const wchar_t* name; std::wstring expected; };
    const Case cases[] = {
        {L"Empty", L""},         {L"WithNul", L"ab"}, {L"Unterminated", L"xyz"}, {L"OddSize", L"xy"},
        {L"Expand", L"default"}, {L"Number", L"default"}, {L"Binary", L"default"}, {L"Missing", L"default"},
    };
    for (const Case& c : cases) EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, key, c.name, L"default"), c.expected) << c.name;
}

TEST_F(RegistryTest, ReadingAMissingKeyCreatesNothing) {
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, key, L"Version", L"0"), L"0");
    // Looking at the parent shows that neither level was created.
    EXPECT_FALSE(KeyExists(parent));
}

TEST_F(RegistryTest, RemoveKeyDeletesEveryValue) {
    RegWriteString(HKEY_CURRENT_USER, key, L"Version", L"39007");
    EXPECT_EQ(RegRemoveKey(HKEY_CURRENT_USER, key), ERROR_SUCCESS);
    EXPECT_FALSE(KeyExists(key));
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, key, L"Version", L"0"), L"0");
    // The key is already gone, so a second removal reports an error.
    EXPECT_NE(RegRemoveKey(HKEY_CURRENT_USER, key), ERROR_SUCCESS);
    // A key with subkeys stays.
    RegWriteString(HKEY_CURRENT_USER, key + L"\\sub", L"v", L"1");
    EXPECT_NE(RegRemoveKey(HKEY_CURRENT_USER, key), ERROR_SUCCESS);
    EXPECT_TRUE(KeyExists(key + L"\\sub"));
}

// Runs outside the fixture, so it deletes its own two keys at the end. The quotes keep a program
// path with spaces together in the command.
TEST(FileAssociation, ExtensionNamesTypeWithQuotedProgram) {
    const std::wstring ext = L".qmt" + std::to_wstring(GetCurrentProcessId());
    const std::wstring type = L"qmtestfile" + std::to_wstring(GetCurrentProcessId());
    RegisterFileType(ext, type, L"C:\\Program Files\\Quillmara\\quillmara.exe");
    EXPECT_EQ(RegReadString(HKEY_CLASSES_ROOT, ext, L"", L"-"), type);
    EXPECT_EQ(RegReadString(HKEY_CLASSES_ROOT, type + L"\\shell\\open\\command", L"", L"-"),
              L"\"C:\\Program Files\\Quillmara\\quillmara.exe\" %1");
    RegDeleteTreeW(HKEY_CLASSES_ROOT, ext.c_str());
    RegDeleteTreeW(HKEY_CLASSES_ROOT, type.c_str());
}
