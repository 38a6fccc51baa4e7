// Timers set on a control's or a container's window (SetTimer and KillTimer), through
// one seam so that tests deliver the ticks themselves instead of waiting:
// a WindowTimerRecorder keeps what runs and fires a tick on request, as the
// system would (the timer procedure, or WM_TIMER to the window).
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

class IWindowTimers {
public:
    virtual ~IWindowTimers() = default;
    // Starts or restarts the timer id of the window; false when the system
    // has no timer left to give.
    virtual bool Set(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure) = 0;
    virtual void Kill(HWND window, UINT_PTR id) = 0;
};

// The seam in force; SetWindowTimers(nullptr) brings back the system's.
IWindowTimers& WindowTimers();
void SetWindowTimers(IWindowTimers* timers);

class WindowTimerRecorder : public IWindowTimers {
public:
    struct Running {
        HWND window;
        UINT_PTR id;
        UINT milliseconds;
        TIMERPROC procedure;
    };

    WindowTimerRecorder() { SetWindowTimers(this); }
    ~WindowTimerRecorder() override { SetWindowTimers(nullptr); }
    WindowTimerRecorder(const WindowTimerRecorder&) = delete;
    WindowTimerRecorder& operator=(const WindowTimerRecorder&) = delete;

    bool Set(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure) override;
    void Kill(HWND window, UINT_PTR id) override;

    bool IsRunning(HWND window, UINT_PTR id) const;
    UINT IntervalOf(HWND window, UINT_PTR id) const;  // 0 when not running
    // One tick of a running timer; false when it does not run.
    bool Fire(HWND window, UINT_PTR id);
    // The same by id alone, for players whose timers live on a container
    // window the test does not hold: the first running timer of that id.
    UINT IntervalOf(UINT_PTR id) const;
    bool Fire(UINT_PTR id);

    std::vector<Running> running;
    int32_t sets = 0;

private:
    const Running* Find(HWND window, UINT_PTR id) const;
    const Running* FindId(UINT_PTR id) const;
};
