#include "forms/CommandTable.h"

#include <algorithm>

void CommandTable::Register(std::u16string name, CommandHandler handler, Gate gate) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    if (it != entries_.end()) *it = {std::move(name), std::move(handler), gate};
    else entries_.push_back({std::move(name), std::move(handler), gate});
}

bool CommandTable::Dispatch(std::u16string_view name, int16_t index) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    if (it == entries_.end() || !it->handler) return false;
    if (it->gate == Gate::WhenReady && ready_ && !ready_()) return false;
    // A copy: the handler may register or replace handlers while it runs.
    const CommandHandler handler = it->handler;
    handler(name, index);
    return true;
}
