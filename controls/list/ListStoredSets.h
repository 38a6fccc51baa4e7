// The saved property sets the program's lists are stored with, as the
// entries of their forms' layouts ("Key = value" lines inside the list's
// Begin ctlListbox ... End block). Every one names the font "Trebuchet MS"
// 8.25 points; the rest of each list's look is pushed at run time.
#pragma once
#include <string>

#include "forms/PropertySet.h"

enum class StoredList {
    SettingsGrid,   // the main window's settings grid; both lists of the slideshow builder
    ElementList,    // the main window's element list
    ElementEditor,  // the main window's element editor
    PopupPanel,     // the main window's pop-up panel; both lists of the template picker
    Welcome         // the list of the welcome window
};

// The entries, one "Key = value" line each, CR LF ended.
std::u16string StoredListSetText(StoredList list);
PropertySet StoredListSet(StoredList list);
