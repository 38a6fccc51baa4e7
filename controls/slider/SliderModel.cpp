/*
 * Turns slider values into pixel positions and pointer positions back into values, asking its host
 * for the size, repaints and events. When code assigns a value, SetValue places the thumb from it.
 * In a drag the order is reversed: Press and Move place the thumb, ValueFromThumb reads a value
 * from it, and SetValue then leaves the thumb alone. Both directions scale by range_, so range_
 * has to be brought up to date with min_ and max_ before a value is assigned. Loading fills the
 * fields directly and raises no events.
 */
#include "controls/slider/SliderModel.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "base/ColorRoutines.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "controls/SavedSetEntries.h"

namespace {
constexpr int32_t kLightAbove = 8388608;  // 0xFFFFFF / 2, rounded to even
constexpr int32_t kSavedBackColor = 16119285;  // what an absent "BackColor" reads as

// Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
int32_t Round(double v) { return RoundHalfEven(v); }

// Rounding through the signed 32-bit conversion; nullopt when it overflows.
std::optional<double> RoundTo32Bits(double v) {
    const double r = std::nearbyint(v);
    // The test is written as a negated "in range" so that NaN, which fails both comparisons, is
    // turned away too.
    if (!(r >= INT32_MIN && r <= INT32_MAX)) return std::nullopt;
    return r;
}
}  // namespace

void SliderModel::InitProperties() {
    // The members start as a new instance's values.
    range_ = max_ - min_;
    lastWholeValue_ = 0;
    ResetThumb();
}

// Scales the value's distance from min_ to the thumb's travel, the inner length less the thumb.
// With W = 108, a thumb of 8 and 0..100, the value 25 gives 25. Vertically the result is counted
// down from the bottom: H = 108 and a thumb of 8 give 100 - 25 = 75. A range below 1 never reaches
// the division.
int32_t SliderModel::AlongFromValue(double value) const {
    const double W = host_.InnerWidth(), H = host_.InnerHeight();
    if (Horizontal()) {
        if (range_ < 1) return 0;  // a saved set without a range: the min end
        return Round((W - thumbWidth_) * (value - min_) / range_);
    }
    if (range_ < 1) return Round(H - thumbHeight_);
    return Round((H - thumbHeight_) - (H - thumbHeight_) * (value - min_) / range_);
}

void SliderModel::PlaceThumbOnValue(double value) {
    if (Horizontal()) thumbLeft_ = AlongFromValue(value);
    else if (Vertical()) thumbTop_ = AlongFromValue(value);
}

void SliderModel::SetValue(double v) {
    // Refused outright rather than failing half-way: NaN, and under
    // Precision 1 a value that does not round into 32 bits.
    if (std::isnan(v)) return;
    // Precision 1 and 2 both round to a whole number, but only 1 insists on the 32-bit range.
    // Under 2 a huge value goes on to the clamp, and under any other setting the fraction is kept.
    if (precision_ == 1) {
        const std::optional<double> r = RoundTo32Bits(v);
        if (!r) return;
        v = *r;
    } else if (precision_ == 2) {
        v = std::nearbyint(v);
    }
    if (v < min_) v = min_;
    else if (v > max_) v = max_;
    // Stored before the comparison below, so value_ takes the new number even when no event
    // follows.
    value_ = v;
    if (v == lastWholeValue_) return;
    // During a drag ValueFromThumb has already put the thumb on this value.
    if (!dragging_) PlaceThumbOnValue(v);
    // Updated before the events: a handler that assigns the same whole value again then stops at
    // the comparison above instead of raising the events once more. The clamp to min_..max_ has
    // made sure that the rounded value fits 32 bits.
    lastWholeValue_ = Round(v);
    host_.RaiseValueChanged();
    if (v == max_) host_.RaiseArrivedLast();
    if (v == min_) host_.RaiseArrivedFirst();
    host_.Redraw();
}

