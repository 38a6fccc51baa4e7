/*
 * Writes a colour as hex digits and a chosen font as one line of text, and reads such a line back
 * into a FontSpec. FontText and FontFromText share a fixed order of eight pieces joined by ", ",
 * so a change to one needs the same change in the other.
 */
#include "controls/list/ListColorText.h"

#include <cstdlib>
#include <vector>

#include "app/SettingText.h"
#include "base/Text.h"

std::u16string ColorToHex(int32_t color) {
    static const char16_t digits[] = u"0123456789ABCDEF";
    // Unsigned, so that the shift brings in zeros and the loop ends for negative colours too: -1
    // gives FFFFFFFF.
    uint32_t v = static_cast<uint32_t>(color);
    std::u16string t;
    // The body runs at least once, so 0 gives "0"; there is no padding, and 255 gives "FF".
    do {
        t.insert(t.begin(), digits[v & 0xF]);
        v >>= 4;
    } while (v != 0);
    return t;
}

std::u16string FontText(const ChosenFont& f) {
    std::u16string size = NumberText(f.pointTenths / 10);
    // 105 tenths become "10.5" and 120 become "12". The remainder has the sign of pointTenths,
    // hence the abs.
    if (f.pointTenths % 10 != 0) size += u"." + NumberText(std::abs(f.pointTenths % 10));
    const std::vector<std::u16string> parts = {f.name,
                                               size,
                                               FlagText(f.weight == 700),
                                               FlagText(f.italic),
                                               NumberText(f.charset),
                                               FlagText(f.strikeOut),
                                               FlagText(f.underline),
                                               NumberText(f.weight)};
    return JoinText(parts, u", ");
}

// The font passed in supplies the defaults: a piece that is missing or cannot be read leaves its
// field as it was, so a text with only a name changes nothing else.
FontSpec FontFromText(std::u16string_view text, FontSpec f) {
    const std::vector<std::u16string> parts = SplitText(text, u", ");
    const auto part = [&](size_t i) -> const std::u16string* { return i < parts.size() ? &parts[i] : nullptr; };
    // An empty name or a size of 0 cannot be applied to a font.
    if (const auto* p = part(0); p && !p->empty()) f.name = *p;
    if (const auto* p = part(1))
        if (const auto v = LeadingNumberToSingle(*p); v && *v > 0) f.size = *v;
    if (const auto* p = part(2))
        if (const auto v = TextToFlag(*p)) f.bold = *v;
    if (const auto* p = part(3))
        if (const auto v = TextToFlag(*p)) f.italic = *v;
    if (const auto* p = part(4))
        if (const auto v = LeadingNumberToInteger(*p)) f.charset = *v;
    if (const auto* p = part(5))
        if (const auto v = TextToFlag(*p)) f.strikethrough = *v;
    if (const auto* p = part(6))
        if (const auto v = TextToFlag(*p)) f.underline = *v;
    // Weight is read apart from the bold flag in the third piece, which FontText sets only for
    // exactly 700.
    if (const auto* p = part(7))
        if (const auto v = LeadingNumberToInteger(*p)) f.weight = *v;
    return f;
}
