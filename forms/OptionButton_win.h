// The standard option button. Choosing one (a click, or Value = True in
// code) clears the other option buttons of the same container and raises
// Click; setting False only clears it.
#pragma once
#include "forms/ButtonControl_win.h"

class OptionButton : public ButtonControl {
public:
    OptionButton(Container& container, std::u16string name, int16_t index);
    std::u16string_view Kind() const override { return u"OptionButton"; }

    bool Value() const { return value_; }
    void SetValue(bool chosen);

    bool IsOn() const override { return value_; }
    ThemeControlKind ThemeKind() const override { return ThemeControlKind::OptionButton; }

protected:
    DWORD StandardType() const override { return BS_RADIOBUTTON; }
    void OnClicked() override { SetValue(true); }
    void ReadDesign(const PropertySet& design) override;

private:
    void Show(bool chosen);
    bool value_ = false;
};
