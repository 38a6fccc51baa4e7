// The countdowns of the welcome window and the about box, which close the
// window by themselves about 30 seconds after it opened.
//
// The welcome window's tick count is the time since its load in 10 ms
// units, read from a clock at each timer message: window timers fire
// later than asked (a 10 ms timer about every 16 ms), so counting the
// messages would stretch the 30 seconds. Time spent on hold (while the
// window asks a question or the template picker is open) does not count.
#pragma once
#include <cstdint>
#include <string>

inline constexpr int32_t kWelcomeCloseTicks = 3000;
inline constexpr int32_t kAboutCloseTicks = 30;

// (3100 - tickCount) / 100 to the nearest whole number, halves to even:
// 31 for 0 to 49, 30 for 50 to 150, ... 1 for 2951 to 3000.
int32_t WelcomeSecondsLeft(int32_t tickCount);
// "31s 自动关闭窗口 (Esc)": the seconds, "s ", UI text 110 and " (Esc)".
std::u16string WelcomeCountdownCaption(int32_t tickCount);
// The about box's line at tick n (from 0, one a second): 30 - n, "s " and
// UI text 110.
std::u16string AboutCountdownLine(int32_t n);

// The tick count of the welcome window from a millisecond clock.
class WelcomeTickCount {
public:
    // Counting starts at `nowMs`.
    void Start(int64_t nowMs);
    // The tick count at `nowMs`, held time left out.
    int32_t At(int64_t nowMs) const;
    // Holding twice, or resuming what is not held, changes nothing.
    void Hold(bool hold, int64_t nowMs);
    bool Held() const { return held_; }

private:
    int64_t start_ = 0;
    int64_t heldMs_ = 0;     // held time already over
    int64_t holdStart_ = 0;  // of the hold in force
    bool held_ = false;
};
