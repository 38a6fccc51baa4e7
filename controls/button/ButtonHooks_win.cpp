// The button's hooks: its own window and its form, each hooked once through
// the callback kit with every message after the window's own procedure, so
// the surface's handlers (ButtonInput_win.cpp) have run when the callback
// sees the same message. The callback raises the events, tracks hover and
// the form's activation, and runs the count-down timer's ticks.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "base/Text.h"
#include "controls/button/ButtonCountdown.h"
#include "controls/button/TimeText.h"
#include "controls/button/ctlButton_win.h"
#include "forms/Form_win.h"
#include "forms/TextBox_win.h"
#include "image/modParsers_win.h"

namespace {
// The same request goes to the user32 function or to its comctl32 counterpart, as HookWindows
// found them.
bool SystemMouseLeaveRequest(TRACKMOUSEEVENT& request, bool user32) {
    return user32 ? TrackMouseEvent(&request) != FALSE : _TrackMouseEvent(&request) != FALSE;
}

// One request function shared by all buttons, created on first use and replaceable through
// SetMouseLeaveRequest.
MouseLeaveRequest& LeaveRequest() {
    static MouseLeaveRequest request = SystemMouseLeaveRequest;
    return request;
}

// These lists decide what reaches the callback: a case added to OwnMessage or FormMessage needs
// its message here too.
constexpr UINT kOwnMessages[] = {WM_TIMER,         WM_MOUSEMOVE,     WM_MOUSELEAVE,    WM_MOUSEWHEEL,
                                 WM_MOUSEACTIVATE, WM_KEYDOWN,       WM_KEYUP,         WM_CHAR,
                                 WM_LBUTTONDOWN,   WM_LBUTTONUP,     WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,
                                 WM_RBUTTONUP,     WM_RBUTTONDBLCLK, WM_MBUTTONDOWN,   WM_MBUTTONUP,
                                 WM_MBUTTONDBLCLK};
constexpr UINT kFormMessages[] = {WM_MOVING,        WM_SIZING,           WM_GETMINMAXINFO,
                                  WM_EXITSIZEMOVE, WM_WINDOWPOSCHANGED, WM_SYSCOMMAND,
                                  WM_ACTIVATE};

// The keyboard's shift state as events give it: 1 Shift, 2 Ctrl, 4 Alt.
int16_t KeyboardShift() {
    // Key messages carry no shift flags, so the state is read from the keyboard. GetKeyState is
    // negative while a key is down; Shift with Alt gives 1 + 4 = 5.
    int16_t shift = 0;
    if (GetKeyState(VK_SHIFT) < 0) shift |= 1;
    if (GetKeyState(VK_CONTROL) < 0) shift |= 2;
    if (GetKeyState(VK_MENU) < 0) shift |= 4;
    return shift;
}
}  // namespace

// Hands back the function in use so that a caller can restore it later; an empty request brings
// the system's own one back.
MouseLeaveRequest SetMouseLeaveRequest(MouseLeaveRequest request) {
    MouseLeaveRequest previous = std::move(LeaveRequest());
    LeaveRequest() = request ? std::move(request) : MouseLeaveRequest(SystemMouseLeaveRequest);
    return previous;
}

