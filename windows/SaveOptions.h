// The save-options window's rules: which option list each output format
// offers, what the quality label reads, and which settings the window
// stores when it closes. The window (frmSave_win.h) only shows them.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The format list's choices; a choice's position is the ImageFormat index.
inline constexpr std::u16string_view kSaveFormatChoices = u"JPEG|PNG|GIF|BMP|TGA|TIFF|ICON";
inline constexpr int32_t kSaveFormatCount = 7;

using SaveSettingReader = std::function<std::u16string(std::u16string_view name, std::u16string_view defaultValue)>;

// The format the list shows at opening: the whole number of ImageFormat
// (default "1"); a value outside 0 to 6, or no number, keeps the list on
// its first choice, JPEG.
int32_t OpeningFormat(const SaveSettingReader& read);

// Only JPEG shows the quality slider and its label.
bool ShowsQuality(int32_t format);

// The second list of a format: title, choices, the choice shown and the
// setting it stands for. A format outside 0 to 6 has none (the list stays
// as it was).
struct FormatOptionList {
    std::u16string title;
    std::u16string choices;
    int32_t shown = 0;
    std::u16string setting;
};
bool OptionListForFormat(int32_t format, const SaveSettingReader& read, FormatOptionList& list);

// "JPEG品质 (85%)".
std::u16string QualityLabel(int32_t quality);

// What closing stores, in order: ImageFormat always; ImageQuality while
// the slider shows; then the format's own option.
struct SettingWrite {
    std::u16string name;
    std::u16string value;
    bool operator==(const SettingWrite&) const = default;
};
std::vector<SettingWrite> SettingsAtClose(int32_t format, bool qualityShown, int32_t quality, int32_t optionIndex);
