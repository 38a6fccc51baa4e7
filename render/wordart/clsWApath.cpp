/*
 * Builds a path out of shapes and text, keeps its position, scales, angle and keyed brushes, and
 * answers for its boxes, marked sections and world matrix. Section table, lengths, tight box,
 * system path and matrix are worked out on demand from the points and kept until something they
 * rest on changes. Each append goes through EnsurePath, which makes the path if there is none, and
 * then AppendDone, which ends in PathChanged to drop all that was derived. Changes of position,
 * scale, angle or override leave the points alone and drop just the matrix and the hit-test path.
 * Code that writes to the points directly must call PathChanged afterwards.
 */
#include "render/wordart/clsWApath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/Numbers.h"

namespace {
// Folds A to Z only; other letters, accented ones included, still differ by case in brush keys.
char16_t FoldCase(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// The sizes must be compared first: this form of std::equal reads as many characters from b as a
// has.
bool SameKey(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

// Far more waves than any guide needs, and well within memory.
constexpr int32_t kMaxWaveCount = 1 << 20;
}  // namespace

clsWApath::clsWApath() = default;
clsWApath::~clsWApath() = default;

#ifndef _WIN32
// No GDI+ in the portable build: no copies are made and nothing is drawn.
void clsWApath::Render(HDC__*, float, float, Gdiplus::GpGraphics*) {}
void clsWApath::RenderOutline_XOR(HDC__*, int32_t, int32_t, int32_t, float, float) {}
// Even here the caller's array is emptied, so a failed save leaves no earlier image in it.
bool clsWApath::SaveToImageArray(std::vector<uint8_t>& outArray, int32_t, int32_t, int32_t, IPathPictureEncoder*) {
    outArray.clear();
    return false;
}
bool clsWApath::IsMouseOverPath(HDC__*, float, float) { return false; }
#endif

void clsWApath::DropSystemPath() { system_.reset(); }

// Drops the hit-test part alone, so a move or turn does not cost the rest of the system path.
void clsWApath::DropHitTestPath() {
    if (system_) system_->DropHitTest();
}

void clsWApath::InvalidateMatrix() {
    matrixValid_ = false;
    DropHitTestPath();
}

// The sections and their lengths stay; only the per-section point tables go, and -1 marks that no
// segment's table is loaded.
void clsWApath::DropNavigationTables() {
    for (MarkedSection& s : sections_) {
        s.table.clear();
        s.tableSegment = -1;
    }
}

// Works on caches alone: the points, the angle, the scales and the display position are untouched.
// Reset and Clear rely on this and set those values themselves.
void clsWApath::DropDerivedState() {
    sections_.clear();
    totalLength_ = 0;
    lengthsMeasured_ = false;
    tightBox_.reset();
    DropSystemPath();
    InvalidateMatrix();
}

// Besides the caches, a change of points ends point caching and any transform override, since both
// were set for the old shape. The brushes are told to fit their gradients to the new bounds.
void clsWApath::PathChanged() {
    DropDerivedState();
    cachePoints_ = false;
    overrideInForce_ = false;
    for (auto& [key, brush] : brushes_) brush->SetUpdateGradientBounds(true);
}

// --- properties
void clsWApath::SetAngle(float theAngle) {
    if (!std::isfinite(theAngle)) return;  // no turn can be made of it
    // Whole turns are taken off the integer part in double, so the fraction survives: 765.5 splits
    // into 765 and 0.5, 765 leaves 45, and the result is 45.5. The sign is kept: -400.25 splits
    // into -401 and 0.75, which gives -41 + 0.75 = -40.25.
    const double whole = std::floor(static_cast<double>(theAngle));
    const auto a = static_cast<float>(theAngle - whole + std::fmod(whole, 360.0));
    if (a == angle_) return;
    angle_ = a;
    InvalidateMatrix();
}

// Zero is accepted, but BuildWorldTransform then fails until a nonzero scale is set.
void clsWApath::SetScaleX(float theScale) {
    if (theScale == scaleX_) return;
    scaleX_ = theScale;
    InvalidateMatrix();
}

void clsWApath::SetScaleY(float theScale) {
    if (theScale == scaleY_) return;
    scaleY_ = theScale;
    InvalidateMatrix();
}

// The tight box times the scale, before any turn; 0 without a path.
float clsWApath::DisplayWidth() {
    const auto b = TightBox();
    return b ? b->Width * scaleX_ : 0;
}

float clsWApath::DisplayHeight() {
    const auto b = TightBox();
    return b ? b->Height * scaleY_ : 0;
}

// In path coordinates, without scale, angle or position. A missing path gives a box of zeros, so
// callers cannot tell it from an empty one.
BoxF clsWApath::RawBox(bool Clipped) { return ComputeBounds(Clipped, 0).value_or(BoxF{}); }
float clsWApath::RawLeft(bool Clipped) { return RawBox(Clipped).Left; }
float clsWApath::RawTop(bool Clipped) { return RawBox(Clipped).Top; }
float clsWApath::RawWidth(bool Clipped) { return RawBox(Clipped).Width; }
float clsWApath::RawHeight(bool Clipped) { return RawBox(Clipped).Height; }

// A path of two or more points without markers counts as one section; a shorter one gives 0.
int32_t clsWApath::MarkerCount() {
    BuildMarkerTable();
    return static_cast<int32_t>(sections_.size());
}

void clsWApath::SetCachePathPoints(bool bCache) {
    cachePoints_ = bCache;
    if (!bCache) DropNavigationTables();
}

// --- brushes
std::vector<std::pair<std::u16string, std::shared_ptr<clsGDIbrush>>>::iterator clsWApath::FindBrush(
    std::u16string_view Key) {
    // A linear search, because the order of the vector is the brushes' z-order and must not be
    // disturbed by sorting.
    return std::find_if(brushes_.begin(), brushes_.end(), [&](const auto& e) { return SameKey(e.first, Key); });
}

// Asking for an unknown key adds a new brush at the end of the order, so this cannot be used to
// test whether a key exists.
std::shared_ptr<clsGDIbrush> clsWApath::Brush(std::u16string_view Key) {
    if (Key.empty()) return nullptr;
    const auto it = FindBrush(Key);
    if (it != brushes_.end()) return it->second;
    brushes_.emplace_back(std::u16string(Key), std::make_shared<clsGDIbrush>());
    return brushes_.back().second;
}

// A null brush removes the key. A replacement keeps the place in the order and the first spelling
// of the key.
void clsWApath::SetBrush(std::u16string_view Key, std::shared_ptr<clsGDIbrush> newBrush) {
    if (Key.empty()) return;
    const auto it = FindBrush(Key);
    if (!newBrush) {
        if (it != brushes_.end()) brushes_.erase(it);
        return;
    }
    // Must come before the moves below, which leave newBrush empty.
    newBrush->SetUpdateGradientBounds(true);
    if (it != brushes_.end())
        it->second = std::move(newBrush);
    else
        brushes_.emplace_back(std::u16string(Key), std::move(newBrush));
}

// Rotating moves one brush and keeps the others in their order: with A, B, C, D, moving C to the
// front gives C, A, B, D, and moving B to the back gives A, C, D, B.
bool clsWApath::BrushZOrder(std::u16string_view Key, bool FirstBrush) {
    if (Key.empty()) return false;
    const auto it = FindBrush(Key);
    if (it == brushes_.end()) return false;
    if (FirstBrush)
        std::rotate(brushes_.begin(), it, it + 1);
    else
        std::rotate(it, it + 1, brushes_.end());
    return true;
}

std::vector<std::u16string> clsWApath::BrushKeys() const {
    std::vector<std::u16string> keys;
    for (const auto& e : brushes_) keys.push_back(e.first);
    return keys;
}

// --- building
void clsWApath::Reset(int32_t FillType) {
    // Starts an empty path at angle 0 and scale 1. The display position and the brushes are kept.
    if (path_)
        path_->Clear();
    else
        path_.emplace();
    path_->winding = FillType != 0;
    DropDerivedState();
    angle_ = 0;
    scaleX_ = scaleY_ = 1;
}

// Scales of 0 make BuildWorldTransform fail while there is no path. The next append brings them
// back to 1, because EnsurePath goes through Reset.
void clsWApath::Clear() {
    path_.reset();
    DropDerivedState();
    override_ = {};
    overrideInForce_ = false;
    brushes_.clear();
    angle_ = scaleX_ = scaleY_ = 0;
}

void clsWApath::ClearMarkers() {
    if (!path_) return;
    // No point moves, so the tight box and the matrix stay valid and are not dropped.
    path_->ClearMarkers();
    // The sections and their lengths are measured afresh on next use.
    sections_.clear();
    totalLength_ = 0;
    lengthsMeasured_ = false;
    DropSystemPath();
}

// The reference is good only until path_ is reset or made again.
PathModel& clsWApath::EnsurePath() {
    if (!path_) Reset(0);
    return *path_;
}

// Needs an existing path. The append calls meet this because EnsurePath runs while the first
// argument is evaluated. The caches are dropped after a refused shape too, and a marker is set
// only after an accepted one.
bool clsWApath::AppendDone(bool ok, bool AppendMarker) {
    if (ok && AppendMarker) path_->SetMarker();
    PathChanged();
    return ok;
}

bool clsWApath::Append_Arc(float X, float Y, float arcWidth, float arcHeight, float StartAngle, float ArcAngle,
                           bool AppendMarker) {
    return AppendDone(EnsurePath().AddArc(X, Y, arcWidth, arcHeight, StartAngle, ArcAngle), AppendMarker);
}

bool clsWApath::Append_Bezier(float X1, float Y1, float CtrlPtX1, float CtrlPtY1, float CtrlPtX2, float CtrlPtY2,
                              float X2, float Y2, bool AppendMarker) {
    const PathPoint pts[4] = {{X1, Y1}, {CtrlPtX1, CtrlPtY1}, {CtrlPtX2, CtrlPtY2}, {X2, Y2}};
    return AppendDone(EnsurePath().AddBeziers(pts), AppendMarker);
}

bool clsWApath::Append_BeziersPTR(std::span<const PathPoint> bzPoints, bool AppendMarker) {
    // Checked ahead of EnsurePath, so an empty list does not create a path or drop the caches.
    if (bzPoints.empty()) return false;
    return AppendDone(EnsurePath().AddBeziers(bzPoints), AppendMarker);
}

bool clsWApath::Append_CurvePTR(std::span<const PathPoint> cvPoints, float Tension, bool AppendMarker) {
    return AppendDone(EnsurePath().AddCurve(cvPoints, Tension), AppendMarker);
}

bool clsWApath::Append_Ellipse(float X, float Y, float Width, int32_t Height, bool AppendMarker) {
    return AppendDone(EnsurePath().AddEllipse(X, Y, Width, static_cast<float>(Height)), AppendMarker);
}

bool clsWApath::Append_Line(float X1, float Y1, float X2, float Y2, bool AppendMarker) {
    return AppendDone(EnsurePath().AddLine(X1, Y1, X2, Y2), AppendMarker);
}

bool clsWApath::Append_LinesPTR(std::span<const PathPoint> lnPoints, bool AppendMarker) {
    return AppendDone(EnsurePath().AddLines(lnPoints), AppendMarker);
}

bool clsWApath::Append_PolygonPTR(std::span<const PathPoint> lnPoints, bool AppendMarker) {
    return AppendDone(EnsurePath().AddPolygon(lnPoints), AppendMarker);
}

bool clsWApath::Append_Pie(float X, float Y, float Width, float Height, float StartAngle, float ArcAngle,
                           bool AppendMarker) {
    return AppendDone(EnsurePath().AddPie(X, Y, Width, Height, StartAngle, ArcAngle), AppendMarker);
}

bool clsWApath::Append_Rectangle(float X, float Y, float Width, float Height, bool AppendMarker) {
    return AppendDone(EnsurePath().AddRectangle(X, Y, Width, Height), AppendMarker);
}

bool clsWApath::Append_Path(const PathModel& path, bool ConnectToAnyExistingPath, bool AppendMarker) {
    // A malformed path is refused before it can mix with the points already here, as later steps
    // walk the types without checking them again.
    if (path.Count() < 2 || !path.IsWellFormed()) return false;
    EnsurePath().AddPath(path, ConnectToAnyExistingPath);
    return AppendDone(true, AppendMarker);
}

// Makes one Bezier per wave. From (0,0) to (100,0) with height 10 and 2 waves, c is 30: the first
// wave has controls (25,30) and (25,-30) and ends at (50,0), the second has (75,30) and (75,-30)
// and ends at (100,0). The factor 3 is needed because a Bezier stays well inside its controls:
// here the curve swings about 8.7 to either side.
bool clsWApath::Append_Wave(float X1, float Y1, float X2, float Y2, int32_t CrestHeight, int32_t WaveCount,
                            bool AppendMarker) {
    if (WaveCount < 1 || WaveCount > kMaxWaveCount) return false;
    const float dx = X2 - X1, dy = Y2 - Y1;
    const float step = 1.0f / static_cast<float>(WaveCount), half = step / 2;
    const float c = 3.0f * static_cast<float>(CrestHeight);
    std::vector<PathPoint> pts;
    // One start point and three points per wave; the limit on WaveCount keeps this product in
    // range.
    pts.reserve(3 * static_cast<size_t>(WaveCount) + 1);
    pts.push_back({X1, Y1});
    for (int32_t k = 1; k <= WaveCount; ++k) {
        const float s = static_cast<float>(k) * step, m = s - half;
        // Both control points share the wave's middle and lie c either side
        // of the middle of the whole line.
        if (X1 != X2) {
            pts.push_back({X1 + m * dx, Y1 + dy / 2 + c});
            pts.push_back({X1 + m * dx, Y1 + dy / 2 - c});
        } else {
            pts.push_back({X1 + c, Y1 + m * dy});
            pts.push_back({X1 - c, Y1 + m * dy});
        }
        pts.push_back({X1 + s * dx, Y1 + s * dy});
    }
    // Sets the given end point exactly, free of the rounding gathered in k * step.
    pts.back() = {X2, Y2};
    return AppendDone(EnsurePath().AddBeziers(pts), AppendMarker);
}

bool clsWApath::Append_String(float X, float Y, std::u16string_view theString, std::u16string_view FontName,
                              float FontSize, int32_t fontStyle, IGlyphOutliner& outliner) {
    if (theString.empty()) return false;
    PathModel& model = EnsurePath();
    // The outliner appends nothing when it fails; a partial outline is never kept.
    PathModel outline;
    // Only the low four style bits reach the outliner. An empty outline counts as success, so text
    // that draws nothing is no error.
    const bool ok = outliner.AppendString(outline, X, Y, theString, FontName, FontSize, fontStyle & 15) &&
                    (outline.Empty() || outline.IsWellFormed());
    if (ok) model.AddPath(outline, false);
    return AppendDone(ok, false);
}

bool clsWApath::ClosePath(bool CloseAllPaths) {
    if (!path_) return false;
    if (CloseAllPaths)
        path_->CloseAllFigures();
    else
        path_->CloseFigure();
    PathChanged();
    return true;
}

// Writes scale and turn into the points themselves, then returns angle and scales to neutral so
// they are not applied twice. On failure the points, angle and scales are unchanged.
bool clsWApath::ApplyTransformations() {
    if (!path_) return false;
    const float left = displayLeft_, top = displayTop_;
    // The matrix is built for position 0 so that the display position, restored below, is not
    // added twice. With box left 10 and scale 2, dx is -20 and the point at x = 10 lands on 0.
    displayLeft_ = displayTop_ = 0;
    InvalidateMatrix();
    const bool usable = BuildWorldTransform();
    const WorldMatrix m = matrix_;
    displayLeft_ = left;
    displayTop_ = top;
    // The cached matrix was made for position 0 and must not be used with the restored one.
    InvalidateMatrix();
    if (!usable) return false;
    for (PathPoint& p : path_->points) p = m.Map(p);
    PathChanged();
    angle_ = 0;
    scaleX_ = scaleY_ = 1;
    return true;
}

// While in force, the override replaces the box and the display position in BuildWorldTransform;
// angle and scales still apply. It lasts until it is reset, the path is cleared or the points
// change.
void clsWApath::OverrideWorldTransform(float SourceCtrX, float SourceCtrY, float DestCtrX, float DestCtrY,
                                       float ScaledLeft, float ScaledTop) {
    override_ = {SourceCtrX, SourceCtrY, DestCtrX, DestCtrY, ScaledLeft, ScaledTop};
    overrideInForce_ = true;
    InvalidateMatrix();
}

void clsWApath::OverrideWorldTransformReset() {
    override_ = {};
    overrideInForce_ = false;
    InvalidateMatrix();
}

// --- reading
int32_t clsWApath::GetPathData(std::vector<PathPoint>* Points, std::vector<uint8_t>* PointTypes) const {
    if (!path_) return 0;
    const int32_t n = path_->Count();
    if (n > 1) {
        if (Points) *Points = path_->points;
        if (PointTypes) *PointTypes = path_->types;
    }
    return n;
}

bool clsWApath::Move(float X, float Y, bool asTransformed, bool MoveOnCenter) {
    // Centring takes precedence over asTransformed. The scaled, unturned size is enough because
    // the turn is about the box centre: for X = 100, width 40 and scale 2 the left becomes 60.
    if (MoveOnCenter) {
        const BoxF b = TightBox().value_or(BoxF{});
        displayLeft_ = X - b.Width * scaleX_ / 2;
        displayTop_ = Y - b.Height * scaleY_ / 2;
    } else if (!asTransformed) {
        displayLeft_ = X;
        displayTop_ = Y;
    }
    InvalidateMatrix();
    return true;
}

bool clsWApath::Offset(float X, float Y) {
    displayLeft_ += X;
    displayTop_ += Y;
    InvalidateMatrix();
    return true;
}

// The box is written in every case, as zeros on failure. A straight horizontal or vertical line
// still counts, since one nonzero side is enough.
bool clsWApath::GetBoundingBox(bool UseClipBox, BoxF& box, int32_t MarkerIndex) {
    box = {};
    const auto b = ComputeBounds(UseClipBox, MarkerIndex);
    if (!b) return false;
    box = *b;
    return box.Width != 0 || box.Height != 0;
}

// The four values are rounded one by one, so left plus width can differ by one from the rounded
// right edge.
bool clsWApath::GetBoundingBox_Long(bool UseClipBox, std::array<int32_t, 4>& box, int32_t MarkerIndex) {
    BoxF b;
    const bool ok = GetBoundingBox(UseClipBox, b, MarkerIndex);
    box = {RoundHalfEven(b.Left), RoundHalfEven(b.Top), RoundHalfEven(b.Width), RoundHalfEven(b.Height)};
    return ok;
}

int32_t clsWApath::GetBoundingPoints_PTR(bool UseClipBox, bool UseTransformations, std::array<PathPoint, 4>& Points) {
    const auto b = ComputeBounds(UseClipBox, 0);
    if (!b) return 0;
    // Right and bottom name the last unit inside the box: left 10 and width 40 give 49. The 1 is
    // taken off before the transform, so it is scaled and turned with the corners.
    const float r = b->Left + b->Width - 1, btm = b->Top + b->Height - 1;
    std::array<PathPoint, 4> pts = {PathPoint{b->Left, b->Top}, {r, b->Top}, {r, btm}, {b->Left, btm}};
    if (UseTransformations) {
        if (!BuildWorldTransform()) return 0;
        for (PathPoint& p : pts) p = matrix_.Map(p);
    }
    // Written only on success; a result of 0 leaves the caller's points alone.
    Points = pts;
    return 4;
}

bool clsWApath::GetFirstDisplayPoint(float& X, float& Y) {
    // The matrix is built first because the point is wanted in display coordinates. On failure X
    // and Y are left alone.
    if (!path_ || !BuildWorldTransform()) return false;
    NavigatePath(0, X, Y, 0, true);
    return true;
}

// The path's end point in display coordinates.
bool clsWApath::GetLastDisplayPoint(float& X, float& Y) {
    if (!path_ || !BuildWorldTransform()) return false;
    NavigatePath(Length(0), X, Y, 0, true);
    return true;
}

// Index 0 is the whole path and 1 the first section. When there is just one section the path is
// copied as it is, which keeps its fill mode and close flags; CloneSubPath would change both.
std::optional<PathModel> clsWApath::ClonePath(int32_t MarkerIndex, bool WithTransformations) {
    if (!path_ || MarkerIndex < 0) return std::nullopt;
    std::optional<PathModel> clone;
    if (MarkerIndex == 0 || (MarkerIndex == 1 && MarkerCount() == 1)) {
        clone = *path_;
    } else {
        if (MarkerIndex > MarkerCount()) return std::nullopt;
        clone = CloneSubPath(MarkerIndex, false);
    }
    if (clone && WithTransformations) {
        if (!BuildWorldTransform()) return std::nullopt;
        for (PathPoint& p : clone->points) p = matrix_.Map(p);
    }
    return clone;
}

// --- marker table, sub-paths and boxes
bool clsWApath::BuildMarkerTable() {
    if (!sections_.empty()) return true;
    if (!path_ || path_->Count() < 2) return false;
    const auto& t = path_->types;
    const int32_t n = path_->Count();
    MarkedSection current;
    // Not reset at a marker, because a figure may begin in one section and be closed in a later
    // one.
    int32_t figureStart = 0;
    bool open = true;
    auto complete = [&](int32_t last) {
        current.count = last - current.first + 1;
        // The index of the point where drawing stops: a closed figure ends back at its start, not
        // at its last stored point.
        current.end = (t[last] & kPathClose) ? figureStart : last;
        current.segments = {{0, 0}};
        sections_.push_back(current);
    };
    // Each step lands on the last point of a segment. For a Bezier that is the third of its
    // points, so j skips two, held within the array.
    for (int32_t j = 1; j < n; ++j) {
        if (PointKind(t[j]) == kPathStart)
            figureStart = j;
        else if (PointKind(t[j]) == kPathBezier)
            j = std::min(j + 2, n - 1);
        if (t[j] & kPathMarker) {
            complete(j);
            // False when the marker sits on the last point, which avoids a trailing section
            // without points.
            open = j + 1 < n;
            current = MarkedSection{};
            current.first = j + 1;
        }
    }
    if (open) complete(n - 1);
    totalLength_ = 0;
    lengthsMeasured_ = false;
    return true;
}

// Copies section k, counted from 1, as a path that stands alone. With joined, the figures are
// linked into one closed outline, which ComputeBounds asks for with tight boxes.
std::optional<PathModel> clsWApath::CloneSubPath(int32_t k, bool joined) {
    if (!path_ || !BuildMarkerTable() || k < 1 || k > static_cast<int32_t>(sections_.size())) return std::nullopt;
    const MarkedSection& s = sections_[static_cast<size_t>(k - 1)];
    const PathModel& src = *path_;
    PathModel sub;
    sub.winding = true;
    // A section that continues a figure stores only the ends of its segments, so the last point of
    // the section before it is needed as the start.
    if (PointKind(src.types[s.first]) != kPathStart && s.first > 0) {
        // Begin where the section's first segment begins.
        sub.points.push_back(src.points[s.first - 1]);
        sub.types.push_back(kPathStart);
    }
    const int32_t last = s.first + s.count - 1;
    for (int32_t i = s.first; i <= last; ++i) {
        sub.points.push_back(src.points[i]);
        sub.types.push_back(src.types[i]);
    }
    if (src.types[last] & kPathClose) {
        // The closing edge as an explicit line back to the figure's start.
        sub.types.back() &= static_cast<uint8_t>(~kPathClose);
        sub.points.push_back(src.points[s.end]);
        sub.types.push_back(kPathLine);
    }
    if (joined) {
        for (size_t i = 0; i < sub.types.size(); ++i) {
            sub.types[i] &= static_cast<uint8_t>(~kPathClose);
            // Turns each later figure start into a line from the point before it; the first point
            // stays a start.
            if (i > 0 && PointKind(sub.types[i]) == kPathStart) sub.types[i] |= kPathLine;
        }
        sub.types.back() |= kPathClose;
    }
    return sub;
}

std::optional<BoxF> clsWApath::TightBox() {
    if (!path_) return std::nullopt;
    // Measured once in path coordinates, so scale, angle and position changes do not affect it;
    // DropDerivedState clears it.
    if (!tightBox_) tightBox_ = CurveBounds(*path_);
    return tightBox_;
}

// Tight follows the curves themselves and is cached for the whole path only; section boxes are
// worked out on each call.
std::optional<BoxF> clsWApath::ComputeBounds(bool tight, int32_t MarkerIndex) {
    if (!path_ || MarkerIndex < 0) return std::nullopt;
    if (MarkerIndex == 0 || (MarkerIndex == 1 && MarkerCount() == 1)) {
        if (tight) return TightBox();
        return LooseBounds(*path_);
    }
    const auto sub = CloneSubPath(MarkerIndex, tight);
    if (!sub) return std::nullopt;
    return tight ? CurveBounds(*sub) : LooseBounds(*sub);
}

// --- world transform
bool clsWApath::BuildWorldTransform() {
    // Fails on a zero scale, or without an override on a path whose box has no size. Callers must
    // check the result before they read matrix_.
    if (scaleX_ == 0 || scaleY_ == 0) return false;
    if (matrixValid_) return true;
    DropHitTestPath();
    BoxF b;
    if (!overrideInForce_) {
        const auto tb = TightBox();
        if (!tb || (tb->Width == 0 && tb->Height == 0)) return false;
        b = *tb;
    }
    WorldMatrix m;
    if (angle_ == 0) {
        m.m11 = scaleX_;
        m.m22 = scaleY_;
        if (overrideInForce_) {
            m.dx = override_.scaledLeft;
            m.dy = override_.scaledTop;
        } else {
            m.dx = displayLeft_ - scaleX_ * b.Left;
            m.dy = displayTop_ - scaleY_ * b.Top;
        }
    } else {
        const double theta = angle_ * std::numbers::pi / 180.0;
        const double c = std::cos(theta), s = std::sin(theta);
        m.m11 = static_cast<float>(c * scaleX_);
        m.m12 = static_cast<float>(s * scaleX_);
        m.m21 = static_cast<float>(-s * scaleY_);
        m.m22 = static_cast<float>(c * scaleY_);
        double a, bb, d, e;
        if (overrideInForce_) {
            a = override_.sourceCtrX;
            bb = override_.sourceCtrY;
            d = override_.destCtrX;
            e = override_.destCtrY;
        } else {
            // Turn about the box centre, which lands on the centre of the
            // scaled box at the display position.
            a = b.Left + b.Width / 2.0;
            bb = b.Top + b.Height / 2.0;
            d = (displayLeft_ - b.Left) - (1.0 - scaleX_) * b.Width / 2.0;
            e = (displayTop_ - b.Top) - (1.0 - scaleY_) * b.Height / 2.0;
        }
        // These shifts send the centre (a, bb) to (a + d, bb + e) whatever the angle. With left
        // 10, width 40, scale 2 and display left 100, a is 30 and d is 90 + 20 = 110, so the
        // centre lands on 140, the middle of 100 to 180. With an override, d and e are likewise
        // added to the source centre.
        m.dx = static_cast<float>(a - a * m.m11 - bb * m.m21 + d);
        m.dy = static_cast<float>(bb - a * m.m12 - bb * m.m22 + e);
    }
    matrix_ = m;
    matrixValid_ = true;
    return true;
}

std::optional<WorldMatrix> clsWApath::WorldTransform(float OffsetX, float OffsetY) {
    if (!BuildWorldTransform()) return std::nullopt;
    // The offset goes into a copy, so the cached matrix stays right for other callers.
    WorldMatrix m = matrix_;
    m.dx += OffsetX;
    m.dy += OffsetY;
    return m;
}

// Needs an existing path and one type for each point.
void clsWApath::ReplacePoints(std::vector<PathPoint> points, std::vector<uint8_t> types) {
    path_->points = std::move(points);
    path_->types = std::move(types);
    path_->winding = true;  // a rebuilt path fills by winding
    PathChanged();
}