// Hooks the button and its form, or neither. It returns without a hook when no mouse-leave
// function is found, when a window is missing or when hooking one fails; hooks_ then stays unset
// and StartStopTimer refuses to start.
void ctlButton::HookWindows() {
    useUser32Tracking_ = DllExportExists(L"user32.dll", "TrackMouseEvent");
    if (!useUser32Tracking_ && !DllExportExists(L"comctl32.dll", "_TrackMouseEvent")) return;
    Form& form = ParentForm();
    HWND own = hWnd(), formWindow = form.hWnd();
    if (!own || !formWindow) return;
    // The template for the form's size limits: maximised to the primary screen at its top left
    // corner. FormMessage fills in the tracking sizes each time.
    sizeLimits_ = MINMAXINFO{};
    sizeLimits_.ptMaxSize = POINT{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    sizeLimits_.ptMaxPosition = POINT{0, 0};
    auto hooks = std::make_unique<cSubclass>(L"ctlButton", static_cast<ISubclassClient*>(this));
    // The kit hooks a window once per client: one record each for the own
    // window and the form, and the own window's is the first.
    if (!hooks->ssc_Subclass(own)) return;
    // ID() also serves as the timer's identifier in StartStopTimer.
    SetID(0);
    for (UINT msg : kOwnMessages) hooks->AddHookMessage(own, static_cast<int32_t>(msg), HookPhase::After);
    if (!hooks->ssc_Subclass(formWindow)) return;
    for (UINT msg : kFormMessages) hooks->AddHookMessage(formWindow, static_cast<int32_t>(msg), HookPhase::After);
    // Kept only now that both windows are hooked; on an earlier return the local pointer releases
    // the kit.
    hooks_ = std::move(hooks);
    hookedForm_ = formWindow;
    // The form may unload before the button goes away, so the hooks must come off at that moment
    // too.
    form.ObserveUnload(this, [this] { UnhookAll(); });
    StatusText.Raise(u"Initailizing Subclassing");
}

void ctlButton::UnhookAll() {
    // No tick may reach a window whose hook is gone.
    if (timerRunning_) StartStopTimer(false);
    if (!hooks_) return;
    // Looked up by handle and not by a stored pointer, as the form may already be gone.
    if (Form* form = Form::FromHandle(hookedForm_)) form->StopObservingUnload(this);
    // Moved out of the member first, so a call that comes in while the hooks are removed finds
    // none and returns.
    std::unique_ptr<cSubclass> hooks = std::move(hooks_);
    hooks->UnhookAll();
    hookedForm_ = nullptr;
}

// A leave request lasts for one WM_MOUSELEAVE only, so it has to be made anew each time the
// pointer enters.
void ctlButton::TrackMouseLeave(HWND wnd) {
    TRACKMOUSEEVENT request{};
    request.cbSize = sizeof(TRACKMOUSEEVENT);
    request.dwFlags = TME_LEAVE;
    request.hwndTrack = wnd;
    request.dwHoverTime = 0;
    LeaveRequest()(request, useUser32Tracking_);
}

void ctlButton::zSubclass_Proc(bool, bool&, LRESULT&, HWND wnd, UINT msg, WPARAM wp, LPARAM lp, LONG_PTR&) {
    // Only two windows are hooked, so whatever is not the button's own window is the form.
    if (wnd == hWnd()) OwnMessage(wnd, msg, wp, lp);
    else FormMessage(msg, wp, lp);
}

// Turns the button's window messages into events and status texts, and moves the painted status
// between 0 normal, 1 hover and 2 pressed. Hover begins with the first mouse move and ends with
// the leave message that move asked for.
void ctlButton::OwnMessage(HWND wnd, UINT msg, WPARAM wp, LPARAM) {
    // Read once, so a handler that disables the button does not cut short the message being
    // handled.
    const bool enabled = Enabled();
    // A press or a release carries the keys held as it was made: Ctrl
    // pressed while the pointer rests, then a click, is a Ctrl+click, though
    // no mouse move came between.
    if (enabled && msg >= WM_LBUTTONDOWN && msg <= WM_MBUTTONDBLCLK) lastShift_ = ShiftOfMouseMessage(wp);
    switch (msg) {
    case WM_TIMER:
        if (TimerEnabled()) CountdownTickNow();
        break;
    case WM_MOUSEMOVE:
        MouseMove.Raise(0, lastShift_, lastX_, lastY_);
        // hoverTracked_ lets only the first move after an entry through; without it each move
        // would raise MouseEnter and repaint.
        if (enabled && parentActive_ && !hoverTracked_) {
            mouseInside_ = true;
            hoverTracked_ = true;
            TrackMouseLeave(wnd);
            MouseEnter.Raise();
            StatusText.Raise(u"Mouse Enter");
            status_ = 1;
            RedrawButton(true);
        }
        break;
    case WM_MOUSELEAVE:
        if (enabled && parentActive_) {
            mouseInside_ = false;
            hoverTracked_ = false;
            MouseLeave.Raise();
            StatusText.Raise(u"Mouse Leave");
            status_ = 0;
            RedrawButton(true);
        }
        break;
    case WM_MOUSEWHEEL:
        // A delta of -120 arrives as 0xFF880000, negative and so down; +120 arrives as 0x00780000,
        // positive and so up.
        if (enabled) {
            // The turn's sign is that of the low 32 bits (the high word's
            // delta makes it negative towards the user).
            const bool down = static_cast<int32_t>(static_cast<uint32_t>(wp)) <= 0;
            // Over an open time field the wheel steps the selected part like the Down (40) or Up
            // (38) key. TextFieldKeyDown sets the key to 0, hence the local variable.
            if (TextFormat() == 1 && TextBoxVisible()) {
                int16_t key = down ? 40 : 38;
                TextFieldKeyDown(key, 0);
            }
            MouseWheel.Raise(down ? 1 : 0);
            StatusText.Raise(down ? u"MouseWheel - Down" : u"MouseWheel - Up");
        }
        break;
    case WM_MOUSEACTIVATE:
        if (enabled) {
            MouseActivate.Raise();
            StatusText.Raise(u"Mouse Activate");
        }
        break;
    case WM_KEYDOWN:
        if (enabled) {
            // A local copy: the window's procedure has already handled the key, so a handler that
            // changes it here has no effect on the window. The same goes for WM_CHAR below.
            int16_t key = static_cast<int16_t>(LOWORD(wp));
            KeyDown.Raise(key, KeyboardShift());
            StatusText.Raise(u"Key Down");
        }
        break;
    case WM_KEYUP:
        if (enabled) {
            KeyUp.Raise(static_cast<int16_t>(LOWORD(wp)), KeyboardShift());
            StatusText.Raise(u"Key Up");
        }
        break;
    case WM_CHAR:
        if (enabled) {
            int16_t ascii = static_cast<int16_t>(LOWORD(wp));
            KeyPress.Raise(ascii);
            StatusText.Raise(u"Char");
        }
        break;
    case WM_LBUTTONDOWN:
        // A left press counts only after the hover start has set mouseInside_.
        if (enabled && mouseInside_) {
            MouseDown.Raise(1, lastShift_, lastX_, lastY_);
            StatusText.Raise(u"LButton Down");
            // A pressed look elsewhere on the form returns to normal. A
            // copy: each repaint lets messages run, which may unload the form.
            const std::vector<Control*> controls = ParentForm().Controls();
            for (Control* c : controls)
                if (auto* other = dynamic_cast<ctlButton*>(c)) other->SetStatus(0);
            // Set after the loop, because the form's controls can include this button and the loop
            // would reset its pressed look.
            status_ = 2;
            RedrawButton(true);
            hasFocus_ = true;
        }
        break;
    case WM_LBUTTONUP:
        if (enabled && mouseInside_) {
            ReleaseChecks();
            MouseUp.Raise(1, lastShift_, lastX_, lastY_);
            StatusText.Raise(u"LButton Up");
        }
        break;
    case WM_LBUTTONDBLCLK:
        if (enabled && mouseInside_) {
            DblClick.Raise();
            StatusText.Raise(u"DblClick");
        }
        break;
    case WM_RBUTTONDOWN:
        if (enabled && mouseInside_) {
            MouseDown.Raise(2, lastShift_, lastX_, lastY_);
            StatusText.Raise(u"RButton Down");
        }
        break;
    case WM_RBUTTONUP:
        // Unlike the press, a right release is reported without asking for mouseInside_.
        if (enabled) {
            MouseUp.Raise(2, lastShift_, lastX_, lastY_);
            StatusText.Raise(u"RButton Up");
        }
        break;
    case WM_RBUTTONDBLCLK:
        if (enabled) StatusText.Raise(u"RButton DblClick");
        break;
    case WM_MBUTTONDOWN:
        if (enabled) {
            MouseDown.Raise(4, lastShift_, lastX_, lastY_);
            StatusText.Raise(u"MButton Down");
        }
        break;
    case WM_MBUTTONUP:
        if (enabled) {
            MouseUp.Raise(4, lastShift_, lastX_, lastY_);
            StatusText.Raise(u"MButton Up");
        }
        break;
    case WM_MBUTTONDBLCLK:
        if (enabled) StatusText.Raise(u"MButton DblClick");
        break;
    default: break;
    }
}

// Follows the form's moving, sizing and activation. WM_EXITSIZEMOVE does not say which of the two
// has ended, so parentMoving_ remembers whether WM_MOVING or WM_SIZING came last.
void ctlButton::FormMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_MOVING:
        parentMoving_ = true;
        StatusText.Raise(u"Form is moving...");
        break;
    case WM_SIZING:
        parentMoving_ = false;
        Resize.Raise();
        StatusText.Raise(u"Form is sizing...");
        break;
    case WM_GETMINMAXINFO:
        // The whole structure is replaced, including what the form's own procedure put there,
        // which works because the hook runs after it. Only the tracking sizes come from the
        // properties.
        if (WindowSizeLimit() && lp) {
            MINMAXINFO limits = sizeLimits_;
            limits.ptMinTrackSize = POINT{WindowSizeMinWidth(), WindowSizeMinHeight()};
            limits.ptMaxTrackSize = POINT{WindowSizeMaxWidth(), WindowSizeMaxHeight()};
            *reinterpret_cast<MINMAXINFO*>(lp) = limits;
        }
        break;
    case WM_EXITSIZEMOVE:
        ExitSizeMove.Raise();
        StatusText.Raise(parentMoving_ ? u"Finished moving." : u"Finished sizing.");
        // ExitSized stands for a finished change of size, so it is left out after a move but
        // raised after a maximise as well.
        if (!parentMoving_) ExitSized.Raise();
        break;
    case WM_WINDOWPOSCHANGED: WindowPosChanged.Raise(); break;
    case WM_SYSCOMMAND:
        if (wp == SC_MINIMIZE) {
            WindowMINIMIZE.Raise();
            StatusText.Raise(u"Window MINIMIZE");
        } else if (wp == SC_MAXIMIZE) {
            WindowMAXIMIZE.Raise();
            StatusText.Raise(u"Window MAXIMIZE");
            ExitSized.Raise();
        }
        break;
    case WM_ACTIVATE:
        if (wp != 0) {
            parentActive_ = true;
            WindowActivated.Raise(true);
        } else {
            parentActive_ = false;
            // Cleared so that the first mouse move after the form is active again starts a new
            // hover.
            hoverTracked_ = false;
            hasFocus_ = false;
            // Repaints only when a hover or pressed look has to be taken back.
            if (Status() != 0) {
                status_ = 0;
                RedrawButton(true);
            }
            WindowActivated.Raise(false);
        }
        break;
    default: break;
    }
}

