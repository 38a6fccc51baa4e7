// The drawing pen's press, move and release on the work area: discs, lines
// and boxes drawn straight onto the work area (in its pixels) and onto the
// pen layer (in picture pixels), which the composition lays over the
// picture. The release leaves composing to the caller.
#pragma once
#include <cstdint>

#include "mainwindow/canvas/DrawSelectRect_win.h"
#include "mainwindow/canvas/PenValues.h"
#include "mainwindow/canvas/SelectionGeometry.h"

class IComposeHost;
class PictureBox;
class c32bppDIB;

// What one pen event works on, gathered by the caller at the event.
struct PenStroke {
    PictureBox& workArea;
    c32bppDIB& layer;      // of output size; drawn through its own DC, left selected
    WorkAreaPoint origin;  // of the output picture on the work area
    float pressX = 0, pressY = 0;  // where the button went down, work-area pixels
    int32_t outputWidth = 0, outputHeight = 0;
    SelectRectInputs marks;  // for the rubber band
};

// DrawPenWidth, DrawPenOpacity, DrawPenColor and DrawPenEnable as stored now.
PenValues ReadStoredPenValues(const IComposeHost& host);

void PenPress(const PenStroke& stroke, const PenValues& pen, float x, float y);
void PenMove(const PenStroke& stroke, const PenValues& pen, float x, float y);
void PenRelease(const PenStroke& stroke, const PenValues& pen, float x, float y);
