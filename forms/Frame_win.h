// The standard frame: a captioned group box that holds controls. Its
// children are placed in its container's scale; it keeps no persistent
// picture, so user controls in it see nothing through.
#pragma once
#include "forms/Container_win.h"

class Frame : public ControlContainer {
public:
    Frame(Container& container, std::u16string name, int16_t index);
    std::u16string_view Kind() const override { return u"Frame"; }

    const std::u16string& Caption() const { return caption_; }
    void SetCaption(std::u16string caption);

    int16_t ChildScaleMode() const override { return ContainerOf().ChildScaleMode(); }

protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void ReadDesign(const PropertySet& design) override;
    bool ClicksOnRelease() const override { return true; }

private:
    std::u16string caption_;
};
