/*
 * Keeps at most one option button chosen among siblings when one is selected through SetValue.
 * Clicks, code and the design value all take that path, and Show alone updates the state and the
 * window without raising Click.
 */
#include "forms/OptionButton_win.h"

#include "forms/Container_win.h"

OptionButton::OptionButton(Container& container, std::u16string name, int16_t index)
    : ButtonControl(container, std::move(name), index, static_cast<int32_t>(0x00C0C0C0)) {
    // BS_RADIOBUTTON does not check itself when clicked, so the mark changes through BM_SETCHECK
    // in Show.
    CreateControlWindow(L"BUTTON", BS_RADIOBUTTON | WS_TABSTOP, 0, L"");
}

void OptionButton::Show(bool chosen) {
    value_ = chosen;
    if (!hWnd()) return;
    SendMessageW(hWnd(), BM_SETCHECK, chosen ? BST_CHECKED : BST_UNCHECKED, 0);
    if (Style() == 1) InvalidateRect(hWnd(), nullptr, FALSE);
}

void OptionButton::SetValue(bool chosen) {
    if (!chosen) {
        Show(false);
        return;
    }
    // Choosing the chosen button again does nothing, so Click is not raised twice.
    if (value_) return;
    ControlCollection& siblings = ContainerOf().Children();
    for (size_t i = 0; i < siblings.Count(); ++i) {
        auto* other = dynamic_cast<OptionButton*>(&siblings.At(i));
        if (other && other != this && other->value_) other->Show(false);
    }
    // The siblings are cleared first, so a Click handler already sees the final state of the
    // group.
    Show(true);
    Click.Raise();
}

void OptionButton::ReadDesign(const PropertySet& design) {
    ButtonControl::ReadDesign(design);
    if (design.ReadBool(u"Value", false)) SetValue(true);
}
