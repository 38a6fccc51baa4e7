// The main window's menu tree as data: eight top menus (five on the bar,
// the Action, Mask and Image menus hidden and used as pop-ups), every
// item's name and index (the indexes are what the handlers switch on and
// have gaps), where its caption comes from, its shortcut, whether the load
// hides it, and the item arrays the load extends. The set-up fills a
// MenuModel in the order the load needs; the window mirrors the model.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "forms/MenuModel.h"

enum class MenuCaptionSource : uint8_t {
    Separator,        // "-"
    UiText,           // the UI text of `textId`
    Setting,          // the stored setting named `literal`
    ArrayRule,        // an element of a run-time array: its array's rule (the
                      // percent literals, or a UI text followed by a number)
};

struct MainMenuEntry {
    std::u16string_view name{};
    int16_t index = kNoIndex;
    std::u16string_view parent{};  // empty for a top menu
    int16_t parentIndex = kNoIndex;
    MenuCaptionSource source = MenuCaptionSource::UiText;
    int32_t textId = 0;
    std::u16string_view literal{};
    std::u16string_view shortcut{};  // as ParseShortcut reads it
    bool hiddenAtLoad = false;
    int8_t step = 0;  // the set-up step that sets the caption; 0 for separators
};

// How the elements of a run-time array are captioned.
enum class MenuArrayRule : uint8_t {
    Texts,         // element i: the UI text textIds[i]
    TensPercent,   // element i: 10 x (i + 1) and "%" ("10%" .. "100%")
    WindowPercent, // element i: 80 + 5 x i and "%" ("80%" .. "100%")
    NumberedStyle, // element 0: text 249; element i: textIds[0] and i in two digits
};

struct MainMenuArray {
    std::u16string_view name{};
    int16_t last = 0;  // elements 0 .. last; 1 .. last are loaded
    MenuArrayRule rule = MenuArrayRule::Texts;
    std::vector<int32_t> textIds{};
    int8_t step = 9;
};

// Every design item in design order (loaded elements are not among them).
const std::vector<MainMenuEntry>& MainMenuTree();
// The run-time arrays, in the order the set-up loads them.
const std::vector<MainMenuArray>& MainMenuArrays();
// The caption of element `index` of a run-time array, from the UI texts in
// force.
std::u16string MainMenuArrayCaption(const MainMenuArray& array, int16_t index);

// The design: every item visible, enabled and unchecked, captions empty
// (separators "-"), shortcuts in place.
void BuildMainMenuDesign(MenuModel& menus);
// Steps 1 to 9 of the load: captions from the UI texts in force, the three
// pop-up-only menus and the two top Arrange items hidden, the arrays
// loaded and captioned. `outputFolder` is the stored output folder (the
// desktop when none is stored). A step that finds no item is skipped.
void SetUpMainMenus(MenuModel& menus, std::u16string_view outputFolder);
// Step 10, later in the load: the Help menu's captions.
void SetUpHelpMenu(MenuModel& menus);
