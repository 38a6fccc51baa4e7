/*
 * Tells an absent entry, a converted one and an unconvertible one apart, although the set's own
 * reads answer an unconvertible text with the caller's default. The integer, colour, flag, text
 * and font readers share one template, which reads an entry a second time with a different default
 * when the first answer proves nothing. Doubles go through their text, so the parser itself says
 * whether it converted.
 */
#include "controls/SavedSetEntries.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/SettingText.h"
#include "base/Text.h"

namespace {
// The entry read with two defaults: when both come back, the text did not
// convert.
template <typename T, typename Read>
T Entry(const PropertySet& set, std::u16string_view key, const T& def, const T& current, const T& other, Read read) {
    if (!set.Contains(key)) return def;
    const T a = read(key, def);
    if (a != def) return a;
    // The first answer was def, which may be the stored value or the fallback. With def 5 and
    // other 4, a stored 5 reads as 5 again, while bad text now reads as 4 and gives current.
    const T b = read(key, other);
    return b == other ? current : a;
}
}  // namespace

int32_t ReadSavedInt32(const PropertySet& s, std::u16string_view k, int32_t def, int32_t cur) {
    // Flipping the lowest bit gives a second default that differs from def for each value, without
    // the overflow that def + 1 risks.
    return Entry<int32_t>(s, k, def, cur, def ^ 1, [&](auto key, int32_t d) { return s.ReadInt32(key, d); });
}

int16_t ReadSavedInt16(const PropertySet& s, std::u16string_view k, int16_t def, int16_t cur) {
    return Entry<int16_t>(s, k, def, cur, static_cast<int16_t>(def ^ 1),
                          [&](auto key, int16_t d) { return s.ReadInt16(key, d); });
}

uint8_t ReadSavedByte(const PropertySet& s, std::u16string_view k, uint8_t def, uint8_t cur) {
    return Entry<uint8_t>(s, k, def, cur, static_cast<uint8_t>(def ^ 1),
                          [&](auto key, uint8_t d) { return s.ReadByte(key, d); });
}

int32_t ReadSavedColor(const PropertySet& s, std::u16string_view k, int32_t def, int32_t cur) {
    return Entry<int32_t>(s, k, def, cur, def ^ 1, [&](auto key, int32_t d) { return s.ReadColor(key, d); });
}

bool ReadSavedBool(const PropertySet& s, std::u16string_view k, bool def, bool cur) {
    return Entry<bool>(s, k, def, cur, !def, [&](auto key, bool d) { return s.ReadBool(key, d); });
}

std::u16string ReadSavedText(const PropertySet& s, std::u16string_view k, const std::u16string& def,
                             const std::u16string& cur) {
    return Entry<std::u16string>(s, k, def, cur, def + u"\x1F",
                                 [&](auto key, const std::u16string& d) { return s.ReadText(key, d); });
}

FontSpec ReadSavedFont(const PropertySet& s, std::u16string_view k, const FontSpec& def, const FontSpec& cur) {
    FontSpec other = def;
    other.name += u"\x1F";
    return Entry<FontSpec>(s, k, def, cur, other, [&](auto key, const FontSpec& d) { return s.ReadFont(key, d); });
}

double ReadSavedDouble(const PropertySet& s, std::u16string_view k, double def, double cur) {
    if (!s.Contains(k)) return def;
    const std::optional<double> v = ParseNumberText(s.ValueText(k));
    return v ? *v : cur;
}

void WriteSavedDouble(PropertySet& s, std::u16string_view k, double value, double def) {
    // No entry stands for the default, so ReadSavedDouble gives def back. NaN equals nothing,
    // itself included, so the comparison in the loop below could not succeed for it.
    if (value == def || std::isnan(value)) {
        s.Remove(k);
        return;
    }
    // The shortest text that reads back to the same number.
    char text[40];
    // 0.5 is done at 15 digits, while 0.1 + 0.2 needs 17 (0.30000000000000004). Seventeen digits
    // identify a 64-bit double, so the loop needs no failure case.
    for (int digits = 15; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    s.SetValueText(k, Utf8ToU16(text));
}
