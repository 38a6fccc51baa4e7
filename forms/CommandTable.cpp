/*
 * Keeps the handlers in a list searched by exact name, where registering overwrites a match and
 * dispatching runs it if the window allows.
 */
#include "forms/CommandTable.h"

#include <algorithm>

void CommandTable::Register(std::u16string name, CommandHandler handler, Request kind) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    if (it != entries_.end()) *it = {std::move(name), std::move(handler), kind};
    else entries_.push_back({std::move(name), std::move(handler), kind});
}

bool CommandTable::Dispatch(std::u16string_view name, int16_t index) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    if (it == entries_.end() || !it->handler) return false;
    // Asked before the handler starts, so a refused command has no effect and looks to the caller
    // like an unknown name.
    if (answer_ && answer_(it->kind) != Answer::Run) return false;
    // A copy: the handler may register or replace handlers while it runs.
    const CommandHandler handler = it->handler;
    handler(name, index);
    return true;
}
