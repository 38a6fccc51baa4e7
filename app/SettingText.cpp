/*
 * Turns setting texts into numbers and flags, and numbers and flags into text. Two readers feed
 * the typed ones: ParseNumberText accepts a text only as a whole, while Val takes the number at
 * its start. Both copy the decimal characters they accept into an ASCII string for strtod. The
 * resulting double then goes through RoundedInto or SingleOf, where a value that does not fit
 * becomes no value. Nothing is remembered between calls.
 */
#include "app/SettingText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "base/Numbers.h"

namespace {
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string_view Trim(std::u16string_view t) {
    while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
    while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
    return t;
}

char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// The 32-bit bound is tested after each digit, so the 64-bit total cannot wrap however long the
// text is, and leading zeros do no harm. "&O17" arrives here as "17" with radix 8: 1, then 1 * 8 +
// 7 = 15.
std::optional<double> ParseRadix(std::u16string_view digits, uint32_t radix) {
    if (digits.empty()) return std::nullopt;
    uint64_t value = 0;
    for (char16_t c : digits) {
        const char16_t l = Lower(c);
        uint32_t d;
        if (l >= u'0' && l <= u'9') d = l - u'0';
        else if (l >= u'a' && l <= u'f') d = 10 + (l - u'a');
        else return std::nullopt;
        // This is what refuses 8, 9 and the letters in an octal text.
        if (d >= radix) return std::nullopt;
        value = value * radix + d;
        if (value > 0xFFFFFFFFull) return std::nullopt;
    }
    // Going through uint32_t keeps the bit pattern: "&H80000000" becomes -2147483648.
    return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(value)));
}

template <typename T>
std::optional<T> RoundedInto(std::optional<double> v) {
    return v ? NearestEvenInto<T>(*v) : std::nullopt;
}

