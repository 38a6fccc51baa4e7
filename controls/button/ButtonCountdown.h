// One tick of the button's count-down timer, apart from the system timer:
// each tick counts 1.6 periods (R(elapsed + interval x 16 / 10)); the tick
// that finds the count at or past the duration stops the timer, a tick
// whose advance passes the duration reports nothing.
#pragma once
#include <cstdint>

struct CountdownStep {
    enum class Action { Nothing, Stop, Report } action = Action::Nothing;
    int32_t elapsed = 0;   // the count after the tick
    int32_t reported = 0;  // Report: the time counted (type 0) or left (type 1)
};

// Type 0 reports the time counted, 1 the time left; any other type neither
// counts nor stops.
CountdownStep CountdownTick(int32_t elapsed, int32_t duration, int32_t interval, int32_t type);
