/*
 * Passes the field's reads and writes on to a TextBox and answers with defaults while none is
 * attached. Without a box most writes are dropped; alignment and the enabled state are also kept
 * in the adapter and can be read back at any time. Attach stores the pointer only and pushes no
 * kept value into the box, so a value meant for the box has to be written after it.
 */
#include "controls/text/FieldEditBox_win.h"

namespace {
// The high bit marks a Windows system colour, with its index in the low byte, so the defaults
// follow the user's colour scheme.
constexpr int32_t kWindowBackground = static_cast<int32_t>(0x80000005);
constexpr int32_t kWindowText = static_cast<int32_t>(0x80000008);
}  // namespace

// The box is not owned. It must outlive its use here, or be detached with a null pointer, which
// brings the defaults back.
void FieldEditBox::Attach(TextBox* box) { box_ = box; }

int32_t FieldEditBox::BackColor() const { return box_ ? box_->BackColor() : kWindowBackground; }
void FieldEditBox::SetBackColor(int32_t c) {
    if (box_) box_->SetBackColor(c);
}
int32_t FieldEditBox::ForeColor() const { return box_ ? box_->ForeColor() : kWindowText; }
void FieldEditBox::SetForeColor(int32_t c) {
    if (box_) box_->SetForeColor(c);
}
void FieldEditBox::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (box_) box_->SetEnabled(enabled);
}
bool FieldEditBox::Locked() const { return box_ && box_->Locked(); }
void FieldEditBox::SetLocked(bool locked) {
    if (box_) box_->SetLocked(locked);
}

void FieldEditBox::SetAlignment(int32_t alignment) {
    // Stored before the window check, so Alignment() returns it even when there is no window to
    // style.
    alignment_ = alignment;
    if (!box_ || !box_->hWnd()) return;
    // A single-line edit takes its alignment from its style.
    const LONG_PTR style = GetWindowLongPtrW(box_->hWnd(), GWL_STYLE) & ~static_cast<LONG_PTR>(ES_CENTER | ES_RIGHT);
    // 1 is right, 2 is centre, anything else left. ES_LEFT is 0 and sets no bit, so left works
    // only because both other bits were cleared above.
    const LONG_PTR align = alignment == 1 ? ES_RIGHT : alignment == 2 ? ES_CENTER : ES_LEFT;
    SetWindowLongPtrW(box_->hWnd(), GWL_STYLE, style | align);
    // Changing the style bits does not redraw the text, so the whole box is invalidated,
    // background included.
    InvalidateRect(box_->hWnd(), nullptr, TRUE);
}

std::u16string FieldEditBox::Text() const { return box_ ? box_->Text() : std::u16string(); }
void FieldEditBox::SetText(const std::u16string& text) {
    if (box_) box_->SetText(text);
}
std::u16string FieldEditBox::ToolTip() const { return box_ ? box_->ToolTipText() : std::u16string(); }
void FieldEditBox::SetToolTip(const std::u16string& text) {
    if (box_) box_->SetToolTipText(text);
}
std::u16string FieldEditBox::PasswordChar() const { return box_ ? box_->PasswordChar() : std::u16string(); }
void FieldEditBox::SetPasswordChar(const std::u16string& c) {
    if (box_) box_->SetPasswordChar(c);
}
int32_t FieldEditBox::MaxLength() const { return box_ ? box_->MaxLength() : 0; }
void FieldEditBox::SetMaxLength(int32_t length) {
    if (box_) box_->SetMaxLength(length);
}
int32_t FieldEditBox::SelStart() const { return box_ ? box_->SelStart() : 0; }
void FieldEditBox::SetSelStart(int32_t start) {
    if (box_) box_->SetSelStart(start);
}
int32_t FieldEditBox::SelLength() const { return box_ ? box_->SelLength() : 0; }
void FieldEditBox::SetSelLength(int32_t length) {
    if (box_) box_->SetSelLength(length);
}
std::u16string FieldEditBox::SelText() const { return box_ ? box_->SelText() : std::u16string(); }
void FieldEditBox::SetSelText(const std::u16string& text) {
    if (box_) box_->SetSelText(text);
}
bool FieldEditBox::Visible() const { return box_ && box_->Visible(); }
FontSpec FieldEditBox::Font() const { return box_ ? box_->Font() : FontSpec{}; }
