// The data and rules of the slider control ctlSlider: assigning Value (with
// rounding by Precision, clamping and its events), the value under the
// thumb, the layout of thumb and rail, the press, move and release of a
// drag, the tip text and the four derived colours. The window part
// (ctlSlider_win) draws and owns the pictures; the model knows no window.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "forms/PropertySet.h"

// What the slider asks of its window.
class ISliderHost {
public:
    virtual ~ISliderHost() = default;
    // The inner width and height in pixels, now.
    virtual int32_t InnerWidth() = 0;
    virtual int32_t InnerHeight() = 0;
    // The layout's size for the control, in pixels.
    virtual void SetInnerSize(int32_t width, int32_t height) = 0;
    virtual void Redraw() = 0;
    // Pending window messages run (each mouse handler starts with it).
    virtual void PumpMessages() = 0;
    // The saved set's change mark of a property.
    virtual void MarkChanged(std::u16string_view key) = 0;
    virtual void RaiseReleaseClick() = 0;
    virtual void RaiseArrivedFirst() = 0;
    virtual void RaiseArrivedLast() = 0;
    virtual void RaiseValueChanged() = 0;
    virtual void RaiseMouseDown(int16_t& shift) = 0;
    virtual void RaiseMouseMove(int16_t& button, int16_t& shift, float& x, float& y) = 0;
    virtual void RaiseMouseUp(int16_t& shift) = 0;
};

struct SliderRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const SliderRect&) const = default;
};

struct SliderColors {
    int32_t railOutline;  // RailStyle 98
    int32_t thumbBorder;
    int32_t tipShadow;
    int32_t tipText;  // enabled and not dragging
};

inline constexpr int32_t kButtonFace = static_cast<int32_t>(0x8000000F);

class SliderModel {
public:
    explicit SliderModel(ISliderHost& host) : host_(host) {}

    // A new instance: the defaults, Range 100, the thumb at the min end.
    void InitProperties();
    // Loading: the 18 keys straight into the fields, then the thumb size of
    // the orientation, Range, LastWholeValue and both thumb coordinates from
    // the value. Pictures are the window's: the two references come back.
    void ReadProperties(const PropertySet& set, PictureRef& sliderIcon, PictureRef& railPicture);
    void WriteProperties(PropertySet& set, const PictureRef& sliderIcon, const PictureRef& railPicture) const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    uint8_t Transparent() const { return transparent_; }
    void SetTransparent(uint8_t alpha);
    bool TransparentBack() const { return transparentBack_; }
    void SetTransparentBack(bool on);
    int32_t BackColor() const { return backColor_; }
    void SetBackColor(int32_t color);
    int32_t Padding() const { return padding_; }
    void SetPadding(int32_t pixels) { padding_ = pixels; }
    int32_t ForeColor() const { return foreColor_; }
    void SetForeColor(int32_t color);
    int32_t Max() const { return max_; }
    void SetMax(int32_t max);
    int32_t Min() const { return min_; }
    void SetMin(int32_t min);
    double Value() const { return value_; }
    // Assigning Value: rounded by Precision, clamped into min..max, events
    // and a repaint when the rounded value moved. A value that cannot be
    // rounded to 32 bits under Precision 1, and NaN, change nothing.
    void SetValue(double value);
    int32_t Precision() const { return precision_; }
    void SetPrecision(int32_t precision);
    int32_t Orientation() const { return orientation_; }
    void SetOrientation(int32_t orientation);
    int32_t RailStyle() const { return railStyle_; }
    void SetRailStyle(int32_t style);
    int32_t SliderStyle() const { return sliderStyle_; }
    void SetSliderStyle(int32_t style);
    // Whether a thumb and a rail picture are set (the window holds them).
    void SetHasSliderIcon(bool has);
    void SetHasRailPicture(bool has);
    // Loading: the pictures' presence stored directly, without a layout.
    void AdoptPictures(bool sliderIcon, bool railPicture) {
        hasSliderIcon_ = sliderIcon;
        hasRailPicture_ = railPicture;
    }
    bool HasSliderIcon() const { return hasSliderIcon_; }
    bool HasRailPicture() const { return hasRailPicture_; }
    bool ShowValueTip() const { return showValueTip_; }
    void SetShowValueTip(bool on);
    const std::u16string& TipString() const { return tipString_; }
    void SetTipString(const std::u16string& text);
    const std::u16string& TipAddString() const { return tipAddString_; }
    void SetTipAddString(const std::u16string& text);

    // The mouse, in pixels of the inner area; Button 1 is the left alone.
    void Press(int16_t button, int16_t shift, float x, float y);
    void Move(int16_t button, int16_t shift, float x, float y);
    void Release(int16_t button, int16_t shift, float x, float y);

    // The layout: the size, the thumb across and along, the rail; repaints.
    void Layout();
    // The value under the thumb, rounded by Precision, with the thumb put on
    // its position; nullopt when it cannot be had (no travel, or a value
    // beyond 32 bits under Precision 1).
    std::optional<double> ValueFromThumb();
    // The thumb at the min end (horizontal: left; vertical: bottom).
    void ResetThumb();

    int32_t ThumbLeft() const { return thumbLeft_; }
    int32_t ThumbTop() const { return thumbTop_; }
    int32_t ThumbWidth() const { return thumbWidth_; }
    int32_t ThumbHeight() const { return thumbHeight_; }
    const SliderRect& RailRect() const { return railRect_; }
    bool Dragging() const { return dragging_; }
    int32_t Range() const { return range_; }
    int32_t LastWholeValue() const { return lastWholeValue_; }
    bool Horizontal() const { return orientation_ == 0; }
    bool Vertical() const { return orientation_ == 1; }
    // A rail picture is shown (RailStyle 99 with a picture).
    bool PictureRail() const { return hasRailPicture_ && railStyle_ == 99; }

    // The tip as it would be drawn now; empty when no tip is drawn.
    std::u16string TipText(std::u16string_view decimalPoint) const;
    // The derived colours. A system colour (top bit set) is resolved to its
    // red, green and blue before it is shifted, and counts as dark.
    SliderColors Colors(const std::function<int32_t(int32_t)>& resolve) const;

private:
    void PlaceThumbOnValue(double value);
    int32_t AlongFromValue(double value) const;  // ThumbLeft or ThumbTop for the value

    ISliderHost& host_;
    bool enabled_ = true;
    uint8_t transparent_ = 0;
    bool transparentBack_ = false;
    int32_t backColor_ = kButtonFace;
    int32_t padding_ = 3;
    int32_t foreColor_ = 0;
    int32_t max_ = 100;
    int32_t min_ = 0;
    double value_ = 0;
    int32_t precision_ = 1;
    int32_t orientation_ = 0;
    int32_t railStyle_ = 2;
    int32_t sliderStyle_ = 4;
    bool hasSliderIcon_ = false;
    bool hasRailPicture_ = false;
    bool showValueTip_ = false;
    std::u16string tipString_;
    std::u16string tipAddString_;

    int32_t thumbLeft_ = 0, thumbTop_ = 0;
    int32_t thumbWidth_ = 8, thumbHeight_ = 16;
    bool dragging_ = false;
    float grabX_ = 0, grabY_ = 0;
    SliderRect railRect_;
    int32_t range_ = 100;
    int32_t lastWholeValue_ = 0;
};

// "#.#": the integer digits (none when 0), the decimal point, one rounded
// decimal digit left out when it is 0; a whole value as its digits.
std::u16string SliderValueText(double value, std::u16string_view decimalPoint);
