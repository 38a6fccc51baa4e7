/*
 * Turns a popup menu request into a list of entries, one per item, blank items included. Flag
 * lists are first normalised in the request itself, then split and matched to the items by
 * position.
 */
#include "controls/button/PopupMenuItems.h"

#include "app/SettingText.h"
#include "base/Text.h"
#include "forms/PropertySet.h"

namespace {
// An all-unset list of n parts for a list without "|"; kept as asked for,
// even where the list held a flag for a single item.
void BlankUnlessList(std::u16string& flags, size_t n) {
    // n parts need n - 1 bars, so three items give "||".
    if (flags.find(u'|') == std::u16string::npos) flags.assign(n > 0 ? n - 1 : 0, u'|');
}

// A missing part or one without a leading number counts as unset, so short flag lists are allowed.
bool FlagSet(const std::vector<std::u16string>& parts, size_t i) {
    if (i >= parts.size()) return false;
    const std::optional<float> v = LeadingNumberToSingle(parts[i]);
    return v && *v > 0;
}
}  // namespace

std::vector<PopupMenuEntry> PopupMenuEntries(PopupMenuRequest& r) {
    std::vector<PopupMenuEntry> entries;
    if (TrimBlanks(r.items).empty()) return entries;
    const std::vector<std::u16string> items = SplitText(r.items, u"|");
    for (std::u16string* flags : {&r.checked, &r.disabled, &r.grayed}) BlankUnlessList(*flags, items.size());
    const std::vector<std::u16string> checked = SplitText(r.checked, u"|");
    const std::vector<std::u16string> disabled = SplitText(r.disabled, u"|");
    const std::vector<std::u16string> grayed = SplitText(r.grayed, u"|");
    for (size_t i = 0; i < items.size(); ++i) {
        PopupMenuEntry e;
        e.commandId = static_cast<uint32_t>(i + 1);
        e.text = std::u16string(TrimBlanks(items[i]));
        e.separator = e.text == u"-";
        // A separator is never checked, but its disabled and grayed flags are still read.
        e.checked = !e.separator && FlagSet(checked, i);
        // Compares the zero-based index, not commandId; -1 matches no item.
        e.isDefault = r.defaultItem == static_cast<int32_t>(i);
        e.disabled = FlagSet(disabled, i);
        e.grayed = FlagSet(grayed, i);
        entries.push_back(std::move(e));
    }
    return entries;
}
