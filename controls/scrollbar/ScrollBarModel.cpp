/*
 * Keeps the value, layout and pointer state of a scroll bar and reaches its window only through
 * host_, which repaints, runs timers and raises events. Geometry is derived in a fixed order: the
 * arrows give the track's ends, these give the thumb's size, size and value give its position, and
 * the position gives the rectangles that HitTest and drawing use. Pointer input enters at Press,
 * MouseMove and Release, while Timer repeats held steps and ends hot states. A change to any input
 * must rerun the chain from that point, or hits and picture disagree with the value.
 */
#include "controls/scrollbar/ScrollBarModel.h"

#include <algorithm>

#include "base/Numbers.h"
#include "controls/SavedSetEntries.h"

namespace {
// With lo above hi, which a saved set can bring, this still yields one of the two ends; std::clamp
// would be undefined there.
int32_t Clamp(int64_t v, int32_t lo, int32_t hi) {
    return static_cast<int32_t>(v < lo ? lo : (v > hi ? hi : v));
}
}  // namespace

// Fills the fields without the setters' checks, repaints or events, so a minimum above the maximum
// or a step of 0 can stand afterwards. The computations below have to cope with both.
void ScrollBarModel::ReadProperties(const PropertySet& s) {
    enabled_ = ReadSavedBool(s, u"Enabled", true, enabled_);
    min_ = ReadSavedInt32(s, u"Min", 0, min_);
    max_ = ReadSavedInt32(s, u"Max", 100, max_);
    value_ = ReadSavedInt32(s, u"Value", 0, value_);
    smallChange_ = ReadSavedInt32(s, u"SmallChange", 1, smallChange_);
    largeChange_ = ReadSavedInt32(s, u"LargeChange", 10, largeChange_);
    changeDelay_ = ReadSavedInt32(s, u"ChangeDelay", 500, changeDelay_);
    changeFrequency_ = ReadSavedInt32(s, u"ChangeFrequency", 50, changeFrequency_);
    orientation_ = ReadSavedInt32(s, u"Orientation", 0, orientation_);
    style_ = ReadSavedInt32(s, u"Style", 0, style_);
    showButtons_ = ReadSavedBool(s, u"ShowButtons", true, showButtons_);
    // Above 255 does not fit the byte: the value stays 0.
    transparent_ = ReadSavedByte(s, u"Transparent", 0, transparent_);
    // Subtracted in 64 bits because the int32_t difference could overflow. From -2000000000 to
    // 2000000000 the cast wraps to -294967296, which ThumbPosFromValue treats as no range.
    range_ = static_cast<int32_t>(static_cast<int64_t>(max_) - min_);
    ArrowLayout();
    ComputeThumbSize();
    ThumbPosFromValue();
    PartRects();
}

// The last arguments are the same defaults that ReadProperties uses; change them in pairs.
void ScrollBarModel::WriteProperties(PropertySet& s) const {
    s.WriteBool(u"Enabled", enabled_, true);
    s.WriteInt32(u"Min", min_, 0);
    s.WriteInt32(u"Max", max_, 100);
    s.WriteInt32(u"Value", value_, 0);
    s.WriteInt32(u"SmallChange", smallChange_, 1);
    s.WriteInt32(u"LargeChange", largeChange_, 10);
    s.WriteInt32(u"ChangeDelay", changeDelay_, 500);
    s.WriteInt32(u"ChangeFrequency", changeFrequency_, 50);
    s.WriteInt32(u"Orientation", orientation_, 0);
    s.WriteInt32(u"Style", style_, 0);
    s.WriteBool(u"ShowButtons", showButtons_, true);
    s.WriteByte(u"Transparent", transparent_, 0);
}

// A maximum below the minimum is raised to it: with Min 10, SetMax(5) leaves Max 10, a range of 0
// and the thumb at the start.
void ScrollBarModel::SetMax(int32_t max) {
    max_ = max < min_ ? min_ : max;
    range_ = max_ - min_;
    if (value_ > max_) value_ = max_;  // no Change
    ComputeThumbSize();
    ThumbPosFromValue();
    PartRects();
    host_.Repaint();
}

