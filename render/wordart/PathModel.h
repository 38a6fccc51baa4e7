// The word-art path as plain data: float points with the type bytes of a
// GDI+ path (kind in the low three bits, 0x20 marks the end of a marked
// section, 0x80 closes the figure). Figures are added with the joining rules
// and the Bezier forms GDI+ gives them, so the same path can be measured and
// warped here and handed to GDI+ unchanged for drawing.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

struct PathPoint {
    float x = 0, y = 0;
    bool operator==(const PathPoint&) const = default;
};

enum PathPointType : uint8_t {
    kPathStart = 0,
    kPathLine = 1,
    kPathBezier = 3,
    kPathKindMask = 7,
    kPathMarker = 0x20,
    kPathClose = 0x80,
};

inline uint8_t PointKind(uint8_t type) { return type & kPathKindMask; }

struct PathModel {
    std::vector<PathPoint> points;
    std::vector<uint8_t> types;
    bool winding = false;  // fill mode: winding, else alternate

    int32_t Count() const { return static_cast<int32_t>(points.size()); }
    bool Empty() const { return points.empty(); }
    void Clear() {
        points.clear();
        types.clear();
    }

    // Lines, polylines, Beziers, arcs and cardinal curves continue an open
    // last figure (a first point equal to the figure's last point is not
    // repeated); the closed shapes always start a figure of their own.
    // False, with nothing added, for input GDI+ refuses.
    bool AddLine(float x1, float y1, float x2, float y2);
    bool AddLines(std::span<const PathPoint> pts);
    bool AddBeziers(std::span<const PathPoint> pts);  // 1 + 3k points, k >= 1
    bool AddArc(float x, float y, float width, float height, float startAngle, float sweepAngle);
    bool AddCurve(std::span<const PathPoint> pts, float tension);
    bool AddEllipse(float x, float y, float width, float height);
    bool AddPie(float x, float y, float width, float height, float startAngle, float sweepAngle);
    bool AddPolygon(std::span<const PathPoint> pts);
    bool AddRectangle(float x, float y, float width, float height);
    // A copy of another path; with `connect` its first point continues an
    // open last figure here.
    void AddPath(const PathModel& other, bool connect);

    void SetMarker();        // on the last point
    void ClearMarkers();
    void CloseFigure();      // the last figure
    void CloseAllFigures();

    // The figures GDI+ accepts and every walk here relies on: a start point
    // first, kinds 0, 1 and 3 only, Bezier points in whole threes, finite
    // coordinates, as many types as points.
    bool IsWellFormed() const;

private:
    bool LastFigureOpen() const;
    // Begins a run at `p`: a start point, or (unless `newFigure`) a line
    // point joining the open figure, skipped when it repeats the last point.
    void BeginRun(PathPoint p, bool newFigure = false);
    void AppendArcBeziers(float x, float y, float width, float height, float startAngle, float sweepAngle,
                          bool newFigure);
};
