/*
 * Wraps a native EDIT window. Text and selection live in that window and are read back by message,
 * while length limit, password character, lock, border and alignment are also kept in members, so
 * that a window made anew can be given them again. Edits come back as EN_CHANGE through
 * OnReflected, which raises Change unless settingText_ is set around a change that must not be
 * announced from there.
 */
#include "forms/TextBox_win.h"

#include "base/WideText_win.h"

namespace {
DWORD EditStyle(int16_t alignment) {
    const DWORD align = alignment == 1 ? ES_RIGHT : alignment == 2 ? ES_CENTER : ES_LEFT;
    return ES_AUTOHSCROLL | WS_TABSTOP | align;
}
}  // namespace

TextBox::TextBox(Container& container, std::u16string name, int16_t index) : Control(container, std::move(name), index) {
    CreateControlWindow(L"EDIT", EditStyle(0), WS_EX_CLIENTEDGE, L"");
    SetBackColor(static_cast<int32_t>(0x80000005));  // window background
    SetForeColor(static_cast<int32_t>(0x80000008));  // window text
}

std::u16string TextBox::Text() const { return hWnd() ? ToU16(WindowText(hWnd())) : std::u16string(); }

void TextBox::SetText(const std::u16string& text) {
    if (!hWnd() || Text() == text) return;
    // The edit control sends EN_CHANGE while its text is being set; the flag silences that one, so
    // Change comes once, from the end of this method.
    settingText_ = true;
    SetWindowTextW(hWnd(), ToWide(text).c_str());
    settingText_ = false;
    Change.Raise();
}

int32_t TextBox::SelStart() const {
    DWORD start = 0;
    // The position comes through the pointer because the message's return value holds only 16 bits
    // for each end.
    if (hWnd()) SendMessageW(hWnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    return static_cast<int32_t>(start);
}

void TextBox::SetSelStart(int32_t start) {
    if (hWnd() && start >= 0) SendMessageW(hWnd(), EM_SETSEL, start, start);
}

int32_t TextBox::SelLength() const {
    DWORD start = 0, end = 0;
    if (hWnd()) SendMessageW(hWnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return static_cast<int32_t>(end - start);
}

void TextBox::SetSelLength(int32_t length) {
    if (!hWnd() || length < 0) return;
    const int32_t start = SelStart();
    // The message takes both ends, not a length: start 3 and length 4 select from 3 to 7. Length 0
    // leaves just the caret at the start.
    SendMessageW(hWnd(), EM_SETSEL, start, start + length);
}

std::u16string TextBox::SelText() const {
    const int32_t start = SelStart();
    return Text().substr(static_cast<size_t>(start), static_cast<size_t>(SelLength()));
}

void TextBox::SetSelText(const std::u16string& text) {
    // TRUE lets the user undo the replacement. settingText_ stays unset, so Change comes through
    // EN_CHANGE.
    if (hWnd()) SendMessageW(hWnd(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(ToWide(text).c_str()));
}

void TextBox::SetMaxLength(int32_t length) {
    if (length < 0) return;
    maxLength_ = length;
    if (hWnd()) SendMessageW(hWnd(), EM_LIMITTEXT, static_cast<WPARAM>(length), 0);
}

void TextBox::SetPasswordChar(const std::u16string& character) {
    // Only the first UTF-16 unit counts: "ab" keeps "a", and an empty string stays empty and sends
    // 0 below.
    password_ = character.substr(0, 1);
    if (!hWnd()) return;
    SendMessageW(hWnd(), EM_SETPASSWORDCHAR, password_.empty() ? 0 : password_[0], 0);
    InvalidateRect(hWnd(), nullptr, TRUE);
}

void TextBox::SetLocked(bool locked) {
    locked_ = locked;
    if (hWnd()) SendMessageW(hWnd(), EM_SETREADONLY, locked, 0);
}

void TextBox::SetBorderStyle(int16_t style) {
    border_ = style == 0 ? 0 : 1;
    SetClientEdge(border_ == 1);
}

void TextBox::SetAlignment(int16_t alignment) {
    if (alignment < 0 || alignment > 2 || alignment == alignment_) return;
    alignment_ = alignment;
    if (!hWnd()) return;
    settingText_ = true;  // the new window's text is no change
    const bool made = RecreateWindow(L"EDIT", EditStyle(alignment_), border_ == 1 ? WS_EX_CLIENTEDGE : 0);
    settingText_ = false;
    if (!made) return;
    // The new window starts with the edit control's defaults, so the kept settings are sent again.
    // This also brings in values set while there was no window.
    SetMaxLength(maxLength_);
    SetPasswordChar(password_);
    SetLocked(locked_);
}

void TextBox::ReadDesign(const PropertySet& design) {
    SetBorderStyle(design.ReadInt16(u"BorderStyle", 1));
    SetAlignment(design.ReadInt16(u"Alignment", 0));
    SetMaxLength(design.ReadInt32(u"MaxLength", 0));
    SetPasswordChar(design.ReadText(u"PasswordChar", u""));
    SetLocked(design.ReadBool(u"Locked", false));
    // The text is set directly, not through SetText, so loading a design raises no Change. It
    // comes after the alignment, which may replace the window.
    settingText_ = true;
    if (hWnd()) SetWindowTextW(hWnd(), ToWide(design.ReadText(u"Text", u"")).c_str());
    settingText_ = false;
}

bool TextBox::OnReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (msg == WM_COMMAND && HIWORD(wp) == EN_CHANGE) {
        if (!settingText_) Change.Raise();
        result = 0;
        return true;
    }
    // A read-only box keeps its colours (the system would grey it).
    if (msg == WM_CTLCOLORSTATIC || msg == WM_CTLCOLOREDIT) return Control::OnReflected(WM_CTLCOLOREDIT, wp, lp, result);
    return Control::OnReflected(msg, wp, lp, result);
}
