// The data, geometry and input of the scroll-bar control ctlScrollbar: the
// property clamps, the saved set, the layout of arrows, track and thumb,
// the mappings between value and thumb position, the hit test, the steps,
// and the press, move, timer and release handling as one state machine.
// Its timers (1 first delay, 2 repeat, 3 hover check) and what it asks of
// its window go through IScrollBarHost.
#pragma once
#include <cstdint>
#include <string_view>

#include "forms/PropertySet.h"

struct BarRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    // Left and top edges inside, right and bottom outside.
    bool Contains(int32_t x, int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool Empty() const { return right <= left || bottom <= top; }
    bool operator==(const BarRect&) const = default;
};

class IScrollBarHost {
public:
    virtual ~IScrollBarHost() = default;
    virtual int32_t ClientWidth() = 0;
    virtual int32_t ClientHeight() = 0;
    // The system's arrow length along a vertical (SM_CYVSCROLL) or a
    // horizontal (SM_CXHSCROLL) bar.
    virtual int32_t SystemArrowLength(bool vertical) = 0;
    // The pointer now, in client pixels (timer 3).
    virtual void PointerNow(int32_t& x, int32_t& y) = 0;
    // Timers on the bar's own window; starting a running one restarts it.
    virtual void StartTimer(int32_t id, uint32_t milliseconds) = 0;
    virtual void StopTimer(int32_t id) = 0;
    virtual void Repaint() = 0;
    virtual void RaiseChange() = 0;
    virtual void RaiseScroll() = 0;
};

// Parts as HitTest numbers them.
enum BarPartNumber : int32_t { kNoPart = 0, kArrow1 = 1, kArrow2 = 2, kTrack1 = 3, kTrack2 = 4, kThumb = 5 };

class ScrollBarModel {
public:
    explicit ScrollBarModel(IScrollBarHost& host) : host_(host) {}

    void ReadProperties(const PropertySet& set);
    void WriteProperties(PropertySet& set) const;

    int32_t Max() const { return max_; }
    void SetMax(int32_t max);
    int32_t Min() const { return min_; }
    void SetMin(int32_t min);
    int32_t Value() const { return value_; }
    void SetValue(int32_t value);
    int32_t SmallChange() const { return smallChange_; }
    void SetSmallChange(int32_t step);
    int32_t LargeChange() const { return largeChange_; }
    void SetLargeChange(int32_t step);
    int32_t ChangeDelay() const { return changeDelay_; }
    void SetChangeDelay(int32_t milliseconds) { changeDelay_ = milliseconds < 0 ? 0 : milliseconds; }
    int32_t ChangeFrequency() const { return changeFrequency_; }
    void SetChangeFrequency(int32_t milliseconds) { changeFrequency_ = milliseconds < 25 ? 25 : milliseconds; }
    int32_t Orientation() const { return orientation_; }
    void SetOrientation(int32_t orientation);
    int32_t Style() const { return style_; }
    void SetStyle(int32_t style);
    bool ShowButtons() const { return showButtons_; }
    void SetShowButtons(bool on);
    bool Enabled() const { return enabled_; }
    void SetEnabledFlag(bool on) { enabled_ = on; }
    uint8_t Transparent() const { return transparent_; }
    void SetTransparentValue(uint8_t alpha) { transparent_ = alpha; }

    // Arrow layout, thumb size, thumb position and part rectangles.
    void Relayout();
    int32_t HitTest(int32_t x, int32_t y) const;
    // Lower or raise Value by the amount within the range; true when it
    // moved (then Change). Unmoved, force still repaints.
    bool StepBack(int32_t amount, bool force);
    bool StepForward(int32_t amount, bool force);

    // The bar's messages: the key-state word and the position as the
    // message carries them (signed 16-bit halves).
    void Press(uint32_t position);
    void MouseMove(uint32_t keys, uint32_t position);
    void Timer(int32_t id);
    void Release();

    bool Vertical() const { return orientation_ == 0; }
    bool ThumbShown() const { return thumbShown_; }
    bool TrackOnly() const { return trackOnly_; }
    const BarRect& RectArrow1() const { return arrow1_; }
    const BarRect& RectArrow2() const { return arrow2_; }
    const BarRect& RectTrack1() const { return track1_; }
    const BarRect& RectTrack2() const { return track2_; }
    const BarRect& RectThumb() const { return thumb_; }
    const BarRect& RectTrackOnly() const { return trackOnlyRect_; }
    const BarRect& RectDragLimit() const { return dragLimit_; }
    int32_t ThumbPos() const { return thumbPos_; }
    int32_t ThumbSize() const { return thumbSize_; }
    int32_t PressedPart() const { return pressedPart_; }
    int32_t DragStartValue() const { return dragStartValue_; }
    bool Arrow1Pressed() const { return arrow1Pressed_; }
    bool Arrow2Pressed() const { return arrow2Pressed_; }
    bool Track1Pressed() const { return track1Pressed_; }
    bool Track2Pressed() const { return track2Pressed_; }
    bool ThumbPressed() const { return thumbPressed_; }
    bool AnyPressed() const {
        return arrow1Pressed_ || arrow2Pressed_ || track1Pressed_ || track2Pressed_ || thumbPressed_;
    }
    bool Arrow1Hot() const { return arrow1Hot_; }
    bool Arrow2Hot() const { return arrow2Hot_; }
    bool ThumbHot() const { return thumbHot_; }

    // TrackLength div (Range div LargeChange + 2), at least 8 (8 when the
    // division cannot be made).
    static int32_t ThumbSizeFor(int32_t trackLength, int32_t range, int32_t largeChange);

private:
    // The value stepped to, with its repaint and Change when it moved.
    bool StepTo(int32_t moved, bool force);
    void ArrowLayout();
    void ComputeThumbSize();
    void ThumbPosFromValue();
    // Value for the thumb position; false without travel.
    bool ValueFromThumbPos(int32_t& value) const;
    void PartRects();
    int32_t Start() const;
    int32_t End() const;
    int32_t Along(int32_t x, int32_t y) const { return Vertical() ? y : x; }
    void Hover(int32_t part);

    IScrollBarHost& host_;
    uint8_t transparent_ = 0;
    bool thumbShown_ = false;
    bool trackOnly_ = false;
    BarRect trackOnlyRect_, arrow1_, arrow2_, track1_, track2_, thumb_;
    int32_t grabOffset_ = 0;
    BarRect dragLimit_;
    bool arrow1Pressed_ = false, arrow2Pressed_ = false, track1Pressed_ = false, track2Pressed_ = false,
         thumbPressed_ = false;
    bool arrow1Hot_ = false, arrow2Hot_ = false, thumbHot_ = false;
    int32_t range_ = 100;
    int32_t thumbPos_ = 0;
    int32_t thumbSize_ = 8;
    int32_t pressedPart_ = 0;
    int32_t pointerX_ = 0, pointerY_ = 0;
    int32_t dragStartValue_ = 0;
    int32_t changeDelay_ = 500;
    int32_t changeFrequency_ = 50;
    int32_t max_ = 100;
    int32_t min_ = 0;
    int32_t value_ = 0;
    int32_t smallChange_ = 1;
    int32_t largeChange_ = 10;
    int32_t orientation_ = 0;
    int32_t style_ = 0;
    bool showButtons_ = true;
    bool enabled_ = true;
};
