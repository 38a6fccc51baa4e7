// The GDI+ side of the word-art path: the lent path, hit tests and copies of
// GDI+ paths.
#include "render/wordart/clsWApath_win.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/wordart/PathBounds.h"

#include "render/wordart/clsWApath.h"

using namespace Gdiplus;

// Carries the path between the model and GDI+ in both directions. Two GDI+ copies are made on
// demand and kept: handle lends the untransformed one, and IsMouseOverPath tests a second one
// whose points are already mapped by the world matrix. Incoming GDI+ paths become a checked model
// first and then join through the portable append. Outlines bypass both copies, as
// StrokeFigureGroups builds short-lived flattened paths straight from the model.
struct clsWApath::GdipPaths final : clsWApath::SystemPaths {
    GdipPath path;     // the model as it stands, lent by handle()
    GdipPath hitTest;  // the model mapped by the world matrix
    // A changed world matrix makes only this copy stale; the lent path holds unmapped points and
    // stays valid.
    void DropHitTest() override { hitTest.reset(); }
};

// Only this half makes the copies, so the one kind there is.
clsWApath::GdipPaths& clsWApath::EnsureSystemPaths() {
    if (!system_) system_ = std::make_unique<GdipPaths>();
    return static_cast<GdipPaths&>(*system_);
}

// The caller owns the result, which is empty when GDI+ refuses the data.
GdipPath GdipPathFromModel(const PathModel& model) {
    GdipPath path;
    const FillMode mode = model.winding ? FillModeWinding : FillModeAlternate;
    if (model.Empty()) {
        if (DllExports::GdipCreatePath(mode, path.put()) != Ok) path.reset();
        return path;
    }
    // The cast below hands the model's points over as PointF, so both must be laid out as two
    // floats, x then y. The assertion checks only the size.
    static_assert(sizeof(PathPoint) == sizeof(PointF));
    if (DllExports::GdipCreatePath2(reinterpret_cast<const PointF*>(model.points.data()), model.types.data(),
                                    model.Count(), mode, path.put()) != Ok)
        path.reset();
    return path;
}

// A path without points gives an empty model with its fill mode, not a failure. None is returned
// for null, a failed read or types that do not form a proper path.
std::optional<PathModel> ModelFromGdipPath(GpPath* path) {
    INT count = 0;
    if (!path || DllExports::GdipGetPointCount(path, &count) != Ok || count < 0) return std::nullopt;
    PathModel model;
    FillMode mode = FillModeAlternate;
    DllExports::GdipGetPathFillMode(path, &mode);
    model.winding = mode == FillModeWinding;
    if (count == 0) return model;
    model.points.resize(static_cast<size_t>(count));
    model.types.resize(static_cast<size_t>(count));
    if (DllExports::GdipGetPathPoints(path, reinterpret_cast<PointF*>(model.points.data()), count) != Ok ||
        DllExports::GdipGetPathTypes(path, model.types.data(), count) != Ok || !model.IsWellFormed())
        return std::nullopt;
    return model;
}

namespace {
// The figures from `from` to `to` with every Bezier replaced by line
// segments short enough on the device (at most about 2 px, 64 per curve).
PathModel FlattenedFigures(const PathModel& model, size_t from, size_t to, const REAL (&world)[6]) {
    auto device = [&](PathPoint p) {
        return PathPoint{world[0] * p.x + world[2] * p.y + world[4], world[1] * p.x + world[3] * p.y + world[5]};
    };
    auto distance = [](PathPoint a, PathPoint b) { return std::hypot(a.x - b.x, a.y - b.y); };
    PathModel flat;
    flat.winding = model.winding;
    for (size_t i = from; i < to; ++i) {
        const uint8_t type = model.types[i];
        // A Bezier point without two more points before the group's end cannot form a curve and is
        // kept as a line point.
        if (PointKind(type) != kPathBezier || i + 2 >= to) {
            flat.points.push_back(model.points[i]);
            flat.types.push_back(PointKind(type) == kPathBezier ? static_cast<uint8_t>((type & ~kPathKindMask) | kPathLine)
                                                               : type);
            continue;
        }
        // i - 1 is valid because a group begins at a figure start and, in a well-formed path, a
        // curve follows another point of its figure.
        const PathPoint p0 = model.points[i - 1], p1 = model.points[i], p2 = model.points[i + 1],
                        p3 = model.points[i + 2];
        // The control polygon is never shorter than the curve, so it bounds the length without
        // measuring. Legs of 10, 10 and 10 give 15 segments; a reach of 1000 is capped at 64.
        const float reach = distance(device(p0), device(p1)) + distance(device(p1), device(p2)) +
                            distance(device(p2), device(p3));
        // A reach that is not finite cannot be converted to an integer, so such a curve becomes a
        // single line.
        const int steps = std::isfinite(reach) ? std::clamp(static_cast<int>(std::ceil(reach / 2)), 1, 64) : 1;
        for (int k = 1; k <= steps; ++k) {
            flat.points.push_back(BezierPoint(p0, p1, p2, p3, static_cast<float>(k) / static_cast<float>(steps)));
            flat.types.push_back(kPathLine);
        }
        // The curve's last point keeps its close and marker flags.
        flat.types.back() = static_cast<uint8_t>((model.types[i + 2] & ~kPathKindMask) | kPathLine);
        i += 2;
    }
    return flat;
}
}  // namespace

