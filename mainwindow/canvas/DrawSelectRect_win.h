// The interactive overlay of a rectangle on the work area or the crop view:
// the dragged element's image, the undimmed source inside the rectangle,
// the frame, eight handles, the output picture's dotted outline and a
// caption, drawn into the picture box's persistent layer over its picture,
// so it never needs a composition. With the high-quality mark the
// rectangle, frame and handles go through GDI+ at an opacity, otherwise
// through the box's own lines in plain colours.
//
//     DrawSelectRect(*picDraw, {.X1 = l + 1, .Y1 = t + 1, .X2 = l + w + 1, .Y2 = t + h + 1,
//                               .color1 = 0x404040, .color2 = 0x808080},
//                    {.highQuality = ..., .outputInfo = ...});
#pragma once
#include <cstdint>
#include <span>
#include <string>

class PictureBox;
class SurfacePicture;

// The routine's parameters after the box, in their order, with their
// defaults. Colours are 0x00BBGGRR.
struct SelectRectArgs {
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int32_t Style = 1;        // handles: 1 squares, 2 circles
    std::u16string infotext{};  // caption; empty draws none
    int32_t color1 = 0xFFFFFF;  // frame and handles through GDI+
    int32_t color2 = 0xE0E0E0;  // frame and handles by the box
    bool clsPicBox = true;
    bool PaintImage = false;  // the region source inside the rectangle
    bool refreshPicBox = true;
    bool ShowBorder = false;
    bool showRadius = false;       // every caller passes False: no effect
    bool showTagTriangle = false;  // every caller passes False: no effect
    uint8_t AlphaValue = 200;      // of color1
    float areaX1 = 0, areaY1 = 0, areaX2 = 0, areaY2 = 0;  // the output outline
    bool isElement = false;  // draw the dragged element's image
};

// What the routine reads besides its parameters, read afresh by the caller
// at every call: the Image menu's high-quality mark, the Option menu's
// output-info mark, the handle size, the dragged element's PNG bytes and
// the undimmed source picture of the crop view (lying at the view's 0, 0).
struct SelectRectInputs {
    bool highQuality = true;
    bool outputInfo = true;
    int32_t handleSize = 6;
    std::span<const uint8_t> dragElementPng{};
    const SurfacePicture* regionSource = nullptr;
};

// False when a step failed (the region source asked for but missing): what
// was drawn stays, the later steps and the refresh do not run.
bool DrawSelectRect(PictureBox& box, const SelectRectArgs& args, const SelectRectInputs& inputs);
