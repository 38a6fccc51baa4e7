/*
 * Turns setting texts and paths into the values a composition needs before it draws: whether a
 * path names a picture, the output size, the picture area and the default save path. Sizes written
 * with an x go through SizeFromWidthByHeight; its callers handle the special texts first and
 * decide what a text without an x means. The functions keep no state and touch no file, so whether
 * the source exists comes in as a flag.
 */
#include "compose/CompositionPreparation.h"

#include <array>

#include "app/SettingText.h"
#include "app/modCommon.h"
#include "base/Numbers.h"
#include "render/layers/CropSelection.h"

namespace {
char16_t LowerAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + (u'a' - u'A')) : c; }

// The word must already be lower case, since only the text's letters are lowered. A match anywhere
// counts, so "jpg_large" contains "jpg".
bool ContainsNoCase(std::u16string_view text, std::u16string_view word) {
    if (word.size() > text.size()) return false;
    for (size_t i = 0; i + word.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < word.size() && LowerAscii(text[i + k]) == word[k]) ++k;
        if (k == word.size()) return true;
    }
    return false;
}

size_t FirstX(std::u16string_view text) { return text.find_first_of(u"xX"); }

int32_t LeadingNumberOrZero(std::u16string_view text) { return LeadingNumberToLong(text).value_or(0); }
}  // namespace

bool NamesReadablePicture(std::u16string_view path) {
    static constexpr std::array<std::u16string_view, 13> kWords = {
        u"jpg", u"jpeg", u"gif", u"bmp", u"wmf", u"emf", u"png", u"dib", u"tif", u"tiff", u"tga", u"ico", u"cur"};
    const std::u16string extension = TextAfterLast(path, u'.');
    for (std::u16string_view word : kWords)
        if (ContainsNoCase(extension, word)) return true;
    return false;
}

std::u16string LowerExtension(std::u16string_view path) {
    std::u16string extension = TextAfterLast(path, u'.');
    for (char16_t& c : extension) c = LowerAscii(c);
    return extension;
}

std::optional<PixelSize> SizeFromWidthByHeight(std::u16string_view text) {
    const size_t x = FirstX(text);
    // Must come before the split, because x + 1 would wrap npos round to 0. An x at the very end
    // is fine: substr at the text's length gives an empty text, read as 0.
    if (x == std::u16string_view::npos) return std::nullopt;
    return PixelSize{LeadingNumberOrZero(text.substr(0, x)), LeadingNumberOrZero(text.substr(x + 1))};
}

std::optional<PixelSize> OutputSizeFromText(std::u16string_view sizeText, std::u16string_view ownSizeText,
                                            std::optional<PixelSize> source) {
    if (sizeText == ownSizeText) return source;
    if (sizeText.find(u'%') != std::u16string_view::npos) {
        if (!source) return std::nullopt;
        std::u16string digits;
        for (char16_t c : sizeText)
            if (c != u'%') digits += c;
        // For 33% of a width of 250, 33 * 250 = 8250, and the whole-number division by 100 gives
        // 82.
        const double percent = LeadingNumberToSingle(digits).value_or(0.0f);
        // Rounded to whole pixel hundredths first, then truncated.
        return PixelSize{RoundHalfEven(percent * source->Width) / 100, RoundHalfEven(percent * source->Height) / 100};
    }
    if (auto size = SizeFromWidthByHeight(sizeText)) return size;
    return PixelSize{};
}

PixelSize PictureAreaFromText(std::u16string_view areaText, PixelSize output) {
    if (areaText == u"0x0") return output;
    return SizeFromWidthByHeight(areaText).value_or(output);
}

std::u16string DefaultOutputPath(const OutputPathParts& parts) {
    if (parts.SourcePath.empty() || !parts.SourceExists) return {};
    const std::u16string extension = FormatExtension(parts.FormatIndex);
    std::u16string path;
    if (parts.OutputToSource) {
        // Up to the last "." of the file name; a dot in a folder name is no
        // extension.
        const size_t dot = parts.SourcePath.rfind(u'.');
        const size_t slash = parts.SourcePath.rfind(u'\\');
        // npos is the largest value, so a missing slash needs its own test. In C:\a.b\pic the dot
        // at 4 lies before the slash at 6, so the path is kept whole.
        const bool hasExtension = dot != std::u16string::npos && (slash == std::u16string::npos || dot > slash);
        path = hasExtension ? parts.SourcePath.substr(0, dot) : parts.SourcePath;
    } else {
        // The base name of the file name alone, so a dot in a folder name
        // cannot carry folders into the output folder.
        path = WithBackslash(parts.OutputFolder) + GetBaseName(TextAfterLast(parts.SourcePath, u'\\'), u'.');
    }
    // The mask is asked first, so an icon with a mask still gets the mask tag.
    if (parts.MaskSet)
        path += u"_" + parts.MaskTag;
    else if (extension != u"ico")
        path += u"_" + parts.SizeText;
    return path + parts.ProductTag + u"." + extension;
}
