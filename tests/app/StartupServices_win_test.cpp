/*
 * Runs the startup sequence against the real registry and a scratch folder, first over the
 * settings of another version and then over what that run left behind. TestServices supplies the
 * product name, version 3.9.7 and the program folder, so settings and files land where the test
 * can check and remove them. Both starts share one services object but fill a fresh AppState each.
 * The last test reads the version resource of a program file directly.
 */
#include "app/StartupServices_win.h"

#include <gtest/gtest.h>

#include "TempFolder_win.h"
#include "app/ProgramVersion_win.h"
#include "base/WideText_win.h"
#include "app/modCommon_win.h"
#include "app/modLanguage.h"
#include "app/modRegistry_win.h"
#include "app/modXpThemeSupport_win.h"

namespace {
// The real services, with a product name of the test's own (so its own
// settings key) and a program folder that the test owns.
class TestServices : public WinStartupServices {
public:
    // The base is built before loads is set to 0, so a call of this callback from the base
    // constructor would not be counted.
    TestServices(std::u16string product, std::u16string folder)
        : WinStartupServices([this] { ++loads; }), product_(std::move(product)), folder_(std::move(folder)) {}
    ProgramVersion ReadProgramVersion() override { return {product_, 3, 9, 7}; }
    std::u16string ProgramFolder() override { return folder_; }
    void RegisterFileType(const std::u16string&, const std::u16string&, const std::u16string&) override {}
    int loads = 0;

private:
    std::u16string product_;
    std::u16string folder_;
};

std::wstring ProductKey(const std::wstring& product) { return L"Software\\Brantwyk\\" + product; }
}  // namespace

TEST(Startup, UpgradeResetsSettingsAndDeletesTheElementScript) {
    const std::wstring product = L"QuillmaraStartTest" + std::to_wstring(GetCurrentProcessId());
    const std::wstring key = ProductKey(product) + L"\\Settings";
    TempFolder dir;
    dir.Write(L"Action.spt", "elements");
    // Compared as text 310000 comes before 39007, because 1 sorts below 9 at the second character;
    // compared as a number it would be the larger one.
    RegWriteString(HKEY_CURRENT_USER, key, L"Version", L"310000");  // sorts before 39007
    RegWriteString(HKEY_CURRENT_USER, key, L"DefaultThemeColor", L"255");

    AppState app;
    TestServices services(ToU16(product), ToU16(dir.path()));
    RunStartupSequence(app, services);
    EXPECT_EQ(services.loads, 1);
    EXPECT_EQ(app.SettingsKey, ToU16(key));
    EXPECT_FALSE(FileIsPresent(dir / L"Action.spt"));
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, key, L"Version", L""), L"39007");
    // The fallback text comes back for a missing value, which tells a deleted value from an empty
    // one.
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, key, L"DefaultThemeColor", L"gone"), L"gone");
    EXPECT_EQ(app.ThemeColor, 14800597);
    EXPECT_NE(app.HandCursor, nullptr);
    EXPECT_TRUE(ThemedControlsInitialised());
    EXPECT_EQ(UiText(113).rfind(u"Quillmara", 0), 0u);

    // A second start of the same version keeps what the user set.
    RegWriteString(HKEY_CURRENT_USER, key, L"DefaultThemeColor", L"255");
    dir.Write(L"Action.spt", "elements");
    AppState again;
    RunStartupSequence(again, services);
    EXPECT_EQ(again.ThemeColor, 255);
    EXPECT_EQ(again.ThemeTextColor, 16777215);
    EXPECT_TRUE(FileIsPresent(dir / L"Action.spt"));

    // The EXPECT checks above do not end the test, so this removal is still reached when one of
    // them fails.
    RegDeleteTreeW(HKEY_CURRENT_USER, ProductKey(product).c_str());
}

TEST(Startup, ProgramVersionResource) {
    const std::wstring exe = GetProgramFolder() + L"\\quillmara.exe";
    const auto v = ReadProgramVersion(exe);
    ASSERT_TRUE(v) << "quillmara.exe beside the tests";
    EXPECT_EQ(v->productName, u"Quillmara");
    EXPECT_FALSE(ReadProgramVersion(GetProgramFolder() + L"\\zlib1.dll.missing"));
}
