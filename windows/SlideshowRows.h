// The rows of the slideshow builder window: its 23 property rows (keys
// starting "CreateProgram", stored under the settings key), the button rows
// taken from the main window's element list, and the rules that tie the
// output-file field and the button list to the mode and layer-order rows.
// Portable: the window only places the controls and passes the events on.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/list/ListboxItem.h"

class IElementList;
class ListboxModel;
struct SettingEnvironment;

inline constexpr std::u16string_view kProgramModeKey = u"CreateProgramMode";
inline constexpr std::u16string_view kProgramTitleKey = u"CreateProgramTitle";
inline constexpr std::u16string_view kProgramBackColorKey = u"CreateProgramBackColor";
inline constexpr std::u16string_view kProgramImageArrangeKey = u"CreateProgramImageArrange";
inline constexpr std::u16string_view kProgramMusicFileKey = u"CreateProgramMusicFile";
inline constexpr std::u16string_view kProgramEnableImageShowKey = u"CreateProgramEnableImageShow";
inline constexpr std::u16string_view kProgramImageFolderKey = u"CreateProgramImageFolder";
inline constexpr std::u16string_view kProgramEffectKey = u"CreateProgramEffect";
inline constexpr std::u16string_view kProgramImageTimeKey = u"CreateProgramImageTime";
inline constexpr std::u16string_view kProgramImageStyleKey = u"CreateProgramImageStyle";
inline constexpr std::u16string_view kProgramAutoPlayKey = u"CreateProgramAutoPlay";
inline constexpr std::u16string_view kProgramShowToolsKey = u"CreateProgramShowTools";
inline constexpr std::u16string_view kProgramShowFileNameKey = u"CreateProgramShowFileName";
inline constexpr std::u16string_view kProgramFontColorKey = u"CreateProgramFontColor";
inline constexpr std::u16string_view kProgramAuthorInfoKey = u"CreateProgramAuthorInfo";  // 1 to 4
inline constexpr std::u16string_view kProgramFileNameKey = u"CreateProgramFileName";

// The choice positions of the mode row.
inline constexpr int32_t kProgramAlbum = 0;
inline constexpr int32_t kProgramScreenSaver = 1;

// Reads a stored value: its name and the default to give when it is missing.
using StoredValueReader = std::function<std::u16string(std::u16string_view name, std::u16string_view defaultText)>;

// The 23 property rows in their order, each setting row's text read through
// `stored` with the settings table's default for the builder.
std::vector<ListItemArgs> SlideshowPropertyRows(const StoredValueReader& stored, const SettingEnvironment& env);

// The header and one row per enabled button element of the element list,
// in its order; every button's target starts at `homePage`.
std::vector<ListItemArgs> SlideshowButtonRows(const IElementList& elements,
                                              const std::function<std::u16string(int32_t)>& keyOf,
                                              std::u16string_view homePage);

// The output-file field follows the mode (position 1: screen saver).
std::u16string ProgramFileFilter(int32_t mode);
// The path cut before its last "." (the whole path when it has none), then
// ".scr" for the screen saver and ".exe" otherwise.
std::u16string ProgramFileName(std::u16string_view path, int32_t mode);
// The button rows count for albums whose picture is not only background.
bool ButtonRowsEnabled(int32_t mode, int32_t imageArrange);

// What a changed property row asks of the window's other controls.
struct ProgramFieldState {
    std::u16string fileFilter;
    std::u16string fileName;
    bool buttonsEnabled = false;
};
// The builder's rule for a changed row `index`: a change of the folder row
// switches the picture show on; a change of the mode or layer-order row
// gives the output field's filter and name (from `fileName`) and the button
// list's state. Nothing for other rows.
std::optional<ProgramFieldState> SlideshowRowChanged(ListboxModel& rows, int32_t index, std::u16string_view fileName);
// The state the window opens with and returns to after a build.
ProgramFieldState SlideshowFieldState(const ListboxModel& rows, std::u16string_view fileName);

// Closing: every row that is not a header stores the text of the first row
// with its key.
void StoreSlideshowRows(const ListboxModel& rows,
                        const std::function<void(std::u16string_view name, std::u16string_view value)>& write);
