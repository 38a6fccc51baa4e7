// Warping a path by four corners, and its path data as bytes.
#include <cstring>

#include "base/ByteOrder.h"
#include "render/wordart/PathWarp.h"
#include "render/wordart/clsWApath.h"

bool clsWApath::WarpPath_PTR(const std::array<PathPoint, 4>& sourcePts, const std::array<PathPoint, 4>& destPts,
                             int32_t WarpStyle) {
    if (!path_ || path_->Count() < 2) return false;
    const auto warp = SolveFourPointWarp(sourcePts, destPts, WarpStyle != 0);
    if (!warp) return false;
    std::vector<PathPoint> mapped;
    mapped.reserve(path_->points.size());
    for (const PathPoint& p : path_->points) mapped.push_back(warp->Map(p));
    std::vector<uint8_t> types = path_->types;
    ReplacePoints(std::move(mapped), std::move(types));
    return true;
}

namespace {
float ReadFloat(const uint8_t* p) {
    const auto bits = static_cast<uint32_t>(ReadLE32(p));
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}
}  // namespace

bool clsWApath::ExportPath(std::vector<uint8_t>& exportArray) const {
    if (!path_) return false;
    const auto& pts = path_->points;
    std::vector<uint8_t> out;
    out.reserve(9 * pts.size() + 5);
    AppendLE32(out, static_cast<uint32_t>(pts.size()));
    for (const PathPoint& p : pts) {
        uint32_t x, y;
        std::memcpy(&x, &p.x, sizeof x);
        std::memcpy(&y, &p.y, sizeof y);
        AppendLE32(out, x);
        AppendLE32(out, y);
    }
    out.insert(out.end(), path_->types.begin(), path_->types.end());
    out.push_back(0);  // no extra block follows
    exportArray = std::move(out);
    return true;
}

// N, N points, N type bytes and a trailer byte; a trailer of 1 announces a
// 65-byte block, which must be present and is skipped. The points and types
// must form a path every walk can follow.
bool clsWApath::ImportPath(std::span<const uint8_t> PATHDATA) {
    if (PATHDATA.size() < 6) return false;
    const int64_t n = ReadSignedLE32(PATHDATA.data());
    if (n < 1) return false;
    int64_t lastIndex = 9 * n + 4;
    if (lastIndex >= static_cast<int64_t>(PATHDATA.size())) return false;
    if (PATHDATA[static_cast<size_t>(lastIndex)] == 1) lastIndex += 65;
    if (lastIndex >= static_cast<int64_t>(PATHDATA.size())) return false;
    PathModel model;
    model.winding = true;
    model.points.resize(static_cast<size_t>(n));
    const uint8_t* p = PATHDATA.data() + 4;
    for (PathPoint& pt : model.points) {
        pt = {ReadFloat(p), ReadFloat(p + 4)};
        p += 8;
    }
    model.types.assign(p, p + n);
    if (!model.IsWellFormed()) return false;
    path_ = std::move(model);
    PathChanged();
    return true;
}
