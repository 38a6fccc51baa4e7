/*
 * Sends timer calls to the system or to the replacement held in one global pointer. The manual
 * version lists the timers set, one per window and id, and runs a procedure only when Fire is
 * called.
 */
#include "controls/anigif/AniGifTimers_win.h"

namespace {
class SystemTimers : public IAniGifTimers {
public:
    bool Set(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC proc) override {
        return SetTimer(window, id, milliseconds, proc) != 0;
    }
    void Kill(HWND window, UINT_PTR id) override { KillTimer(window, id); }
};

// Not owned: an installed object must be taken out before it dies, as the destructor of
// ManualAniGifTimers does.
IAniGifTimers* installed = nullptr;
}  // namespace

IAniGifTimers& AniGifTimers() {
    static SystemTimers system;
    return installed ? *installed : system;
}

void SetAniGifTimers(IAniGifTimers* timers) { installed = timers; }

bool ManualAniGifTimers::Set(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC proc) {
    // Setting a timer again replaces it, as SetTimer does.
    Kill(window, id);
    pending_.push_back({window, id, milliseconds, proc});
    return true;
}

void ManualAniGifTimers::Kill(HWND window, UINT_PTR id) {
    std::erase_if(pending_, [&](const Pending& p) { return p.window == window && p.id == id; });
}

UINT ManualAniGifTimers::IntervalOf(UINT_PTR id) const {
    for (const Pending& p : pending_)
        if (p.id == id) return p.milliseconds;
    return 0;
}

bool ManualAniGifTimers::Fire(UINT_PTR id) {
    for (const Pending& p : pending_)
        if (p.id == id) {
            // The procedure may set or kill timers and so move or erase the entry p refers to; for
            // the same reason the loop is left right after the call.
            const Pending copy = p;
            copy.proc(copy.window, WM_TIMER, copy.id, GetTickCount());
            return true;
        }
    return false;
}
