// Controls by the kind names a layout uses. The standard kinds are known
// ("CommandButton", "TextBox", "ComboBox", "Label", "CheckBox",
// "OptionButton", "Frame", "HScrollBar", "VScrollBar", "PictureBox"); a user
// control's module registers its kind once, before the first form whose
// layout names it loads:
//
//     RegisterControlKind(u"ctlButton", MakerOf<ctlButton>());
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "forms/Control_win.h"

using ControlMaker = std::function<std::unique_ptr<Control>(Container&, std::u16string name, int16_t index)>;

// A later registration of a kind replaces the earlier one.
void RegisterControlKind(std::u16string kind, ControlMaker maker);
// A new, not yet sited control of the kind; null for an unknown kind or a
// window that could not be made.
std::unique_ptr<Control> MakeControl(std::u16string_view kind, Container& container, std::u16string name, int16_t index);

// The maker of a kind whose constructor takes (container, name, index).
template <typename Kind>
ControlMaker MakerOf() {
    return [](Container& c, std::u16string name, int16_t index) -> std::unique_ptr<Control> {
        return std::make_unique<Kind>(c, std::move(name), index);
    };
}