std::optional<float> SingleOf(std::optional<double> v) {
    // Written as a negated comparison so that a NaN fails too. An infinity from Val also ends
    // here, as does 1E39, because a float stops near 3.4E38.
    if (!v || !(std::fabs(*v) <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(*v);
}

}  // namespace

// Collects the leading number as plain ASCII for strtod, skipping blanks.
double Val(std::u16string_view t) {
    // "1 2.5D2x" collects "12.5" and then "e2": the blank is skipped, D becomes the "e" strtod
    // knows, x ends the number, and the result is 1250.
    std::string ascii;
    size_t i = 0;
    auto skipBlanks = [&] { while (i < t.size() && IsBlank(t[i])) ++i; };
    auto atDigit = [&] { return i < t.size() && t[i] >= u'0' && t[i] <= u'9'; };
    auto atSign = [&] { return i < t.size() && (t[i] == u'+' || t[i] == u'-'); };
    auto takeDigits = [&](std::string& into) {
        size_t n = 0;
        for (skipBlanks(); atDigit(); skipBlanks()) { into.push_back(static_cast<char>(t[i++])); ++n; }
        return n;
    };
    skipBlanks();
    if (atSign()) ascii.push_back(static_cast<char>(t[i++]));
    size_t digits = takeDigits(ascii);
    if (i < t.size() && t[i] == u'.') {
        ascii.push_back('.');
        ++i;
        digits += takeDigits(ascii);
    }
    // A lone sign or point has put characters into `ascii` but no digit, so it counts as no
    // number.
    if (digits == 0) return 0.0;
    if (i < t.size() && (Lower(t[i]) == u'e' || Lower(t[i]) == u'd')) {
        ++i;
        std::string exponent = "e";
        skipBlanks();
        if (atSign()) exponent.push_back(static_cast<char>(t[i++]));
        // "12e" is 12: a letter without exponent digits does not continue it.
        if (takeDigits(exponent) > 0) ascii += exponent;
    }
    return std::strtod(ascii.c_str(), nullptr);
}

// Stricter than Val: blanks are dropped at the two ends alone and nothing may be left over, so "1
// 2", "12px" and "12e" give no value where Val gives 12.
std::optional<double> ParseNumberText(std::u16string_view text) {
    std::u16string_view t = Trim(text);
    if (t.size() >= 2 && t[0] == u'&') {
        const char16_t kind = Lower(t[1]);
        if (kind == u'h') return ParseRadix(t.substr(2), 16);
        if (kind == u'o') return ParseRadix(t.substr(2), 8);
        return std::nullopt;
    }
    // sign? digits* [. digits*] [(e|d) sign? digits+], at least one digit
    std::string ascii;
    size_t i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ascii.push_back(static_cast<char>(t[i++]));
    size_t mantissaDigits = 0;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') { ascii.push_back(static_cast<char>(t[i++])); ++mantissaDigits; }
    if (i < t.size() && t[i] == u'.') {
        ascii.push_back('.');
        ++i;
        while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') { ascii.push_back(static_cast<char>(t[i++])); ++mantissaDigits; }
    }
    if (mantissaDigits == 0) return std::nullopt;
    if (i < t.size() && (Lower(t[i]) == u'e' || Lower(t[i]) == u'd')) {
        ascii.push_back('e');
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ascii.push_back(static_cast<char>(t[i++]));
        size_t expDigits = 0;
        while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') { ascii.push_back(static_cast<char>(t[i++])); ++expDigits; }
        if (expDigits == 0) return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    const double v = std::strtod(ascii.c_str(), nullptr);
    // strtod answers "1E999" with an infinity, which must not pass as a setting.
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int16_t> TextToInteger(std::u16string_view text) { return RoundedInto<int16_t>(ParseNumberText(text)); }
std::optional<int32_t> TextToLong(std::u16string_view text) { return RoundedInto<int32_t>(ParseNumberText(text)); }
std::optional<float> TextToSingle(std::u16string_view text) { return SingleOf(ParseNumberText(text)); }

std::optional<int16_t> LeadingNumberToInteger(std::u16string_view text) {
    return RoundedInto<int16_t>(Val(text));
}
std::optional<int32_t> LeadingNumberToLong(std::u16string_view text) {
    return RoundedInto<int32_t>(Val(text));
}
std::optional<float> LeadingNumberToSingle(std::u16string_view text) { return SingleOf(Val(text)); }

// The number is compared unrounded, so "0.2" is true just as "-1" is; "&H0" is false and "yes"
// gives no value.
std::optional<bool> TextToFlag(std::u16string_view text) {
    const std::u16string_view t = Trim(text);
    auto equalsNoCase = [&](std::u16string_view word) {
        if (t.size() != word.size()) return false;
        for (size_t i = 0; i < t.size(); ++i)
            if (Lower(t[i]) != Lower(word[i])) return false;
        return true;
    };
    if (equalsNoCase(u"true")) return true;
    if (equalsNoCase(u"false")) return false;
    const auto v = ParseNumberText(t);
    if (!v) return std::nullopt;
    return *v != 0.0;
}

// "120x45x3" gives 120 and 45, because Val stops at the second x. "120X45" has no lower-case x, so
// Val reads 120 from the whole text and the second number is 0.
NumberPair NumbersAroundX(std::u16string_view text) {
    const size_t x = text.find(u'x');
    if (x == std::u16string_view::npos) return {Val(text), 0};
    return {Val(text.substr(0, x)), Val(text.substr(x + 1))};
}

std::u16string DecimalNumberText(double value) {
    if (value == 0) value = 0;  // no "-0"
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15G", value);
    std::u16string out;
    for (const char* p = buf; *p; ++p) out.push_back(static_cast<char16_t>(*p));
    return out;
}

std::u16string FlagText(bool value) { return value ? u"True" : u"False"; }

// Checks the shape first because TextToLong alone would also take octal, fractions and exponents.
// The range is left to TextToLong: "4294967295" has the right shape but gives no value, while
// "&HFFFFFFFF" wraps to -1.
std::optional<int32_t> TextToThemeColor(std::u16string_view text) {
    while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
    const auto all = [](std::u16string_view digits, bool hex) {
        if (digits.empty()) return false;
        for (char16_t c : digits) {
            const bool decimal = c >= u'0' && c <= u'9';
            const bool letter = (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
            if (!decimal && !(hex && letter)) return false;
        }
        return true;
    };
    if (text.size() > 2 && text[0] == u'&' && (text[1] == u'H' || text[1] == u'h')) {
        // Ten characters are "&H" and eight digits.
        if (text.size() > 10 || !all(text.substr(2), true)) return std::nullopt;
    } else {
        std::u16string_view digits = text;
        if (!digits.empty() && (digits[0] == u'-' || digits[0] == u'+')) digits.remove_prefix(1);
        if (!all(digits, false)) return std::nullopt;
    }
    return TextToLong(text);
}
