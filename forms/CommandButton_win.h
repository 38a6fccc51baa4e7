// The standard command button. Click comes from the button itself (a click,
// the space bar) and from setting Value to True in code.
#pragma once
#include "forms/ButtonControl_win.h"

class CommandButton : public ButtonControl {
public:
    CommandButton(Container& container, std::u16string name, int16_t index);
    std::u16string_view Kind() const override { return u"CommandButton"; }

    bool Default() const { return default_; }
    void SetDefault(bool on);
    // Always False when read; True raises Click.
    bool Value() const { return false; }
    void SetValue(bool press);

    bool IsOn() const override { return false; }
    bool IsDefault() const override { return default_; }
    ThemeControlKind ThemeKind() const override { return ThemeControlKind::CommandButton; }

protected:
    DWORD StandardType() const override { return default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON; }
    void OnClicked() override { Click.Raise(); }
    void ReadDesign(const PropertySet& design) override;

private:
    bool default_ = false;
};
