// What the main window is doing, and what each kind of request gets while
// it does: run now, hold until the state allows it, or drop. The handlers
// ask here instead of each deciding for itself, so a new handler picks the
// kind of request it is and gets the answer every other one of that kind
// gets. The kinds and their answers are the one table below.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

enum class WindowState : uint8_t {
    Loading,    // from the start until the load's last step
    Idle,       // waiting for the user
    Composing,  // a composition runs (its messages reach the handlers)
    Sliding,    // the settings panel slides in or out
    Pressing,   // a mouse press is being handled
    Closing,    // the window is being destroyed
};
inline constexpr size_t kWindowStateCount = 6;

enum class Request : uint8_t {
    // A command: a menu item, shortcut, function key, toolbar button, the
    // status bar's link, a dropped file or a second start's file.
    Command,
    // A menu choice or mark, and help: taken in every state (the load
    // restores the choices); what it composes then asks as a Change.
    Choice,
    // An edit that recomposes: a settings row, the element list and its
    // editor, a menu choice's composition. Held while a composition runs
    // (the composition composes it after the one running), lost while the
    // window loads, slides or closes: the next composition picks it up.
    Change,
    // A press on the work area and the moves that follow it.
    Press,
    // The release of a press on the work area: handled once the state
    // allows it, in its place before the next press.
    Release,
    // The user's mouse and keys taken from the queue by a message pump:
    // while a press is handled they wait in the queue, so a press and its
    // release are handled in order.
    Input,
    // Closing the window.
    Close,
};
inline constexpr size_t kRequestCount = 7;

enum class Answer : uint8_t { Run, Hold, Drop };

namespace window_state_detail {
constexpr Answer R = Answer::Run, H = Answer::Hold, D = Answer::Drop;
// One row per kind of request, one column per state:
//                                    Loading Idle Composing Sliding Pressing Closing
inline constexpr std::array<std::array<Answer, kWindowStateCount>, kRequestCount> kAnswers{{
    /* Command */ {D, R, D, D, R, D},
    /* Choice  */ {R, R, R, R, R, R},
    /* Change  */ {D, R, H, D, R, D},
    /* Press   */ {D, R, D, D, R, D},
    /* Release */ {H, R, H, H, R, H},
    /* Input   */ {R, R, R, R, H, R},
    /* Close   */ {D, R, D, D, R, D},
}};
}  // namespace window_state_detail

constexpr Answer AnswerFor(Request kind, WindowState state) {
    return window_state_detail::kAnswers[static_cast<size_t>(kind)][static_cast<size_t>(state)];
}

// The main window's state and the presses in hand. A press is handled
// inside whatever state the window is in (a press may start a
// composition), so while one is in hand a request gets the stricter of its
// state's answer and the press's.
class MainWindowState {
public:
    WindowState State() const { return state_; }
    void Set(WindowState state) { state_ = state; }
    // Enters `state` from Idle only: a slide inside a composition or the
    // load is part of it and answers as it does. Returns the state to set
    // again once done.
    WindowState Enter(WindowState state) {
        const WindowState before = state_;
        if (before == WindowState::Idle) state_ = state;
        return before;
    }

    void PressBegins() { ++presses_; }
    void PressEnds() { --presses_; }

    Answer Ask(Request kind) const {
        const Answer answer = AnswerFor(kind, state_);
        if (presses_ == 0) return answer;
        const Answer inPress = AnswerFor(kind, WindowState::Pressing);
        return static_cast<uint8_t>(inPress) > static_cast<uint8_t>(answer) ? inPress : answer;
    }
    bool Runs(Request kind) const { return Ask(kind) == Answer::Run; }

private:
    WindowState state_ = WindowState::Loading;
    int32_t presses_ = 0;
};
