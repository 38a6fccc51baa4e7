/*
 * Makes the system check box and keeps its mark in step with value_, whether the value comes from
 * a click, code or the design.
 */
#include "forms/CheckBox_win.h"

CheckBox::CheckBox(Container& container, std::u16string name, int16_t index)
    : ButtonControl(container, std::move(name), index, static_cast<int32_t>(0x00C0C0C0)) {
    CreateControlWindow(L"BUTTON", BS_CHECKBOX | WS_TABSTOP, 0, L"");
}

bool CheckBox::SetValue(int16_t value) {
    if (value < 0 || value > 2) return false;
    // Setting the value it already has raises no Click, so a handler that sets it again does not
    // loop.
    if (value == value_) return true;
    value_ = value;
    if (hWnd()) {
        SendMessageW(hWnd(), BM_SETCHECK, value == 1 ? BST_CHECKED : value == 2 ? BST_INDETERMINATE : BST_UNCHECKED, 0);
        if (Style() == 1) InvalidateRect(hWnd(), nullptr, FALSE);
    }
    Click.Raise();
    return true;
}

void CheckBox::ReadDesign(const PropertySet& design) {
    ButtonControl::ReadDesign(design);
    const int16_t v = design.ReadInt16(u"Value", 0);
    // The design value goes to the window without raising Click; one outside 0 to 2 leaves the box
    // unchecked.
    if (v >= 0 && v <= 2 && hWnd()) {
        value_ = v;
        SendMessageW(hWnd(), BM_SETCHECK, v == 1 ? BST_CHECKED : v == 2 ? BST_INDETERMINATE : BST_UNCHECKED, 0);
    }
}
