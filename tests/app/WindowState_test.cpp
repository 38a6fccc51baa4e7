#include "app/WindowState.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {
constexpr WindowState kStates[] = {WindowState::Loading, WindowState::Idle,     WindowState::Composing,
                                   WindowState::Sliding, WindowState::Pressing, WindowState::Closing};
constexpr Request kKinds[] = {Request::Command, Request::Choice, Request::Change, Request::Press,
                              Request::Release, Request::Input,  Request::Close};
static_assert(std::size(kStates) == kWindowStateCount && std::size(kKinds) == kRequestCount);

const char* Name(WindowState s) {
    static const char* names[] = {"Loading", "Idle", "Composing", "Sliding", "Pressing", "Closing"};
    return names[static_cast<size_t>(s)];
}
const char* Name(Request k) {
    static const char* names[] = {"Command", "Choice", "Change", "Press", "Release", "Input", "Close"};
    return names[static_cast<size_t>(k)];
}
}  // namespace

// Every kind of request in every state. What each handler of the window may
// do when is decided here; a changed answer is a changed program.
TEST(WindowState, AnswersEveryKindOfRequestInEveryState) {
    constexpr Answer R = Answer::Run, H = Answer::Hold, D = Answer::Drop;
    // Loading Idle Composing Sliding Pressing Closing
    const Answer expected[kRequestCount][kWindowStateCount] = {
        {D, R, D, D, R, D},  // Command: only while idle
        {R, R, R, R, R, R},  // Choice: always (the load restores choices)
        {D, R, H, D, R, D},  // Change: composed after a running composition
        {D, R, D, D, R, D},  // Press on the work area
        {H, R, H, H, R, H},  // Release: waits for its turn, never lost
        {R, R, R, R, H, R},  // Input: waits in the queue while a press runs
        {D, R, D, D, R, D},  // Close: refused while busy
    };
    for (Request kind : kKinds)
        for (WindowState state : kStates)
            EXPECT_EQ(AnswerFor(kind, state), expected[static_cast<size_t>(kind)][static_cast<size_t>(state)])
                << Name(kind) << " while " << Name(state);
}

// A press is handled inside whatever state the window is in: the stricter
// answer of the two counts, and the state is back as it was after it.
TEST(WindowState, APressInHandAddsItsOwnAnswerToTheStates) {
    MainWindowState window;
    window.Set(WindowState::Composing);
    window.PressBegins();
    window.PressBegins();  // a press inside a press's pumped messages
    EXPECT_EQ(window.Ask(Request::Input), Answer::Hold);
    EXPECT_EQ(window.Ask(Request::Change), Answer::Hold);
    EXPECT_EQ(window.Ask(Request::Command), Answer::Drop);
    window.Set(WindowState::Idle);  // the composition a press started ends
    EXPECT_EQ(window.Ask(Request::Input), Answer::Hold) << "still inside the press";
    EXPECT_EQ(window.Ask(Request::Release), Answer::Run);
    window.PressEnds();
    EXPECT_EQ(window.Ask(Request::Input), Answer::Hold);
    window.PressEnds();
    EXPECT_EQ(window.Ask(Request::Input), Answer::Run);
    EXPECT_EQ(window.State(), WindowState::Idle);
}

// A slide starts from idle only: one inside a composition (a template closes
// the settings panel) or the load goes on answering as that state does.
TEST(WindowState, ASlideInsideAnotherStateKeepsThatState) {
    struct Case {
        WindowState before, during;
    };
    const Case cases[] = {{WindowState::Idle, WindowState::Sliding},
                          {WindowState::Composing, WindowState::Composing},
                          {WindowState::Loading, WindowState::Loading}};
    for (const Case& c : cases) {
        MainWindowState window;
        window.Set(c.before);
        const WindowState back = window.Enter(WindowState::Sliding);
        EXPECT_EQ(window.State(), c.during) << Name(c.before);
        window.Set(back);
        EXPECT_EQ(window.State(), c.before);
    }
}
