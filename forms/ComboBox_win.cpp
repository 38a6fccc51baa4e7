/*
 * Drives a system combo box by messages. The items, the choice and the text live in the window, so
 * the getters ask it at each call and answer empty, 0 or -1 when there is none. Notifications come
 * back through OnReflected and become Click, Change and DropDown, while settingText_ keeps Click
 * and Change quiet during the code's own changes. Keys typed in the edit part arrive through the
 * hook that HookEditPart sets, which has to be set again whenever the window is made anew.
 */
#include "forms/ComboBox_win.h"

#include <vector>

#include "base/WideText_win.h"

namespace {
DWORD ComboStyle(int16_t style) {
    return (style == 2 ? CBS_DROPDOWNLIST : CBS_DROPDOWN) | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
}
}  // namespace

ComboBox::ComboBox(Container& container, std::u16string name, int16_t index) : Control(container, std::move(name), index) {
    CreateControlWindow(L"COMBOBOX", ComboStyle(0), 0, L"", 0, kListHeight);
    SetBackColor(static_cast<int32_t>(0x80000005));
    SetForeColor(static_cast<int32_t>(0x80000008));
    HookEditPart();
}

void ComboBox::HookEditPart() {
    // A drop-down list has no edit part to type in, so its keys come to the combo box window
    // itself.
    if (!hWnd() || style_ == 2) return;
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (GetComboBoxInfo(hWnd(), &info)) HookPartWindow(info.hwndItem);
}

void ComboBox::SetStyle(int16_t style) {
    const int16_t wanted = style == 2 ? 2 : 0;
    if (wanted == style_ || !hWnd()) return;
    // RecreateWindow carries the text over but not the list, so the items and the choice are read
    // while the old window still exists. style_ changes before HookEditPart runs, because that
    // method decides by it.
    std::vector<std::u16string> items;
    for (int32_t i = 0; i < ListCount(); ++i) items.push_back(List(i));
    const int32_t chosen = ListIndex();
    style_ = wanted;
    if (!RecreateWindow(L"COMBOBOX", ComboStyle(style_), 0)) return;
    for (const auto& item : items) SendMessageW(hWnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(item).c_str()));
    SendMessageW(hWnd(), CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
    HookEditPart();
}

bool ComboBox::AddItem(const std::u16string& item, int32_t index) {
    // An index equal to the count is allowed: with 3 items, 3 inserts after the last one and 4 is
    // refused.
    if (!hWnd() || index < -1 || index > ListCount()) return false;
    const std::wstring text = ToWide(item);
    const LRESULT at = index == -1 ? SendMessageW(hWnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()))
                                   : SendMessageW(hWnd(), CB_INSERTSTRING, index, reinterpret_cast<LPARAM>(text.c_str()));
    // CB_ERR (-1) and CB_ERRSPACE (-2) are both negative, so one test covers both failures.
    return at >= 0;
}

bool ComboBox::RemoveItem(int32_t index) {
    if (!hWnd() || index < 0 || index >= ListCount()) return false;
    return SendMessageW(hWnd(), CB_DELETESTRING, index, 0) != CB_ERR;
}

void ComboBox::Clear() {
    if (hWnd()) SendMessageW(hWnd(), CB_RESETCONTENT, 0, 0);
}

int32_t ComboBox::ListCount() const {
    return hWnd() ? static_cast<int32_t>(SendMessageW(hWnd(), CB_GETCOUNT, 0, 0)) : 0;
}

std::u16string ComboBox::List(int32_t index) const {
    if (!hWnd() || index < 0 || index >= ListCount()) return {};
    const LRESULT n = SendMessageW(hWnd(), CB_GETLBTEXTLEN, index, 0);
    if (n <= 0) return {};
    // CB_GETLBTEXT also writes a closing null that the length leaves out: for "abc" n is 3, the
    // buffer holds 4, and the resize cuts the null off again.
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    SendMessageW(hWnd(), CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(n));
    return ToU16(text);
}

bool ComboBox::SetList(int32_t index, const std::u16string& item) {
    if (index < 0 || index >= ListCount()) return false;
    // An item's text is replaced by deleting the item and inserting a new one in its place.
    // Deleting the chosen item loses the choice, so it is noted first and set again afterwards.
    const bool chosen = ListIndex() == index;
    SendMessageW(hWnd(), CB_DELETESTRING, index, 0);
    SendMessageW(hWnd(), CB_INSERTSTRING, index, reinterpret_cast<LPARAM>(ToWide(item).c_str()));
    if (chosen) SendMessageW(hWnd(), CB_SETCURSEL, index, 0);
    return true;
}

