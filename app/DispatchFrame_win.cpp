#include "app/DispatchFrame_win.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
struct Waiting {
    uint64_t id;
    HWND top;
    std::function<void()> work;
};

// Never destroyed: frames may end while static objects go at exit.
std::vector<HWND>& Frames() {
    static auto* frames = new std::vector<HWND>();
    return *frames;
}

std::vector<Waiting>& Waits() {
    static auto* waits = new std::vector<Waiting>();
    return *waits;
}

uint64_t& LastWait() {
    static uint64_t last = 0;
    return last;
}

bool FrameInside(HWND frame, HWND top) {
    // A window destroyed under its own running procedure can no longer say
    // where it stood: it holds every wait until its frame ends.
    if (!IsWindow(frame)) return true;
    if (frame == top || IsChild(top, frame)) return true;
    for (HWND w = GetAncestor(frame, GA_ROOT); w; w = GetWindow(w, GW_OWNER))
        if (w == top) return true;
    return false;
}

void RunFinishedWaits() {
    for (;;) {
        std::vector<Waiting>& waits = Waits();
        auto ready = std::find_if(waits.begin(), waits.end(), [](const Waiting& w) { return !DispatchReaches(w.top); });
        if (ready == waits.end()) return;
        // Out of the list first: the work runs procedures of ours itself.
        const std::function<void()> work = std::move(ready->work);
        waits.erase(ready);
        if (work) work();
    }
}
}  // namespace

DispatchFrame::DispatchFrame(HWND window) { Frames().push_back(window); }

DispatchFrame::~DispatchFrame() {
    Frames().pop_back();
    if (!Waits().empty()) RunFinishedWaits();
}

bool DispatchReaches(HWND top) {
    if (!top) return false;
    const std::vector<HWND>& frames = Frames();
    return std::any_of(frames.begin(), frames.end(), [top](HWND frame) { return FrameInside(frame, top); });
}

uint64_t RunAfterDispatch(HWND top, std::function<void()> work) {
    if (!DispatchReaches(top)) {
        if (work) work();
        return 0;
    }
    const uint64_t id = ++LastWait();
    Waits().push_back(Waiting{id, top, std::move(work)});
    return id;
}

void CancelAfterDispatch(uint64_t wait) {
    std::erase_if(Waits(), [wait](const Waiting& w) { return w.id == wait; });
}
