// The standard label: a caption drawn by the forms themselves, aligned left,
// right or centred and wrapped at the label's width. With BackStyle 0 it is
// see-through: the container's persistent picture shows behind the text.
// It never takes the focus.
#pragma once
#include "forms/Control_win.h"

class Label : public Control {
public:
    Label(Container& container, std::u16string name, int16_t index);
    std::u16string_view Kind() const override { return u"Label"; }

    const std::u16string& Caption() const { return caption_; }
    void SetCaption(std::u16string caption);
    // 0 left, 1 right, 2 centre.
    int16_t Alignment() const { return alignment_; }
    void SetAlignment(int16_t alignment);
    // 0 transparent, 1 opaque.
    int16_t BackStyle() const { return backStyle_; }
    void SetBackStyle(int16_t style);

protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void ReadDesign(const PropertySet& design) override;
    bool FocusOnPress() const override { return false; }

private:
    void Paint(HDC dc);

    std::u16string caption_;
    int16_t alignment_ = 0;
    int16_t backStyle_ = 1;
};
