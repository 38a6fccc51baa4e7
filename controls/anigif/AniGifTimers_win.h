// The window timers of the animated-GIF players: one-shot timers on the
// container's window, set with a bound timer procedure. Tests install
// ManualAniGifTimers and fire the timers themselves, without waiting.
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

class IAniGifTimers {
public:
    virtual ~IAniGifTimers() = default;
    virtual bool Set(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC proc) = 0;
    virtual void Kill(HWND window, UINT_PTR id) = 0;
};

// The timers in force; null brings back SetTimer and KillTimer.
IAniGifTimers& AniGifTimers();
void SetAniGifTimers(IAniGifTimers* timers);

class ManualAniGifTimers : public IAniGifTimers {
public:
    struct Pending {
        HWND window;
        UINT_PTR id;
        UINT milliseconds;
        TIMERPROC proc;
    };
    ManualAniGifTimers() { SetAniGifTimers(this); }
    ~ManualAniGifTimers() override { SetAniGifTimers(nullptr); }
    bool Set(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC proc) override;
    void Kill(HWND window, UINT_PTR id) override;
    const std::vector<Pending>& PendingTimers() const { return pending_; }
    // The interval of a pending timer, 0 when none is set with that id.
    UINT IntervalOf(UINT_PTR id) const;
    // Calls the procedure of the pending timer as the system would (it
    // stays pending until killed); false when none is set.
    bool Fire(UINT_PTR id);

private:
    std::vector<Pending> pending_;
};
