/*
 * Builds a list's saved entries as text and gets its property set by parsing that text like a form
 * layout. The font line comes first for each list, and the switch adds only what that list stores.
 * Keys left out are absent from the set, so its reader's defaults apply to them.
 */
#include "controls/list/ListStoredSets.h"

#include "forms/FormLayout.h"

std::u16string StoredListSetText(StoredList list) {
    std::u16string t = u"Font = \"Trebuchet MS\", 8.25, False, False, 0, False, False, 400\r\n";
    switch (list) {
    case StoredList::SettingsGrid:
        t += u"Style = 10\r\n"
             u"ForeColor = &H00000000\r\n"
             u"ForeColorSelected = &H00000000\r\n"
             u"ProgressBarColor = &H00FF0000\r\n"
             u"ItemColorPressed = &H00BF5F39\r\n"
             u"SegmentationLineColor = &H00B65834\r\n"
             u"ShowGridLine = False\r\n";
        break;
    case StoredList::ElementList:
        t += u"ForeColor = &H00000000\r\n"
             u"ForeColorSelected = &H00000000\r\n"
             u"ProgressBarColor = &H00FF0000\r\n"
             u"ItemColorPressed = &H00C0C0C0\r\n"
             u"TextEffectColor = &H00000000\r\n"
             u"SegmentationLineColor = &H00400000\r\n";
        break;
    case StoredList::ElementEditor:
        t += u"SegmentationLineColor = &H00E0E0E0\r\n";
        break;
    case StoredList::PopupPanel:
        // Only ItemHeight departs from the defaults in ListboxProperties (25 against 64); the
        // other three entries repeat them.
        t += u"ItemHeight = 25\r\n"
             u"ProgressBarColor = &H00FF0000\r\n"
             u"SegmentationLineColor = &H00400000\r\n"
             u"TitleStyle = 0\r\n";
        break;
    case StoredList::Welcome:
        break;
    }
    return t;
}

PropertySet StoredListSet(StoredList list) {
    // The parser is given a complete Begin ... End block, so the entries are wrapped in one here.
    return ParseFormLayout(u"Begin ctlListbox List\r\n" + StoredListSetText(list) + u"End\r\n").properties;
}
