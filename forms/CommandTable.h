// Routes commands by name to their handlers: a menu click reaches the handler
// registered under the item's name with the item's index (kNoIndex for an
// item outside an array). Each concern of a window registers its own
// handlers, so no message handler grows into one large switch.
//
// Each entry is registered as the kind of request it is (a Command unless
// said otherwise), and the window's answer to that kind is asked once here,
// at dispatch: a handler runs only when the answer is Run.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/WindowState.h"

using CommandHandler = std::function<void(std::u16string_view name, int16_t index)>;

class CommandTable {
public:
    // A later registration under the same name replaces the earlier one.
    void Register(std::u16string name, CommandHandler handler, Request kind = Request::Command);
    // The window's answer to a kind of request; without one every command
    // runs.
    void SetAnswers(std::function<Answer(Request)> answer) { answer_ = std::move(answer); }
    // True when a handler ran; false when none is registered under the name
    // or the window's answer to its kind is not Run.
    bool Dispatch(std::u16string_view name, int16_t index) const;

private:
    struct Entry {
        std::u16string name;
        CommandHandler handler;
        Request kind;
    };
    std::vector<Entry> entries_;
    std::function<Answer(Request)> answer_;
};
