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
    si.nMin = std::min(min_, max_);
    si.nMax = std::max(min_, max_);
    si.nPos = value_;
    SetScrollInfo(hWnd(), SB_CTL, &si, TRUE);
}

void ScrollBar::Store(int32_t value, bool raiseChange) {
    const int32_t clamped = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    if (clamped == value_) return;
    value_ = clamped;
    if (hWnd()) SetScrollPos(hWnd(), SB_CTL, value_, TRUE);
    if (raiseChange) Change.Raise();
}

bool ScrollBar::SetMin(int32_t value) {
    if (!InShortRange(value)) return false;
    min_ = value;
    ApplyRange();
    Store(value_, true);
    return true;
}

bool ScrollBar::SetMax(int32_t value) {
    if (!InShortRange(value)) return false;
    max_ = value;
    ApplyRange();
    Store(value_, true);
    return true;
}

bool ScrollBar::SetValue(int32_t value) {
    if (value < std::min(min_, max_) || value > std::max(min_, max_)) return false;
    Store(value, true);
    return true;
}

bool ScrollBar::SetSmallChange(int32_t step) {
    if (step < 1 || step > 32767) return false;
    smallChange_ = step;
    return true;
}

bool ScrollBar::SetLargeChange(int32_t step) {
    if (step < 1 || step > 32767) return false;
    largeChange_ = step;
    return true;
}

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
    case SB_THUMBTRACK: {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_TRACKPOS;
        GetScrollInfo(hWnd(), SB_CTL, &si);
        Store(si.nTrackPos, false);
        Scroll.Raise();
        break;
    }
    case SB_THUMBPOSITION: {
        // The drag ends: its value is the new one, whether or not it moved.
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_TRACKPOS;
        GetScrollInfo(hWnd(), SB_CTL, &si);
        Store(si.nTrackPos, false);
        Change.Raise();
        break;
    }
    default: break;
    }
    return true;
}
