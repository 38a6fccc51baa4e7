// The EXIF list of the pop-up panel: the rows a loaded reader gives, in the
// panel's order, each only when its tag is there. The window fills the list
// from them (ExifPanel_win.cpp).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "controls/list/ListboxItem.h"

class cExif;

inline constexpr int32_t kExifPanelWidth = 300;

struct ExifPanelRow {
    std::u16string key = u"0";  // "0" for every row but the close row ("Cancel")
    int32_t titleId = 0;        // the title's UI text; 0 for none
    std::u16string value;
    int32_t kind = kRowText;  // the list's row kind
    bool operator==(const ExifPanelRow&) const = default;
};

// Header, the tag rows whose values are not empty (a description only when
// it holds more than blanks; the modified date when it is not the zero
// moment, in the general date form), then the close row. No tag row gives no
// rows at all.
std::vector<ExifPanelRow> ExifPanelRows(const cExif& exif);
