/*
 * Works out what one typed character does to a time text and hands the outcome back, leaving it to
 * the caller to change the edit box.
 */
#include "controls/text/TimeMask.h"

TimeMaskResult ApplyTimeMask(std::u16string_view text, int32_t caret, char16_t key) {
    TimeMaskResult r;
    const int32_t n = static_cast<int32_t>(text.size());
    if (key < u'0' || key > u'9' || caret < 0 || caret >= n) return r;
    const bool firstDigitPlace = caret == 0 || caret == 2 || caret == 3 || caret == 5 || caret == 6;
    if (key > u'5' && firstDigitPlace) {
        r.outcome = TimeMaskResult::Outcome::InputError;
        return r;
    }
    r.outcome = TimeMaskResult::Outcome::Accepted;
    int32_t replaced = caret;
    if (caret == 1 || caret == 4 || caret == 7) {
        r.caret = caret + 2;
    } else if (caret == 2 || caret == 5 || caret == 8) {
        // In 12:34:56 with the caret at 2, a typed 4 lands at 3, giving 12:44:56 and caret 4.
        replaced = caret + 1;  // the caret stands on a separator
        r.caret = caret + 2;
    } else {
        r.caret = caret + 1;
    }
    // False when a separator ends the text; then only the caret moves.
    if (replaced < n) {
        r.written = true;
        r.text.assign(text);
        r.text[static_cast<size_t>(replaced)] = key;
    }
    return r;
}