// The minimum cannot pass the maximum, so moving from 0..100 to 200..300 needs SetMax first;
// SetMin(200) first would stop at 100.
void ScrollBarModel::SetMin(int32_t min) {
    min_ = min > max_ ? max_ : min;
    range_ = max_ - min_;
    if (value_ < min_) value_ = min_;
    ComputeThumbSize();
    ThumbPosFromValue();
    PartRects();
    host_.Repaint();
}

void ScrollBarModel::SetValue(int32_t value) {
    const int32_t old = value_;
    value_ = Clamp(value, min_, max_);
    ThumbPosFromValue();
    PartRects();
    host_.Repaint();
    // Compares the clamped value, so SetValue(150) on a bar already at its maximum of 100 raises
    // nothing. The event comes last, when a handler already finds the new geometry.
    if (value_ != old) host_.RaiseChange();
}

void ScrollBarModel::SetSmallChange(int32_t step) {
    smallChange_ = step <= 0 ? 1 : step;
    ComputeThumbSize();
    ThumbPosFromValue();
    PartRects();
    host_.Repaint();
}

// Unlike the small step, this one shapes the thumb: a larger page makes a longer thumb.
void ScrollBarModel::SetLargeChange(int32_t step) {
    largeChange_ = step <= 0 ? 1 : step;
    ComputeThumbSize();
    ThumbPosFromValue();
    PartRects();
    host_.Repaint();
}

void ScrollBarModel::SetOrientation(int32_t orientation) {
    orientation_ = std::clamp(orientation, 0, 1);
    Relayout();
}

void ScrollBarModel::SetStyle(int32_t style) {
    // Negative numbers become 0, and anything above 3 becomes 99. The layout does not depend on
    // the style, so a repaint is enough.
    style_ = style < 0 ? 0 : (style > 3 ? 99 : style);
    host_.Repaint();
}

void ScrollBarModel::SetShowButtons(bool on) {
    showButtons_ = on;
    Relayout();
}

void ScrollBarModel::Relayout() {
    ArrowLayout();
    ComputeThumbSize();
    ThumbPosFromValue();
    PartRects();
    host_.Repaint();
}

// Chooses between three layouts by the length L and the arrow length A. With A 17, a bar from 42
// pixels has a thumb, 35 to 41 leave a band without one, and up to 34 the arrows share the bar. An
// odd rest stays a band of one pixel: L 33 gives arrows 0 to 16 and 17 to 33. Without buttons A is
// 0 and both arrows are empty.
void ScrollBarModel::ArrowLayout() {
    const int32_t W = host_.ClientWidth(), H = host_.ClientHeight();
    const int32_t L = Vertical() ? H : W;
    const int32_t A = showButtons_ ? host_.SystemArrowLength(Vertical()) : 0;
    thumbShown_ = false;
    trackOnly_ = false;
    trackOnlyRect_ = {};
    // Along the bar, then turned into the rectangles of the orientation.
    auto span = [&](int32_t from, int32_t to) {
        return Vertical() ? BarRect{0, from, W, to} : BarRect{from, 0, to, H};
    };
    if (L >= 2 * A + 8) {
        thumbShown_ = true;
        arrow1_ = span(0, A);
        arrow2_ = span(L - A, L);
    } else if (L > 2 * A) {
        arrow1_ = span(0, A);
        arrow2_ = span(L - A, L);
        trackOnly_ = true;
        trackOnlyRect_ = span(A, L - A);
    } else {
        arrow1_ = span(0, L / 2);
        arrow2_ = span(L / 2 + L % 2, L);
        if (L % 2 == 1) {
            trackOnly_ = true;
            trackOnlyRect_ = span(L / 2, L / 2 + 1);
        }
    }
    // 250 pixels across the bar, 25 beyond its ends.
    dragLimit_ = Vertical() ? BarRect{-250, -25, W + 250, H + 25} : BarRect{-25, -250, W + 25, H + 250};
    // PartRects does nothing without a thumb, so the old rectangles must be emptied here or
    // HitTest could still find them.
    if (!thumbShown_) {
        track1_ = {};
        track2_ = {};
        thumb_ = {};
    }
}

