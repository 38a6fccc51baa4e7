// The mouse, hover and focus tracking of a field: one state machine fed
// with window-message numbers by the field's handlers and by its two state
// timers (1: hover check every 80 ms, 2: activation check every 750 ms).
// What it needs of the window (timers, capture, focus, the cursor and the
// foreground) goes through IFieldTracker, so the machine runs anywhere.
#pragma once
#include <cstdint>

class IFieldTracker {
public:
    virtual ~IFieldTracker() = default;
    // A state timer on the field's window (id 1 or 2); setting a running
    // one again restarts its interval.
    virtual void SetStateTimer(int32_t id, uint32_t milliseconds) = 0;
    virtual void KillStateTimer(int32_t id) = 0;
    virtual bool HoldsCapture() = 0;
    virtual void ReleaseCapture() = 0;
    virtual bool HasKeyboardFocus() = 0;
    // Notes the outermost ancestor of the field's container window.
    virtual void NoteFocusTopWindow() = 0;
    // The window under the cursor is the field's own (a child such as the
    // open edit box counts as another).
    virtual bool CursorOverField() = 0;
    // The foreground window is the one noted at the focus.
    virtual bool ForegroundIsFocusTop() = 0;
    virtual bool ShowsHover() = 0;  // HoverSelection
    // PaintField(state, fade allowed).
    virtual void Paint(int32_t state) = 0;
    virtual void RaiseTrackedClick() = 0;
};

class FieldMouseState {
public:
    static constexpr int32_t kHoverShown = 0x20;
    static constexpr int32_t kAppInactive = 0x80;
    static constexpr int32_t kButtonDown = 0x100;
    static constexpr int32_t kPointerInside = 0x200;

    static constexpr uint32_t kSetFocus = 7;
    static constexpr uint32_t kKillFocus = 8;
    static constexpr uint32_t kActivateApp = 28;
    static constexpr uint32_t kLeftButtonDown = 513;
    static constexpr uint32_t kLeftButtonUp = 514;
    static constexpr uint32_t kMouseHover = 673;
    static constexpr uint32_t kMouseLeave = 675;

    static constexpr int32_t kHoverTimer = 1;
    static constexpr int32_t kActivationTimer = 2;

    explicit FieldMouseState(IFieldTracker& tracker) : tracker_(tracker) {}

    // UpdateMouseState: wParam matters only for WM_ACTIVATEAPP; other
    // messages are ignored.
    void Update(uint32_t message, intptr_t wParam = 0);
    void SetStateTimer(bool on, int32_t id);
    // A tick of state timer idEvent (the timer procedure's work).
    void OnStateTimer(int32_t idEvent);

    int32_t Flags() const { return flags_; }
    int32_t ActiveTimers() const { return activeTimers_; }
    bool HoverTimerRunning() const { return (activeTimers_ & kHoverTimer) != 0; }

private:
    bool Has(int32_t bit) const { return (flags_ & bit) != 0; }
    void ReleaseCaptureIfHeld();

    IFieldTracker& tracker_;
    int32_t flags_ = 0;
    int32_t activeTimers_ = 0;
};
