// The button's popup menu as data: items from a "|"-separated list ("-"
// a separator), flag lists with one number per item (above 0 sets the
// flag), and the default item by index.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct PopupMenuEntry {
    uint32_t commandId = 0;  // index + 1
    std::u16string text;     // trimmed
    bool separator = false;
    bool checked = false;
    bool isDefault = false;
    bool disabled = false;
    bool grayed = false;
    bool operator==(const PopupMenuEntry&) const = default;
};

// What PopupMenu is asked for. A flag list without "|" is replaced by an
// all-unset list of as many parts as there are items, and the caller sees
// the replacement.
struct PopupMenuRequest {
    std::u16string items;
    int32_t defaultItem = -1;
    std::u16string checked;
    std::u16string disabled;
    std::u16string grayed;
    int32_t x = -1;  // -1: the cursor's
    int32_t y = -1;
};

// The entries in order; none when the items, trimmed, are empty (then the
// flag lists stay as they are).
std::vector<PopupMenuEntry> PopupMenuEntries(PopupMenuRequest& request);
