// The five looks of the scroll bar as plain tables: the parts in drawing
// order with their states, the frame-control kinds of the classic looks,
// the visual style's part and state numbers, the OnPaint numbers, the
// colours of the flat colour look, and the system-version rule of IsXP.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "base/SystemVersion.h"
#include "controls/scrollbar/ScrollBarModel.h"

enum class BarPart { Arrow1, Arrow2, Track1, Track2, Thumb, Band };

struct BarPartState {
    BarPart part;
    BarRect rect;
    bool pressed = false;
    bool hot = false;
    bool operator==(const BarPartState&) const = default;
};

// First arrow, second arrow, then the tracks and the thumb while a thumb is
// shown, then the band without thumb when there is one.
std::vector<BarPartState> PartsInOrder(const ScrollBarModel& bar);

// DrawFrameControl: DFC_SCROLL with the arrow's kind (up/left 0/2,
// down/right 1/3) and its state flags.
inline constexpr uint32_t kScrollUp = 0, kScrollDown = 1, kScrollLeft = 2, kScrollRight = 3;
inline constexpr uint32_t kInactive = 0x100, kPushed = 0x200, kFlat = 0x4000;
uint32_t ArrowKind(BarPart arrow, bool vertical);
// Classic: pushed and flat while pressed; inactive when disabled. Flat
// looks (1 and 99) draw disabled arrows inactive and flat.
uint32_t ClassicArrowState(bool enabled, bool pressed, bool flatLook);
// DrawFlatArrow's state: 2 hot, else 1 pressed, else 0.
int32_t FlatArrowState(bool hot, bool pressed);

// The visual style's numbers for the class "Scrollbar".
struct ThemePartState {
    int32_t part;
    int32_t state;
    bool operator==(const ThemePartState&) const = default;
};
ThemePartState VisualStylePart(BarPart part, bool vertical, bool enabled, bool pressed, bool hot);
// The gripper over the thumb (drawn when the thumb is 16 pixels or more).
ThemePartState VisualStyleGripper(bool vertical, bool enabled, bool pressed, bool hot);
inline constexpr int32_t kGripperFromSize = 16;

// The OnPaint event's numbers: ePart 0 first arrow, 1 second, 2 track
// before, 3 after, 4 band, 5 thumb; eState 0 normal, 1 pressed, 2 hot.
struct HostPaintPart {
    int32_t part;
    int32_t state;
};
HostPaintPart HostPaintNumbers(BarPart part, bool pressed, bool hot);

// The flat colour look (Style 99): shifts of BackColor, darkened for a
// base above 0x800000 and lightened otherwise. A system colour is resolved
// before the shift and counts as dark.
struct FlatBarColors {
    int32_t surface;       // 0.05: surface, arrow boxes, idle tracks
    int32_t pressedTrack;  // 0.1: also the idle thumb outline
    int32_t idleGlyph;     // 0.2: also the hot thumb outline and the band
    int32_t hotGlyph;      // 0.3
    int32_t pressedOutline;  // 0.4: the thumb outline while any part is pressed
    int32_t pressedGlyph;  // 0.5
    bool operator==(const FlatBarColors&) const = default;
};
FlatBarColors FlatColors(int32_t backColor, const std::function<int32_t(int32_t)>& resolve = {});

// IsXP: the NT family at 5.1 or later within 5, or 6.0.
bool IsXpVersion(const SystemVersion& version);
