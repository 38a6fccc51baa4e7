// Every value the program keeps in the registry: its name, the default its
// readers give, the form of its text, and who reads and writes it. Windows
// take a setting's default from here, so it is spelled in one place.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class SettingForm {
    Text,          // free text (the version key)
    Flag,          // "True" / "False"
    Index,         // 0-based menu or list index
    Number,        // decimal number
    ChoiceText,    // displayed choice text of the language in force
    ColorText,     // hexadecimal 0x00BBGGRR without prefix
    ThemeColor,    // decimal, or "&H" and hexadecimal digits
    SizeText,      // "75x75"
    PositionText,  // "0x0", "XxY"
    Path,
    FontText,      // name, size, bold, italic, charset, strikethrough, underline, weight
    CheckValue,    // "1" / "0"
};

enum class SettingPlace {
    SettingsKey,   // HKEY_CURRENT_USER\ SettingsKey
    ExplorerVerb,  // HKEY_CLASSES_ROOT\*\Shell\ <UI text 357> \command, default value
    TypedUrls,     // HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\TypedUrls
};

// Who reads: only WindowsOpacity has a default of its own for the secondary
// windows (template picker, slideshow builder, save options).
enum class SettingReader { MainWindow, SecondaryWindow };

// The run-time inputs of the computed defaults.
struct SettingEnvironment {
    std::u16string desktopFolder;    // special folder 16, no trailing backslash
    std::u16string picturesFolder;   // special folder 39
    std::u16string mainWindowFont;   // the main window's font as font text
    std::u16string productName;      // the program's product name
    int32_t screenWidthTwips = 0;
    int32_t screenHeightTwips = 0;
};

using ComputedDefault = std::u16string (*)(const SettingEnvironment&);

struct SettingDefault {
    std::u16string_view literal;
    int32_t uiTextId = 0;              // when not 0: that UI text in force
    ComputedDefault compute = nullptr;  // when set: computed at the call
};

struct SettingDef {
    std::u16string name;
    SettingForm form = SettingForm::Text;
    SettingDefault byDefault;
    SettingDefault secondary;  // used for SecondaryWindow when hasSecondary
    bool hasSecondary = false;
    std::u16string_view readers;
    std::u16string_view writers;
    SettingPlace place = SettingPlace::SettingsKey;
};

const std::vector<SettingDef>& SettingsTable();
const SettingDef* FindSetting(std::u16string_view name);

// The default of a value for a reader; UI texts come from the table in force.
std::u16string DefaultText(const SettingDef& def, SettingReader reader, const SettingEnvironment& env);
// By name; empty for a name the table does not know.
std::u16string SettingDefaultText(std::u16string_view name, const SettingEnvironment& env,
                                  SettingReader reader = SettingReader::MainWindow);
// The default of a start-up value, which needs no environment.
std::u16string StartupDefault(std::u16string_view name);

// The size of the main window by default, in twips.
inline constexpr int32_t kDefaultWindowWidth = 13500;
inline constexpr int32_t kDefaultWindowHeight = 9000;

// The Explorer verb for every file: its key under HKEY_CLASSES_ROOT and the
// command, the program and the file each in quotes so a path with blanks
// cannot name another program.
std::u16string ExplorerVerbKey();
std::u16string ExplorerVerbCommand(std::u16string_view programPath);
// True when the stored command is missing or names another program; the
// older unquoted form for this program counts as ours.
bool ExplorerVerbNeedsWrite(std::u16string_view stored, std::u16string_view programPath);

// The key of the system browser's address history and its value names
// url1 .. url24.
inline constexpr std::u16string_view kTypedUrlsKey = u"Software\\Microsoft\\Internet Explorer\\TypedUrls";
