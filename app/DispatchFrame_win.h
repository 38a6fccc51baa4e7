// Which of the program's windows are inside one of our window procedures
// right now. Every procedure of ours (forms, controls, the callback kit's
// hooks) holds a DispatchFrame while it runs; a message pump inside a
// handler leaves the frames below it in place, so a window reached by an
// event stays "in dispatch" until that event has returned, however many
// messages run meanwhile. Work that must not run under a running handler
// (deleting the objects the handler may still use) waits here for the
// last frame inside its window to end. User-interface thread only.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>

class DispatchFrame {
public:
    // A null window stands for every window: no wait ends while it runs.
    explicit DispatchFrame(HWND window);
    ~DispatchFrame();
    DispatchFrame(const DispatchFrame&) = delete;
    DispatchFrame& operator=(const DispatchFrame&) = delete;
};

// True while a frame runs on `top`, on a window inside it, or on a
// top-level window it owns.
bool DispatchReaches(HWND top);

// Runs `work` once no frame reaches `top` any more (at once when none does
// now). The number names the wait for CancelAfterDispatch; 0 when the work
// has run already.
uint64_t RunAfterDispatch(HWND top, std::function<void()> work);
// The work of that wait will not run; nothing when it ran already.
void CancelAfterDispatch(uint64_t wait);
