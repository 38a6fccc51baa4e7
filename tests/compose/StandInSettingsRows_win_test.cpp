// The stand-in rows over the registry settings.
#include "compose/StandInSettingsRows_win.h"

#include <windows.h>

#include "ComposeTestSupport.h"
#include "app/SettingsStore_win.h"
#include "base/WideText_win.h"
#include "compose/ReadImageSettings.h"

namespace {
// Checks that settings rows take their values from the registry, and a default where nothing is
// stored. Each test points the application's settings key at a subkey of its own under the current
// user, writes values or none, and builds the rows from it. The key's name holds the process id,
// so test processes running at the same time do not disturb each other, and the whole branch is
// deleted afterwards.
class StoredSettingsRowsTest : public ComposeTest {
protected:
    std::wstring parent = L"Software\\Brantwyk\\QuillmaraRowsTest" + std::to_wstring(GetCurrentProcessId());
    void SetUp() override {
        ComposeTest::SetUp();
        App().SettingsKey = ToU16(parent + L"\\Settings");
    }
    void TearDown() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, parent.c_str());
        ComposeTest::TearDown();
    }
};
}  // namespace

TEST_F(StoredSettingsRowsTest, AnEmptySettingsKeyGivesEveryRowItsDefault) {
    // Nothing has been written yet, so each value read below must be a default.
    const StandInSettingsRows rows = StoredSettingsRows();
    ASSERT_EQ(rows.ListCount(), 46);
    EXPECT_EQ(rows.ListFromKey(u"ImageSize"), u"原始尺寸");
    EXPECT_EQ(rows.ListFromKey(u"ImageTagRadiusColor"), u"CE");
    EXPECT_EQ(rows.ListFromKey(u"ImageSize2"), u"0x0");
    CompositionState state;
    ReadImageSettings(state, rows, u"", nullptr);
    EXPECT_EQ(state.Settings.ImageRadiusTL, 0);
    EXPECT_EQ(state.Settings.ImageShadowDepth, 3);
    EXPECT_EQ(state.Settings.ImageTagRadiusSize, 60);
}

TEST_F(StoredSettingsRowsTest, StoredValuesStandInTheirRowsAnEmptyOneToo) {
    WriteSetting(u"ImageFrameWidth", L"12");
    // A stored empty text is a value of its own: the row stays empty and does not fall back to the
    // default of 3.
    WriteSetting(u"ImageShadowDepth", L"");
    const StandInSettingsRows rows = StoredSettingsRows();
    EXPECT_EQ(rows.ListFromKey(u"ImageFrameWidth"), u"12");
    EXPECT_EQ(rows.ListFromKey(u"ImageShadowDepth"), u"");
    // This setting was not stored, so its default stands beside the stored ones.
    EXPECT_EQ(rows.ListFromKey(u"ImageOpacity"), u"100");
}
