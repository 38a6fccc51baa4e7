/*
 * Keeps range, value and steps in its own fields and copies them to a system scroll bar control.
 * Code and user input both reach the value through Store, which clamps it, moves the thumb and
 * raises Change if asked.
 */
#include "forms/ScrollBar_win.h"

#include <algorithm>

namespace {
bool InShortRange(int32_t v) { return v >= -32768 && v <= 32767; }
}  // namespace

ScrollBar::ScrollBar(Container& container, std::u16string name, int16_t index, bool vertical)
    : Control(container, std::move(name), index) {
    CreateControlWindow(L"SCROLLBAR", vertical ? SBS_VERT : SBS_HORZ, 0, L"");
    ApplyRange();
}

void ScrollBar::ApplyRange() {
    if (!hWnd()) return;
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_POS;
    // Min may be larger than Max; the control is given the two in ascending order.
    si.nMin = std::min(min_, max_);
    si.nMax = std::max(min_, max_);
    si.nPos = value_;
    SetScrollInfo(hWnd(), SB_CTL, &si, TRUE);
}

void ScrollBar::Store(int32_t value, bool raiseChange) {
    const int32_t clamped = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    // An unchanged value stops here, so no event is raised for a step at the end of the range.
    if (clamped == value_) return;
    value_ = clamped;
    if (hWnd()) SetScrollPos(hWnd(), SB_CTL, value_, TRUE);
    if (raiseChange) Change.Raise();
}

bool ScrollBar::SetRangeEnd(int32_t& end, int32_t value) {
    if (!InShortRange(value)) return false;
    end = value;
    ApplyRange();
    // Storing the old value again clamps it to the new range: with Value 50, setting Max from 100
    // to 30 gives 30 and raises Change.
    Store(value_, true);  // Value stays inside
    return true;
}

bool ScrollBar::SetMin(int32_t value) { return SetRangeEnd(min_, value); }
bool ScrollBar::SetMax(int32_t value) { return SetRangeEnd(max_, value); }

bool ScrollBar::SetValue(int32_t value) {
    if (value < std::min(min_, max_) || value > std::max(min_, max_)) return false;
    Store(value, true);
    return true;
}

bool ScrollBar::SetStep(int32_t& step, int32_t value) {
    if (value < 1 || value > 32767) return false;
    step = value;
    return true;
}

bool ScrollBar::SetSmallChange(int32_t step) { return SetStep(smallChange_, step); }
bool ScrollBar::SetLargeChange(int32_t step) { return SetStep(largeChange_, step); }

// Sets the fields directly, so loading raises no Change. Min and Max come first because Value is
// clamped to them; a refused step leaves the previous one.
void ScrollBar::ReadDesign(const PropertySet& design) {
    min_ = design.ReadInt16(u"Min", 0);
    max_ = design.ReadInt16(u"Max", 32767);
    SetSmallChange(design.ReadInt16(u"SmallChange", 1));
    SetLargeChange(design.ReadInt16(u"LargeChange", 1));
    value_ = std::clamp<int32_t>(design.ReadInt16(u"Value", 0), std::min(min_, max_), std::max(min_, max_));
    ApplyRange();
}

bool ScrollBar::OnReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (msg != WM_HSCROLL && msg != WM_VSCROLL) return Control::OnReflected(msg, wp, lp, result);
    result = 0;
    switch (LOWORD(wp)) {
    case SB_LINEUP: Store(value_ - smallChange_, true); break;
    case SB_LINEDOWN: Store(value_ + smallChange_, true); break;
    case SB_PAGEUP: Store(value_ - largeChange_, true); break;
    case SB_PAGEDOWN: Store(value_ + largeChange_, true); break;
    case SB_TOP: Store(std::min(min_, max_), true); break;
    case SB_BOTTOM: Store(std::max(min_, max_), true); break;
    case SB_THUMBTRACK: case SB_THUMBPOSITION: {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        // Asks the control for the drag position, since the message itself carries only 16 bits.
        si.fMask = SIF_TRACKPOS;
        GetScrollInfo(hWnd(), SB_CTL, &si);
        // Stored silently, because the event depends on the stage of the drag. On release the
        // value is often the one last tracked, and Store would then raise nothing.
        Store(si.nTrackPos, false);
        // Scroll while dragging; the end of the drag is the change.
        if (LOWORD(wp) == SB_THUMBTRACK) Scroll.Raise();
        else Change.Raise();
        break;
    }
    default: break;
    }
    return true;
}
