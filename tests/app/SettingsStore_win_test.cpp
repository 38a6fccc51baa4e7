/*
 * Checks the settings store against the real registry, under a key of the test's own below
 * HKEY_CURRENT_USER. The fixture points App().SettingsKey there before a test and deletes the tree
 * afterwards. The tests write through WriteSetting and read back through ReadSetting or
 * CipherKeyText, so stored values and defaults take the path the program uses. The last test needs
 * no registry: it follows archive extraction into App().SharedByteBuffer.
 */
#include "app/SettingsStore_win.h"

#include <gtest/gtest.h>

#include "app/ProgramValuesGuard.h"

#include "app/CipherKey_win.h"
#include "base/WideText_win.h"
#include "app/clsDES.h"
#include "app/clsFilePKZ.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "app/modRegistry_win.h"

namespace {
class SettingsStoreTest : public ::testing::Test {
protected:
    // Built before SetUp changes the program-wide values and destroyed after TearDown, so it saves
    // and restores the state from outside the test.
    ProgramValuesGuard keep;
    // The process id keeps test processes running at the same time out of each other's keys.
    std::wstring parent = L"Software\\Brantwyk\\QuillmaraStoreTest" + std::to_wstring(GetCurrentProcessId());

    void SetUp() override {
        App().SettingsKey = ToU16(parent + L"\\Settings");
        App().ProductName = u"Quillmara";
        FillLanguageTexts(Language(), nullptr, u"Quillmara 1.0 beta", u"Quillmara");
    }
    void TearDown() override {
        // Deletes from the parent down, so it also works when a test has already removed the
        // Settings key below it.
        RegDeleteTreeW(HKEY_CURRENT_USER, parent.c_str());
    }
};
}  // namespace

TEST_F(SettingsStoreTest, AfterTheKeyIsDeletedEveryValueReadsItsDefault) {
    const SettingEnvironment env = CurrentSettingEnvironment();
    for (const SettingDef& d : SettingsTable()) {
        // Settings kept in other places aren't touched by deleting this key, so they are neither
        // written nor compared.
        if (d.place != SettingPlace::SettingsKey) continue;
        WriteSetting(d.name, L"stored " + ToWide(d.name));
    }
    // Proves that the writes arrived; without it the defaults read after the deletion would show
    // nothing.
    ASSERT_EQ(ReadSetting(u"ImageQuality"), L"stored ImageQuality");
    ASSERT_EQ(RegRemoveKey(HKEY_CURRENT_USER, ToWide(App().SettingsKey)), ERROR_SUCCESS);
    for (const SettingDef& d : SettingsTable()) {
        if (d.place != SettingPlace::SettingsKey) continue;
        // The reader is part of the question, as a setting can have a different default for each
        // window: WindowsOpacity gives 4 and 5.
        for (SettingReader reader : {SettingReader::MainWindow, SettingReader::SecondaryWindow})
            EXPECT_EQ(ToU16(ReadSetting(d.name, reader)), DefaultText(d, reader, env))
                << std::string(d.name.begin(), d.name.end());
    }
}

TEST_F(SettingsStoreTest, RunTimeDefaults) {
    const SettingEnvironment env = CurrentSettingEnvironment();
    EXPECT_FALSE(env.desktopFolder.empty());
    EXPECT_GT(env.screenWidthTwips, 0);
    EXPECT_EQ(ReadSetting(u"OutputFolder"), ToWide(env.desktopFolder));
    EXPECT_EQ(ReadSetting(u"WindowsOpacity"), L"4");
    EXPECT_EQ(ReadSetting(u"WindowsOpacity", SettingReader::SecondaryWindow), L"5");
    EXPECT_EQ(ReadSetting(u"ImageSize"), L"原始尺寸");
    SetMainWindowFontText(u"宋体, 9, False, False, 134, False, False, 400");
    EXPECT_EQ(ReadSetting(u"ElementsFont"), L"宋体, 9, False, False, 134, False, False, 400");
    SetMainWindowFontText(u"");
}

// Enciphered files follow the key setting; unset or empty, the built-in key.
TEST_F(SettingsStoreTest, CipherKeyComesFromItsSetting) {
    EXPECT_EQ(CipherKeyText(), kDefaultCipherKeyText);
    std::vector<uint8_t> plain{'s', 'c', 'r', 'i', 'p', 't'}, bytes = plain;
    // EncryptByte works in place: from here on `bytes` holds the enciphered form and `plain` the
    // original to compare with.
    ASSERT_TRUE(clsDES().EncryptByte(bytes, CipherKeyText()));
    WriteSetting(u"CipherKeyText", L"");
    EXPECT_EQ(CipherKeyText(), kDefaultCipherKeyText);
    WriteSetting(u"CipherKeyText", L"Other key");
    EXPECT_EQ(CipherKeyText(), u"Other key");
    // Decrypting overwrites its input, so the wrong key is tried on a copy and `bytes` stays
    // intact for the right one.
    std::vector<uint8_t> other = bytes;
    // A wrong key may be refused or may yield other bytes; either outcome passes.
    EXPECT_FALSE(clsDES().DecryptByte(other, CipherKeyText()) && other == plain)
        << "another key does not give the plain bytes back";
    // Names the built-in key directly, because CipherKeyText() now returns the other one.
    ASSERT_TRUE(clsDES().DecryptByte(bytes, kDefaultCipherKeyText));
    EXPECT_EQ(bytes, plain);
}

// Extraction without a destination file fills the program-wide buffer.
TEST(SharedByteBuffer, ArchiveExtractionFillsIt) {
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    const std::wstring path = std::wstring(dir) + L"shared-" + std::to_wstring(GetCurrentProcessId()) + L".pkz";
    const uint8_t abc[] = {'a', 'b', 'c'};
    // Emptied first, so that the bytes compared at the end can only come from the extraction.
    App().SharedByteBuffer.clear();
    {
        // The archive is handed the buffer's address and fills it when ExtractFile gets an index
        // and no destination. The inner block ends the archive object before the file is deleted.
        clsFilePKZ archive(&App().SharedByteBuffer);
        archive.FileName(ToU16(path));
        ASSERT_TRUE(archive.CreateAchive());
        ASSERT_TRUE(archive.AddByteFile(u"a.txt", abc));
        ASSERT_TRUE(archive.UpDateHeader());
        ASSERT_TRUE(archive.ExtractFile(0));
        archive.CloseAchive();
    }
    EXPECT_EQ(App().SharedByteBuffer, (std::vector<uint8_t>{'a', 'b', 'c'}));
    DeleteFileW(path.c_str());
}
