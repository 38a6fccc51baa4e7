/*
 * Checks the rules that turn a program version, a theme colour and stored settings into start-up
 * state, then runs the whole start-up sequence against a recording fake of the system services.
 * RunStartupSequence asks FakeServices for its input and fills an AppState, so the tests look at
 * the state, the logged calls or both. The stored Version decides the path: a text that sorts
 * below the running key wipes the settings first. Tests that need their settings kept therefore
 * store a Version that does not sort below it.
 */
#include "app/modMain.h"

#include <gtest/gtest.h>

#include <map>

#include "base/Text.h"

// Title and key treat the revision differently. The title drops a revision of 0, giving 3.9, while
// the key keeps it, padded to at least three digits. So 3.9.7 becomes 3, 9 and 007, or 39007, and
// 1.0.1234 keeps all four digits as 101234.
TEST(StartupRules, TitleAndVersionKey) {
    struct Case { int32_t major, minor, revision; std::u16string title, key; };
    const Case cases[] = {
        {3, 9, 7, u"Quillmara 3.9.7 beta", u"39007"},
        {3, 9, 0, u"Quillmara 3.9 beta", u"39000"},
        {3, 12, 45, u"Quillmara 3.12.45 beta", u"312045"},
        {1, 0, 1234, u"Quillmara 1.0.1234 beta", u"101234"},
    };
    for (const Case& c : cases) {
        const ProgramVersion v{u"Quillmara", c.major, c.minor, c.revision};
        EXPECT_EQ(MakeAppTitleText(v), c.title);
        EXPECT_EQ(MakeVersionKey(v), c.key);
    }
    // The tag gets a leading underscore, and the space inside the name turns into one as well.
    EXPECT_EQ(MakeProductTag(u"A B"), u"_A_B");
}

// Keys are compared character by character, not as numbers: 39007 against 310000 is settled at the
// second character, where 9 is above 1.
TEST(StartupRules, VersionKeysCompareAsText) {
    struct Case { std::u16string stored, running; bool older; };
    const Case cases[] = {
        {u"0", u"39007", true},        // first start
        {u"39007", u"39007", false},   // same program
        {u"39007", u"310000", false},  // 3.9.0.7 sorts after 3.10.0.0: no reset
        {u"310000", u"39007", true},   // and the other way round resets
        {u"3900", u"39000", true},     // a prefix sorts first
        {u"", u"39000", true},
    };
    for (const Case& c : cases) EXPECT_EQ(StoredVersionIsOlder(c.stored, c.running), c.older);
}

// The colour is compared as one whole number with 8388608 (0x800000). That value still gets white
// text (16777215), and one more gets black (0).
TEST(StartupRules, ThemeTextColourThreshold) {
    EXPECT_EQ(ThemeTextColorFor(8388608), 16777215);
    EXPECT_EQ(ThemeTextColorFor(8388609), 0);
    EXPECT_EQ(ThemeTextColorFor(14800597), 0);
    EXPECT_EQ(ThemeTextColorFor(0), 16777215);
}

namespace {
// Records every call in order and keeps settings in a map per key.
class FakeServices : public IStartupServices {
public:
    ProgramVersion version{u"Quillmara", 3, 9, 7};
    std::u16string folder = u"C:\\Program Files\\Quillmara";
    std::map<std::u16string, std::u16string> settings;  // of the settings key
    bool scriptExists = false;
    // Holds only the calls that act. Reads of settings, folder, version and screen size are not
    // logged, so an expected list stays free of them.
    std::vector<std::string> calls;

