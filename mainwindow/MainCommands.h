// The main window's command routing: a click on a menu item reaches the
// handler registered under the item's name with the item's index. Each
// concern of the window registers its own handlers in its own file; a name
// nobody has registered yet does nothing.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "forms/CommandTable.h"

// Every handler name the menus reach, in the order of the menus.
const std::vector<std::u16string_view>& MainMenuHandlerNames();

// Stands in for every handler and keeps each call as (name, index), so a
// test sees which handler a click, a shortcut or a pop-up choice reached.
class CommandRecorder {
public:
    using Call = std::pair<std::u16string, int16_t>;
    // Replaces every handler of the menus (the window's readiness check
    // still applies).
    void RegisterAll(CommandTable& table);
    std::vector<Call> calls;
};