void SliderModel::SetMax(int32_t max) {
    // A maximum at or below the minimum is ignored, as SetMin ignores a minimum at or above the
    // maximum, so these setters keep range_ from becoming zero.
    if (max <= min_) return;
    max_ = max;
    // Must come before SetValue, which places the thumb by dividing by range_.
    range_ = max_ - min_;
    if (value_ > max_) SetValue(max_);
}

void SliderModel::SetMin(int32_t min) {
    if (min >= max_) return;
    min_ = min;
    range_ = max_ - min_;
    if (value_ < min_) SetValue(min_);
}

void SliderModel::SetEnabled(bool on) {
    enabled_ = on;
    host_.Redraw();
}
void SliderModel::SetShowValueTip(bool on) {
    showValueTip_ = on;
    host_.Redraw();
}
void SliderModel::SetTipString(const std::u16string& text) {
    tipString_ = text;
    host_.Redraw();
}
void SliderModel::SetTipAddString(const std::u16string& text) {
    tipAddString_ = text;
    host_.Redraw();
}
void SliderModel::SetTransparent(uint8_t alpha) {
    transparent_ = alpha;
    host_.Redraw();
    host_.MarkChanged(u"Transparent");
}
void SliderModel::SetTransparentBack(bool on) {
    transparentBack_ = on;
    host_.Redraw();
    host_.MarkChanged(u"TransparentBack");
}
void SliderModel::SetForeColor(int32_t color) {
    foreColor_ = color;
    host_.Redraw();
    host_.MarkChanged(u"ForeColor");
}
void SliderModel::SetBackColor(int32_t color) {
    backColor_ = color;
    host_.Redraw();
}
// Does not round the present value again; value_ keeps its fraction until the next assignment.
void SliderModel::SetPrecision(int32_t precision) {
    precision_ = precision;
    Layout();
}
void SliderModel::SetRailStyle(int32_t style) {
    railStyle_ = style;
    Layout();
}
void SliderModel::SetSliderStyle(int32_t style) {
    sliderStyle_ = style;
    Layout();
}
void SliderModel::SetHasSliderIcon(bool has) {
    hasSliderIcon_ = has;
    Layout();
}
void SliderModel::SetHasRailPicture(bool has) {
    hasRailPicture_ = has;
    Layout();
}

// The thumb's size has to change before Layout runs, because Layout takes the control's breadth
// from it. The length is not carried over: a 200 x 16 horizontal slider without a picture rail
// asks for 16 x 16 when turned vertical, its old height becoming its length. An orientation other
// than 0 or 1 keeps the previous thumb size.
void SliderModel::SetOrientation(int32_t orientation) {
    orientation_ = orientation;
    if (orientation == 0) {
        thumbWidth_ = 8;
        thumbHeight_ = 16;
    } else if (orientation == 1) {
        thumbWidth_ = 16;
        thumbHeight_ = 8;
    }
    ResetThumb();
    Layout();
}

void SliderModel::ResetThumb() {
    if (Horizontal()) {
        thumbLeft_ = 0;
        thumbTop_ = 0;
    } else if (Vertical()) {
        thumbLeft_ = 0;
        thumbTop_ = host_.InnerHeight() - thumbHeight_;
    }
}

