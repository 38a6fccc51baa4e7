#include "controls/text/FieldMouseState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using M = FieldMouseState;

struct Tracker : IFieldTracker {
    std::vector<std::string> trace;
    bool capture = false, focus = true, cursorOver = true, foreground = true, hoverSelection = false;

    void SetStateTimer(int32_t id, uint32_t ms) override {
        trace.push_back("set " + std::to_string(id) + " " + std::to_string(ms));
    }
    void KillStateTimer(int32_t id) override { trace.push_back("kill " + std::to_string(id)); }
    bool HoldsCapture() override { return capture; }
    void ReleaseCapture() override {
        capture = false;
        trace.push_back("release");
    }
    bool HasKeyboardFocus() override { return focus; }
    void NoteFocusTopWindow() override { trace.push_back("note top"); }
    bool CursorOverField() override { return cursorOver; }
    bool ForegroundIsFocusTop() override { return foreground; }
    bool ShowsHover() override { return hoverSelection; }
    void Paint(int32_t state) override { trace.push_back("paint " + std::to_string(state)); }
    void RaiseTrackedClick() override { trace.push_back("Click"); }
};

struct Fixture {
    Tracker tracker;
    FieldMouseState state{tracker};
};
using Trace = std::vector<std::string>;
}  // namespace

TEST(FieldMouseState, APressAndReleaseInsideClicks) {
    Fixture f;
    f.state.Update(M::kMouseHover);  // the first move inside
    f.tracker.capture = true;
    f.state.Update(M::kLeftButtonDown);
    f.state.Update(M::kLeftButtonUp);
    EXPECT_EQ(f.tracker.trace, (Trace{"set 1 80", "release", "Click"}));
    EXPECT_EQ(f.state.Flags(), M::kPointerInside | M::kHoverShown);
    // A release without a press does nothing.
    f.tracker.trace.clear();
    f.state.Update(M::kLeftButtonUp);
    EXPECT_TRUE(f.tracker.trace.empty());
}

TEST(FieldMouseState, LeavingBeforeTheReleaseTakesTheClick) {
    Fixture f;
    f.tracker.hoverSelection = true;
    f.state.Update(M::kMouseHover);
    f.state.Update(M::kLeftButtonDown);
    f.tracker.cursorOver = false;
    f.state.OnStateTimer(M::kHoverTimer);  // the hover tick finds another window
    f.state.Update(M::kLeftButtonUp);
    EXPECT_EQ(f.tracker.trace, (Trace{"set 1 80", "paint 512", "kill 1", "paint 0"}));
    EXPECT_EQ(f.state.Flags(), 0);
    EXPECT_FALSE(f.state.HoverTimerRunning());
}

TEST(FieldMouseState, HoverStartPaintsOnlyWithHoverSelectionButTheEndAlways) {
    Fixture f;
    f.state.Update(M::kMouseHover);
    f.state.Update(M::kMouseHover);  // the timer runs already
    f.state.OnStateTimer(M::kHoverTimer);
    f.tracker.cursorOver = false;
    f.state.OnStateTimer(M::kHoverTimer);
    EXPECT_EQ(f.tracker.trace, (Trace{"set 1 80", "kill 1", "paint 0"}));
    // A leave while no hover is shown changes nothing but the pointer bit.
    f.tracker.trace.clear();
    f.state.Update(M::kMouseLeave);
    EXPECT_TRUE(f.tracker.trace.empty());
}

TEST(FieldMouseState, FocusAndActivation) {
    Fixture f;
    f.state.Update(M::kSetFocus);
    EXPECT_EQ(f.tracker.trace, (Trace{"note top", "set 2 750"}));
    EXPECT_EQ(f.state.ActiveTimers(), M::kActivationTimer);
    // In the background at the next tick: the capture goes.
    f.tracker.trace.clear();
    f.tracker.capture = true;
    f.tracker.foreground = false;
    f.state.Update(M::kLeftButtonDown);
    f.state.OnStateTimer(M::kActivationTimer);
    EXPECT_EQ(f.tracker.trace, (Trace{"release"}));
    EXPECT_EQ(f.state.Flags(), M::kAppInactive | M::kButtonDown);
    f.state.OnStateTimer(M::kActivationTimer);  // already noted inactive
    EXPECT_EQ(f.tracker.trace.size(), 1u);
    // Back in front while the focus has moved on: the timer stops.
    f.tracker.trace.clear();
    f.tracker.foreground = true;
    f.tracker.focus = false;
    f.state.OnStateTimer(M::kActivationTimer);
    EXPECT_EQ(f.tracker.trace, (Trace{"kill 2"}));
    EXPECT_EQ(f.state.Flags(), M::kButtonDown);
    // The focus loss clears the press but keeps the hover bits.
    f.state.Update(M::kMouseHover);
    f.tracker.trace.clear();
    f.state.Update(M::kKillFocus);
    EXPECT_EQ(f.state.Flags(), M::kPointerInside | M::kHoverShown);
    EXPECT_TRUE(f.tracker.trace.empty());  // no timer 2 to stop, no capture
}

TEST(FieldMouseState, StoppingATimerThatDoesNotRunDoesNothing) {
    Fixture f;
    f.state.SetStateTimer(false, M::kHoverTimer);
    f.state.SetStateTimer(false, M::kActivationTimer);
    EXPECT_TRUE(f.tracker.trace.empty());
    f.state.SetStateTimer(true, M::kActivationTimer);
    f.state.SetStateTimer(true, M::kActivationTimer);  // restarts its interval
    f.state.SetStateTimer(false, M::kActivationTimer);
    EXPECT_EQ(f.tracker.trace, (Trace{"set 2 750", "set 2 750", "kill 2"}));
    f.tracker.trace.clear();
    f.state.Update(99);  // not one of the seven messages
    EXPECT_TRUE(f.tracker.trace.empty());
}
