/*
 * Turns focus, activation, button, hover and leave messages into changes of two bit sets, the
 * state flags and the running timers, and has the tracker carry out the effects. Timer ticks
 * re-enter Update as hover, leave or activation messages, so polling and real messages share one
 * path. The focus message notes the top window that later activation ticks compare with the
 * foreground.
 */
#include "controls/text/FieldMouseState.h"

void FieldMouseState::ReleaseCaptureIfHeld() {
    if (tracker_.HoldsCapture()) tracker_.ReleaseCapture();
}

void FieldMouseState::Update(uint32_t message, intptr_t wParam) {
    switch (message) {
    case kSetFocus:
        tracker_.NoteFocusTopWindow();
        SetStateTimer(true, kActivationTimer);
        break;
    case kKillFocus:
        SetStateTimer(false, kActivationTimer);
        ReleaseCaptureIfHeld();
        flags_ &= ~(kButtonDown | kAppInactive);
        break;
    case kActivateApp:
        if (wParam != 0) {
            flags_ &= ~kAppInactive;
            // Without the keyboard focus the polling ends; with it, the timer runs on to catch the
            // next switch away.
            if (!tracker_.HasKeyboardFocus()) SetStateTimer(false, kActivationTimer);
        } else {
            ReleaseCaptureIfHeld();
            flags_ |= kAppInactive;
        }
        break;
    case kLeftButtonDown:
        flags_ |= kButtonDown;
        break;
    case kLeftButtonUp: {
        if (!Has(kButtonDown)) break;
        ReleaseCaptureIfHeld();
        // Cleared before the click is raised, so code run by the click already finds the button
        // up.
        flags_ &= ~kButtonDown;
        if (Has(kPointerInside)) tracker_.RaiseTrackedClick();
        break;
    }
    case kMouseHover: {
        // Hover ticks land here too, and setting the running timer again would restart its
        // interval.
        if (!HoverTimerRunning()) SetStateTimer(true, kHoverTimer);
        flags_ |= kPointerInside;
        if (!Has(kHoverShown)) {
            flags_ |= kHoverShown;
            if (tracker_.ShowsHover()) tracker_.Paint(512);
        }
        break;
    }
    case kMouseLeave: {
        const bool shown = Has(kHoverShown);
        if (shown) SetStateTimer(false, kHoverTimer);
        flags_ &= ~kPointerInside;
        if (shown) {
            flags_ &= ~kHoverShown;
            tracker_.Paint(0);
        }
        break;
    }
    default:
        break;
    }
}

void FieldMouseState::SetStateTimer(bool on, int32_t id) {
    if (on) {
        activeTimers_ |= id;
        if (id == kHoverTimer) tracker_.SetStateTimer(kHoverTimer, 80);
        else tracker_.SetStateTimer(kActivationTimer, 750);
        return;
    }
    // The ids 1 and 2 double as separate mask bits; a timer not recorded as running is left alone.
    if ((activeTimers_ & id) == id) {
        tracker_.KillStateTimer(id);
        activeTimers_ &= ~id;
    }
}

void FieldMouseState::OnStateTimer(int32_t idEvent) {
    if (idEvent == kHoverTimer) {
        Update(tracker_.CursorOverField() ? kMouseHover : kMouseLeave);
        return;
    }
    if (tracker_.ForegroundIsFocusTop()) {
        // Only a change against the flag is passed on, so repeated ticks in the same state do
        // nothing.
        if (Has(kAppInactive)) Update(kActivateApp, 1);
    } else if (!Has(kAppInactive)) {
        Update(kActivateApp, 0);
    }
}
