// The texts a field holds as its value: colour text, the font description
// of the font picker, and the path split of GetFilePath.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "forms/PropertySet.h"

// The last six characters (a shorter text padded on the left with "0") as
// blue, green and red hex pairs; a pair that is not hex reads 0. "" is black,
// "FF" red, "&H00FF8000" reads its last six characters.
int32_t TextToColor(std::u16string_view text);
// Upper-case hex digits without padding: red "FF", black "0".
std::u16string ColorToText(int32_t color);

// Name, size, bold, italic, character set, strikethrough, underline and
// weight joined by ", " ("Trebuchet MS, 10, False, False, 0, False, False,
// 400"). Sizes are written with "." as the decimal point in every locale,
// so the text splits the same way everywhere.
std::u16string FontDescriptionText(const FontSpec& font);
// The parts of such a text applied to `start` in order; a part that is
// missing or does not convert leaves that field. Bold sets the weight (700
// or 400), and a weight given later sets it again (bold above 400).
FontSpec ParseFontDescription(std::u16string_view text, FontSpec start);

// The font dialog's numbers: a cell height in pixels for the points at the
// screen's dots per inch, tenths of a point, and whole points from tenths
// (halves to even: 105 gives 10, 115 gives 12).
int32_t FontCellHeight(float points, int32_t dotsPerInch);
int32_t PointTenths(float points);
int32_t WholePoints(int32_t tenths);

// With a delimiter other than ".": the text before its last occurrence (the
// whole path without one). With ".": the name after the last "\", up to its
// last "." when it has one (C:\a\b.txt and C:\a\b give b, b.txt gives b).
std::u16string GetFilePath(std::u16string_view path, std::u16string_view delimiter);