// Takes the scale from the transform set on the graphics, so that must be in place before the
// call. If it cannot be read, the identity stands in, which affects only how finely curves are
// divided.
void StrokeFigureGroups(GpGraphics* g, GpPen* pen, const PathModel& model, int32_t figuresPerCall) {
    REAL world[6] = {1, 0, 0, 1, 0, 0};
    GpMatrix* matrix = nullptr;
    if (DllExports::GdipCreateMatrix(&matrix) == Ok) {
        if (DllExports::GdipGetWorldTransform(g, matrix) == Ok) DllExports::GdipGetMatrixElements(matrix, world);
        DllExports::GdipDeleteMatrix(matrix);
    }
    const size_t n = model.points.size();
    size_t from = 0;
    while (from < n) {
        // The group ends where its (figuresPerCall + 1)-th figure would start.
        size_t to = from + 1;
        // The scan begins after the group's first point, so that figure is already counted. With
        // 32 per call, 70 figures are drawn as 32, 32 and 6.
        for (int32_t figures = 1; to < n; ++to)
            if (PointKind(model.types[to]) == kPathStart && ++figures > figuresPerCall) break;
        // A group that GDI+ cannot turn into a path is skipped and the remaining ones are still
        // drawn.
        if (const GdipPath path = GdipPathFromModel(FlattenedFigures(model, from, to, world)))
            DllExports::GdipDrawPath(g, pen, path.get());
        from = to;
    }
}

GpPath* clsWApath::handle() {
    if (!path_) return nullptr;
    GdipPaths& copies = EnsureSystemPaths();
    // A failed conversion leaves the copy empty, so null is returned and the next call tries
    // again.
    if (!copies.path) copies.path = GdipPathFromModel(*path_);
    return copies.path.get();
}

// The points are read into a separate model before anything is appended, so the source stays the
// caller's and may even be this object's own lent path.
bool clsWApath::Append_Path(GpPath* gdiPlus_Path, bool ConnectToAnyExistingPath, bool AppendMarker) {
    const auto model = ModelFromGdipPath(gdiPlus_Path);
    if (!model) return false;
    return Append_Path(*model, ConnectToAnyExistingPath, AppendMarker);
}

// X and Y are in display coordinates: the world matrix is already in the tested points, so the
// graphics needs no transform of its own.
bool clsWApath::IsMouseOverPath(HDC hdc, float X, float Y) {
    if (!hdc || !path_ || !BuildWorldTransform()) return false;
    GdipPaths& copies = EnsureSystemPaths();
    // Mapping every point is done for the first test only; later tests reuse the copy until the
    // path or the matrix changes.
    if (!copies.hitTest) {
        PathModel mapped = *path_;
        for (PathPoint& p : mapped.points) p = matrix_.Map(p);
        copies.hitTest = GdipPathFromModel(mapped);
        if (!copies.hitTest) return false;
    }
    GdipGraphics g;
    if (DllExports::GdipCreateFromHDC(hdc, g.put()) != Ok) return false;
    // Stays FALSE if the test call fails, so an error counts as not over the path.
    BOOL inside = FALSE;
    DllExports::GdipIsVisiblePathPoint(copies.hitTest.get(), X, Y, g.get(), &inside);
    return inside != FALSE;
}