int32_t ScrollBarModel::Start() const { return Vertical() ? arrow1_.bottom : arrow1_.right; }
int32_t ScrollBarModel::End() const { return Vertical() ? arrow2_.top : arrow2_.left; }

// The divisor is the number of pages in the range plus 2: a track of 300 with range 100 and page
// 10 gives 300 / 12 = 25, and a range of 0 gives half the track. It can reach 0 only with a
// negative range or page, and 8 is the least size.
int32_t ScrollBarModel::ThumbSizeFor(int32_t trackLength, int32_t range, int32_t largeChange) {
    if (largeChange == 0) return 8;  // a saved set's LargeChange 0
    const int32_t divisor = range / largeChange + 2;
    if (divisor == 0) return 8;
    const int32_t size = trackLength / divisor;
    return size < 8 ? 8 : size;
}

void ScrollBarModel::ComputeThumbSize() { thumbSize_ = ThumbSizeFor(End() - Start(), range_, largeChange_); }

void ScrollBarModel::ThumbPosFromValue() {
    const int32_t start = Start();
    // Without a range (or a saved minimum above the maximum) the thumb
    // stands at the start.
    if (range_ <= 0) {
        thumbPos_ = start;
        return;
    }
    // Maps the range onto the pixels the thumb can travel. For a track from 17 to 317 and a thumb
    // of 25, travel is 275, so value 40 of 0..100 stands at 17 + 110 = 127. Working in double
    // keeps value minus minimum from overflowing.
    const double travel = End() - start - thumbSize_;
    thumbPos_ = RoundHalfEven(start + travel / range_ * (static_cast<double>(value_) - min_));
}

// Inverse of ThumbPosFromValue, used while dragging: position 127 in that example gives 110 / 275
// * 100 = 40. On false the caller's value is left untouched.
bool ScrollBarModel::ValueFromThumbPos(int32_t& value) const {
    const double travel = End() - Start() - thumbSize_;
    if (travel <= 0) return false;  // a thumb that fills the track stands for no value
    value = RoundHalfEven(min_ + (thumbPos_ - Start()) / travel * range_);
    return true;
}

// The two tracks and the thumb share their edges, so together they cover the space between the
// arrows without gaps.
void ScrollBarModel::PartRects() {
    if (!thumbShown_) return;
    const int32_t start = Start(), end = End();
    if (Vertical()) {
        track1_ = {0, start, arrow1_.right, thumbPos_};
        track2_ = {0, thumbPos_ + thumbSize_, arrow2_.right, end};
        thumb_ = {0, thumbPos_, arrow2_.right, thumbPos_ + thumbSize_};
    } else {
        track1_ = {start, 0, thumbPos_, arrow1_.bottom};
        track2_ = {thumbPos_ + thumbSize_, 0, end, arrow2_.bottom};
        thumb_ = {thumbPos_, 0, thumbPos_ + thumbSize_, arrow2_.bottom};
    }
}

// The band without a thumb is not tested and gives kNoPart, so a press on it does nothing.
int32_t ScrollBarModel::HitTest(int32_t x, int32_t y) const {
    if (arrow1_.Contains(x, y)) return kArrow1;
    if (arrow2_.Contains(x, y)) return kArrow2;
    if (track1_.Contains(x, y)) return kTrack1;
    if (track2_.Contains(x, y)) return kTrack2;
    if (thumb_.Contains(x, y)) return kThumb;
    return kNoPart;
}

// The sum is made in 64 bits so that a large step near the int32_t limits stops at the minimum
// instead of wrapping.
bool ScrollBarModel::StepBack(int32_t amount, bool force) {
    const int64_t lowered = static_cast<int64_t>(value_) - amount;
    return StepTo(lowered < min_ ? min_ : static_cast<int32_t>(lowered), force);
}

