// What the button's surface does with the pointer and clicks, by Mode: the
// inside test and the stored pointer state the hooks report, status and
// title bars that move and size their form, the click action, toggles and
// option groups on the left release, and the layered-window helpers.
#include <windows.h>

#include "base/Numbers.h"
#include "controls/button/ctlButton_win.h"
#include "forms/ComboBox_win.h"
#include "forms/Dialogs_win.h"
#include "forms/Form_win.h"
#include "forms/TextBox_win.h"

namespace {
constexpr int16_t kSizeArrow = 8;  // the north-west to south-east arrow
}  // namespace

void ctlButton::UserControl_MouseMove(int16_t button, int16_t shift, float x, float y) {
    if (!Enabled()) return;
    mouseInside_ = x > 0 && x < ScaleWidth() && y > 0 && y < ScaleHeight();
    if (mouseInside_ && (Mode() == 5 || Mode() == 8)) {
        Form& form = ParentForm();
        // Only the grip's left edge counts: a tall bar sizes from its upper part too.
        const bool grip = StatusBarResize() && x > static_cast<float>(gripRect_.left) && form.WindowState() == 0;
        if (button == 1) {
            ReleaseCapture();
            if (grip) {
                Dialogs().MoveSizeLoop(form.hWnd(), HTBOTTOMRIGHT);
                ExitSized.Raise();
            } else {
                Dialogs().MoveSizeLoop(form.hWnd(), HTCAPTION);
            }
        } else {
            SetMousePointer(grip ? kSizeArrow : 0);
        }
    }
    lastShift_ = shift;
    lastX_ = x;
    lastY_ = y;
    if (button == 0 && !Tooltip().empty() && Status() != 1) CreateTooltip();
}

void ctlButton::UserControl_Click() {
    if (!Enabled()) return;
    RunModeAction();
    Click.Raise();
    StatusText.Raise(u"Click");
}

void ctlButton::RunModeAction() {
    switch (Mode()) {
    case 3: OpenTextField(); return;
    case 4: OpenComboList(); return;
    case 6: PickFolder(); break;
    case 7: PickFile(); break;
    default: break;
    }
    RedrawButton(true);
}

void ctlButton::ReleaseChecks() {
    // Written directly: the look follows at the next repaint.
    if (Mode() == 1) {
        checked_ = !checked_;
    } else if (Mode() == 2) {
        UncheckGroup(false);
        checked_ = true;
    }
}

void ctlButton::UncheckGroup(bool value) {
    Container& mine = ContainerOf();
    // A copy: clearing a check repaints, and a repaint lets messages run.
    const std::vector<Control*> controls = ParentForm().Controls();
    for (Control* c : controls) {
        auto* other = dynamic_cast<ctlButton*>(c);
        if (!other || other == this || &other->ContainerOf() != &mine) continue;
        if (other->hWnd() == hWnd() || other->Mode() <= 0 || !other->Checked()) continue;
        other->SetChecked(value);
    }
}

void ctlButton::ClickIt(bool fullselect) {
    RunModeAction();
    if (!fullselect) return;
    if (txtText_ && TextBoxVisible()) {
        txtText_->SetSelStart(0);
        txtText_->SetSelLength(static_cast<int32_t>(txtText_->Text().size()));
    }
    if (cmbCombo_ && cmbCombo_->hWnd() && IsWindowVisible(cmbCombo_->hWnd())) {
        const int32_t length = static_cast<int32_t>(cmbCombo_->Text().size());
        SendMessageW(cmbCombo_->hWnd(), CB_SETEDITSEL, 0, MAKELPARAM(0, length));
    }
}

bool ctlButton::IsLayeredWindow(HWND wnd) const {
    if (!wnd || !IsWindow(wnd)) return false;
    return (GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
}

void ctlButton::SetLayeredWindow(HWND wnd, bool layered, uint8_t alpha) {
    const LONG_PTR style = wnd ? GetWindowLongPtrW(wnd, GWL_EXSTYLE) : 0;
    SetWindowLongPtrW(wnd, GWL_EXSTYLE, layered ? (style | WS_EX_LAYERED) : (style & ~static_cast<LONG_PTR>(WS_EX_LAYERED)));
    SetLayeredWindowAttributes(wnd, 0, alpha, LWA_ALPHA);
}
