// Where the work area's overlays go: the picture origin (where the output
// picture's top-left corner lies on the work area), a new element's box,
// the corners the selection is drawn with, the eight handle centres and
// whether a rectangle is large enough for a caption.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

// The composition's rule for the origin, whose result type the function
// PictureOrigin below hides when declared first.
#include "compose/RulerTicks.h"
#include "mainwindow/canvas/CanvasState.h"

struct WorkAreaPoint {
    int32_t x = 0, y = 0;
    bool operator==(const WorkAreaPoint&) const = default;
};
// The output picture centred on the work area above the splitter bar and
// the status bar, each half taken to the nearest whole number (halves even).
WorkAreaPoint PictureOrigin(int32_t workAreaWidth, int32_t workAreaHeight, int32_t outputWidth,
                            int32_t outputHeight, int32_t splitterHeight, int32_t statusHeight);

// An element's box on the work area: its position and size texts ("XxY",
// "WxH"; a number that is missing counts 0) laid from the origin.
SelectionBox ElementSelectionBox(WorkAreaPoint origin, std::u16string_view posText, std::u16string_view sizeText);

struct RectCorners {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const RectCorners&) const = default;
};
// The selection is drawn one pixel right of and below its box.
RectCorners SelectionCorners(const SelectionBox& box);

struct HandleCentre {
    float x = 0, y = 0;
    bool operator==(const HandleCentre&) const = default;
};
// The corners, then the middles of the left and right sides, then of the
// top and bottom: the same eight points whichever corner comes first.
std::array<HandleCentre, 8> HandleCentres(const RectCorners& r);

// A caption fits only when both extents exceed 60 (a rectangle given from
// its far corner has negative extents and gets none).
bool CaptionFits(const RectCorners& r);

// A work-area point lies on the picture from its top-left corner to its
// bottom-right edge, both edges included.
bool InsidePicture(WorkAreaPoint origin, int32_t outputWidth, int32_t outputHeight, float x, float y);
