// The rules of the mask files in the Mask folder that the Mask menu and the
// template picker share: a kind's file pattern, the kind a stored ImageMask
// stands for, the uniform random pick, and the picker's rows, preview file,
// status text and what a double click applies.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// MaskKind: -1 none, 0 PNG mask, 1 animated GIF border, 2 template package.
// "*.png", "*.gif", "*.spz"; empty for any other kind.
std::u16string_view MaskFilePattern(int32_t kind);

// The kind ImageMask names: its lower-cased extension ("png" 0, "gif" 1,
// "spz" 2) when it is a plain file name that exists in the Mask folder
// (the rule by which the composition takes it as a mask); -1 otherwise.
int32_t MaskKindOfFile(std::u16string_view imageMask, bool existsInMaskFolder);

// Position 1 to count for r in [0, 1): Int(r x count + 1), each equally
// likely; 0 when there is nothing to pick.
int32_t RandomMaskPosition(double r, int32_t count);

// The picker's caption: UI text 233, 298 or 444.
int32_t MaskPickerCaptionId(int32_t kind);

struct MaskPickerRow {
    std::u16string key;    // "none" or "tpl"
    std::u16string text;
    std::u16string other;  // the file name with its extension
    int32_t thumbKind = 0;
    bool operator==(const MaskPickerRow&) const = default;
};

// No row at all when nothing was found; else the none row ("关闭模版"
// for every kind) and one row per found path, in the search's order.
std::vector<MaskPickerRow> MaskPickerRows(const std::vector<std::u16string>& foundPaths);

// The row to select at opening: the last whose file name equals ImageMask
// exactly (case counts), else the none row; -1 for an empty list.
int32_t MaskPickerSelection(const std::vector<MaskPickerRow>& rows, std::u16string_view imageMask);

// The picture a row previews: a template's JPEG beside it (the name cut
// before its last ".", then ".jpg"), the mask or border file itself; empty
// for the none row.
std::u16string MaskPreviewFile(int32_t kind, std::u16string_view maskFolder, std::u16string_view fileName);

// UI text 446, " [", the selected position from 1, "/", the rows, "]".
std::u16string MaskPickerStatus(int32_t selected, int32_t count);

// What a double click on a row applies.
struct MaskApply {
    int32_t maskKind = -1;
    std::u16string imageMask;
    bool writesUserMode = false;  // UserMode = maskKind + 1
    bool asksGifFormat = false;   // UI text 503 before switching ImageFormat to "2"
};
MaskApply PlanMaskApply(int32_t maskKind, const MaskPickerRow& row, int32_t imageFormat);
