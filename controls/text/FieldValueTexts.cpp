/*
 * Converts between the text a field stores and the numbers behind it, in both directions for
 * colours and font descriptions. A picker reads the stored text through TextToColor or
 * ParseFontDescription, shows its dialog, and stores what ColorToText or FontDescriptionText makes
 * of the choice. The readers report no errors: input that does not convert gives 0 or leaves the
 * given font's field. The functions share no state, so they can be called in whatever order is
 * needed.
 */
#include "controls/text/FieldValueTexts.h"

#include <cmath>
#include <vector>

#include "app/SettingText.h"
#include "base/Numbers.h"
#include "base/Text.h"

namespace {
int32_t HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// One bad digit voids the whole pair, not just its half: "1F" gives 31, "G5" gives 0.
int32_t HexPair(char16_t high, char16_t low) {
    const int32_t h = HexDigit(high), l = HexDigit(low);
    return h < 0 || l < 0 ? 0 : h * 16 + l;
}

// Up to four decimals, trailing zeros dropped: 8.25, 10, 10.5.
std::u16string SizeText(float size) {
    // Rounding to whole ten-thousandths before splitting lets a carry reach the integer part:
    // 9.99996 becomes 100000 and prints as "10".
    const long long scaled = std::llround(std::fabs(static_cast<double>(size)) * 10000.0);
    std::u16string text = (size < 0 ? u"-" : u"") + NumberText(scaled / 10000);
    long long fraction = scaled % 10000;
    if (fraction == 0) return text;
    std::u16string digits(4, u'0');
    // Filled from the right so leading zeros stay: 10.05 has fraction 500, giving "0500", then
    // "05". The fraction is not 0 here, so the trimming stops before the string is empty.
    for (int i = 3; i >= 0; --i, fraction /= 10) digits[static_cast<size_t>(i)] = static_cast<char16_t>(u'0' + fraction % 10);
    while (digits.back() == u'0') digits.pop_back();
    return text + u"." + digits;
}
}  // namespace

int32_t TextToColor(std::u16string_view text) {
    std::u16string six(text.size() > 6 ? text.substr(text.size() - 6) : text);
    six.insert(0, 6 - six.size(), u'0');
    const int32_t blue = HexPair(six[0], six[1]);
    const int32_t green = HexPair(six[2], six[3]);
    const int32_t red = HexPair(six[4], six[5]);
    // Red is the low byte, as in a COLORREF: "FF8000" is blue 255, green 128, red 0, which makes
    // 16744448.
    return red + green * 256 + blue * 65536;
}

std::u16string ColorToText(int32_t color) {
    static const char16_t digits[] = u"0123456789ABCDEF";
    // Unsigned, so the shift brings in zeros and the loop ends for a negative colour too.
    uint32_t v = static_cast<uint32_t>(color);
    std::u16string text;
    do {
        text.insert(text.begin(), digits[v & 15]);
        v >>= 4;
    } while (v != 0);
    return text;
}

std::u16string FontDescriptionText(const FontSpec& f) {
    const std::vector<std::u16string> parts = {
        f.name,          SizeText(f.size),          FlagText(f.bold),      FlagText(f.italic),
        NumberText(f.charset), FlagText(f.strikethrough), FlagText(f.underline), NumberText(f.weight)};
    return JoinText(parts, u", ");
}

FontSpec ParseFontDescription(std::u16string_view text, FontSpec font) {
    const std::vector<std::u16string> parts = SplitText(text, u", ");
    auto part = [&](size_t i) -> std::u16string_view { return i < parts.size() ? std::u16string_view(parts[i]) : u""; };
    if (parts.size() > 0 && !parts[0].empty()) font.name = parts[0];
    if (const auto size = TextToSingle(part(1)); size && *size > 0) font.size = *size;
    if (const auto bold = TextToFlag(part(2))) {
        font.bold = *bold;
        font.weight = *bold ? 700 : 400;
    }
    if (const auto italic = TextToFlag(part(3))) font.italic = *italic;
    if (const auto charset = TextToInteger(part(4)); charset && *charset >= 0 && *charset <= 255) font.charset = *charset;
    if (const auto strike = TextToFlag(part(5))) font.strikethrough = *strike;
    if (const auto underline = TextToFlag(part(6))) font.underline = *underline;
    // Must stay after the bold part: with bold "True" and weight "400" the font ends up not bold.
    if (const auto weight = TextToInteger(part(7)); weight && *weight >= 0 && *weight <= 1000) {
        font.weight = *weight;
        font.bold = *weight > 400;
    }
    return font;
}

int32_t FontCellHeight(float points, int32_t dotsPerInch) {
    // A point is 1/72 inch: 10 points at 96 dots per inch are 13.33, so 13 pixels.
    return RoundHalfEven(static_cast<double>(points) / 72.0 * dotsPerInch);
}

int32_t PointTenths(float points) { return RoundHalfEven(static_cast<double>(points) * 10.0); }

int32_t WholePoints(int32_t tenths) { return RoundHalfEven(tenths / 10.0); }

std::u16string GetFilePath(std::u16string_view path, std::u16string_view delimiter) {
    if (delimiter != u".") {
        const size_t d = delimiter.empty() ? std::u16string_view::npos : path.rfind(delimiter);
        return std::u16string(d == std::u16string_view::npos ? path : path.substr(0, d));
    }
    const size_t slash = path.rfind(u'\\');
    // Cutting at the backslash first keeps a dot in a folder name out of the search: C:\a.b\c
    // gives c.
    const std::u16string_view name = slash == std::u16string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind(u'.');
    return std::u16string(dot == std::u16string_view::npos ? name : name.substr(0, dot));
}
