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
    // Ascending ids, so that in the shared entry the text of 306 wins over
    // that of 302. A file that replaces only some texts leaves the others
    // as built in: an empty caption, title or stored choice would be worse
    // than one in another language.
    std::vector<bool> fromFile(texts.UiTexts.size(), false);
    for (int32_t id = kFirstId; id <= kLastId; ++id) {
        const bool given = file && file->FindResID(static_cast<int16_t>(id)) >= 0;
        if (!given && fromFile[Slot(id)]) continue;  // 302 from the file, no 306
        std::u16string text = given ? file->GetResString(static_cast<int16_t>(id), u"") : BuiltinTextOf(id);
        if (id == 113) text = appTitleText + u" " + text;
        if (id == 357) text = text + u" " + productName;
        if (id == 189 && given) text = u"\\n" + text;
        texts.UiTexts[Slot(id)] = std::move(text);
        fromFile[Slot(id)] = given;
    }
    // The effect names by index: the file's, then the built-in names of the
    // effects it names none for.
    texts.EffectNames.clear();
    if (file && file->FindResID(999) >= 0) texts.EffectNames = SplitText(file->GetResString(999, u""), u"|");
    const auto builtin = BuiltinEffectNames();
    for (size_t i = texts.EffectNames.size(); i < builtin.size(); ++i) texts.EffectNames.emplace_back(builtin[i]);
}
