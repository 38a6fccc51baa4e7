// The work area's mouse rules, apart from the window: which handle of the
// selection the pointer is over and the pointer shown for it, how a drag on
// a handle or inside changes the box, which element row a press picks
// (the last row drawn on top first), the box a move starts from, and the
// texts written for the picture's placement, the pointer's place and an
// element's new box.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "mainwindow/canvas/CanvasState.h"
#include "mainwindow/canvas/ElementHitRect.h"
#include "mainwindow/canvas/SelectionGeometry.h"

class IElementList;

// 1 to 8 a handle (corners top-left, bottom-right, top-right, bottom-left,
// then the top, bottom, right and left sides), 0 inside the box, -1
// elsewhere; every bound strict, the first that holds wins. `half` is half
// the handle size.
int16_t HoverHandle(const SelectionBox& box, float x, float y, float half);
// The pointer code for a hover result: 8 NW-SE, 6 NE-SW, 7 N-S, 9 W-E,
// 5 move, 0 the default arrow.
int16_t HandlePointer(int16_t handle);

// The box after the pointer moved to (x, y) while dragging `handle`; a
// change that would leave the width or height at 0 or below keeps the box.
// Inside (0) or elsewhere (-1) moves it by the drag offset.
SelectionBox SizedSelection(const SelectionBox& box, int16_t handle, float x, float y, float offsetX,
                            float offsetY);

// The row a picture point falls on, tested from the last row to the first.
// Only the elements the picture shows are tested: a row whose check box is
// off is passed over, and a click goes to the element drawn beneath it.
struct ElementRowHit {
    int32_t row = -1;       // -1: no row holds the point
    int32_t tested = 0;     // rows tested, the hit row included
    ElementHitBox box;      // of the last row tested (the hit row when there is one)
};
ElementRowHit PickElementRow(const IElementList& rows, int32_t outputWidth, int32_t outputHeight, int32_t u,
                             int32_t v);

// The box a move starts from and the pointer's offset in it. Two plain
// pixel numbers counted from the left and top are laid from the origin as
// the editor holds them; percentages and edges counted from the right or
// bottom start where the press found the element (`hit`); a position or a
// size that is a word centres the box of the hit size on the pointer.
struct DragStart {
    SelectionBox box;
    float offsetX = 0, offsetY = 0;
    bool operator==(const DragStart&) const = default;
};
DragStart DragRectangle(std::u16string_view posText, std::u16string_view sizeText, std::u16string_view ruleText,
                        const ElementHitBox& hit, WorkAreaPoint origin, float x, float y);

// The picture area a Shift-drag from the press point to (x, y) gives:
// ImagePos is the top-left corner in picture pixels, ImageSize2 the size.
struct PlacementTexts {
    std::u16string imagePos, imageSize;
    bool operator==(const PlacementTexts&) const = default;
};
PlacementTexts PicturePlacement(float pressX, float pressY, float x, float y, WorkAreaPoint origin);

// "u x v": the pointer in picture pixels, for the status bar.
std::u16string PointerStatusText(float x, float y, WorkAreaPoint origin);

// An element's box written back into its editor rows: ElementsPos in
// picture pixels, ElementsSize.
struct ElementBoxTexts {
    std::u16string pos, size;
    bool operator==(const ElementBoxTexts&) const = default;
};
ElementBoxTexts ElementBoxRows(const SelectionBox& box, WorkAreaPoint origin);
