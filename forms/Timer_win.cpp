/*
 * Runs timers on a replaceable service. Each change of a Timer's settings goes through Update,
 * which stops it on the service it ran on and, if it should run, starts it on the one now in
 * force. The default service turns WM_TIMER messages of one hidden window into Timer::Fire, which
 * raises Tick; the manual one does so on request. Services hold bare pointers to timers, so a
 * timer's destructor has to stop it.
 */
#include "forms/Timer_win.h"

#include <windows.h>

#include <algorithm>
#include <map>

#include "app/DispatchFrame_win.h"

namespace {
// The message-only window every timer of the forms ticks on.
class WindowTimers : public ITimerService {
public:
    void Start(Timer& timer, uint32_t interval) override {
        if (!Window()) return;
        UINT_PTR& id = ids_[&timer];
        // A new map entry reads 0, which stands for no id yet. Ids only count up and are not
        // reused: a timer stopped under 3 and started again gets, say, 4, so a WM_TIMER for 3
        // still in the queue finds no timer in Proc.
        if (id == 0) id = ++lastId_;
        timers_[id] = &timer;
        SetTimer(window_, id, interval, nullptr);
    }
    void Stop(Timer& timer) override {
        auto it = ids_.find(&timer);
        if (it == ids_.end()) return;
        if (window_) KillTimer(window_, it->second);
        timers_.erase(it->second);
        ids_.erase(it);
    }

private:
    static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
        auto* self = reinterpret_cast<WindowTimers*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
        if (msg == WM_TIMER && self) {
            // A tick's handler may use controls of any form (a countdown
            // repaints its button and lets messages run): no form unloaded
            // meanwhile ends its controls before the tick is over.
            const DispatchFrame everyWindow(nullptr);
            auto it = self->timers_.find(static_cast<UINT_PTR>(wp));
            // The handler may stop or destroy the timer, which erases this map entry, so the
            // iterator must not be used after Fire.
            if (it != self->timers_.end()) it->second->Fire();
            return 0;
        }
        return DefWindowProcW(wnd, msg, wp, lp);
    }
    HWND Window() {
        if (window_) return window_;
        WNDCLASSW wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"QmFormsTimers";
        RegisterClassW(&wc);
        window_ = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        // Messages sent during creation arrive before this pointer is set; Proc then finds null
        // and leaves them to the default handling.
        if (window_) SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        return window_;
    }

    HWND window_ = nullptr;
    UINT_PTR lastId_ = 0;
    std::map<Timer*, UINT_PTR> ids_;
    std::map<UINT_PTR, Timer*> timers_;
};

ITimerService*& Installed() {
    static ITimerService* service = nullptr;
    return service;
}
}  // namespace

ITimerService& TimerService() {
    static WindowTimers windowTimers;
    return Installed() ? *Installed() : windowTimers;
}

void SetTimerService(ITimerService* service) { Installed() = service; }

Timer::~Timer() {
    if (service_) service_->Stop(*this);
    // Tells the Fire call still on the stack, through its local flag, that this object is gone.
    if (endedDuringTick_) *endedDuringTick_ = true;
}

bool Timer::SetInterval(int32_t milliseconds) {
    if (milliseconds < 0 || milliseconds > 65535) return false;
    interval_ = milliseconds;
    Update();
    return true;
}

void Timer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Update();
}

void Timer::Update() {
    // The old service is stopped first because another may have been installed since. Even an
    // unchanged interval therefore begins its wait afresh.
    if (service_) service_->Stop(*this);
    service_ = nullptr;
    if (!enabled_ || interval_ == 0) return;
    service_ = &TimerService();
    service_->Start(*this, static_cast<uint32_t>(interval_));
}

void Timer::Fire() {
    // A handler that lets messages run can receive its own timer's next tick; that tick is
    // dropped, not queued.
    if (ticking_ || !service_) return;
    // The handler may end the timer's owner, and the timer with it.
    bool ended = false;
    endedDuringTick_ = &ended;
    ticking_ = true;
    Tick.Raise();
    // After the destructor has run, no member may be touched, not even to reset ticking_.
    if (ended) return;
    endedDuringTick_ = nullptr;
    ticking_ = false;
}

void ManualTimerService::Start(Timer& timer, uint32_t interval) {
    // Keeps at most one entry for a timer, while starts_ counts restarts too.
    Stop(timer);
    running_.push_back({&timer, interval});
    ++starts_;
}

void ManualTimerService::Stop(Timer& timer) {
    std::erase_if(running_, [&](const Entry& e) { return e.timer == &timer; });
}

bool ManualTimerService::IsRunning(const Timer& timer) const {
    return std::any_of(running_.begin(), running_.end(), [&](const Entry& e) { return e.timer == &timer; });
}

uint32_t ManualTimerService::IntervalOf(const Timer& timer) const {
    for (const Entry& e : running_)
        if (e.timer == &timer) return e.interval;
    return 0;
}

bool ManualTimerService::Fire(Timer& timer) {
    if (!IsRunning(timer)) return false;
    timer.Fire();
    return true;
}