// First settles the control's size, then places thumb and rail inside it. Without a picture rail
// the length is left as it is, or becomes the thumb's length when it is 0, and the breadth is the
// thumb's. A horizontal picture rail asks for 120 x 16.
void SliderModel::Layout() {
    if (Horizontal() || Vertical()) {
        const int32_t W = host_.InnerWidth(), H = host_.InnerHeight();
        int32_t w = W, h = H;
        if (Horizontal()) {
            w = PictureRail() ? 120 : (W == 0 ? thumbWidth_ : W);
            h = PictureRail() ? std::max(thumbHeight_, 16) : thumbHeight_;
        } else {
            w = PictureRail() ? std::max(thumbWidth_, 120) : thumbWidth_;
            h = PictureRail() ? 16 : (H == 0 ? thumbHeight_ : H);
        }
        // Asking only on a difference lets a layout started by the resize itself find the size
        // right and go on without asking again.
        if (w != W || h != H) host_.SetInnerSize(w, h);
    }
    // Read again, since the host may just have changed the size.
    const double W = host_.InnerWidth(), H = host_.InnerHeight();
    const double tw = thumbWidth_, th = thumbHeight_;
    if (Horizontal()) {
        thumbTop_ = PictureRail() && thumbHeight_ < 16 ? Round((16 - th) / 2) : 0;
        thumbLeft_ = AlongFromValue(value_);
        // The rail is 4 pixels thick and reaches 2 pixels beyond the thumb's centre at either end.
        // For W = 200 and an 8 x 16 thumb it runs from 2 to 198 across and from 6 to 10 down,
        // while the thumb's centre travels from 4 to 196.
        railRect_.left = Round(tw / 2 - 2);
        railRect_.top = Round((th - 4) / 2);
        railRect_.right = Round(railRect_.left + W - tw + 4);
        railRect_.bottom = railRect_.top + 4;
    } else if (Vertical()) {
        // On a picture rail the 16 pixel wide thumb is centred in 120: (120 - 16) / 2 = 52.
        thumbLeft_ = PictureRail() && thumbWidth_ < 120 ? Round((120 - tw) / 2) : 0;
        thumbTop_ = AlongFromValue(value_);
        railRect_.left = Round((tw - 4) / 2);
        railRect_.top = Round(th / 2 - 2);
        railRect_.right = railRect_.left + 4;
        railRect_.bottom = Round(railRect_.top + H - th + 4);
    }
    host_.Redraw();
}

// Inverts AlongFromValue, rounds, then moves the thumb onto the rounded value, so a drag goes in
// steps. With 0..10, W = 108 and a thumb of 8, a thumb at 37 stands for 3.7; Precision 1 makes
// that 4 and the thumb jumps to 40.
std::optional<double> SliderModel::ValueFromThumb() {
    const double W = host_.InnerWidth(), H = host_.InnerHeight();
    if (!Horizontal() && !Vertical()) return 0.0;
    const double travel = Horizontal() ? W - thumbWidth_ : H - thumbHeight_;
    // No travel: the thumb stands for no value and the value stays.
    if (travel <= 0) return std::nullopt;
    double v = min_;
    if (range_ >= 1) {
        // travel is a double, so this is no integer division. Vertically the distance is measured
        // up from the bottom, where the minimum lies.
        v = Horizontal() ? thumbLeft_ / travel * range_ + min_ : (H - thumbHeight_ - thumbTop_) / travel * range_ + min_;
    }
    if (precision_ == 2) {
        v = std::nearbyint(v);
    } else if (precision_ == 1) {
        const std::optional<double> r = RoundTo32Bits(v);
        if (!r) return std::nullopt;
        v = *r;
    }
    PlaceThumbOnValue(v);
    return v;
}

void SliderModel::Press(int16_t button, int16_t shift, float x, float y) {
    host_.PumpMessages();
    if (!enabled_ || button != 1) return;
    dragging_ = true;
    // The right and bottom edges are excluded: a thumb at 40 with a width of 8 takes x from 40 up
    // to, but not including, 48.
    const bool outside = x < thumbLeft_ || x >= thumbLeft_ + thumbWidth_ || y < thumbTop_ || y >= thumbTop_ + thumbHeight_;
    if (outside) {
        // A press beside the thumb grabs it by its centre, and Move brings it there at once: at x
        // = 100 an 8 pixel wide thumb goes to 96. Value events and a mouse move event therefore
        // come before the mouse down event.
        grabX_ = thumbWidth_ / 2.0f;
        grabY_ = thumbHeight_ / 2.0f;
        Move(button, shift, x, y);
    } else {
        // Keeping the offset of the grip stops the thumb from jumping when it is pressed off
        // centre.
        grabX_ = x - thumbLeft_;
        grabY_ = y - thumbTop_;
    }
    host_.RaiseMouseDown(shift);
}

