/*
 * Works out everything about mask files that needs no disk access: whether a file exists and which
 * paths were found come in as arguments. Found paths become picker rows, the stored mask name
 * picks the row to select, and the chosen row becomes a MaskApply for the caller to carry out. The
 * none row has an empty file name, which the preview relies on.
 */
#include "windows/MaskFiles.h"

#include <algorithm>
#include <cmath>

#include "app/modLanguage.h"
#include "base/BinaryFile.h"
#include "base/Text.h"

namespace {
std::u16string LowerAscii(std::u16string_view text) {
    std::u16string lower(text);
    // Only A to Z change; other characters stay as they are, whatever the locale.
    for (char16_t& c : lower)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return lower;
}

std::u16string BeforeLastDot(std::u16string_view name) {
    const size_t dot = name.rfind(u'.');
    return std::u16string(dot == std::u16string_view::npos ? name : name.substr(0, dot));
}
}  // namespace

std::u16string_view MaskFilePattern(int32_t kind) {
    switch (kind) {
    case 0: return u"*.png";
    case 1: return u"*.gif";
    case 2: return u"*.spz";
    default: return {};
    }
}

int32_t MaskKindOfFile(std::u16string_view imageMask, bool existsInMaskFolder) {
    if (imageMask.empty() || !existsInMaskFolder || !IsPlainFileName(imageMask)) return -1;
    // Only the last dot counts: "a.b.SPZ" gives "spz" and kind 2, while a name without a dot ends
    // at -1.
    const size_t dot = imageMask.rfind(u'.');
    const std::u16string extension = dot == std::u16string_view::npos ? std::u16string() : LowerAscii(imageMask.substr(dot + 1));
    if (extension == u"png") return 0;
    if (extension == u"gif") return 1;
    if (extension == u"spz") return 2;
    return -1;
}

int32_t RandomMaskPosition(double r, int32_t count) {
    if (count < 1) return 0;
    const auto position = static_cast<int32_t>(std::floor(r * count + 1));
    // With a count of 4, r = 0.74 gives floor(3.96) = 3. An r of 1.0 would give 5 and is brought
    // back to 4.
    return std::clamp(position, 1, count);
}

int32_t MaskPickerCaptionId(int32_t kind) { return kind == 0 ? 233 : kind == 1 ? 298 : 444; }

std::vector<MaskPickerRow> MaskPickerRows(const std::vector<std::u16string>& foundPaths) {
    std::vector<MaskPickerRow> rows;
    if (foundPaths.empty()) return rows;
    rows.push_back({u"none", UiText(379) + UiText(444), u"", 0});
    for (const std::u16string& path : foundPaths) {
        const std::u16string name = LastPathComponent(path);
        rows.push_back({u"tpl", BeforeLastDot(name), name, 5});
    }
    return rows;
}

int32_t MaskPickerSelection(const std::vector<MaskPickerRow>& rows, std::u16string_view imageMask) {
    if (rows.empty()) return -1;
    int32_t selected = 0;
    // Starts after the none row and runs on past a match, so the last of several equal names wins.
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i].other == imageMask) selected = static_cast<int32_t>(i);
    return selected;
}

std::u16string MaskPreviewFile(int32_t kind, std::u16string_view maskFolder, std::u16string_view fileName) {
    if (fileName.empty()) return {};
    // The folder is joined as it stands, so it must already end in a separator. "a.b.spz" previews
    // "a.b.jpg".
    if (kind == 2) return std::u16string(maskFolder) + BeforeLastDot(fileName) + u".jpg";
    return std::u16string(maskFolder) + std::u16string(fileName);
}

std::u16string MaskPickerStatus(int32_t selected, int32_t count) {
    // `selected` counts from 0, so an empty list's -1 reads as [0/0].
    return UiText(446) + u" [" + NumberText(selected + 1) + u"/" + NumberText(count) + u"]";
}

MaskApply PlanMaskApply(int32_t maskKind, const MaskPickerRow& row, int32_t imageFormat) {
    MaskApply apply;
    if (row.key != u"tpl") return apply;  // the none row: no mask, UserMode kept
    apply.maskKind = maskKind;
    apply.imageMask = row.other;
    apply.writesUserMode = true;
    // No question is needed when the output format is already 2, GIF.
    apply.asksGifFormat = maskKind == 1 && imageFormat != 2;
    return apply;
}
