// The texts the list keeps colours and fonts in: colour rows hold the
// hexadecimal digits of the 0x00BBGGRR value (read back with the shared
// colour-text reader, ColorTextToColor), font rows the eight-part font text.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "forms/PropertySet.h"

// Upper-case hexadecimal digits without leading zeros: red "FF", black "0";
// -1 gives "FFFFFFFF".
std::u16string ColorToHex(int32_t color);

// What a font dialog returns, as the font text takes it.
struct ChosenFont {
    std::u16string name;
    int32_t pointTenths = 0;  // size in tenths of a point
    int32_t weight = 400;
    bool italic = false;
    int32_t charset = 0;
    bool strikeOut = false;
    bool underline = false;
};
// name, size in points (10.5, 12), bold ("True" only for weight 700),
// italic, charset, strikethrough, underline, weight, joined by ", ".
std::u16string FontText(const ChosenFont& font);

// A row's font text applied part by part to a new font object: a part that
// is missing or does not read leaves that field as `start` has it. Numbers
// are read from the start of their part, flags as "True"/"False" or a number.
FontSpec FontFromText(std::u16string_view text, FontSpec start = {});
