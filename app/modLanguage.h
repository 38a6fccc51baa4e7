// The program-wide UI text table (ids 101 to 508) and the pixel-effect names,
// filled once at start-up from language.ini beside the program or from the
// built-in simplified Chinese texts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class clsReadString;

struct LanguageTexts {
    // One entry per id from 101 to 508; ids 302 and 306 share one entry.
    std::vector<std::u16string> UiTexts;
    std::vector<std::u16string> EffectNames;
};

// The table in force.
LanguageTexts& Language();

// The text of an id in force; empty for an id outside 101..508.
const std::u16string& UiText(int32_t id);

// Fills `texts` from the language file's table, or from the built-in texts
// when `file` is null. Entry 113 becomes the title, a blank and the text of
// 113; entry 357 the text of 357, a blank and the product name; with a file,
// entry 189 gets the element-text line-break marker "\n" in front when the
// file gives it. An id the file lacks keeps its built-in text (302 or 306
// from the file fills their shared entry), and effects that id 999 names
// none for keep their built-in names.
void FillLanguageTexts(LanguageTexts& texts, const clsReadString* file, const std::u16string& appTitleText,
                       const std::u16string& productName);

// The most of language.ini a start reads. The file holds about 410 texts,
// which the built-in ones fill with under 8 KB; 256 KiB gives each of them
// 300 double-byte characters and more, and reads and parses in a few
// milliseconds. A larger file is not read at all: what a cut would keep
// could end inside a text or a character.
inline constexpr uint64_t kLanguageFileLimit = 256 * 1024;

// The start-up step: language.ini in `programFolder` when it exists and
// can be read within kLanguageFileLimit, else the built-in texts.
void LoadLanguageTexts(const std::u16string& programFolder, const std::u16string& appTitleText,
                       const std::u16string& productName);