bool ScrollBarModel::StepForward(int32_t amount, bool force) {
    const int64_t raised = static_cast<int64_t>(value_) + amount;
    return StepTo(raised > max_ ? max_ : static_cast<int32_t>(raised), force);
}

// Returns whether the value moved, which the repeat timer uses to notice the end of the range.
// With force the bar is repainted even without a move, so an arrow pressed at the end still shows
// as pressed.
bool ScrollBarModel::StepTo(int32_t moved, bool force) {
    if (moved != value_) {
        value_ = moved;
        ThumbPosFromValue();
        PartRects();
        host_.Repaint();
        host_.RaiseChange();
        return true;
    }
    if (force) host_.Repaint();
    return false;
}

namespace {
// Each half is read as signed, since the pointer can be left of or above the window during a drag:
// 0xFFFB means -5.
void Unpack(uint32_t position, int32_t& x, int32_t& y) {
    x = static_cast<int16_t>(position & 0xFFFF);
    y = static_cast<int16_t>((position >> 16) & 0xFFFF);
}
}  // namespace

void ScrollBarModel::Press(uint32_t position) {
    Unpack(position, pointerX_, pointerY_);
    pressedPart_ = HitTest(pointerX_, pointerY_);
    switch (pressedPart_) {
    case kArrow1:
        arrow1Pressed_ = true;
        arrow1Hot_ = false;
        StepBack(smallChange_, true);
        break;
    case kArrow2:
        arrow2Pressed_ = true;
        arrow2Hot_ = false;
        StepForward(smallChange_, true);
        break;
    case kTrack1:
        track1Pressed_ = true;
        StepBack(largeChange_, false);
        break;
    case kTrack2:
        track2Pressed_ = true;
        StepForward(largeChange_, false);
        break;
    case kThumb:
        // Distance from pointer to thumb edge, kept through the drag so the thumb does not jump:
        // thumb at 127 and pointer at 135 give -8, and a move to 145 puts the thumb at 137.
        grabOffset_ = Vertical() ? thumb_.top - pointerY_ : thumb_.left - pointerX_;
        thumbPressed_ = true;
        thumbHot_ = false;
        dragStartValue_ = value_;
        host_.Repaint();
        // A drag leaves before the timers below, because only arrows and tracks repeat.
        return;
    default:
        return;
    }
    host_.StopTimer(1);
    // The first step is already made; timer 1 is the pause before the repeats begin.
    host_.StartTimer(1, static_cast<uint32_t>(changeDelay_));
}

void ScrollBarModel::MouseMove(uint32_t keys, uint32_t position) {
    Unpack(position, pointerX_, pointerY_);
    if (keys == 0) {
        Hover(HitTest(pointerX_, pointerY_));
        return;
    }
    switch (pressedPart_) {
    case kArrow1: {
        // Leaving a held arrow only lifts it; pressedPart_ stays, so coming back presses it again
        // and the repeats resume.
        const bool on = arrow1_.Contains(pointerX_, pointerY_);
        if (arrow1Pressed_ != on) {
            arrow1Pressed_ = on;
            host_.Repaint();
        }
        break;
    }
    case kArrow2: {
        const bool on = arrow2_.Contains(pointerX_, pointerY_);
        if (arrow2Pressed_ != on) {
            arrow2Pressed_ = on;
            host_.Repaint();
        }
        break;
    }
    case kThumb: {
        const int32_t oldValue = value_, oldPos = thumbPos_;
        if (dragLimit_.Contains(pointerX_, pointerY_)) {
            thumbPos_ = grabOffset_ + Along(pointerX_, pointerY_);
            if (thumbPos_ < Start()) thumbPos_ = Start();
            if (thumbPos_ + thumbSize_ > End()) thumbPos_ = End() - thumbSize_;
            int32_t v = value_;
            if (ValueFromThumbPos(v)) value_ = v;
        } else {
            value_ = dragStartValue_;  // springs back
            ThumbPosFromValue();
        }
        if (thumbPos_ == oldPos) return;
        PartRects();
        host_.Repaint();
        // Dragging raises Scroll for each new value; the single Change waits for Release.
        if (value_ != oldValue) host_.RaiseScroll();
        break;
    }
    default:
        break;
    }
}

