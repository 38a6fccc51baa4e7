/*
 * Checks the settings table: that names don't collide, which default text a setting gets, and how
 * the Explorer menu entry is written and recognised. Defaults are worked out from a
 * SettingEnvironment and from the UI texts in Language(), so Env() supplies a made-up machine and
 * the fixture fills in the texts before a test. ProgramValuesGuard puts the program-wide values
 * back afterwards.
 */
#include "app/SettingsTable.h"

#include <gtest/gtest.h>

#include <set>

#include "app/clsReadString.h"
#include "app/ProgramValuesGuard.h"
#include "app/modLanguage.h"

namespace {
// Fixed folders, font and screen size, so that the expected defaults can be written out literally
// below.
SettingEnvironment Env() {
    SettingEnvironment e;
    e.desktopFolder = u"C:\\Users\\q\\Desktop";
    e.picturesFolder = u"C:\\Users\\q\\Pictures";
    e.mainWindowFont = u"宋体, 9, False, False, 134, False, False, 400";
    e.screenWidthTwips = 19200;
    e.screenHeightTwips = 15360;
    e.productName = u"Quillmara";
    return e;
}

class SettingsTableTest : public ::testing::Test {
protected:
    ProgramValuesGuard keep;
    void SetUp() override {
        // Without a language file the built-in texts apply, which is why the choice defaults below
        // are Chinese.
        FillLanguageTexts(Language(), nullptr, u"Quillmara 3.9.7 beta", u"Quillmara");
    }
};
}  // namespace

TEST_F(SettingsTableTest, NamesAreUniquePerPlace) {
    // Keyed by place and name together: the same name may stand in two places, but not twice in
    // one.
    std::set<std::pair<int, std::u16string>> seen;
    for (const SettingDef& d : SettingsTable())
        EXPECT_TRUE(seen.insert({static_cast<int>(d.place), d.name}).second) << std::string(d.name.begin(), d.name.end());
    // The numbered effects end at 118, so the pair of checks catches a series that is one too
    // short or too long.
    EXPECT_TRUE(FindSetting(u"ImageEffect118"));
    EXPECT_FALSE(FindSetting(u"ImageEffect119"));
    EXPECT_FALSE(FindSetting(u"url1"));  // outside the settings key
}

TEST_F(SettingsTableTest, DefaultsOfEachKind) {
    const SettingEnvironment env = Env();
    struct Case { std::u16string name; std::u16string def; };
    // Several defaults are computed from Env(). WindowPosX centres the window: (19200 - 13500) / 2
    // = 2850 twips. CreateProgramFileName is the desktop folder, a backslash, the
    // CreateProgramTitle text and ".exe".
    const Case cases[] = {
        {u"Version", u"0"},
        {u"DefaultThemeColor", u"&HE1D6D5"},
        {u"ThemeColorPalette1", u"&HFF80FF"},
        {u"ThemeColorPalette6", u"&H2B2B2B"},
        {u"ImageSize", u"原始尺寸"},
        {u"ImageRadiusBR", u"圆角"},
        {u"ImageBackShapeColorStyle", u"透明"},
        {u"ImageTagRadiusColor", u"CE"},
        {u"ElementsText", u"Quillmara\\n个性图片素材"},
        {u"ElementsDirection", u"右面"},
        {u"ElementsColorStyle", u"对角渐变色1"},
        {u"ElementsFont", u"宋体, 9, False, False, 134, False, False, 400"},
        {u"ElementsReflection", u"否"},
        {u"PrevInstance", u"True"},
        {u"WindowsOpacity", u"4"},
        {u"WindowWidth", u"13500"},
        {u"WindowPosX", u"2850"},
        {u"WindowPosY", u"3180"},
        {u"InputFolder", u"C:\\Users\\q\\Pictures"},
        {u"DrawPenEnable", u"点"},
        {u"ImageEffect1", u"False"},
        {u"OutputFolder", u"C:\\Users\\q\\Desktop"},
        {u"ImageFormat", u"1"},
        {u"ShowTip", u"1"},
        {u"CipherKeyText", u"tWemxoLab7"},
        {u"HomePage", u"https://brantwyk.example/quillmara"},
        {u"CreateProgramAuthorInfo4", u"https://brantwyk.example/quillmara"},
        {u"CreateProgramMode", u"电子相册"},
        {u"CreateProgramTitle", u"Quillmara Pellago Player"},
        {u"CreateProgramFileName", u"C:\\Users\\q\\Desktop\\Quillmara Pellago Player.exe"},
        {u"NoSuchSetting", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SettingDefaultText(c.name, env), c.def) << std::string(c.name.begin(), c.name.end());
    // The secondary window has its own opacity default, 5 where the main window gets 4;
    // ImageFormat is the same for both readers.
    EXPECT_EQ(SettingDefaultText(u"WindowsOpacity", env, SettingReader::SecondaryWindow), u"5");
    EXPECT_EQ(SettingDefaultText(u"ImageFormat", env, SettingReader::SecondaryWindow), u"1");
}

TEST_F(SettingsTableTest, ChoiceDefaultsFollowTheLanguageInForce) {
    clsReadString file;
    // A language line is a number followed by its text; 255 is the one ImageSize takes its default
    // from. The default changes once Language() is refilled, so it must be looked up at the time
    // of the call and not kept from an earlier one.
    file.LoadResText(u"255 Original size\r\n");
    FillLanguageTexts(Language(), &file, u"t", u"Quillmara");
    EXPECT_EQ(SettingDefaultText(u"ImageSize", Env()), u"Original size");
    EXPECT_EQ(SettingDefaultText(u"ImageFlip", Env()), u"无");  // the file lacks 249: built in
}

TEST_F(SettingsTableTest, ExplorerVerbIsQuotedAndAcceptsTheOldForm) {
    const std::u16string exe = u"C:\\Program Files\\Quillmara\\quillmara.exe";
    EXPECT_EQ(ExplorerVerbKey(), u"*\\Shell\\打开自 Quillmara");
    EXPECT_EQ(ExplorerVerbCommand(exe), u"\"C:\\Program Files\\Quillmara\\quillmara.exe\" \"%1\"");
    struct Case { std::u16string stored; bool write; };
    // A stored command is left alone if it starts this program, in the quoted or the bare form and
    // in upper or lower case. "C:\Program" matches the real path only up to its first blank, so it
    // counts as another program and is written anew.
    const Case cases[] = {
        {u"", true},
        {ExplorerVerbCommand(exe), false},
        {exe + u" %1", false},  // written by older versions
        {u"\"c:\\program files\\quillmara\\QUILLMARA.EXE\" \"%1\"", false},
        {u"C:\\Program Files\\Other\\other.exe %1", true},
        {u"\"C:\\Program\" \"%1\"", true},
    };
    for (const Case& c : cases) EXPECT_EQ(ExplorerVerbNeedsWrite(c.stored, exe), c.write);
}
