/*
 * Decides what the save-options window shows for a format and what it stores on closing. Settings
 * are read through the caller's reader and writes are returned as a list, so nothing is stored
 * here. A choice's position in the option list links the two halves: OptionListForFormat works it
 * out from the setting, and SettingsAtClose turns it back into one.
 */
#include "windows/SaveOptions.h"

#include <optional>

#include "app/SettingText.h"
#include "app/modLanguage.h"
#include "base/Text.h"

namespace {
// The resolution list stands for ImageDPI: 0 none, then the dots per inch.
constexpr std::u16string_view kResolutionChoices = u"|72|96|300|600|1200|1600|2000|2400|3000";
// Must match the list: UI text 407 at position 0 plus the nine values above.
constexpr int32_t kResolutionCount = 10;

// JPEG, PNG, BMP and TIFF; the other three formats have their entries in kFlagOptions.
bool TakesResolution(int32_t format) { return format == 0 || format == 1 || format == 3 || format == 5; }

// The No/Yes option of GIF, TGA and ICON: its setting, title and default.
struct FlagOption {
    int32_t format;
    std::u16string_view setting;
    int32_t titleId;
    std::u16string_view defaultValue;
};
constexpr FlagOption kFlagOptions[] = {
    {2, u"GIFTransparent", 497, u"True"},
    {4, u"TGACompress", 495, u"True"},
    {6, u"IconFormat", 496, u"False"},
};

const FlagOption* FlagOptionOf(int32_t format) {
    for (const FlagOption& option : kFlagOptions)
        if (option.format == format) return &option;
    return nullptr;
}
}  // namespace

int32_t OpeningFormat(const SaveSettingReader& read) {
    const std::optional<int32_t> stored = TextToLong(read(u"ImageFormat", u"1"));
    // The default "1" opens on PNG, while a stored 9 falls back to 0, JPEG.
    return stored && *stored >= 0 && *stored < kSaveFormatCount ? *stored : 0;
}

bool ShowsQuality(int32_t format) { return format == 0; }

bool OptionListForFormat(int32_t format, const SaveSettingReader& read, FormatOptionList& list) {
    if (TakesResolution(format)) {
        list.title = UiText(295);
        list.choices = UiText(407) + std::u16string(kResolutionChoices);
        // A stored index the list does not hold shows its first choice, so
        // that closing stores an index the writers know.
        const int32_t stored = TextToLong(read(u"ImageDPI", u"0")).value_or(0);
        list.shown = stored >= 0 && stored < kResolutionCount ? stored : 0;
        list.setting = u"ImageDPI";
        return true;
    }
    const FlagOption* option = FlagOptionOf(format);
    if (!option) return false;
    list.title = UiText(option->titleId);
    list.choices = UiText(105) + u"|" + UiText(104);
    // Position 1 stands for True. Text that is no flag shows position 0, even where the setting's
    // default is True.
    list.shown = TextToFlag(read(option->setting, option->defaultValue)).value_or(false) ? 1 : 0;
    list.setting = std::u16string(option->setting);
    return true;
}

std::u16string QualityLabel(int32_t quality) { return UiText(226) + u" (" + NumberText(quality) + u"%)"; }

std::vector<SettingWrite> SettingsAtClose(int32_t format, bool qualityShown, int32_t quality, int32_t optionIndex) {
    std::vector<SettingWrite> writes{{u"ImageFormat", NumberText(format)}};
    if (qualityShown) writes.push_back({u"ImageQuality", NumberText(quality)});
    // The position itself is stored, not the resolution: 600 dots per inch is stored as 4. For a
    // flag, any position but 1 stores False.
    if (TakesResolution(format)) writes.push_back({u"ImageDPI", NumberText(optionIndex)});
    else if (const FlagOption* option = FlagOptionOf(format))
        writes.push_back({std::u16string(option->setting), optionIndex == 1 ? u"True" : u"False"});
    return writes;
}
