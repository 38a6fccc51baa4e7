// The arithmetic of the word-art tracking handles: where the eleven handles
// sit around an object and what dragging one of them does to the object's
// position, scales and angle. Coordinates are the host's client pixels;
// angles are degrees, positive clockwise on screen.
#pragma once
#include <array>
#include <cstdint>

#include "render/wordart/PathModel.h"

// Handle numbers, passed as the tracking mode: 0 moves, 1 to 8 size, 9 and
// 10 turn the object.
enum TrackingMode : int32_t {
    kTrackMove = 0,
    kTrackLeft = 1,
    kTrackTopLeft = 2,
    kTrackTop = 3,
    kTrackTopRight = 4,
    kTrackRight = 5,
    kTrackBottomRight = 6,
    kTrackBottom = 7,
    kTrackBottomLeft = 8,
    kTrackRotateTop = 9,
    kTrackRotateBottom = 10,
};
constexpr int32_t kTrackingHandleCount = 11;
constexpr int32_t kTrackingHandleSize = 7;
// Bit of the Shift key in a shift state (Ctrl 2, Alt 4).
constexpr int16_t kTrackingShiftBit = 1;

struct HandleCorner {
    int32_t x = 0, y = 0;
    bool operator==(const HandleCorner&) const = default;
};
// Where a handle waits out of sight: the move handle between drags, and the
// dragged handle during its drag.
constexpr HandleCorner kParkedHandle{-100, -100};

// Top-left corners of the handle windows for an object whose four corners
// are top-left, top-right, bottom-right, bottom-left: entry 0 parked, 1 to 8
// on the sides and corners, 9 and 10 fourteen pixels beyond the top-right
// and bottom-left corners (mirrored when the top-right corner lies at or
// below the middle of the right side).
std::array<HandleCorner, kTrackingHandleCount> HandlePlaces(const std::array<PathPoint, 4>& corners);

// The object as a drag finds it: the unrotated top-left of its scaled box,
// its unscaled size, its scales and its angle.
struct TrackedObject {
    float left = 0, top = 0, width = 0, height = 0;
    float scaleX = 1, scaleY = 1, angle = 0;
};

struct DragStart {
    int32_t mode = kTrackMove;
    TrackedObject object;
    double scaledWidth = 0, scaledHeight = 0;
    double cosA = 1, sinA = 0;
    double leverX = 0, leverY = 0;    // rotation handles
    double centreX = 0, centreY = 0;  // sizing handles
};
DragStart BeginDrag(int32_t mode, const TrackedObject& object);

struct DragOutcome {
    enum Kind { kNothing, kMoved, kRotated, kSized } kind = kNothing;
    float left = 0, top = 0;       // kMoved and kSized: the new unrotated top-left
    float angle = 0;               // kRotated
    float scaleX = 1, scaleY = 1;  // kSized
};
// The object after the handle has moved by (dx, dy) since the drag began;
// with Shift, turns snap to 15 degrees and sizing keeps the aspect ratio and
// the centre. An object without width or height cannot be sized (kNothing).
DragOutcome DragTo(const DragStart& start, double dx, double dy, bool shift);

// Direction of (x, y) from the +x axis toward +y, in [0, 360).
double VectorAngle(double x, double y);
// Whole degrees, down to a multiple of 15.
float SnapAngle15(double degrees);
