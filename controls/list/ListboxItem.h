// One row of the list control, and the record AddItem takes. Texts are
// copied into the row; a row holds a reference to the caller's picture, so
// the picture lives as long as some row or caller still holds it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

// A picture object as the list keeps it: the window side derives its own
// (a system picture object) from this, the portable side only passes it on.
class ListPicture {
public:
    virtual ~ListPicture() = default;
};
using ListPictureRef = std::shared_ptr<ListPicture>;

inline constexpr char16_t kAllFilesFilter[] = u"All Files|*.*";

// The row kinds (ModeStyle) the list draws or edits in a way of their own.
inline constexpr int32_t kRowText = 0;
inline constexpr int32_t kRowChoice = 1;
inline constexpr int32_t kRowColor = 2;
inline constexpr int32_t kRowFile = 3;
inline constexpr int32_t kRowFolder = 4;
inline constexpr int32_t kRowFont = 5;
inline constexpr int32_t kRowReadOnly = 6;
inline constexpr int32_t kRowButton = 7;
inline constexpr int32_t kRowFontNames = 8;
inline constexpr int32_t kRowSeparator = 9;
inline constexpr int32_t kRowBarList = 11;
inline constexpr int32_t kRowGroup = 100;

struct ListboxItem {
    std::u16string ListKey;
    std::u16string Text;
    std::u16string TextComment;
    std::u16string TextOther;
    std::u16string TextPath;
    int32_t Value = 0;
    int32_t PBStartPoint = 0;
    int32_t PBEndPoint = 0;
    int32_t PBMax = 100;
    ListPictureRef Image;
    bool ProgressBar = false;
    bool ProgressBarPoint = false;
    bool ShowTextComment = false;
    int32_t SelectThumbPictureType = 0;
    bool ItemChecked = false;
    std::u16string Title;
    std::u16string TitleComment;
    std::u16string ComboBoxItems;
    bool Enable = true;
    bool ItemExpand = false;
    int32_t ModeStyle = 0;
    std::u16string SelectFileFilter = kAllFilesFilter;
    bool SelectFileClear = false;
    int32_t ForeColor = -1;
    int32_t BackColor = -1;
    std::u16string AddString;
};

// AddItem's parameters in their positional order with their defaults, so a
// caller names only what it sets:
//     list.AddItem({.ListKey = u"ImageSize", .Text = u"800", .ModeStyle = kRowChoice});
// (Every member has an initializer, so a designated list may leave any out.)
struct ListItemArgs {
    std::u16string ListKey{};
    std::u16string Text{};
    std::u16string TextComment{};
    std::u16string TextOther{};
    std::u16string TextPath{};
    ListPictureRef Image{};
    bool ProgressBar = false;
    bool ShowTextComment = false;
    int32_t SelectThumbPictureType = 0;
    bool ItemChecked = false;
    int32_t PBStartPoint = 0;
    int32_t PBEndPoint = 0;
    int32_t PBMax = 100;
    bool ProgressBarPoint = false;
    std::u16string Title{};
    std::u16string TitleComment{};
    std::u16string ComboBoxItems{};
    bool Enable = true;
    int32_t ModeStyle = 0;
    std::u16string SelectFileFilter = kAllFilesFilter;
    bool SelectFileClear = false;
    int32_t ForeColor = -1;
    int32_t BackColor = -1;
    bool checkduplicate = false;  // fills no field
    bool ItemExpand = false;
    std::u16string AddString{};
};

// The row an AddItem makes (Value 0).
ListboxItem MakeListboxItem(const ListItemArgs& args);
// AddItem's duplicate test: every field but Image and the row's Value
// (compared with the 0 a new row gets) equal, texts code unit for code unit.
bool MatchesNewRow(const ListboxItem& row, const ListItemArgs& args);