    void InitCommonControls() override { calls.push_back("InitCommonControls"); }
    void InitThemedControls() override { calls.push_back("InitThemedControls"); }
    // The address of a member, so a test can recognise this very pointer in the state.
    void* LoadHandCursor() override { return &cursor; }
    ProgramVersion ReadProgramVersion() override { return version; }
    std::u16string ProgramFolder() override { return folder; }
    std::u16string ExePath() override { return folder + u"\\quillmara.exe"; }
    void LoadLanguageTexts(const AppState& app) override {
        calls.push_back("LoadLanguageTexts:" + U16ToUtf8(app.AppTitleText));
    }
    void RegisterFileType(const std::u16string& ext, const std::u16string& type, const std::u16string& path) override {
        calls.push_back("RegisterFileType:" + U16ToUtf8(ext + u"," + type + u"," + path));
    }
    // The key argument is ignored, as one map serves the single settings key. A name not in the
    // map yields the caller's default, as on a first start.
    std::u16string ReadSetting(const std::u16string&, const std::u16string& name, const std::u16string& def) override {
        auto it = settings.find(name);
        return it == settings.end() ? def : it->second;
    }
    void WriteSetting(const std::u16string&, const std::u16string& name, const std::u16string& value) override {
        calls.push_back("Write:" + U16ToUtf8(name + u"=" + value));
        settings[name] = value;
    }
    // Empties the whole map whatever key is given, so later reads fall back to their defaults.
    void RemoveKey(const std::u16string& key) override {
        calls.push_back("RemoveKey:" + U16ToUtf8(key));
        settings.clear();
    }
    // Gives one answer for every path. RemoveFile only logs, so a deleted file still counts as
    // existing here.
    bool FileExists(const std::u16string&) override { return scriptExists; }
    void RemoveFile(const std::u16string& path) override { calls.push_back("Delete:" + U16ToUtf8(path)); }
    int32_t ScreenWidth() override { return screenWidth; }
    int32_t ScreenHeight() override { return screenHeight; }
    void LoadMainWindow() override { calls.push_back("LoadMainWindow"); }

    int32_t screenWidth = 1280, screenHeight = 1024;
    int cursor = 0;
};
}  // namespace

TEST(StartupSequence, FirstStartOnACleanRegistry) {
    FakeServices s;
    s.scriptExists = true;
    AppState app;
    app.Window.Set(WindowState::Idle);
    RunStartupSequence(app, s);

    // The order matters. The settings key is removed before Version is written, since the other
    // way round would wipe the new version too. The title must be ready before the language texts
    // load, because they are handed the state that holds it.
    const std::vector<std::string> expected = {
        "InitCommonControls",
        "InitThemedControls",
        "LoadLanguageTexts:Quillmara 3.9.7 beta",
        "RegisterFileType:.spz,spzfile,C:\\Program Files\\Quillmara\\quillmara.exe",
        "Delete:C:\\Program Files\\Quillmara\\Action.spt",
        "RemoveKey:Software\\Brantwyk\\Quillmara\\Settings",
        "Write:Version=39007",
        "LoadMainWindow",
    };
    EXPECT_EQ(s.calls, expected);
    EXPECT_EQ(app.HandCursor, &s.cursor);
    EXPECT_FALSE(app.ReadyFlag());
    EXPECT_EQ(app.SettingsKey, u"Software\\Brantwyk\\Quillmara\\Settings");
    EXPECT_EQ(app.ProductTag, u"_Quillmara");
    EXPECT_EQ(app.ListSeparator, u"||");
    EXPECT_EQ(app.SnapshotFolder, u"C:\\Program Files\\Quillmara\\Snapshot\\");
    EXPECT_EQ(app.HandleSize, 6);
    EXPECT_EQ(app.MaskKind, -1);
    EXPECT_EQ(app.PicturePointX, -1);
    EXPECT_TRUE(app.BatchIdle);
    EXPECT_EQ(app.ThemeStyle, 14);
    EXPECT_EQ(app.ThemeColor, 14800597);
    EXPECT_EQ(app.ThemeTextColor, 0);
    EXPECT_EQ(app.ThemeLightColor, 16777215);
    EXPECT_EQ(app.ThemeDarkColor, 9734536);
    EXPECT_EQ(app.OutputWidth, 240);
    EXPECT_EQ(app.OutputHeight, 320);
    EXPECT_FLOAT_EQ(app.ReflectionPercentOffset, 0.6f);
}

