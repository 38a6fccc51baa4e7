/*
 * Turns a row's item text into the choices its editor offers. ChoicesOfRow tests for the item mode
 * first, then for "|", then for the macros, and hands numeric ranges to NumericRangeChoices. For
 * screen fonts and the Windows folder it only names the source and leaves the items empty, so the
 * caller has to fetch them.
 */
#include "controls/list/ListChoices.h"

#include <algorithm>
#include <initializer_list>

#include "app/SettingText.h"
#include "base/Text.h"

namespace {
// The step must be above 0, or the loop would not reach its end.
std::vector<std::u16string> Counting(int32_t first, int32_t last, int32_t step) {
    std::vector<std::u16string> out;
    for (int32_t v = first; v <= last; v += step) out.push_back(NumberText(v));
    return out;
}

std::vector<std::u16string> Texts(std::initializer_list<const char16_t*> texts) {
    return std::vector<std::u16string>(texts.begin(), texts.end());
}
}  // namespace

std::vector<std::u16string> ChoicePieces(std::u16string_view items) { return SplitText(items, u"|"); }

std::vector<std::u16string> NumericRangeChoices(std::u16string_view text) {
    std::u16string plain;
    for (char16_t c : text)
        if (c != u'#') plain.push_back(c);
    // Every "-" separates parts, so a bound cannot carry a minus sign. "#10-50-20#" gives 10, 30
    // and 50.
    const std::vector<std::u16string> parts = SplitText(plain, u"-");
    const auto part = [&](size_t i) -> int64_t {
        if (i >= parts.size()) return 0;
        return TextToLong(parts[i]).value_or(0);
    };
    const int64_t first = part(0), last = part(1);
    int64_t step = part(2);
    if (step < 1) step = 1;
    std::vector<std::u16string> out;
    // The 64-bit counter can pass an end near the 32-bit limit without wrapping, and the size test
    // stops a huge range at the cap.
    for (int64_t v = first; v <= last && static_cast<int32_t>(out.size()) < kMaxRangeChoices; v += step)
        out.push_back(NumberText(v));
    return out;
}

RowChoices ChoicesOfRow(int32_t itemMode, std::u16string_view items) {
    RowChoices c;
    if (itemMode == 8) {
        c.source = RowChoices::Source::ScreenFonts;
        return c;
    }
    const bool bars = items.find(u'|') != std::u16string_view::npos;
    // In this mode a text without "|" is not offered as a choice: unless it is the folder macro,
    // the list stays empty.
    if (itemMode == 11) {
        if (bars) c.items = ChoicePieces(items);
        else if (items == u"#WINDOWS#") c.source = RowChoices::Source::WindowsFolder;
        return c;
    }
    // The bar test comes first, so "#Boolean#|x" is two plain pieces and no macro. The macro names
    // must match exactly, case included; a text with "#" that matches none and has no "-" gives an
    // empty list.
    if (bars) c.items = ChoicePieces(items);
    else if (items.find(u'#') == std::u16string_view::npos) c.items = {std::u16string(items)};
    else if (items == u"#Font#") c.source = RowChoices::Source::ScreenFonts;
    else if (items == u"#FontSize#")
        c.items = Texts({u"6", u"7", u"8", u"9", u"10", u"11", u"12", u"14", u"16", u"18", u"20", u"22", u"24", u"26",
                         u"28", u"36", u"48", u"72"});
    else if (items == u"#Percent100#") c.items = Counting(0, 100, 1);
    else if (items == u"#Percent100A5#") c.items = Counting(0, 100, 5);
    else if (items == u"#Percent100A10#") c.items = Counting(0, 100, 10);
    else if (items == u"#Percent10#") c.items = Counting(0, 10, 1);
    else if (items == u"#Boolean#") c.items = Texts({u"True", u"False"});
    else if (items == u"#YesNo#") c.items = Texts({u"Yes", u"No"});
    else if (items.find(u'-') != std::u16string_view::npos) c.items = NumericRangeChoices(items);
    return c;
}

void SortChoices(std::vector<std::u16string>& choices) { std::sort(choices.begin(), choices.end()); }
