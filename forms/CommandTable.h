// Routes commands by name to their handlers: a menu click reaches the handler
// registered under the item's name with the item's index (kNoIndex for an
// item outside an array). Each concern of a window registers its own
// handlers, so no message handler grows into one large switch.
//
// The window's readiness is checked once here, at dispatch: while the ready
// check says no, only handlers registered with Gate::Always run.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

using CommandHandler = std::function<void(std::u16string_view name, int16_t index)>;

class CommandTable {
public:
    enum class Gate { WhenReady, Always };

    // A later registration under the same name replaces the earlier one.
    void Register(std::u16string name, CommandHandler handler, Gate gate = Gate::WhenReady);
    // Without a check every command counts as ready.
    void SetReadyCheck(std::function<bool()> ready) { ready_ = std::move(ready); }
    // True when a handler ran; false when none is registered under the name
    // or the window is not ready for it.
    bool Dispatch(std::u16string_view name, int16_t index) const;

private:
    struct Entry {
        std::u16string name;
        CommandHandler handler;
        Gate gate;
    };
    std::vector<Entry> entries_;
    std::function<bool()> ready_;
};
