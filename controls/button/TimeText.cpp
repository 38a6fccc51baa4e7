/*
 * Checks, reads and writes the time field's text and decides what a key does to it. Nothing is
 * stored here: the text, the caret and the key come in, and a new text, selection or caret goes
 * back. TimeTextToMs and MsToTimeText are opposite conversions, and SteppedTimeText runs through
 * both, so a step can carry from one part into the next. TimeFieldKeyPress instead overwrites one
 * character in place and does not check the shape of the text.
 */
#include "controls/button/TimeText.h"

#include <algorithm>
#include <cstdio>

#include "base/Numbers.h"

namespace {
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Expects digits only, which IsTimeText has made sure of; with at most three of them the sum
// cannot overflow.
int32_t Number(std::u16string_view digits) {
    int32_t v = 0;
    for (char16_t c : digits) v = v * 10 + (c - u'0');
    return v;
}

std::u16string Ascii(const char* text) {
    std::u16string s;
    for (; *text; ++text) s.push_back(static_cast<char16_t>(*text));
    return s;
}
}  // namespace

bool IsTimeText(std::u16string_view t) {
    if (t.size() != 12) return false;
    for (size_t i = 0; i < t.size(); ++i) {
        const bool separator = i == 2 || i == 5 || i == 8;
        if (separator ? t[i] != (i == 8 ? u',' : u':') : !IsDigit(t[i])) return false;
    }
    return true;
}

double TimeTextToMs(std::u16string_view t) {
    if (!IsTimeText(t)) return 0;
    // 00:01:02,003 gives 60000 + 2000 + 3 = 62003.
    return static_cast<double>(Number(t.substr(0, 2))) * 3600000 + Number(t.substr(3, 2)) * 60000 +
           Number(t.substr(6, 2)) * 1000 + Number(t.substr(9, 3));
}

std::u16string MsToTimeText(int32_t ms) {
    const int32_t h = ms / 3600000;
    const int32_t m = (ms % 3600000) / 60000;
    // Seconds and milliseconds together: 3723004 leaves h = 1, m = 2 and r = 3004, written as
    // 01:02:03,004.
    const int32_t r = (ms % 3600000) % 60000;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d,%03d", h, m, r / 1000, r % 1000);
    return Ascii(buf);
}

TextSelection TimePartAt(int32_t caret) {
    if (caret >= 0 && caret <= 2) return {0, 2};
    if (caret >= 3 && caret <= 5) return {3, 2};
    if (caret >= 6 && caret <= 8) return {6, 2};
    return {9, 3};
}

std::optional<TextSelection> TimeNavigation(int32_t keyCode, int32_t p) {
    const bool inH = p >= 0 && p <= 2, inM = p >= 3 && p <= 5, inS = p >= 6 && p <= 8;
    switch (keyCode) {
    case 36: return TextSelection{0, 2};  // Home
    case 35: return TextSelection{9, 3};  // End
    case 37:                              // Left
        if (inM) return TextSelection{0, 2};
        if (inS) return TextSelection{3, 2};
        if (p >= 9 && p <= 12) return TextSelection{6, 2};
        return std::nullopt;
    case 39:  // Right
        if (inH) return TextSelection{3, 2};
        if (inM) return TextSelection{6, 2};
        if (inS) return TextSelection{9, 3};
        return std::nullopt;
    default: return std::nullopt;
    }
}

std::optional<std::u16string> SteppedTimeText(std::u16string_view text, int32_t p, int32_t keyCode, int16_t shift) {
    double step = 1;
    if (p >= 0 && p <= 2) step = 3600000;
    else if (p >= 3 && p <= 5) step = 60000;
    else if (p >= 6 && p <= 8) step = 1000;
    // Any key code other than 40 steps upwards, so the caller must pass only Up and Down.
    if (keyCode == 40) step = -step;
    if (shift == 1) step *= 10;
    // A text that is not a time counts as 0. One second up from 00:00:59,000 is 60000, so the
    // minutes take the carry.
    const double v = TimeTextToMs(text) + step;
    // Beyond the largest time the hours would take a third digit and the
    // text would no longer read back.
    if (v < 0 || v > kLargestTimeMs) return std::nullopt;
    return MsToTimeText(RoundHalfEven(v));
}

TimeKeyPress TimeFieldKeyPress(std::u16string_view t, int32_t p, char16_t typed) {
    TimeKeyPress r;
    if (!IsDigit(typed) || p < 0 || p >= static_cast<int32_t>(t.size())) return r;
    // At 2 and 5 the digit lands behind the separator, on the tens of minutes or seconds, so the
    // limit of 5 holds there too.
    if (typed > u'5' && (p == 0 || p == 2 || p == 3 || p == 5 || p == 6)) {
        r.kind = TimeKeyPress::Kind::InputError;
        return r;
    }
    const size_t at = static_cast<size_t>(p);
    r.kind = TimeKeyPress::Kind::Written;
    // Typing 4 at 2 in 12:34:56,789 gives 12:44:56,789 with the caret at 4. The min keeps substr
    // from throwing when the text ends at the separator.
    if (p == 2 || p == 5 || p == 8) {
        // On a separator: the digit goes after it.
        r.text = std::u16string(t.substr(0, at + 1)) + typed + std::u16string(t.substr(std::min(t.size(), at + 2)));
        r.caret = p + 2;
    } else {
        r.text = std::u16string(t.substr(0, at)) + typed + std::u16string(t.substr(at + 1));
        // After the last digit of a part the caret also skips the separator, from 1 to 3 for
        // example.
        r.caret = (p == 1 || p == 4 || p == 7) ? p + 2 : p + 1;
    }
    return r;
}
