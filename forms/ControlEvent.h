// The events of controls as typed callbacks. A window connects one handler
// to an event (as it writes one event procedure); raising an event without a
// handler does nothing. Arguments a handler may change (KeyAscii, Cancel) are
// references: a KeyAscii set to 0 swallows the key.
//
// The program's own controls number their events from 1 in declaration
// order; NumberedEvent carries that number with the event, so a control's
// header reads like its event table.
#pragma once
#include <cstdint>
#include <functional>
#include <utility>

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    void Connect(Handler handler) { handler_ = std::move(handler); }
    void Disconnect() { handler_ = nullptr; }
    explicit operator bool() const { return static_cast<bool>(handler_); }
    // The handler may connect another one while it runs: it is called from a copy.
    void Raise(Args... args) const {
        if (!handler_) return;
        const Handler handler = handler_;
        handler(std::forward<Args>(args)...);
    }

private:
    Handler handler_;
};

template <int32_t Number, typename... Args>
class NumberedEvent : public Event<Args...> {
public:
    static constexpr int32_t kNumber = Number;
};

// Mouse buttons and shift keys as the events report them.
inline constexpr int16_t kLeftButton = 1;
inline constexpr int16_t kRightButton = 2;
inline constexpr int16_t kMiddleButton = 4;
inline constexpr int16_t kShiftMask = 1;
inline constexpr int16_t kCtrlMask = 2;
inline constexpr int16_t kAltMask = 4;
