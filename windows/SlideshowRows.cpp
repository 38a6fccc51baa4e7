/*
 * Builds the row lists of the slideshow builder and applies the rules between them. Property rows
 * take their text from the stored values, and on closing the texts go back under the same keys.
 * Button rows are filtered out of the element list and carry no key, so they are used by position.
 * Mode and arrange are judged by the position of the choice in its list, yes/no rows by the
 * displayed text, so the order of the choices and their text ids are both part of the contract
 * with the code that writes the program.
 */
#include "windows/SlideshowRows.h"

#include <algorithm>
#include <optional>

#include "app/SettingsTable.h"
#include "app/modCommon.h"
#include "app/modLanguage.h"
#include "base/Text.h"
#include "controls/list/ListboxModel.h"
#include "render/layers/IElementList.h"

namespace {
// Joins the texts with a bar between them. Their order matters: in {483, 484} the first is
// position 0 (kProgramAlbum) and the second position 1 (kProgramScreenSaver).
std::u16string Choices(std::initializer_list<int32_t> ids) {
    std::u16string out;
    for (int32_t id : ids) {
        if (!out.empty()) out += u'|';
        out += UiText(id);
    }
    return out;
}

// All headers share the key "0", by which StoreSlideshowRows knows to pass over them.
ListItemArgs Header(std::u16string title) {
    return {.ListKey = u"0", .Text = u"", .Title = std::move(title), .ModeStyle = kRowGroup};
}

constexpr std::u16string_view kElementRowKey = u"ScriptElements";
constexpr std::u16string_view kRecordSeparator = u"||";
}  // namespace

std::vector<ListItemArgs> SlideshowPropertyRows(const StoredValueReader& stored, const SettingEnvironment& env) {
    const auto row = [&](std::u16string_view key, int32_t titleId, int32_t kind, std::u16string choices = {}) {
        // The default comes from the settings table for the secondary-window reader, and the
        // stored value wins when there is one.
        const std::u16string value =
            stored(key, SettingDefaultText(key, env, SettingReader::SecondaryWindow));
        return ListItemArgs{.ListKey = std::u16string(key), .Text = value, .Title = UiText(titleId),
                            .ComboBoxItems = std::move(choices), .ModeStyle = kind};
    };
    // The row's value is the displayed text itself. Text 104 is the "yes" that SlideshowRowChanged
    // sets and the writer compares with, so the id must stay the same in all three places.
    const std::u16string yesNo = Choices({104, 105});
    std::vector<ListItemArgs> rows;
    rows.push_back(Header(UiText(137)));
    rows.push_back(row(kProgramModeKey, 482, kRowChoice, Choices({483, 484})));
    rows.push_back(row(kProgramTitleKey, 461, kRowText));
    rows.push_back(row(kProgramBackColorKey, 463, kRowColor));
    rows.push_back(row(kProgramImageArrangeKey, 477, kRowChoice, Choices({478, 479, 480})));
    rows.push_back(Header(UiText(467)));
    // An empty path is a valid value here and means a slideshow without music.
    ListItemArgs music = row(kProgramMusicFileKey, 467, kRowFile);
    music.SelectFileFilter = u"*.mp3|*.mp3";
    music.SelectFileClear = true;
    rows.push_back(std::move(music));
    rows.push_back(Header(UiText(222)));
    rows.push_back(row(kProgramEnableImageShowKey, 106, kRowChoice, yesNo));
    rows.push_back(row(kProgramImageFolderKey, 362, kRowFolder));
    rows.push_back(row(kProgramEffectKey, 466, kRowChoice, yesNo));
    // Seconds; the writer multiplies the number by 1000.
    rows.push_back(row(kProgramImageTimeKey, 471, kRowChoice, u"1|2|3|4|5|6|7|8|9|10|15|20|25|30"));
    rows.push_back(row(kProgramImageStyleKey, 472, kRowChoice, Choices({260, 253, 252, 254, 276, 476})));
    rows.push_back(Header(UiText(481) + UiText(228)));
    rows.push_back(row(kProgramAutoPlayKey, 469, kRowChoice, yesNo));
    rows.push_back(row(kProgramShowToolsKey, 470, kRowChoice, yesNo));
    rows.push_back(row(kProgramShowFileNameKey, 464, kRowChoice, yesNo));
    rows.push_back(row(kProgramFontColorKey, 462, kRowColor));
    rows.push_back(Header(UiText(485)));
    // Keys end in 1 to 4 and the titles are texts 486 to 489.
    for (int32_t i = 1; i <= 4; ++i) {
        const std::u16string key = std::u16string(kProgramAuthorInfoKey) + NumberText(i);
        rows.push_back(row(key, 485 + i, kRowText));
    }
    return rows;
}

