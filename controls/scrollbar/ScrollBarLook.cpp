/*
 * Turns the model's rectangles and its pressed and hot flags into the part list, state numbers and
 * colours that drawing needs. Nothing here keeps state, so the functions can be called in any
 * order: PartsInOrder supplies each part with its flags, and the table of the chosen look maps
 * them to numbers. Where a table takes both flags and they are both set, hot wins over pressed.
 */
#include "controls/scrollbar/ScrollBarLook.h"

#include "base/ColorRoutines.h"

std::vector<BarPartState> PartsInOrder(const ScrollBarModel& bar) {
    std::vector<BarPartState> parts = {
        {BarPart::Arrow1, bar.RectArrow1(), bar.Arrow1Pressed(), bar.Arrow1Hot()},
        {BarPart::Arrow2, bar.RectArrow2(), bar.Arrow2Pressed(), bar.Arrow2Hot()},
    };
    // The model's layout sets at most one of thumb and band, so the list has five, three or two
    // entries.
    if (bar.ThumbShown()) {
        parts.push_back({BarPart::Track1, bar.RectTrack1(), bar.Track1Pressed(), false});
        parts.push_back({BarPart::Track2, bar.RectTrack2(), bar.Track2Pressed(), false});
        parts.push_back({BarPart::Thumb, bar.RectThumb(), bar.ThumbPressed(), bar.ThumbHot()});
    }
    if (bar.TrackOnly()) parts.push_back({BarPart::Band, bar.RectTrackOnly(), false, false});
    return parts;
}

uint32_t ArrowKind(BarPart arrow, bool vertical) {
    if (arrow == BarPart::Arrow1) return vertical ? kScrollUp : kScrollLeft;
    return vertical ? kScrollDown : kScrollRight;
}

// An enabled arrow at rest gives 0 even in a flat look; disabled and flat gives 0x4100, pressed
// 0x4200.
uint32_t ClassicArrowState(bool enabled, bool pressed, bool flatLook) {
    if (!enabled) return flatLook ? kInactive | kFlat : kInactive;
    return pressed ? kPushed | kFlat : 0;
}

int32_t FlatArrowState(bool hot, bool pressed) { return hot ? 2 : pressed ? 1 : 0; }

// Each arrow owns four consecutive states in the order normal, hot, pressed, disabled: the first
// from 1 or 9, the second from 5 or 13, vertical before horizontal.
ThemePartState VisualStylePart(BarPart part, bool vertical, bool enabled, bool pressed, bool hot) {
    auto pick = [&](int32_t v, int32_t h) { return vertical ? v : h; };
    switch (part) {
    case BarPart::Arrow1:
        if (!enabled) return {1, pick(4, 12)};
        return {1, hot ? pick(2, 10) : pressed ? pick(3, 11) : pick(1, 9)};
    case BarPart::Arrow2:
        if (!enabled) return {1, pick(8, 16)};
        return {1, hot ? pick(6, 14) : pressed ? pick(7, 15) : pick(5, 13)};
    case BarPart::Track1: return {pick(7, 5), !enabled ? 4 : pressed ? 3 : 1};
    case BarPart::Track2: return {pick(6, 4), !enabled ? 4 : pressed ? 3 : 1};
    case BarPart::Thumb: return {pick(3, 2), !enabled ? 4 : hot ? 2 : pressed ? 3 : 1};
    case BarPart::Band: return {pick(7, 5), enabled ? 1 : 4};
    }
    return {0, 0};
}

// Borrows the thumb's state so that both always change together.
ThemePartState VisualStyleGripper(bool vertical, bool enabled, bool pressed, bool hot) {
    return {vertical ? 9 : 8, VisualStylePart(BarPart::Thumb, vertical, enabled, pressed, hot).state};
}

HostPaintPart HostPaintNumbers(BarPart part, bool pressed, bool hot) {
    switch (part) {
    case BarPart::Arrow1: return {0, hot ? 2 : pressed ? 1 : 0};
    case BarPart::Arrow2: return {1, hot ? 2 : pressed ? 1 : 0};
    case BarPart::Track1: return {2, pressed ? 1 : 0};
    case BarPart::Track2: return {3, pressed ? 1 : 0};
    case BarPart::Thumb: return {5, hot ? 2 : pressed ? 1 : 0};
    case BarPart::Band: return {4, 0};
    }
    return {0, 0};
}

FlatBarColors FlatColors(int32_t backColor, const std::function<int32_t(int32_t)>& resolve) {
    const int32_t base = resolve ? resolve(backColor) : backColor;
    // Tests the unresolved number: a system colour such as 0x8000000F is negative as int32_t, so
    // it is lightened whatever it resolves to.
    const bool darken = backColor > 8388608;  // 0x800000 itself is lightened
    auto shift = [&](float f) { return AdjustColorLightness(base, darken ? -f : f); };
    return {shift(0.05f), shift(0.1f), shift(0.2f), shift(0.3f), shift(0.4f), shift(0.5f)};
}

bool IsXpVersion(const SystemVersion& v) {
    return v.platformId == 2 && ((v.major == 5 && v.minor >= 1) || (v.major == 6 && v.minor == 0));
}
