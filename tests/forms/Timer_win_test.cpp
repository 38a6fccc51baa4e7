/*
 * Checks the timer's interval rules, its ticks and its behaviour when a handler misbehaves, first
 * with a service that ticks only when told to, then with real window messages. The fixture puts
 * the manual service in place before each test body and takes it out afterwards. The last test
 * stands outside the fixture and so has to pump messages and wait for its ticks.
 */
#include "forms/Timer_win.h"

#include <gtest/gtest.h>

#include "FormsTestUtil_win.h"

namespace {
struct ManualTimers : ::testing::Test {
    ManualTimerService service;
    void SetUp() override { SetTimerService(&service); }
    // The service is a member and dies with the fixture, so the global pointer to it must be
    // cleared first.
    void TearDown() override { SetTimerService(nullptr); }
};
}  // namespace

TEST_F(ManualTimers, IntervalRulesAndTicks) {
    Timer t;
    int ticks = 0;
    t.Tick.Connect([&] { ++ticks; });
    EXPECT_FALSE(t.Running());  // interval 0: off
    EXPECT_TRUE(t.SetInterval(10));
    EXPECT_TRUE(service.IsRunning(t));
    EXPECT_EQ(service.IntervalOf(t), 10u);

    // Outside 0..65535 refused, the old interval kept and running.
    EXPECT_FALSE(t.SetInterval(65536));
    EXPECT_FALSE(t.SetInterval(-1));
    EXPECT_EQ(t.Interval(), 10);
    EXPECT_EQ(service.IntervalOf(t), 10u);
    EXPECT_TRUE(t.SetInterval(65535));
    EXPECT_EQ(service.IntervalOf(t), 65535u);

    EXPECT_TRUE(service.Fire(t));
    EXPECT_EQ(ticks, 1);
    // While disabled the timer refuses to fire, and the count stays at 1 to the end.
    t.SetEnabled(false);
    EXPECT_FALSE(service.Fire(t));
    t.SetEnabled(true);
    EXPECT_TRUE(t.SetInterval(0));  // 0 stops
    EXPECT_FALSE(service.IsRunning(t));
    EXPECT_EQ(ticks, 1);
}

TEST_F(ManualTimers, ATickDoesNotComeAgainWhileItsHandlerRuns) {
    Timer t;
    int ticks = 0;
    t.Tick.Connect([&] {
        ++ticks;
        // Without a guard in the timer this call would raise Tick again and recurse without end.
        service.Fire(t);  // as a DoEvents inside the handler would
    });
    t.SetInterval(5);
    service.Fire(t);
    EXPECT_EQ(ticks, 1);
}

TEST_F(ManualTimers, AHandlerMayEndItsTimer) {
    auto t = std::make_unique<Timer>();
    Timer* raw = t.get();
    // The handler destroys the timer, and with it the event being raised, so nothing after the
    // handler may touch either one.
    raw->Tick.Connect([&] { t.reset(); });
    raw->SetInterval(5);
    EXPECT_TRUE(service.Fire(*raw));
    EXPECT_EQ(t, nullptr);
}

TEST(WindowTimers, TicksReachTheTimerNotTheOwnersWindow) {
    // The timer of a control on a form: the form's window sees no WM_TIMER.
    struct Watch : TestForm {
        int timerMessages = 0;
        LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override {
            if (msg == WM_TIMER) ++timerMessages;
            return TestForm::OnMessage(msg, wp, lp);
        }
    } form;
    ASSERT_TRUE(form.Load());
    Timer t;
    int ticks = 0;
    t.Tick.Connect([&] { ++ticks; });
    t.SetInterval(1);
    const DWORD start = GetTickCount();
    // Two ticks show that the timer repeats. The unsigned subtraction stays right when the tick
    // count wraps, and five seconds bound the wait if no tick comes.
    while (ticks < 2 && GetTickCount() - start < 5000) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        DoEvents();
    }
    t.SetInterval(0);
    EXPECT_GE(ticks, 2);
    EXPECT_EQ(form.timerMessages, 0);
}