void SliderModel::Move(int16_t button, int16_t shift, float x, float y) {
    host_.PumpMessages();
    if (dragging_) {
        auto follow = [](float p, double limit) {
            if (p < 0) return 0;
            if (p > limit) return Round(limit);
            return Round(p);
        };
        // Each position is worked out from the pointer and the fixed grip, not from the last thumb
        // position, so the snapping in ValueFromThumb does not add up over a drag.
        if (Horizontal()) thumbLeft_ = follow(x - grabX_, host_.InnerWidth() - thumbWidth_);
        else if (Vertical()) thumbTop_ = follow(y - grabY_, host_.InnerHeight() - thumbHeight_);
        if (button == 1) {
            if (const std::optional<double> v = ValueFromThumb()) SetValue(*v);
        }
        // SetValue returns without repainting when the value equals the last whole one, yet the
        // thumb may have moved.
        host_.Redraw();
    }
    host_.RaiseMouseMove(button, shift, x, y);
}

void SliderModel::Release(int16_t button, int16_t shift, float x, float y) {
    host_.PumpMessages();
    // Depends on where the left button is let go, not on whether a drag was running.
    if (x >= 0 && x < host_.InnerWidth() && y >= 0 && y < host_.InnerHeight() && button == 1) host_.RaiseReleaseClick();
    if (dragging_) host_.RaiseMouseUp(shift);
    // Cleared after the mouse up event, so its handlers still see a drag, and before the repaint,
    // whose tip text and colour depend on it.
    dragging_ = false;
    host_.Redraw();
}

// With the value tip on, the text is the value and tipAddString_, such as "42.5%", dragging or
// not. With it off, tipString_ shows at rest and gives way to tipAddString_ alone during a drag;
// an empty tipString_ then means no tip at all.
std::u16string SliderModel::TipText(std::u16string_view decimalPoint) const {
    if (tipString_.empty() && !showValueTip_) return u"";
    if (dragging_ || showValueTip_) {
        const std::u16string valuePart = showValueTip_ ? SliderValueText(value_, decimalPoint) : u"";
        return valuePart + tipAddString_;
    }
    return tipString_;
}

SliderColors SliderModel::Colors(const std::function<int32_t(int32_t)>& resolve) const {
    const int32_t B = resolve ? resolve(backColor_) : backColor_;
    const int32_t F = resolve ? resolve(foreColor_) : foreColor_;
    // Judged on the packed number as stored, so its highest colour byte decides: 0xFF0000 counts
    // as light and 0x0000FF as dark. The shifts below work on the resolved colours.
    const bool lightBack = backColor_ > kLightAbove, lightFore = foreColor_ > kLightAbove;
    const int32_t border = AdjustColorLightness(B, lightBack ? -0.2f : 0.2f);
    return {border, border, AdjustColorLightness(B, lightBack ? 0.3f : -0.3f),
            AdjustColorLightness(F, lightFore ? -0.1f : 0.1f)};
}

std::u16string SliderValueText(double value, std::u16string_view decimalPoint) {
    if (value == std::trunc(value)) return NumberText(static_cast<long long>(value));
    // Working in whole tenths lets the rounding carry over: 12.96 becomes 130 tenths and prints as
    // "13.", the point staying without a digit. 0.25 becomes 3 tenths and prints as ".3".
    const double tenths = std::round(std::fabs(value) * 10);  // halves away from zero, as the pattern rounds
    const long long whole = static_cast<long long>(tenths) / 10;
    const long long digit = static_cast<long long>(tenths) % 10;
    std::u16string text = value < 0 ? u"-" : u"";
    if (whole != 0) text += NumberText(whole);
    text += decimalPoint;
    if (digit != 0) text += NumberText(digit);
    return text;
}

