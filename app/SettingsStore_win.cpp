/*
 * Joins the settings table to the stored values: a read looks up the definition, works out its
 * default and passes both name and default to the registry helper; a write goes straight there.
 * Both take the key from App().SettingsKey.
 */
#include "app/SettingsStore_win.h"

#include "base/WideText_win.h"
#include "base/WinHandles_win.h"
#include "app/modCommon_win.h"
#include "app/modMain.h"
#include "app/modRegistry_win.h"

namespace {
// Empty until SetMainWindowFontText is called, and until then so is the default of ElementsFont.
std::u16string& MainWindowFont() {
    static std::u16string font;
    return font;
}

// An inch has 1440 twips, so 1920 pixels at 96 dpi make 28800. Without a usable dpi, 15 twips a
// pixel stand for 96 dpi.
int32_t PixelsToTwips(int32_t pixels, int32_t dpi) { return dpi > 0 ? pixels * 1440 / dpi : pixels * 15; }
}  // namespace

void SetMainWindowFontText(std::u16string fontText) { MainWindowFont() = std::move(fontText); }

SettingEnvironment CurrentSettingEnvironment() {
    SettingEnvironment env;
    env.desktopFolder = ToU16(GetSpecialFolderPath(nullptr, L"16"));
    env.picturesFolder = ToU16(GetSpecialFolderPath(nullptr, L"39"));
    env.mainWindowFont = MainWindowFont();
    env.productName = App().ProductName;
    int dpiX = 96, dpiY = 96;
    if (const WindowDC screen(nullptr); screen.get()) {
        dpiX = GetDeviceCaps(screen.get(), LOGPIXELSX);
        dpiY = GetDeviceCaps(screen.get(), LOGPIXELSY);
    }
    env.screenWidthTwips = PixelsToTwips(GetSystemMetrics(SM_CXSCREEN), dpiX);
    env.screenHeightTwips = PixelsToTwips(GetSystemMetrics(SM_CYSCREEN), dpiY);
    return env;
}

std::wstring ReadSetting(std::u16string_view name, SettingReader reader) {
    const SettingDef* def = FindSetting(name);
    // Only the computed defaults need the environment; literal ones skip it.
    std::u16string fallback;
    if (def) {
        // Must choose between the two defaults just as DefaultText does; otherwise a computed
        // default would be given the empty environment.
        const bool computed = (reader == SettingReader::SecondaryWindow && def->hasSecondary)
                                  ? def->secondary.compute != nullptr
                                  : def->byDefault.compute != nullptr;
        fallback = DefaultText(*def, reader, computed ? CurrentSettingEnvironment() : SettingEnvironment{});
    }
    return ReadSettingsValue(ToWide(App().SettingsKey), ToWide(name), ToWide(fallback));
}

void WriteSetting(std::u16string_view name, const std::wstring& value) {
    WriteSettingsValue(ToWide(App().SettingsKey), ToWide(name), value);
}
