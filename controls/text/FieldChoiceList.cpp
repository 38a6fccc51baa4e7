/*
 * Tries the forms of a choice text in a fixed order: empty, parts at "|", a single plain item, a
 * macro, then a range. The order settles the meaning, because a text can fit more than one form.
 * Number macros and ranges share one counting loop with a cap on its length. Nothing is kept
 * between calls, so the result depends on the arguments alone.
 */
#include "controls/text/FieldChoiceList.h"

#include <algorithm>
#include <cstdint>

#include "app/SettingText.h"
#include "base/Text.h"

namespace {
// From `from` by `step` (at least 1) while not past `to`.
std::vector<std::u16string> Numbers(int64_t from, int64_t to, int64_t step) {
    std::vector<std::u16string> out;
    // The end is included only if a step lands on it: 0 to 10 by 4 gives 0, 4, 8. A start beyond
    // the end gives an empty list.
    for (int64_t v = from; v <= to && out.size() < kMaxRangeItems; v += step) out.push_back(NumberText(v));
    return out;
}

// nullopt means "not a macro" and lets the caller go on to the range form.
std::optional<std::vector<std::u16string>> Macro(std::u16string_view text, const std::vector<std::u16string>& fonts) {
    if (text == u"#Font#") {
        std::vector<std::u16string> names = fonts;
        SortChoiceTexts(names);
        return names;
    }
    if (text == u"#FontSize#") {
        return std::vector<std::u16string>{u"6",  u"7",  u"8",  u"9",  u"10", u"11", u"12", u"14", u"16",
                                           u"18", u"20", u"22", u"24", u"26", u"28", u"36", u"48", u"72"};
    }
    if (text == u"#Percent100#") return Numbers(0, 100, 1);
    if (text == u"#Percent100A5#") return Numbers(0, 100, 5);
    if (text == u"#Percent100A10#") return Numbers(0, 100, 10);
    if (text == u"#Percent10#") return Numbers(0, 10, 1);
    if (text == u"#Boolean#") return std::vector<std::u16string>{u"True", u"False"};
    if (text == u"#YesNo#") return std::vector<std::u16string>{u"Yes", u"No"};
    return std::nullopt;
}

// A part that is absent or does not read as a number counts as 0.
int64_t RangePart(const std::vector<std::u16string>& parts, size_t i) {
    return i < parts.size() ? TextToLong(parts[i]).value_or(0) : 0;
}
}  // namespace

std::optional<std::vector<std::u16string>> ExpandChoiceList(std::u16string_view items,
                                                            const std::vector<std::u16string>& fontNames) {
    if (items.empty()) return std::nullopt;
    // Tested before the macros, so "#Font#|Other" is two literal items.
    if (items.find(u'|') != std::u16string_view::npos) return SplitText(items, u"|");
    if (items.find(u'#') == std::u16string_view::npos) return std::vector<std::u16string>{std::u16string(items)};
    if (auto macro = Macro(items, fontNames)) return macro;
    // An empty list, unlike nullopt, makes the caller replace its items with none.
    if (items.find(u'-') == std::u16string_view::npos) return std::vector<std::u16string>{};
    std::u16string bare;
    // Every "#" is dropped wherever it stands, so "1-9#" reads like "#1-9#".
    for (char16_t c : items)
        if (c != u'#') bare.push_back(c);
    const std::vector<std::u16string> parts = SplitText(bare, u"-");
    // Splitting at "-" leaves no signs, so a step is 0 or more.
    int64_t step = RangePart(parts, 2);
    // Step 0 would repeat the first number up to the cap. "#1-9#" has no third part and so counts
    // by 1.
    if (step == 0) step = 1;
    // "#10-20-5#" gives 10, 15, 20.
    return Numbers(RangePart(parts, 0), RangePart(parts, 1), step);
}

void SortChoiceTexts(std::vector<std::u16string>& items) {
    // Code-unit order is what the list's exchange sort gives; equal texts
    // are indistinguishable, so any correct sort yields the same list.
    std::sort(items.begin(), items.end());
}
