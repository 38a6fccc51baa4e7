/*
 * Fills the program-wide state at start-up and derives the texts, version key and theme colours
 * kept in it. RunStartupSequence reaches the system only through IStartupServices, so the order of
 * the steps is decided here. The version it reads yields the settings key, the title and the
 * version key, which the language step and the upgrade check then need. The other settings are
 * read after that check, and the main window loads last, once the values are in place.
 */
#include "app/modMain.h"

#include "base/ColorRoutines.h"
#include "app/SettingText.h"
#include "app/SettingsTable.h"
#include "base/Text.h"
#include "app/modCommon.h"

AppState& App() {
    // Built at the first call, so static objects of other files cannot reach it too early.
    static AppState state;
    return state;
}

std::u16string MakeAppTitleText(const ProgramVersion& v) {
    std::u16string title = v.productName + u" " + NumberText(v.major) + u"." + NumberText(v.minor);
    if (v.revision > 0) title += u"." + NumberText(v.revision);
    return title + u" beta";
}

std::u16string MakeVersionKey(const ProgramVersion& v) {
    std::u16string revision = NumberText(v.revision);
    // Padding keeps revisions in number order when keys are compared as text: 39007 sorts before
    // 39012, while an unpadded 397 would sort after 3912.
    if (revision.size() < 3) revision.insert(0, 3 - revision.size(), u'0');
    return NumberText(v.major) + NumberText(v.minor) + revision;
}

std::u16string MakeProductTag(std::u16string_view productName) {
    std::u16string tag = u"_";
    for (char16_t c : productName) tag.push_back(c == u' ' ? u'_' : c);
    return tag;
}

bool StoredVersionIsOlder(std::u16string_view stored, std::u16string_view running) {
    // Equal keys are not older; an empty stored key is older than a running key that has text.
    return stored.compare(running) < 0;  // char16_t compares as unsigned code units
}

// The colour is compared as one number with blue in its highest byte: 255 (red) gives white text,
// 16777215 gives black, and 8388608 itself still gives white.
int32_t ThemeTextColorFor(int32_t themeColor) { return themeColor > 8388608 ? 0 : 16777215; }

bool KeepsNewPictureSize(int32_t width, int32_t height, int32_t screenWidth, int32_t screenHeight) {
    return width <= screenWidth && height <= screenHeight;
}

void RunStartupSequence(AppState& app, IStartupServices& s) {
    s.InitCommonControls();
    s.InitThemedControls();
    app.HandCursor = s.LoadHandCursor();
    app.Window.Set(WindowState::Loading);

    const ProgramVersion version = s.ReadProgramVersion();
    app.SettingsKey = u"Software\\Brantwyk\\" + version.productName + u"\\Settings";
    app.ProductName = version.productName;
    app.AppTitleText = MakeAppTitleText(version);
    app.VersionKey = MakeVersionKey(version);

    app.BatchIdle = true;
    app.DragInProgress = false;
    app.PicturePointX = app.PicturePointY = -1;
    app.ToolMode = kToolBatchPanel;
    app.SourcePath.clear();
    app.OutputPath.clear();
    app.SourceLoaded = false;
    app.SaveFlags[0] = false;
    app.SaveDeclined = false;
    app.MaskKind = -1;
    app.ProductTag = MakeProductTag(app.ProductName);
    app.ListSeparator = u"||";

    const std::u16string folder = WithBackslash(s.ProgramFolder());
    app.ActionScriptPath = folder + u"Action.spt";
    app.SnapshotFolder = WithBackslash(folder + u"Snapshot");
    app.HandleSize = 6;

    s.LoadLanguageTexts(app);  // needs AppTitleText and ProductName
    s.RegisterFileType(u".spz", u"spzfile", s.ExePath());

    const std::u16string& key = app.SettingsKey;
    auto read = [&](const char16_t* name) { return s.ReadSetting(key, name, StartupDefault(name)); };
    // This must come before the reads below, so that after an upgrade they no longer find the old
    // values.
    if (StoredVersionIsOlder(read(u"Version"), app.VersionKey)) {
        if (s.FileExists(app.ActionScriptPath)) s.RemoveFile(app.ActionScriptPath);
        s.RemoveKey(key);
    }
    // Written at every start, and after RemoveKey, which would delete it with the rest.
    s.WriteSetting(key, u"Version", app.VersionKey);

    if (auto v = TextToInteger(read(u"DefaultThemeStyle"))) app.ThemeStyle = *v;
    // A theme colour text that is neither decimal nor "&H" reads as the default.
    if (auto v = TextToThemeColor(read(u"DefaultThemeColor"))) app.ThemeColor = *v;
    else if (auto d = TextToThemeColor(StartupDefault(u"DefaultThemeColor"))) app.ThemeColor = *d;
    app.ThemeTextColor = ThemeTextColorFor(app.ThemeColor);
    app.ThemeLightColor = AdjustColorLightness(app.ThemeColor, 0.2f);
    app.ThemeDarkColor = AdjustColorLightness(app.ThemeColor, -0.3f);
    if (auto v = TextToLong(read(u"DefaultNewImageWidth"))) app.OutputWidth = *v;
    if (auto v = TextToLong(read(u"DefaultNewImageHeight"))) app.OutputHeight = *v;
    // One side too large replaces both: on a 1920 x 1080 screen a stored 800 x 1200 gives the
    // default pair.
    if (!KeepsNewPictureSize(app.OutputWidth, app.OutputHeight, s.ScreenWidth(), s.ScreenHeight())) {
        app.OutputWidth = TextToLong(StartupDefault(u"DefaultNewImageWidth")).value_or(0);
        app.OutputHeight = TextToLong(StartupDefault(u"DefaultNewImageHeight")).value_or(0);
    }
    if (auto v = TextToSingle(read(u"DefaultImageReflectionValuePercentOffset"))) app.ReflectionPercentOffset = *v;

    s.LoadMainWindow();
}
