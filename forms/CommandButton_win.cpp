/*
 * Makes the push button and turns its Default and Value properties into a button type and a Click.
 */
#include "forms/CommandButton_win.h"

CommandButton::CommandButton(Container& container, std::u16string name, int16_t index)
    : ButtonControl(container, std::move(name), index, static_cast<int32_t>(0x00C0C0C0)) {
    CreateControlWindow(L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, L"");
}

void CommandButton::SetDefault(bool on) {
    default_ = on;
    if (Style() == 0) ApplyType();
}

void CommandButton::SetValue(bool press) {
    if (press) Click.Raise();
}

void CommandButton::ReadDesign(const PropertySet& design) {
    // Read before the base class reads the design, because StandardType answers from default_.
    default_ = design.ReadBool(u"Default", false);
    ButtonControl::ReadDesign(design);
}
