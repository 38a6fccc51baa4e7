/*
 * Works out one countdown tick purely from its arguments, so the caller must store the returned
 * count.
 */
#include "controls/button/ButtonCountdown.h"

#include "base/Numbers.h"

CountdownStep CountdownTick(int32_t elapsed, int32_t duration, int32_t interval, int32_t type) {
    CountdownStep s;
    s.elapsed = elapsed;
    if (elapsed >= duration) {
        s.action = CountdownStep::Action::Stop;
        return s;
    }
    if (type != 0 && type != 1) return s;
    // With interval 100 and duration 400 the counts are 160, 320 and a silent 480; the fourth tick
    // stops.
    s.elapsed = RoundHalfEven(static_cast<double>(elapsed) + interval * 16.0 / 10.0);
    if (s.elapsed > duration) return s;
    s.action = CountdownStep::Action::Report;
    s.reported = type == 0 ? s.elapsed : duration - s.elapsed;
    return s;
}
