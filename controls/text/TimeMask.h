// The input mask of a time field (hh:mm:ss, optionally followed by a
// separator and more digits): a typed digit overwrites in place and the
// caret steps over the separators; nothing is ever inserted or deleted.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct TimeMaskResult {
    enum class Outcome {
        Dropped,     // not a digit, or the caret at the end: nothing happens
        InputError,  // a digit above 5 where a first digit of hours, minutes or seconds goes
        Accepted,    // the caret moves; the text changes when `written`
    };
    Outcome outcome = Outcome::Dropped;
    bool written = false;
    std::u16string text;  // the new text when written
    int32_t caret = 0;    // the new selection start when accepted
};

// The key typed with the caret at `caret` (as it stood at key-down) into
// `text`.
TimeMaskResult ApplyTimeMask(std::u16string_view text, int32_t caret, char16_t key);
