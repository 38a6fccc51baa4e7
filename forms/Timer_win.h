// The runtime's timer. It ticks while Enabled and its Interval (0 to 65535
// milliseconds) is above 0; setting another Interval is refused and the old
// one kept, setting 0 stops it. Ticks come through one message-only window
// of the forms (never the window of the control that owns the timer), or,
// in tests, through a timer service they install and drive themselves.
// A tick does not come again while its own handler still runs.
#pragma once
#include <cstdint>
#include <vector>

#include "forms/ControlEvent.h"

class Timer;

class ITimerService {
public:
    virtual ~ITimerService() = default;
    // (Re)starts the timer with this interval in milliseconds (above 0).
    virtual void Start(Timer& timer, uint32_t interval) = 0;
    virtual void Stop(Timer& timer) = 0;
};

// The service in force; SetTimerService(nullptr) brings back the
// message-only window. Timers running at a switch keep the service that
// started them until they are next started or stopped.
ITimerService& TimerService();
void SetTimerService(ITimerService* service);

class Timer {
public:
    Timer() = default;
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int32_t Interval() const { return interval_; }
    bool SetInterval(int32_t milliseconds);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Running() const { return service_ != nullptr; }

    // The runtime's Timer event.
    Event<> Tick;

    // A tick, from the service.
    void Fire();

private:
    void Update();

    int32_t interval_ = 0;
    bool enabled_ = true;
    bool ticking_ = false;
    bool* endedDuringTick_ = nullptr;
    ITimerService* service_ = nullptr;  // the one it runs on
};

// A timer service for tests: it keeps what runs and fires ticks only when
// asked, so a test drives time without waiting.
class ManualTimerService : public ITimerService {
public:
    void Start(Timer& timer, uint32_t interval) override;
    void Stop(Timer& timer) override;
    bool IsRunning(const Timer& timer) const;
    uint32_t IntervalOf(const Timer& timer) const;  // 0 when not running
    int32_t Starts() const { return starts_; }
    // One tick of the timer when it runs; false when it does not.
    bool Fire(Timer& timer);

private:
    struct Entry {
        Timer* timer;
        uint32_t interval;
    };
    std::vector<Entry> running_;
    int32_t starts_ = 0;
};
