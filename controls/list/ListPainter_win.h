// The list's one repaint on its persistent surface: background, the rows
// the bookkeeping chose (background, focus rectangle, colours, contents,
// grid lines), the title or scroll-index box, the empty-list text, the tip
// box, the drawn scroll strip, the focus bar, the border and the
// see-through blend. The geometry and colours come from ListGeometry.h;
// system colours are resolved before they are drawn or shaded.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

class ListboxModel;
class UserControl;

struct ListPaintTarget {
    HDC dc = nullptr;
    int32_t width = 0;   // the surface's scale width and height, in pixels
    int32_t height = 0;
    bool scrollTimerRunning = false;
    UserControl* control = nullptr;  // the container's pixels for see-through
};

// What the repaint leaves for the click handling and the overlays.
struct ListPaintResult {
    int32_t checkBoxSize = 0;  // 12 once an ordinary row was drawn
    std::u16string indexText;  // the last title-column index text built
};

// `mode` 0 plain, 1 while the system scroll bar drags, 3 after a release in
// the value column (the selected button row drawn pressed).
ListPaintResult PaintListbox(const ListboxModel& list, int32_t mode, const ListPaintTarget& target);

// The current value of a colour (system colours resolved).
int32_t ResolvedListColor(int32_t color);
