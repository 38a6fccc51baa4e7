// A control of a form by name (and index) as its own class; null when the
// form has no such control or it is of another class.
#pragma once
#include <string_view>

#include "forms/Form_win.h"

template <typename Kind>
Kind* FindControlAs(const Form& form, std::u16string_view name, int16_t index = kNoIndex) {
    return dynamic_cast<Kind*>(form.FindControl(name, index));
}
