/*
 * Routes timer calls to the system or to an installed replacement, chosen afresh at each
 * WindowTimers() call. The recorder keeps at most one entry per window and id and ticks only when
 * Fire is called. Fire leaves the entry in place, so a timer goes on running until it is killed,
 * like a system timer.
 */
#include "controls/WindowTimers_win.h"

#include <algorithm>

namespace {
class SystemWindowTimers : public IWindowTimers {
public:
    bool Set(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure) override {
        return SetTimer(window, id, milliseconds, procedure) != 0;
    }
    void Kill(HWND window, UINT_PTR id) override { KillTimer(window, id); }
};

// Returns the pointer by reference so that SetWindowTimers can assign through it. The object
// pointed to is not owned and must outlive its installation.
IWindowTimers*& Installed() {
    static IWindowTimers* timers = nullptr;
    return timers;
}
}  // namespace

IWindowTimers& WindowTimers() {
    static SystemWindowTimers system;
    return Installed() ? *Installed() : system;
}

void SetWindowTimers(IWindowTimers* timers) { Installed() = timers; }

const WindowTimerRecorder::Running* WindowTimerRecorder::Find(HWND window, UINT_PTR id) const {
    for (const Running& r : running)
        if (r.window == window && r.id == id) return &r;
    return nullptr;
}

bool WindowTimerRecorder::Set(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure) {
    // Counts restarts too: setting the same timer twice adds two here but leaves one entry in
    // running.
    ++sets;
    Kill(window, id);  // setting a timer again replaces it, as SetTimer does
    running.push_back({window, id, milliseconds, procedure});
    return true;
}

void WindowTimerRecorder::Kill(HWND window, UINT_PTR id) {
    std::erase_if(running, [&](const Running& r) { return r.window == window && r.id == id; });
}

bool WindowTimerRecorder::IsRunning(HWND window, UINT_PTR id) const { return Find(window, id) != nullptr; }

UINT WindowTimerRecorder::IntervalOf(HWND window, UINT_PTR id) const {
    const Running* r = Find(window, id);
    return r ? r->milliseconds : 0;
}

const WindowTimerRecorder::Running* WindowTimerRecorder::FindId(UINT_PTR id) const {
    for (const Running& r : running)
        if (r.id == id) return &r;
    return nullptr;
}

UINT WindowTimerRecorder::IntervalOf(UINT_PTR id) const {
    const Running* r = FindId(id);
    return r ? r->milliseconds : 0;
}

bool WindowTimerRecorder::Fire(UINT_PTR id) {
    const Running* r = FindId(id);
    return r && Fire(r->window, id);
}

bool WindowTimerRecorder::Fire(HWND window, UINT_PTR id) {
    const Running* r = Find(window, id);
    if (!r) return false;
    // Copied out before the call, because the handler may set or kill timers, which changes the
    // vector and leaves r dangling.
    const TIMERPROC procedure = r->procedure;
    if (procedure) procedure(window, WM_TIMER, id, GetTickCount());
    else SendMessageW(window, WM_TIMER, id, 0);
    return true;
}
