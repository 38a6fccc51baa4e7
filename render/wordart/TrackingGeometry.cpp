#include "render/wordart/TrackingGeometry.h"

#include <cmath>
#include <numbers>

#include "base/Numbers.h"

namespace {
PathPoint Mid(PathPoint a, PathPoint b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

HandleCorner CornerFor(PathPoint p) { return {RoundHalfEven(p.x - 4), RoundHalfEven(p.y - 4)}; }

// How a sizing handle changes the box: the width change is wSign x u and
// the height change hSign x v (u, v: the displacement along the object's
// axes); with Shift the other side follows to keep the aspect ratio.
struct SizingRule {
    int32_t wSign, hSign;
    bool heightFollows;  // with Shift: the height follows the width (else the reverse)
};
constexpr SizingRule kSizing[9] = {
    {0, 0, false},                                                 // 0: moves
    {1, 0, true},  {1, 1, false},  {0, 1, false},  {-1, 1, false},  // left, top-left, top, top-right
    {-1, 0, true}, {-1, -1, false}, {0, -1, false}, {1, -1, false},  // right, bottom-right, bottom, bottom-left
};

// Components this small count as 0, so that an axis-parallel vector gets an
// exact axis angle.
constexpr double kTiny = 1e-8;
}  // namespace

std::array<HandleCorner, kTrackingHandleCount> HandlePlaces(const std::array<PathPoint, 4>& c) {
    const PathPoint tl = c[0], tr = c[1], br = c[2], bl = c[3];
    const PathPoint midRight = Mid(tr, br);
    // An object turned upside down keeps the rotation handles outside it.
    const float lift = tr.y >= midRight.y ? -14.0f : 14.0f;
    std::array<HandleCorner, kTrackingHandleCount> places;
    places[kTrackMove] = kParkedHandle;
    places[kTrackLeft] = CornerFor(Mid(tl, bl));
    places[kTrackTopLeft] = CornerFor(tl);
    places[kTrackTop] = CornerFor(Mid(tl, tr));
    places[kTrackTopRight] = CornerFor(tr);
    places[kTrackRight] = CornerFor(midRight);
    places[kTrackBottomRight] = CornerFor(br);
    places[kTrackBottom] = CornerFor(Mid(br, bl));
    places[kTrackBottomLeft] = CornerFor(bl);
    places[kTrackRotateTop] = CornerFor({tr.x, tr.y - lift});
    places[kTrackRotateBottom] = CornerFor({bl.x, bl.y + lift});
    return places;
}

DragStart BeginDrag(int32_t mode, const TrackedObject& object) {
    DragStart s;
    s.mode = mode;
    s.object = object;
    s.scaledWidth = static_cast<double>(object.scaleX) * object.width;
    s.scaledHeight = static_cast<double>(object.scaleY) * object.height;
    const double a = std::numbers::pi * object.angle / 180.0;
    s.cosA = std::cos(a);
    s.sinA = std::sin(a);
    const double halfWidth = s.scaledWidth / 2;
    if (mode == kTrackRotateTop) {
        s.leverX = -halfWidth * s.cosA;
        s.leverY = -halfWidth * s.sinA;
    } else if (mode == kTrackRotateBottom) {
        s.leverX = halfWidth * s.cosA;
        s.leverY = halfWidth * s.sinA;
    }
    // The object turns about the centre of its scaled box.
    s.centreX = object.left + halfWidth;
    s.centreY = object.top + s.scaledHeight / 2;
    return s;
}

double VectorAngle(double x, double y) {
    if (std::fabs(x) < kTiny) x = 0;
    if (std::fabs(y) < kTiny) y = 0;
    if (x == 0) return y >= 0 ? 90.0 : 270.0;
    double degrees = std::atan2(y, x) * 180.0 / std::numbers::pi;
    if (degrees < 0) degrees += 360.0;
    return degrees >= 360.0 ? 0.0 : degrees;
}

float SnapAngle15(double degrees) { return static_cast<float>(RoundHalfEven(degrees) / 15 * 15); }

DragOutcome DragTo(const DragStart& s, double dx, double dy, bool shift) {
    DragOutcome out;
    const int32_t mode = s.mode;
    if (mode == kTrackMove) {
        out.kind = DragOutcome::kMoved;
        out.left = static_cast<float>(s.object.left + dx);
        out.top = static_cast<float>(s.object.top + dy);
        return out;
    }
    if (mode == kTrackRotateTop || mode == kTrackRotateBottom) {
        double angle = VectorAngle(dx - s.leverX, dy - s.leverY);
        // The lower handle points the other way.
        if (mode == kTrackRotateBottom) angle = angle >= 180.0 ? angle - 180.0 : angle + 180.0;
        out.kind = DragOutcome::kRotated;
        out.angle = shift ? SnapAngle15(angle) : static_cast<float>(angle);
        return out;
    }
    if (mode < kTrackLeft || mode > kTrackBottomLeft) return out;
    if (s.object.width == 0 || s.object.height == 0 || s.scaledWidth == 0) return out;

    const SizingRule rule = kSizing[mode];
    const double u = dx * s.cosA + dy * s.sinA;
    const double v = dy * s.cosA - dx * s.sinA;
    double dw = rule.wSign * u;
    double dh = rule.hSign * v;
    if (shift) {
        // The shown proportions: scaled height over scaled width.
        const double aspect = s.scaledHeight / s.scaledWidth;
        if (rule.heightFollows)
            dh = dw * aspect;
        else
            dw = dh / aspect;
    }
    const double w = s.scaledWidth - dw;
    const double h = s.scaledHeight - dh;
    double cx = s.centreX, cy = s.centreY;
    if (!shift) {
        // The opposite side or corner stays: the centre follows half of the
        // dragged side's displacement along each changed axis.
        if (rule.wSign != 0) {
            cx += u / 2 * s.cosA;
            cy += u / 2 * s.sinA;
        }
        if (rule.hSign != 0) {
            cx -= v / 2 * s.sinA;
            cy += v / 2 * s.cosA;
        }
    }
    out.kind = DragOutcome::kSized;
    out.scaleX = static_cast<float>(w / s.object.width);
    out.scaleY = static_cast<float>(h / s.object.height);
    out.left = static_cast<float>(cx - w / 2);
    out.top = static_cast<float>(cy - h / 2);
    return out;
}
