// The work area's own values: the selected element's box and what the
// pointer last hit. They start at zero and belong to the main window (the
// composition keeps its state in CompositionState).
#pragma once
#include <cstdint>
#include <vector>

// Left, top, width and height of a box in work-area pixels.
struct SelectionBox {
    float left = 0, top = 0, width = 0, height = 0;
    bool operator==(const SelectionBox&) const = default;
};

struct CanvasState {
    // The selected element's box; all zeros when nothing is selected.
    SelectionBox SelectionRect;
    // The last hover test: 1 to 8 a handle, 0 inside the box, -1 elsewhere.
    int16_t CanvasHandleHit = 0;
    // The dragged element's own picture (PNG bytes), made when a drag
    // starts and emptied when it ends.
    std::vector<uint8_t> DragElementPng;

    // The crop view's rectangle in view pixels, and the part of it the
    // pointer last hovered: 1 to 8 a handle, 0 inside, -1 elsewhere.
    SelectionBox RegionViewRect;
    int16_t RegionHandleHit = 0;
};