std::vector<ListItemArgs> SlideshowButtonRows(const IElementList& elements,
                                              const std::function<std::u16string(int32_t)>& keyOf,
                                              std::u16string_view homePage) {
    std::vector<ListItemArgs> rows;
    // The header is added even when no button qualifies, because the configuration text starts
    // reading buttons at row 1.
    rows.push_back(Header(UiText(389)));
    const std::u16string home(homePage);
    const std::u16string choices =
        home + u"|#AppPath#\\Sample.exe|#AppPath#|#WinPath#|#SysPath#|#TmpPath#";
    for (int32_t i = 0; i < elements.ListCount(); ++i) {
        if (keyOf(i) != kElementRowKey || !elements.ListIndexChecked(i)) continue;
        const std::u16string record = elements.ListOther(i);
        if (record.find(kRecordSeparator) == std::u16string::npos) continue;
        std::vector<std::u16string> f = SplitText(record, kRecordSeparator);
        // Padding to four fields keeps the indexes below in range: "a||b" splits into two fields
        // and gets two empty ones, then normally fails the type test on f[2].
        f.resize(std::max<size_t>(f.size(), 4));
        if (f[2] != UiText(389)) continue;
        rows.push_back({.ListKey = u"",
                        .Text = home,
                        .TextComment = UiText(196) + u": " + f[0] + u" " + UiText(198) + u": " + f[3],
                        .TextOther = f[0] + u"x" + f[3],
                        .Title = UiText(389) + u" [" + f[1] + u"]",
                        .ComboBoxItems = choices,
                        .ModeStyle = kRowChoice});
    }
    return rows;
}

// Any mode other than the screen saver position, a missing selection included, counts as an
// ordinary program.
std::u16string ProgramFileFilter(int32_t mode) {
    return mode == kProgramScreenSaver ? u"*.scr|*.scr" : u"*.exe|*.exe";
}

// With mode 1, "show.exe" becomes "show.scr"; a name without a dot just gains the extension.
std::u16string ProgramFileName(std::u16string_view path, int32_t mode) {
    return TextBefore(path, u'.', true) + (mode == kProgramScreenSaver ? u".scr" : u".exe");
}

bool ButtonRowsEnabled(int32_t mode, int32_t imageArrange) { return mode == kProgramAlbum && imageArrange > 0; }

ProgramFieldState SlideshowFieldState(const ListboxModel& rows, std::u16string_view fileName) {
    const int32_t mode = rows.ComboListIndexFromKey(kProgramModeKey);
    return {ProgramFileFilter(mode), ProgramFileName(fileName, mode),
            ButtonRowsEnabled(mode, rows.ComboListIndexFromKey(kProgramImageArrangeKey))};
}

std::optional<ProgramFieldState> SlideshowRowChanged(ListboxModel& rows, int32_t index, std::u16string_view fileName) {
    const std::u16string key = rows.ListKey(index);
    // Choosing a folder turns the picture show on as a side effect on the model. The function then
    // still returns nothing, since the folder row does not touch the output field or the buttons.
    if (key == kProgramImageFolderKey) rows.SetListFromKey(kProgramEnableImageShowKey, UiText(104));
    if (key != kProgramImageArrangeKey && key != kProgramModeKey) return std::nullopt;
    return SlideshowFieldState(rows, fileName);
}

void StoreSlideshowRows(const ListboxModel& rows,
                        const std::function<void(std::u16string_view name, std::u16string_view value)>& write) {
    for (int32_t i = 0; i < rows.ListCount(); ++i) {
        const std::u16string key = rows.ListKey(i);
        if (key == u"0") continue;
        write(key, rows.ListFromKey(key));
    }
}
