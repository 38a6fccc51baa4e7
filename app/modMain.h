// The program-wide values of the start-up module and the start-up sequence
// that fills them. The values are one plain struct reached through App().
// What belongs to one concern lives with it instead: the composition's
// state in CompositionState (compose/), which the composition owns.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/WindowState.h"

// What the pop-up panel serves. The batch panel's value is also the one
// while no tool is open; the work area's mouse draws with the pen while the
// pen panel's is in force and works on elements otherwise.
enum ToolModes : int16_t { kToolBatchPanel = 0, kToolPen = 1, kToolEffectList = 2, kToolExifList = 3 };

struct AppState {
    void* HandCursor = nullptr;  // HCURSOR of the system hand cursor
    // What the main window is doing, and so what each request gets now.
    MainWindowState Window;
    // Ready: a command runs now (handlers return at once while false).
    bool ReadyFlag() const { return Window.Runs(Request::Command); }
    std::u16string SettingsKey;  // under HKEY_CURRENT_USER
    std::u16string ProductName;
    std::u16string AppTitleText;
    std::u16string VersionKey;
    bool BatchIdle = true;
    bool DragInProgress = false;
    int32_t PicturePointX = -1;
    int32_t PicturePointY = -1;
    int16_t ToolMode = kToolBatchPanel;  // one of the ToolModes above
    std::u16string SourcePath;
    std::u16string OutputPath;
    bool SourceLoaded = false;
    std::array<bool, 2> SaveFlags{};  // [0] last save succeeded, [1] save options confirmed
    // The last save was not made because the user kept the file that was
    // there (No to the overwrite question): not made, but not a failure.
    bool SaveDeclined = false;
    int32_t MaskKind = -1;            // -1 none, 0 PNG mask, 1 GIF border, 2 template
    std::u16string ProductTag;
    std::u16string ListSeparator;
    std::u16string ActionScriptPath;
    std::u16string SnapshotFolder;
    int32_t HandleSize = 0;
    int16_t ThemeStyle = 0;
    int32_t ThemeColor = 0;  // 0x00BBGGRR
    int32_t ThemeTextColor = 0;
    int32_t ThemeLightColor = 0;
    int32_t ThemeDarkColor = 0;
    int32_t OutputWidth = 0;
    int32_t OutputHeight = 0;
    float ReflectionPercentOffset = 0.0f;
    uintptr_t GdiplusToken = 0;  // from the main window's load until its unload
    // Filled by archive extraction without a destination file.
    std::vector<uint8_t> SharedByteBuffer;
};

// The one instance of the program-wide values.
AppState& App();

// The program's own version: file version components one, two and four.
struct ProgramVersion {
    std::u16string productName;
    int32_t major = 0;
    int32_t minor = 0;
    int32_t revision = 0;
};

// "Quillmara 3.9.7 beta"; the revision only when it is above 0.
std::u16string MakeAppTitleText(const ProgramVersion& v);
// Major, minor and the revision padded to three digits: 3.9.0.7 gives 39007.
std::u16string MakeVersionKey(const ProgramVersion& v);
// "_" + the product name with every blank made "_".
std::u16string MakeProductTag(std::u16string_view productName);
// The upgrade rule: a stored key that sorts before the running one (code
// units compared from the left, a prefix first) resets the settings.
bool StoredVersionIsOlder(std::u16string_view stored, std::u16string_view running);
// Black text on a theme colour above 8388608, else white.
int32_t ThemeTextColorFor(int32_t themeColor);

// Whether a new-picture size (DefaultNewImageWidth and Height) is one the
// start takes back and the composition stores: no side beyond the
// screen's. The start's first composition has no source and is made at
// that size, before any picture given to it; within the screen its layers
// are no larger than the work area that every start makes, so a stored
// value cannot make a start cost more than one with a small picture (and
// stays far inside the composition budget). A size beyond it, which a
// composition that never finished or one the user asked for once may have
// left, gives the default 240 x 320 instead. Sides below 1 are the
// composition's to refuse, as before.
bool KeepsNewPictureSize(int32_t width, int32_t height, int32_t screenWidth, int32_t screenHeight);

// What the start-up sequence needs of the system, in the order it asks.
class IStartupServices {
public:
    virtual ~IStartupServices() = default;
    virtual void InitCommonControls() = 0;
    virtual void InitThemedControls() = 0;
    virtual void* LoadHandCursor() = 0;
    virtual ProgramVersion ReadProgramVersion() = 0;
    virtual std::u16string ProgramFolder() = 0;
    virtual std::u16string ExePath() = 0;
    virtual void LoadLanguageTexts(const AppState& app) = 0;
    virtual void RegisterFileType(const std::u16string& extension, const std::u16string& typeName,
                                  const std::u16string& programPath) = 0;
    virtual std::u16string ReadSetting(const std::u16string& key, const std::u16string& name,
                                       const std::u16string& defaultValue) = 0;
    virtual void WriteSetting(const std::u16string& key, const std::u16string& name,
                              const std::u16string& value) = 0;
    virtual void RemoveKey(const std::u16string& key) = 0;
    virtual bool FileExists(const std::u16string& path) = 0;
    virtual void RemoveFile(const std::u16string& path) = 0;
    // The screen's size in pixels.
    virtual int32_t ScreenWidth() = 0;
    virtual int32_t ScreenHeight() = 0;
    virtual void LoadMainWindow() = 0;
};

// Runs every start-up step in order into `app`. A step that fails (a
// setting that is no number) leaves its value as it was and the next runs.
void RunStartupSequence(AppState& app, IStartupServices& services);
