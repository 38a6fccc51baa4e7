/*
 * Runs a button's countdown tick by tick, with no timer. RunToStop hands the elapsed time of each
 * step back into the next CountdownTick and collects the reported values until a step says Stop.
 * The cases fix how far one tick counts, when the reports end and which tick stops.
 */
#include "controls/button/ButtonCountdown.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
struct CountdownRun {
    std::vector<int32_t> reported;
    int32_t ticksToStop = 0;  // the tick that stops, counted from 1
};

CountdownRun RunToStop(int32_t duration, int32_t interval, int32_t type, int32_t maxTicks = 1000) {
    CountdownRun run;
    int32_t elapsed = 0;
    // maxTicks bounds a run that never stops, such as one of type 2, whose elapsed time stands
    // still; ticksToStop then stays 0.
    for (int32_t tick = 1; tick <= maxTicks; ++tick) {
        const CountdownStep s = CountdownTick(elapsed, duration, interval, type);
        if (s.action == CountdownStep::Action::Stop) {
            run.ticksToStop = tick;
            return run;
        }
        if (s.action == CountdownStep::Action::Report) run.reported.push_back(s.reported);
        elapsed = s.elapsed;
    }
    return run;
}
}  // namespace

TEST(ButtonCountdown, ElapsedAndRemainingUntilTheStoppingTick) {
    // Interval 10 counts 16 a tick: tick 62 reports 992, tick 63 moves on to 1008, and tick 64
    // starts past the duration.
    const CountdownRun up = RunToStop(1000, 10, 0);
    ASSERT_EQ(up.reported.size(), 62u);
    EXPECT_EQ(up.reported.front(), 16);
    EXPECT_EQ(up.reported.back(), 992);
    EXPECT_EQ(up.ticksToStop, 64);  // tick 63 passes the duration silently

    const CountdownRun down = RunToStop(1000, 10, 1);
    ASSERT_EQ(down.reported.size(), 62u);
    EXPECT_EQ(down.reported.front(), 984);
    EXPECT_EQ(down.reported.back(), 8);

    const CountdownRun exact = RunToStop(160, 10, 0);
    ASSERT_EQ(exact.reported.size(), 10u);
    EXPECT_EQ(exact.reported.back(), 160);
    EXPECT_EQ(exact.ticksToStop, 11);

    for (int32_t duration : {0, -5}) {
        const CountdownRun none = RunToStop(duration, 10, 0);
        EXPECT_TRUE(none.reported.empty());
        EXPECT_EQ(none.ticksToStop, 1);
    }
}

TEST(ButtonCountdown, EachTickCountsOnePointSixPeriodsAndOtherTypesStandStill) {
    const struct {
        int32_t interval, advance;
    } cases[] = {{1, 2}, {3, 5}, {5, 8}, {10, 16}};
    // 1.6 periods round to the nearest whole number: 1.6 gives 2, 4.8 gives 5.
    for (const auto& c : cases) EXPECT_EQ(CountdownTick(0, 1000, c.interval, 0).elapsed, c.advance) << c.interval;
    const CountdownStep still = CountdownTick(48, 1000, 10, 2);
    EXPECT_EQ(still.action, CountdownStep::Action::Nothing);
    EXPECT_EQ(still.elapsed, 48);
}