int32_t ComboBox::ListIndex() const {
    return hWnd() ? static_cast<int32_t>(SendMessageW(hWnd(), CB_GETCURSEL, 0, 0)) : -1;
}

bool ComboBox::SetListIndex(int32_t index) {
    if (!hWnd() || index < -1 || index >= ListCount()) return false;
    settingText_ = true;
    SendMessageW(hWnd(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    settingText_ = false;
    // Raised even when the index was already the chosen one.
    Click.Raise();
    return true;
}

void ComboBox::SetVisible(bool visible) {
    if (!visible && hWnd() && SendMessageW(hWnd(), CB_GETDROPPEDSTATE, 0, 0)) {
        settingText_ = true;
        SendMessageW(hWnd(), CB_SHOWDROPDOWN, FALSE, 0);
        settingText_ = false;
    }
    Control::SetVisible(visible);
}

std::u16string ComboBox::Text() const { return hWnd() ? ToU16(WindowText(hWnd())) : std::u16string(); }

bool ComboBox::SetText(const std::u16string& text) {
    if (!hWnd()) return false;
    if (style_ == 2) {
        // The first item with exactly this text wins. The choice goes through SetListIndex, so
        // code hears Click here and not Change.
        for (int32_t i = 0; i < ListCount(); ++i)
            if (List(i) == text) return SetListIndex(i);
        return false;
    }
    // An unchanged text ends here without Change, which stops a Change handler that sets the same
    // text from calling itself forever.
    if (Text() == text) return true;
    settingText_ = true;
    SetWindowTextW(hWnd(), ToWide(text).c_str());
    settingText_ = false;
    Change.Raise();
    return true;
}

LRESULT ComboBox::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    // Wine's combo box keeps every system key for itself, Alt+F4 too (a
    // drop-down list keeps the focus once a choice is made from it); the
    // window's own handling closes the window, as its close command does.
    if (msg == WM_SYSKEYDOWN && wp == VK_F4 && (HIWORD(lp) & KF_ALTDOWN)) {
        LRESULT result = 0;
        // The input events come first, so a handler can still swallow the key by setting it to 0.
        // DefWindowProcW is called directly because the usual default path would lead to the combo
        // box's own procedure.
        if (RaiseInputEvents(hWnd(), msg, wp, lp, result)) return result;
        return DefWindowProcW(hWnd(), msg, wp, lp);
    }
    return Control::OnMessage(msg, wp, lp);
}

bool ComboBox::KeyIsOwn(UINT msg, WPARAM key) {
    if (key != VK_ESCAPE) return false;
    // The list's state is read at the press, the one moment when it is still open. With an open
    // list, press, character and release of Esc are all kept from the events; the next Esc finds
    // the list closed and raises them as usual.
    if (msg == WM_KEYDOWN) escapeClosesList_ = hWnd() && SendMessageW(hWnd(), CB_GETDROPPEDSTATE, 0, 0);
    if (!escapeClosesList_) return false;
    // Its character and its release come after the list has closed.
    if (msg == WM_KEYUP) escapeClosesList_ = false;
    return msg == WM_KEYDOWN || msg == WM_CHAR || msg == WM_KEYUP;
}

void ComboBox::ReadDesign(const PropertySet& design) {
    SetStyle(design.ReadInt16(u"Style", 0));
    // Comes after SetStyle, which may have made a new window. The flag keeps the design text from
    // raising Change.
    if (style_ != 2 && design.Contains(u"Text")) {
        settingText_ = true;
        SetWindowTextW(hWnd(), ToWide(design.ReadText(u"Text", u"")).c_str());
        settingText_ = false;
    }
}

bool ComboBox::OnReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (msg == WM_COMMAND) {
        switch (HIWORD(wp)) {
        case CBN_SELCHANGE: if (!settingText_) Click.Raise(); break;
        case CBN_EDITCHANGE: if (!settingText_) Change.Raise(); break;
        case CBN_DROPDOWN: DropDown.Raise(); break;
        default: break;
        }
        result = 0;
        return true;
    }
    return Control::OnReflected(msg, wp, lp, result);
}
