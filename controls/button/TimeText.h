// The time texts of the button's time field, "##:##:##,###" (hours,
// minutes, seconds, milliseconds), and the field's key rules apart from
// the text box: which part a caret position selects, where the arrow keys
// jump, what Up and Down write and what a typed digit does.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// 12 characters: digits, with ':' at 2 and 5 and ',' at 8.
bool IsTimeText(std::u16string_view text);
// The milliseconds of a time text; 0 when it is not one.
double TimeTextToMs(std::u16string_view text);
// At least two digits of hours, two of minutes and seconds, three of
// milliseconds; ms is 0 or more.
std::u16string MsToTimeText(int32_t ms);

// The largest value a time text holds: 99:59:59,999.
inline constexpr int32_t kLargestTimeMs = 359999999;

struct TextSelection {
    int32_t start = 0;
    int32_t length = 0;
    bool operator==(const TextSelection&) const = default;
};

// The part under the caret: hours (0 to 2), minutes (3 to 5), seconds
// (6 to 8), milliseconds (9 on).
TextSelection TimePartAt(int32_t caret);
// Home, End, Left and Right (36, 35, 37, 39): the part they select, or none
// (Left in the hours, Right in the milliseconds).
std::optional<TextSelection> TimeNavigation(int32_t keyCode, int32_t caret);
// Up (38) or Down (40) on the part under the caret, ten steps with Shift
// alone (1): the new text, or none when the value would fall below 0 or
// rise above 99:59:59,999.
std::optional<std::u16string> SteppedTimeText(std::u16string_view text, int32_t caret, int32_t keyCode, int16_t shift);

// What a typed character does at the saved caret position.
struct TimeKeyPress {
    enum class Kind { Swallowed, InputError, Written } kind = Kind::Swallowed;
    std::u16string text;  // Written: the new text
    int32_t caret = 0;    // Written: the caret after it
};
TimeKeyPress TimeFieldKeyPress(std::u16string_view text, int32_t caret, char16_t typed);