// Of the two fallbacks in each call, the first serves an absent key and the last an entry that
// does not convert. The value is taken as saved, neither rounded nor clamped.
void SliderModel::ReadProperties(const PropertySet& s, PictureRef& sliderIcon, PictureRef& railPicture) {
    // An entry that does not convert keeps the new instance's value.
    backColor_ = ReadSavedColor(s, u"BackColor", kSavedBackColor, backColor_);
    enabled_ = ReadSavedBool(s, u"Enabled", true, enabled_);
    orientation_ = ReadSavedInt32(s, u"Orientation", 0, orientation_);
    railStyle_ = ReadSavedInt32(s, u"RailStyle", 2, railStyle_);
    sliderStyle_ = ReadSavedInt32(s, u"SliderStyle", 4, sliderStyle_);
    showValueTip_ = ReadSavedBool(s, u"ShowValueTip", false, showValueTip_);
    tipString_ = ReadSavedText(s, u"TipString", u"", tipString_);
    tipAddString_ = ReadSavedText(s, u"TipAddString", u"", tipAddString_);
    min_ = ReadSavedInt32(s, u"Min", 0, min_);
    max_ = ReadSavedInt32(s, u"Max", 100, max_);
    value_ = ReadSavedDouble(s, u"Value", 0, value_);
    padding_ = ReadSavedInt32(s, u"Padding", 3, padding_);
    transparent_ = ReadSavedByte(s, u"Transparent", 0, transparent_);
    transparentBack_ = ReadSavedBool(s, u"TransparentBack", false, transparentBack_);
    sliderIcon = s.ReadPicture(u"SliderIcon");
    railPicture = s.ReadPicture(u"RailPicture");
    precision_ = ReadSavedInt32(s, u"Precision", 1, precision_);
    foreColor_ = ReadSavedColor(s, u"ForeColor", 0, foreColor_);
    if (orientation_ == 0) {
        thumbWidth_ = 8;
        thumbHeight_ = 16;
    } else if (orientation_ == 1) {
        thumbWidth_ = 16;
        thumbHeight_ = 8;
    }
    // Subtracted in 64 bits because the saved limits are not checked against each other. Limits of
    // -2000000000 and 2000000000 differ by 4000000000, which wraps to -294967296 and is then
    // treated as no range.
    range_ = static_cast<int32_t>(static_cast<int64_t>(max_) - min_);
    // Makes a later assignment of the loaded whole value count as no change.
    lastWholeValue_ = Round(value_);
    // Both coordinates from the value, whatever the orientation.
    const double W = host_.InnerWidth(), H = host_.InnerHeight();
    thumbLeft_ = range_ < 1 ? 0 : Round((value_ - min_) * (W - thumbWidth_) / range_);
    thumbTop_ = range_ < 1 ? Round(H - thumbHeight_)
                           : Round(H - thumbHeight_ - (value_ - min_) * (H - thumbHeight_) / range_);
}

// Uses the same 18 keys as ReadProperties; a key renamed on one side alone would not be found on
// loading.
void SliderModel::WriteProperties(PropertySet& s, const PictureRef& sliderIcon, const PictureRef& railPicture) const {
    s.WriteColor(u"BackColor", backColor_, kButtonFace);
    s.WriteBool(u"Enabled", enabled_, true);
    s.WritePicture(u"SliderIcon", sliderIcon);
    s.WriteInt32(u"Orientation", orientation_, 0);
    s.WritePicture(u"RailPicture", railPicture);
    s.WriteInt32(u"RailStyle", railStyle_, 2);
    s.WriteInt32(u"SliderStyle", sliderStyle_, 4);
    s.WriteBool(u"ShowValueTip", showValueTip_, false);
    s.WriteText(u"TipString", tipString_, u"");
    s.WriteText(u"TipAddString", tipAddString_, u"");
    s.WriteInt32(u"Min", min_, 0);
    s.WriteInt32(u"Max", max_, 100);
    WriteSavedDouble(s, u"Value", value_, 0);
    s.WriteInt32(u"Padding", padding_, 3);
    s.WriteByte(u"Transparent", transparent_, 0);
    s.WriteBool(u"TransparentBack", transparentBack_, false);
    s.WriteInt32(u"Precision", precision_, 1);
    s.WriteColor(u"ForeColor", foreColor_, 0);
}
