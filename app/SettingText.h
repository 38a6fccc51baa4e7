// Conversions of stored setting texts into numbers and flags. Every setting
// is a text; a text that does not convert gives no value, and the reader then
// keeps what it had.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A decimal number (blanks around it, a sign, a fraction, an exponent with
// E or D) or "&H" hexadecimal / "&O" octal digits of at most 32 bits, which
// wrap as a signed 32-bit value ("&HE1D6D5" = 14800597, "&HFFFFFFFF" = -1).
std::optional<double> ParseNumberText(std::u16string_view text);

// Rounded half to even; out of range gives no value.
std::optional<int16_t> TextToInteger(std::u16string_view text);
std::optional<int32_t> TextToLong(std::u16string_view text);
std::optional<float> TextToSingle(std::u16string_view text);

// The number the text begins with, read up to the first character that
// cannot continue it (blanks anywhere are skipped; a sign, a fraction, an
// exponent with E or D); 0 when the text begins with no number, so "12px"
// gives 12 and "" gives 0. Val is that number as it is (infinite when it is
// too large for a double); the others round it half to even, and a value out
// of their range gives no value.
double Val(std::u16string_view text);
std::optional<int16_t> LeadingNumberToInteger(std::u16string_view text);
std::optional<int32_t> LeadingNumberToLong(std::u16string_view text);
// The same number unrounded, as a single float.
std::optional<float> LeadingNumberToSingle(std::u16string_view text);

// The leading numbers (Val) before and after the first lower-case "x" of a
// size or position text ("120x45"); 0 for a part that is missing.
struct NumberPair {
    double first = 0, second = 0;
};
NumberPair NumbersAroundX(std::u16string_view text);

// The decimal text a number is written into rows and records with: whole
// numbers without decimals, others with up to 15 significant digits and no
// trailing zeros, "." as the decimal point whatever the locale (80, 37.5,
// 83.3333333333333, -0.5). Very large or small numbers take an exponent
// ("1E+20").
std::u16string DecimalNumberText(double value);
// A theme colour's text: decimal digits (a sign allowed) or "&H" and one to
// eight hexadecimal digits, blanks around; no value for any other text
// ("&O" octal, fractions and words included).
std::optional<int32_t> TextToThemeColor(std::u16string_view text);

// "True" / "False" in any case, or a number (0 = False).
std::optional<bool> TextToFlag(std::u16string_view text);

// "True" or "False", the stored form of a flag.
std::u16string FlagText(bool value);
