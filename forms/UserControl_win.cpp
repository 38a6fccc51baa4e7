/*
 * Joins a control's window to its persistent surface and turns window messages into the
 * UserControl_ notices. Site runs the opening notices in order and sets sited_; before that, size
 * and visibility changes raise none. Unsite cancels reads, gives the last notice and sets ended_,
 * which shuts the same gates for good. In between, OnMessage keeps the surface at the client size,
 * and UpdateShown compares real visibility with shown_ to announce only changes.
 */
#include "forms/UserControl_win.h"

#include <algorithm>

#include "forms/Form_win.h"

namespace {
constexpr int16_t kCustomPointer = 99;  // MousePointer: the MouseIcon
}  // namespace

UserControl::UserControl(Container& container, std::u16string name, int16_t index)
    : ControlContainer(container, std::move(name), index) {
    CreateControlWindow(kOwnClass, WS_CLIPCHILDREN, 0, L"");
    surface_.SetFont(Font());
    surface_.Attach(hWnd());
}

void UserControl::Site(const PropertySet* design) {
    UserControl_Initialize();
    if (design) {
        ReadExtender(*design);
        UserControl_ReadProperties(*design);
    } else {
        UserControl_InitProperties();
    }
    sited_ = true;
    // WM_SIZE before this point resized the surface without a notice, so the first
    // UserControl_Resize is given here, with the size current.
    RECT client{};
    if (hWnd()) GetClientRect(hWnd(), &client);
    surface_.Resize(client.right, client.bottom);
    UserControl_Resize();
    // Setting the same value again looks redundant, but UpdateShown did nothing until sited_ was
    // set; this call can give the first UserControl_Show.
    SetVisible(Visible());
}

bool UserControl::AmbientUserMode() const {
    for (Container* c = &ContainerOf(); c;) {
        if (auto* designer = dynamic_cast<IDesignerContainer*>(c)) return designer->UserMode();
        Control* owner = c->AsControl();
        if (!owner) break;
        c = &owner->ContainerOf();
    }
    return true;
}

bool UserControl::AsyncRead(std::u16string target, std::u16string propertyName) {
    if (ended_) return false;
    return reads_.Start(hWnd(), std::move(target), std::move(propertyName));
}

void UserControl::Unsite() {
    if (ended_) return;
    reads_.CancelAll();
    UserControl_Terminate();
    refresh_ = false;
    ended_ = true;
    // Children go last: UserControl_Terminate can still use them, and with ended_ set their
    // removal causes no more size or show notices here.
    Children().Clear();
}

void UserControl::SetVisible(bool visible) {
    Control::SetVisible(visible);
    UpdateShown();
}

void UserControl::UpdateShown() {
    if (!sited_ || ended_) return;
    // IsWindowVisible also asks the parent windows, so a visible control on a hidden form counts
    // as hidden.
    const bool shown = hWnd() && IsWindowVisible(hWnd());
    if (shown != shown_) {
        shown_ = shown;
        if (shown) UserControl_Show();
        else UserControl_Hide();
    }
    ControlCollection& children = Children();
    for (size_t i = 0; i < children.Count(); ++i)
        if (auto* uc = dynamic_cast<UserControl*>(&children.At(i))) uc->UpdateShown();
}

void UserControl::PropertyChanged(std::u16string_view key) { ParentForm().ControlPropertyChanged.Raise(*this, key); }

void UserControl::BlendContainerPicture(HDC target, uint8_t alpha) {
    Surface* behind = ContainerOf().PersistentSurface();
    if (!target || !behind || !behind->Shown()) return;
    const DibSection& picture = behind->Shown();
    const RECT placed = PixelRect();
    const int32_t bw = picture.width(), bh = picture.height();
    // Only the part of the control that lies over the container's picture.
    const int32_t left = std::max<int32_t>(placed.left, 0), top = std::max<int32_t>(placed.top, 0);
    // A control at x -10, 50 wide, over a picture 30 wide: left is 0 and right is min(40, 30) =
    // 30, so 30 columns land at target x 10.
    const int32_t right = std::min<int32_t>(placed.left + surface_.PixelWidth(), bw);
    const int32_t bottom = std::min<int32_t>(placed.top + surface_.PixelHeight(), bh);
    if (right <= left || bottom <= top) return;
    if (alpha == 255) {  // a plain copy; AlphaBlend takes Wine far longer
        BitBlt(target, left - placed.left, top - placed.top, right - left, bottom - top, picture.dc(), left, top, SRCCOPY);
        return;
    }
    // With the format field 0, only the constant alpha counts and any alpha in the picture's
    // pixels is ignored.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, 0};
    AlphaBlend(target, left - placed.left, top - placed.top, right - left, bottom - top, picture.dc(), left, top,
               right - left, bottom - top, blend);
}

LRESULT UserControl::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    if (msg == WM_SIZE) {
        // The surface is resized before the notice, so the handler draws on and measures the new
        // size.
        surface_.Resize(LOWORD(lp), HIWORD(lp));
        if (sited_ && !ended_) UserControl_Resize();
        return 0;
    }
    // Child windows pass WM_SETCURSOR up to their parent; comparing the window in wp keeps this
    // cursor off them.
    if (msg == WM_SETCURSOR && MousePointer() == kCustomPointer && mouseIcon_ && LOWORD(lp) == HTCLIENT &&
        reinterpret_cast<HWND>(wp) == hWnd()) {
        SetCursor(mouseIcon_.get());
        return TRUE;
    }
    if (msg == AsyncReads::ReportMessage()) {
        // A report arriving after the end is swallowed, so no notice reaches an ended control.
        if (!ended_) reads_.Deliver(wp, readNotices_);
        return 0;
    }
    if (surface_.HandlePaint(msg, wp, result)) return result;
    return ControlContainer::OnMessage(msg, wp, lp);
}