// ---- the count-down timer ----

void ctlButton::StartStopTimer(bool start) {
    // Starting twice is harmless: a running timer is left alone and keeps its count.
    if (start) {
        if (timerRunning_) return;
        // The tick comes to the hook as WM_TIMER: without the hook there is
        // no timer, and nothing is reported as set.
        if (!hooks_ || !SetTimer(hWnd(), static_cast<UINT_PTR>(ID()), static_cast<UINT>(TimerInterval()), nullptr))
            return;
        TimerInitailized.Raise();
        timerRunning_ = true;
        return;
    }
    // Stopping also switches the enabled flag off and resets the count, so the next start begins
    // at 0 and a tick still in the queue is ignored.
    timerEnabled_ = false;
    if (hWnd()) KillTimer(hWnd(), static_cast<UINT_PTR>(ID()));
    elapsedMs_ = 0;
    TimerTerminated.Raise();
    timerRunning_ = false;
}

// Applies the rule in CountdownTick to the button's own count and raises the event that fits the
// timer type.
void ctlButton::CountdownTickNow() {
    const CountdownStep step = CountdownTick(elapsedMs_, TimerDuration(), TimerInterval(), TimerType());
    if (step.action == CountdownStep::Action::Stop) {
        StartStopTimer(false);
        return;
    }
    // Stored even when nothing is reported: a count past the duration is what makes the next tick
    // stop the timer.
    elapsedMs_ = step.elapsed;
    if (step.action != CountdownStep::Action::Report) return;
    int32_t reported = step.reported;
    if (TimerType() == 0) TimerElapsed.Raise(reported);
    else TimerRemaining.Raise(reported);
    StatusText.Raise(u"Timer: " + NumberText(step.reported));
}

// Applies to the whole process, not just to this button; a refusal by the system is not reported.
void ctlButton::SetProcessPriority(int32_t priorityClass) {
    SetPriorityClass(GetCurrentProcess(), static_cast<DWORD>(priorityClass));
}
