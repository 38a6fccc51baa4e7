// The GDI+ side of the word-art path: the lent path, hit tests and copies of
// GDI+ paths.
#include "render/wordart/clsWApath_win.h"

#include <vector>

#include "render/wordart/clsWApath.h"

using namespace Gdiplus;

struct clsWApath::GdipPaths final : clsWApath::SystemPaths {
    GdipPath path;     // the model as it stands, lent by handle()
    GdipPath hitTest;  // the model mapped by the world matrix
    void DropHitTest() override { hitTest.reset(); }
};

// Only this half makes the copies, so the one kind there is.
clsWApath::GdipPaths& clsWApath::EnsureSystemPaths() {
    if (!system_) system_ = std::make_unique<GdipPaths>();
    return static_cast<GdipPaths&>(*system_);
}

GdipPath GdipPathFromModel(const PathModel& model) {
    GdipPath path;
    const FillMode mode = model.winding ? FillModeWinding : FillModeAlternate;
    if (model.Empty()) {
        if (DllExports::GdipCreatePath(mode, path.put()) != Ok) path.reset();
        return path;
    }
    static_assert(sizeof(PathPoint) == sizeof(PointF));
    if (DllExports::GdipCreatePath2(reinterpret_cast<const PointF*>(model.points.data()), model.types.data(),
                                    model.Count(), mode, path.put()) != Ok)
        path.reset();
    return path;
}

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

GpPath* clsWApath::handle() {
    if (!path_) return nullptr;
    GdipPaths& copies = EnsureSystemPaths();
    if (!copies.path) copies.path = GdipPathFromModel(*path_);
    return copies.path.get();
}

bool clsWApath::Append_Path(GpPath* gdiPlus_Path, bool ConnectToAnyExistingPath, bool AppendMarker) {
    const auto model = ModelFromGdipPath(gdiPlus_Path);
    if (!model) return false;
    return Append_Path(*model, ConnectToAnyExistingPath, AppendMarker);
}

bool clsWApath::IsMouseOverPath(HDC hdc, float X, float Y) {
    if (!hdc || !path_ || !BuildWorldTransform()) return false;
    GdipPaths& copies = EnsureSystemPaths();
    if (!copies.hitTest) {
        PathModel mapped = *path_;
        for (PathPoint& p : mapped.points) p = matrix_.Map(p);
        copies.hitTest = GdipPathFromModel(mapped);
        if (!copies.hitTest) return false;
    }
    GdipGraphics g;
    if (DllExports::GdipCreateFromHDC(hdc, g.put()) != Ok) return false;
    BOOL inside = FALSE;
    DllExports::GdipIsVisiblePathPoint(copies.hitTest.get(), X, Y, g.get(), &inside);
    return inside != FALSE;
}
