// The field's mouse, focus and window-drag handling around FieldMouseState,
// and the window services the tracking asks for. State timers run on the
// field's own window with the procedure bound by the callback kit.
#include "controls/WindowTimers_win.h"
#include "controls/text/ctlText_win.h"
#include "forms/Dialogs_win.h"
#include "forms/Form_win.h"

namespace {
// Posted to the field after a focus loss, when the new focus is known.
constexpr UINT kCheckFocusMessage = WM_APP + 0x2E1;
}  // namespace

void ctlText::UserControl_MouseDown(int16_t button, int16_t shift, float x, float y) {
    if (!model_.Enabled()) return;
    if (button == kLeftButton) mouse_.Update(FieldMouseState::kLeftButtonDown);
    if (model_.HoverSelection()) PaintField(kPaintPressed, true);
    MouseDown.Raise(button, shift, x, y);
}

void ctlText::UserControl_MouseUp(int16_t button, int16_t shift, float x, float y) {
    if (!model_.Enabled()) return;
    if (button == kLeftButton) mouse_.Update(FieldMouseState::kLeftButtonUp);
    MouseUp.Raise(button, shift, x, y);
}

void ctlText::UserControl_MouseMove(int16_t button, int16_t shift, float x, float y) {
    if (!model_.Enabled()) return;
    const float W = ScaleWidth(), H = ScaleHeight();
    // Only points strictly inside count; moves from outside while the button
    // is held are ignored.
    if (x <= 0 || x >= W || y <= 0 || y >= H) return;
    if (!mouse_.HoverTimerRunning()) mouse_.Update(FieldMouseState::kMouseHover);
    MouseMove.Raise(button, shift, x, y);
    const bool onGrip = HoldingWindowNormal() && model_.StatusBarResize() && x > gripRect_.left;
    if (button == kLeftButton && model_.ModeStyle() == kModeStatusBar) {
        ::ReleaseCapture();
        Dialogs().MoveSizeLoop(HoldingWindow(), onGrip ? HTBOTTOMRIGHT : HTCAPTION);
        if (onGrip) ExitSized.Raise();
        return;
    }
    SetMousePointer(onGrip ? 8 : 0);
}

void ctlText::UserControl_KeyDown(int16_t& keyCode, int16_t shift) {
    int16_t shiftRef = shift;
    KeyDown.Raise(keyCode, shiftRef);
}

void ctlText::UserControl_GotFocus() {
    NoteFocusInside();
    mouse_.Update(FieldMouseState::kSetFocus);
}

void ctlText::UserControl_LostFocus() {
    mouse_.Update(FieldMouseState::kKillFocus);
    CheckFocusLeft();
}

void ctlText::NoteFocusInside() { focusInside_ = true; }

void ctlText::CheckFocusLeft() {
    if (hWnd()) PostMessageW(hWnd(), kCheckFocusMessage, 0, 0);
}

LRESULT ctlText::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == kCheckFocusMessage) {
        // The focus left the field and its children: the frame's own colour.
        HWND focus = GetFocus();
        const bool inside = focus && (focus == hWnd() || IsChild(hWnd(), focus));
        if (focusInside_ && !inside) {
            focusInside_ = false;
            DrawFrame(model_.BorderColor());
        }
        return 0;
    }
    return UserControl::OnMessage(msg, wp, lp);
}

void ctlText::StateTimerProc(HWND, UINT, UINT_PTR idEvent, DWORD) {
    mouse_.OnStateTimer(static_cast<int32_t>(idEvent));
}

void ctlText::SetStateTimer(int32_t id, uint32_t milliseconds) {
    if (hWnd()) WindowTimers().Set(hWnd(), static_cast<UINT_PTR>(id), milliseconds, timerProc_);
}

void ctlText::KillStateTimer(int32_t id) {
    if (hWnd()) WindowTimers().Kill(hWnd(), static_cast<UINT_PTR>(id));
}

bool ctlText::HoldsCapture() { return hWnd() && GetCapture() == hWnd(); }

void ctlText::ReleaseCapture() { ::ReleaseCapture(); }

bool ctlText::HasKeyboardFocus() { return hWnd() && GetFocus() == hWnd(); }

void ctlText::NoteFocusTopWindow() {
    HWND w = ContainerOf().ContainerWindow();
    while (HWND parent = w ? GetParent(w) : nullptr) w = parent;
    focusTopWindow_ = w;
}

bool ctlText::CursorOverField() {
    POINT at{};
    return GetCursorPos(&at) && WindowFromPoint(at) == hWnd();
}

bool ctlText::ForegroundIsFocusTop() { return GetForegroundWindow() == focusTopWindow_; }