TEST(StartupSequence, SameOrOlderProgramKeepsSettingsAndOverwritesVersion) {
    FakeServices s;
    s.version = {u"Quillmara", 3, 10, 0};
    // The running key is 310000 and the stored 39007 sorts above it, so nothing is wiped and the
    // stored colour and width reach the state.
    s.settings = {{u"Version", u"39007"}, {u"DefaultThemeColor", u"8388608"}, {u"DefaultNewImageWidth", u"640"}};
    s.scriptExists = true;
    AppState app;
    RunStartupSequence(app, s);
    // Searching backwards from position 0 can match only at the start of the text, so this is a
    // prefix test.
    for (const std::string& c : s.calls) EXPECT_EQ(c.rfind("RemoveKey", 0), std::string::npos) << c;
    EXPECT_EQ(s.settings[u"Version"], u"310000");
    EXPECT_EQ(app.ThemeColor, 8388608);
    // The stored colour lies exactly on the threshold, the last value that gets white text.
    EXPECT_EQ(app.ThemeTextColor, 16777215);
    EXPECT_EQ(app.OutputWidth, 640);
}

TEST(StartupSequence, UnconvertibleSettingsKeepThePreviousValues) {
    FakeServices s;
    s.version = {u"Quillmara", 1, 0, 0};
    // The running key is 10000 and the stored 9 sorts above it, so these texts are really read. A
    // wipe would replace them with the defaults and hide the conversion rule.
    s.settings = {{u"Version", u"9"}, {u"DefaultThemeStyle", u"x"}, {u"DefaultThemeColor", u"red"},
                  {u"DefaultNewImageWidth", u""}, {u"DefaultImageReflectionValuePercentOffset", u"?"}};
    AppState app;  // a fresh start: every number 0
    RunStartupSequence(app, s);
    EXPECT_EQ(app.ThemeStyle, 0);
    // A theme colour that is no colour text takes the default &HE1D6D5.
    EXPECT_EQ(app.ThemeColor, 0xE1D6D5);
    EXPECT_EQ(app.ThemeTextColor, 0);
    EXPECT_EQ(app.ThemeLightColor, 0xFFFFFF);  // + 0.2 saturates every channel
    EXPECT_EQ(app.ThemeDarkColor, 0x948988);   // - 0.3f x 255 = -76.500003: 213 -> 136, 214 -> 137, 225 -> 148
    EXPECT_EQ(app.OutputWidth, 0);
    // No height is stored, so the default 320 applies, while the unusable width above leaves the
    // fresh 0.
    EXPECT_EQ(app.OutputHeight, 320);
    EXPECT_EQ(app.ReflectionPercentOffset, 0.0f);
}

// The stored new-picture size is the size of the start's first
// composition, made before any picture given to the start: a side beyond
// the screen (1280 x 1024 here) gives the default 240 x 320.
TEST(StartupSequence, AStoredNewPictureSizeBeyondTheScreenGivesTheDefault) {
    struct Case {
        const char16_t *width, *height;
        int32_t w, h;
    };
    // A picture of exactly the screen size still fits. One side too large replaces both: 1281 x 10
    // becomes 240 x 320, not 240 x 10.
    const Case cases[] = {
        {u"640", u"480", 640, 480},        {u"1280", u"1024", 1280, 1024},
        {u"1281", u"10", 240, 320},        {u"10", u"1025", 240, 320},
        {u"16000", u"8000", 240, 320},     {u"12367", u"12367", 240, 320},
        {u"2147483647", u"1", 240, 320},
        // No 32-bit number and sides below 1 are the composition's to refuse.
        {u"99999999999", u"99999999999", 0, 0},
        {u"-5", u"10", -5, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(U16ToUtf8(std::u16string(c.width) + u"x" + c.height));
        FakeServices s;
        // Version equals the running key of the fake's 3.9.7, so the sizes are not wiped before
        // they are read.
        s.settings = {{u"Version", u"39007"}, {u"DefaultNewImageWidth", c.width}, {u"DefaultNewImageHeight", c.height}};
        AppState app;
        RunStartupSequence(app, s);
        EXPECT_EQ(app.OutputWidth, c.w);
        EXPECT_EQ(app.OutputHeight, c.h);
    }
}

TEST(StartupSequence, ProgramAtADriveRoot) {
    FakeServices s;
    // This folder already ends in a backslash, so none is added. The first-start test covers a
    // folder without one, where the separator has to be put in.
    s.folder = u"C:\\";
    AppState app;
    RunStartupSequence(app, s);
    EXPECT_EQ(app.ActionScriptPath, u"C:\\Action.spt");
    EXPECT_EQ(app.SnapshotFolder, u"C:\\Snapshot\\");
}