void ScrollBarModel::Hover(int32_t part) {
    bool* hot = part == kArrow1 ? &arrow1Hot_ : part == kArrow2 ? &arrow2Hot_ : part == kThumb ? &thumbHot_ : nullptr;
    // An arrow or thumb already hot returns here, so timer 3 is not restarted on each move. Over a
    // track nothing is cleared either; that is left to timer 3.
    if (!hot || *hot) return;
    arrow1Hot_ = arrow2Hot_ = thumbHot_ = false;
    *hot = true;
    host_.Repaint();
    host_.StopTimer(3);
    // Moves outside the window may never arrive, so the timer asks for the pointer every 25
    // milliseconds to end the hot state.
    host_.StartTimer(3, 25);
}

void ScrollBarModel::Timer(int32_t id) {
    if (id == 1) {
        host_.StopTimer(1);
        host_.StartTimer(2, static_cast<uint32_t>(changeFrequency_));
        return;
    }
    if (id == 2) {
        const int32_t c = Along(pointerX_, pointerY_);
        switch (pressedPart_) {
        case kArrow1:
            // The order of the tests matters: off the arrow no step is tried and the timer keeps
            // running, while a step that moves nothing means the end is reached and stops it.
            if (arrow1_.Contains(pointerX_, pointerY_) && !StepBack(smallChange_, false)) host_.StopTimer(2);
            break;
        case kArrow2:
            if (arrow2_.Contains(pointerX_, pointerY_) && !StepForward(smallChange_, false)) host_.StopTimer(2);
            break;
        case kTrack1:
            // Paging pauses once the thumb reaches the pointer, and goes on
            // when the pointer moves further.
            if (c < thumbPos_) {
                track1Pressed_ = true;
                StepBack(largeChange_, false);
            } else {
                track1Pressed_ = false;
                host_.Repaint();
            }
            break;
        case kTrack2:
            // Measured from the thumb's far edge, since it approaches the pointer from the other
            // side.
            if (thumbPos_ + thumbSize_ < c) {
                track2Pressed_ = true;
                StepForward(largeChange_, false);
            } else {
                track2Pressed_ = false;
                host_.Repaint();
            }
            break;
        default:
            break;
        }
        return;
    }
    if (id == 3) {
        int32_t x = 0, y = 0;
        host_.PointerNow(x, y);
        bool* hot = arrow1Hot_ ? &arrow1Hot_ : arrow2Hot_ ? &arrow2Hot_ : thumbHot_ ? &thumbHot_ : nullptr;
        const BarRect* part = arrow1Hot_ ? &arrow1_ : arrow2Hot_ ? &arrow2_ : &thumb_;
        // Press clears a hot flag but leaves timer 3 running; its ticks then end here until
        // Release stops it.
        if (!hot || part->Contains(x, y)) return;
        *hot = false;
        host_.StopTimer(3);
        host_.Repaint();
    }
}

void ScrollBarModel::Release() {
    host_.StopTimer(3);
    host_.StopTimer(1);
    host_.StopTimer(2);
    // Must run before pressedPart_ is cleared. Arrows and tracks raised Change at each step, and a
    // drag that sprang back to its starting value raises none.
    if (pressedPart_ == kThumb && value_ != dragStartValue_) host_.RaiseChange();
    pressedPart_ = kNoPart;
    arrow1Pressed_ = arrow2Pressed_ = thumbPressed_ = track1Pressed_ = track2Pressed_ = false;
    // Moves a dragged thumb from the pointer's pixel to the exact place of its value: with travel
    // 275 and range 5, a thumb dropped 60 pixels along stands for 1 and settles at 55.
    ThumbPosFromValue();
    PartRects();
    host_.Repaint();
}
