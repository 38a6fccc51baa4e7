#include "app/modLanguage.h"

#include "base/Text.h"
#include "app/clsReadString.h"
#include "app/modLanguageTexts.h"

namespace {
constexpr int32_t kFirstId = 101;
constexpr int32_t kLastId = 508;

// 306 names the same entry as 302.
size_t Slot(int32_t id) { return static_cast<size_t>((id == 306 ? 302 : id) - kFirstId); }

std::u16string BuiltinTextOf(int32_t id) {
    for (const BuiltinText& t : BuiltinTexts())
        if (t.id == id) return std::u16string(t.text);
    return {};
}
}  // namespace

LanguageTexts& Language() {
    static LanguageTexts texts;
    return texts;
}

const std::u16string& UiText(int32_t id) {
    static const std::u16string empty;
    const LanguageTexts& t = Language();
    if (id < kFirstId || id > kLastId || t.UiTexts.size() <= Slot(id)) return empty;
    return t.UiTexts[Slot(id)];
}

void FillLanguageTexts(LanguageTexts& texts, const clsReadString* file, const std::u16string& appTitleText,
                       const std::u16string& productName) {
    texts.UiTexts.assign(static_cast<size_t>(kLastId - kFirstId + 1), std::u16string());
    // Ascending ids, so the text of 306 is the one that stays in the shared entry.
    for (int32_t id = kFirstId; id <= kLastId; ++id) {
        std::u16string text = file ? file->GetResString(static_cast<int16_t>(id), u"") : BuiltinTextOf(id);
        if (id == 113) text = appTitleText + u" " + text;
        if (id == 357) text = text + u" " + productName;
        if (id == 189 && file) text = u"\\n" + text;
        texts.UiTexts[Slot(id)] = std::move(text);
    }
    texts.EffectNames.clear();
    if (file) {
        const std::u16string joined = file->GetResString(999, u"");
        if (!joined.empty()) texts.EffectNames = SplitText(joined, u"|");
    } else {
        for (std::u16string_view name : BuiltinEffectNames()) texts.EffectNames.emplace_back(name);
    }
}
