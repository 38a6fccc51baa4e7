// The standard check box: Value 0 unchecked, 1 checked, 2 greyed. A click
// toggles between 0 and 1; every change of Value, by the user or by code,
// raises Click.
#pragma once
#include "forms/ButtonControl_win.h"

class CheckBox : public ButtonControl {
public:
    CheckBox(Container& container, std::u16string name, int16_t index);
    std::u16string_view Kind() const override { return u"CheckBox"; }

    int16_t Value() const { return value_; }
    // Values other than 0, 1 and 2 are refused.
    bool SetValue(int16_t value);

    bool IsOn() const override { return value_ == 1; }
    ThemeControlKind ThemeKind() const override { return ThemeControlKind::CheckBox; }

protected:
    DWORD StandardType() const override { return BS_CHECKBOX; }
    void OnClicked() override { SetValue(value_ == 1 ? 0 : 1); }
    void ReadDesign(const PropertySet& design) override;

private:
    int16_t value_ = 0;
};
