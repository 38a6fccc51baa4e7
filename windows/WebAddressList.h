// The rules of the web-browser window that need no window: its address
// list (the combo box's own prefix search, the add rule, completion while
// typing), the address as the box shows it, the caption, the progress
// value and the toolbar layout.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class WebAddressList {
public:
    // The first entry whose text begins with `text` (letters compared
    // without regard to case), searched as the combo box searches after
    // entry 0: the second entry to the last, then the first; -1 for none
    // and for an empty text.
    int32_t FindString(std::u16string_view text) const;
    // Adds the address at the end unless it is empty or an entry already
    // begins with it; true when added.
    bool Add(std::u16string_view address);

    const std::vector<std::u16string>& Entries() const { return entries_; }
    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }

private:
    std::vector<std::u16string> entries_;
};

// What a key released in the address box completes: the entry to choose
// and the part of its text to select (the characters after those typed).
struct AddressCompletion {
    int32_t entry = -1;
    int32_t selStart = 0;
    int32_t selLength = 0;
};
inline constexpr int16_t kKeyBackspace = 8;
inline constexpr int16_t kKeyEnter = 13;
// None for Backspace, an empty list, no fitting entry, or the fitting entry
// already chosen.
std::optional<AddressCompletion> CompleteAddress(const WebAddressList& list, std::u16string_view typed,
                                                 int32_t chosenEntry, int16_t keyCode);

// A "file" address as a local path ("file:///C:/a%20b/x.htm" shows as
// C:\a b\x.htm); any other address unchanged. Whether it is a file address
// is decided on `tested` (the address the browser reported with the event).
std::u16string AddressDisplayForm(std::u16string_view address, std::u16string_view tested);
inline std::u16string AddressDisplayForm(std::u16string_view address) { return AddressDisplayForm(address, address); }

// The window caption for a loaded page: its title, " - " and the product
// name; the product name alone for "about:blank".
std::u16string WebWindowCaption(std::u16string_view locationName, std::u16string_view productName);

// The status bar's progress (0 to 100) after a progress notice, or none
// when the notice leaves it: -1 and a finished download clear it, then a
// positive progress of a positive maximum sets its percentage.
std::optional<int32_t> ProgressPercent(int32_t progress, int32_t maximum);

// The toolbar laid out in pixels: seven square buttons of one size (close,
// go, home, search, stop, back, forward), the address box between stop and
// go, the browser below the toolbar down to the status bar.
struct WebToolbarLayout {
    int32_t margin = 0;
    int32_t buttonTop = 0;
    std::array<int32_t, 7> buttonLeft{};
    int32_t addressLeft = 0, addressTop = 0, addressWidth = 0;
    int32_t browserLeft = 0, browserTop = 0, browserWidth = 0, browserHeight = 0;
};
struct WebWindowSizes {
    int32_t toolbarWidth = 0, toolbarHeight = 36;
    int32_t buttonWidth = 26, buttonHeight = 26;
    int32_t addressHeight = 21;
    int32_t innerWidth = 0, innerHeight = 0;
    int32_t statusHeight = 23;
};
WebToolbarLayout LayOutWebWindow(const WebWindowSizes& s);
