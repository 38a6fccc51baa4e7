#include "windows/WebAddressList.h"

#include <algorithm>
#include <cmath>

namespace {
char16_t FoldCase(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c - u'A' + u'a');
    // Latin-1 capitals (not the multiplication sign).
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 0x20);
    return c;
}

bool BeginsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix) {
    if (prefix.size() > text.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (FoldCase(text[i]) != FoldCase(prefix[i])) return false;
    return true;
}

void ReplaceAll(std::u16string& text, std::u16string_view what, std::u16string_view with) {
    for (size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}
}  // namespace

int32_t WebAddressList::FindString(std::u16string_view text) const {
    // The combo box finds nothing for an empty text.
    if (text.empty()) return -1;
    const int32_t n = Count();
    for (int32_t step = 1; step <= n; ++step) {
        const int32_t i = step % n;  // 1, 2, ..., n - 1, then 0
        if (BeginsWithIgnoringCase(entries_[static_cast<size_t>(i)], text)) return i;
    }
    return -1;
}

bool WebAddressList::Add(std::u16string_view address) {
    // An empty text is never found, so without this test every Enter in an
    // empty box would add another blank entry.
    if (address.empty() || FindString(address) != -1) return false;
    entries_.emplace_back(address);
    return true;
}

std::optional<AddressCompletion> CompleteAddress(const WebAddressList& list, std::u16string_view typed,
                                                 int32_t chosenEntry, int16_t keyCode) {
    if (keyCode == kKeyBackspace || list.Count() == 0) return std::nullopt;
    const int32_t found = list.FindString(typed);
    if (found == -1 || found == chosenEntry) return std::nullopt;
    const int32_t typedLength = static_cast<int32_t>(typed.size());
    const int32_t fullLength = static_cast<int32_t>(list.Entries()[static_cast<size_t>(found)].size());
    return AddressCompletion{found, typedLength, fullLength - typedLength};
}

std::u16string AddressDisplayForm(std::u16string_view address, std::u16string_view tested) {
    std::u16string shown(address);
    if (tested.size() < 4 || !BeginsWithIgnoringCase(tested.substr(0, 4), u"file")) return shown;
    ReplaceAll(shown, u"file:///", u"");
    ReplaceAll(shown, u"/", u"\\");
    ReplaceAll(shown, u"%20", u" ");
    return shown;
}

std::u16string WebWindowCaption(std::u16string_view locationName, std::u16string_view productName) {
    if (locationName == u"about:blank") return std::u16string(productName);
    return std::u16string(locationName) + u" - " + std::u16string(productName);
}

std::optional<int32_t> ProgressPercent(int32_t progress, int32_t maximum) {
    std::optional<int32_t> value;
    if (progress == -1 || progress == maximum) value = 0;
    if (progress > 0 && maximum > 0) {
        // In 64 bits: a download of more than 21 MB must not overflow.
        const double percent = static_cast<double>(static_cast<int64_t>(progress) * 100) / maximum;
        value = static_cast<int32_t>(std::nearbyint(percent));
    }
    return value;
}

WebToolbarLayout LayOutWebWindow(const WebWindowSizes& s) {
    WebToolbarLayout l;
    const int32_t m = (s.toolbarHeight - s.buttonHeight) / 2;
    const int32_t w = s.buttonWidth;
    l.margin = m;
    l.buttonTop = m;
    l.buttonLeft[2] = m;
    l.buttonLeft[3] = w + 2 * m;
    l.buttonLeft[4] = 2 * w + 3 * m;
    l.buttonLeft[5] = 3 * w + 4 * m;
    l.buttonLeft[6] = 4 * w + 4 * m;  // against the back button
    l.buttonLeft[1] = s.toolbarWidth - 2 * w - 2 * m;
    l.buttonLeft[0] = s.toolbarWidth - w - m;
    l.addressLeft = 5 * w + 5 * m;
    l.addressTop = static_cast<int32_t>(std::nearbyint((s.toolbarHeight - s.addressHeight) / 2.0));
    // A window narrower than the toolbar's buttons leaves no room, not less.
    l.addressWidth = std::max(0, s.toolbarWidth - 7 * w - 8 * m);
    l.browserLeft = 0;
    l.browserTop = s.toolbarHeight;
    l.browserWidth = s.innerWidth;
    l.browserHeight = std::max(0, s.innerHeight - s.toolbarHeight - s.statusHeight);
    return l;
}
