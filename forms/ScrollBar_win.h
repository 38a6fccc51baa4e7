// The standard scroll bars. Value runs from Min to Max; the arrows move it
// by SmallChange, the track by LargeChange (both at least 1). Change comes
// after every change of Value, by the user or by code; Scroll while the
// thumb is dragged.
#pragma once
#include "forms/Control_win.h"

class ScrollBar : public Control {
public:
    int32_t Min() const { return min_; }
    int32_t Max() const { return max_; }
    // Values outside -32768..32767 are refused; Value is kept inside.
    bool SetMin(int32_t value);
    bool SetMax(int32_t value);
    int32_t Value() const { return value_; }
    // Refused (false, nothing changes) outside Min..Max.
    bool SetValue(int32_t value);
    int32_t SmallChange() const { return smallChange_; }
    bool SetSmallChange(int32_t step);  // refused below 1 or above 32767
    int32_t LargeChange() const { return largeChange_; }
    bool SetLargeChange(int32_t step);

    Event<> Change;
    Event<> Scroll;

    bool OnReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

protected:
    ScrollBar(Container& container, std::u16string name, int16_t index, bool vertical);
    void ReadDesign(const PropertySet& design) override;
    bool ClicksOnRelease() const override { return false; }
    bool RaisesDblClick() const override { return false; }

private:
    void ApplyRange();
    bool SetRangeEnd(int32_t& end, int32_t value);
    static bool SetStep(int32_t& step, int32_t value);
    void Store(int32_t value, bool raiseChange);

    int32_t min_ = 0;
    int32_t max_ = 32767;
    int32_t value_ = 0;
    int32_t smallChange_ = 1;
    int32_t largeChange_ = 1;
};

class HScrollBar : public ScrollBar {
public:
    HScrollBar(Container& container, std::u16string name, int16_t index)
        : ScrollBar(container, std::move(name), index, false) {}
    std::u16string_view Kind() const override { return u"HScrollBar"; }
};

class VScrollBar : public ScrollBar {
public:
    VScrollBar(Container& container, std::u16string name, int16_t index)
        : ScrollBar(container, std::move(name), index, true) {}
    std::u16string_view Kind() const override { return u"VScrollBar"; }
};
