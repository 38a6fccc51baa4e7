/*
 * Turns readings of a millisecond clock into 10 ms ticks with held time left out, and turns tick
 * counts into the countdown texts. Start sets the origin that At measures from, so it comes before
 * At and Hold.
 */
#include "windows/CloseCountdown.h"

#include <algorithm>
#include <limits>

#include "app/modLanguage.h"
#include "base/Numbers.h"
#include "base/Text.h"

int32_t WelcomeSecondsLeft(int32_t tickCount) {
    return RoundHalfEven((3100.0 - static_cast<double>(tickCount)) / 100.0);
}

std::u16string WelcomeCountdownCaption(int32_t tickCount) {
    return NumberText(WelcomeSecondsLeft(tickCount)) + u"s " + UiText(110) + u" (Esc)";
}

std::u16string AboutCountdownLine(int32_t n) {
    return NumberText(static_cast<long long>(kAboutCloseTicks) - n) + u"s " + UiText(110);
}

void WelcomeTickCount::Start(int64_t nowMs) {
    start_ = nowMs;
    heldMs_ = 0;
    held_ = false;
}

int32_t WelcomeTickCount::At(int64_t nowMs) const {
    // During a hold, time stands still at the hold's start: started at 0 and held at 5000, a call
    // at 9000 still gives 500.
    const int64_t until = held_ ? holdStart_ : nowMs;
    // A clock that steps back counts as no time passed.
    const int64_t ms = std::max<int64_t>(0, until - start_ - heldMs_);
    return static_cast<int32_t>(std::min<int64_t>(ms / 10, std::numeric_limits<int32_t>::max()));
}

void WelcomeTickCount::Hold(bool hold, int64_t nowMs) {
    if (hold == held_) return;
    if (hold) holdStart_ = nowMs;
    else heldMs_ += std::max<int64_t>(0, nowMs - holdStart_);
    held_ = hold;
}
