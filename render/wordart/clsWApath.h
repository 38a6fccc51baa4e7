// clsWApath: one word-art path with everything word art needs around it:
// figures appended one after another, path markers dividing it into marked
// sections, a keyed and ordered list of brushes that paint it, and a world
// transform of display position, scales and rotation. The points are never
// moved by the transform; it is applied when the path is drawn, measured in
// display coordinates or cloned with transformations.
//
// The path is a PathModel of our own; GDI+ paths are made from it only to
// draw, to hit-test and to hand out (Windows). Drawing members exist in the
// portable build too and draw nothing there.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "render/wordart/GlyphOutliner.h"
#include "render/wordart/PathBounds.h"
#include "render/wordart/PathModel.h"
#include "render/wordart/clsGDIbrush.h"

struct HDC__;
namespace Gdiplus {
class GpPath;
class GpGraphics;
}  // namespace Gdiplus
class IPathPictureEncoder;

// A point (x, y) maps to (x m11 + y m21 + dx, x m12 + y m22 + dy).
struct WorldMatrix {
    float m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
    PathPoint Map(PathPoint p) const { return {p.x * m11 + p.y * m21 + dx, p.x * m12 + p.y * m22 + dy}; }
};

class clsWApath {
public:
    clsWApath();
    ~clsWApath();
    clsWApath(const clsWApath&) = delete;
    clsWApath& operator=(const clsWApath&) = delete;

    // --- the path and its state
    // The figures; null before the first figure or Reset.
    const PathModel* Model() const { return path_ ? &*path_ : nullptr; }
    float Angle() const { return angle_; }
    // Kept between -360 and 360 exclusive: 370.25 gives 10.25, -400.5 gives -40.5.
    void SetAngle(float theAngle);
    float ScaleX() const { return scaleX_; }
    float ScaleY() const { return scaleY_; }
    void SetScaleX(float theScale);
    void SetScaleY(float theScale);
    float DisplayLeft() const { return displayLeft_; }
    float DisplayTop() const { return displayTop_; }
    float DisplayWidth();   // tight box width x ScaleX
    float DisplayHeight();  // tight box height x ScaleY
    // One value of the box in path coordinates: tight when Clipped, else loose.
    float RawLeft(bool Clipped = false);
    float RawTop(bool Clipped = false);
    float RawWidth(bool Clipped = false);
    float RawHeight(bool Clipped = false);
    int32_t MarkerCount();  // builds the marker table; 0 when it cannot be built
    int32_t BrushCount() const { return static_cast<int32_t>(brushes_.size()); }
    bool CachePathPoints() const { return cachePoints_; }
    // False also drops the segment tables that navigation keeps.
    void SetCachePathPoints(bool bCache);

    // --- brushes (drawing order: position 1 first, at the bottom)
    // The brush under Key (compared without regard to case); a new key gets
    // an empty brush at the top. An empty key gives none.
    std::shared_ptr<clsGDIbrush> Brush(std::u16string_view Key);
    // A brush replaces the key's entry or is appended at the top; none
    // removes the key's entry.
    void SetBrush(std::u16string_view Key, std::shared_ptr<clsGDIbrush> newBrush);
    bool BrushZOrder(std::u16string_view Key, bool FirstBrush);
    // The keys in drawing order; empty without brushes.
    std::vector<std::u16string> BrushKeys() const;

    // --- building
    // Empties the path (winding fill for a non-zero FillType) and every cache;
    // Angle 0, scales 1. Brushes, position and override are kept.
    void Reset(int32_t FillType = 0);
    // Deletes the path, every cache, the override and all brushes.
    void Clear();
    void ClearMarkers();
    bool Append_Arc(float X, float Y, float arcWidth, float arcHeight, float StartAngle, float ArcAngle,
                    bool AppendMarker = false);
    bool Append_Bezier(float X1, float Y1, float CtrlPtX1, float CtrlPtY1, float CtrlPtX2, float CtrlPtY2, float X2,
                       float Y2, bool AppendMarker = false);
    bool Append_BeziersPTR(std::span<const PathPoint> bzPoints, bool AppendMarker = false);
    bool Append_CurvePTR(std::span<const PathPoint> cvPoints, float Tension = 0, bool AppendMarker = false);
    bool Append_Ellipse(float X, float Y, float Width, int32_t Height, bool AppendMarker = false);
    bool Append_Line(float X1, float Y1, float X2, float Y2, bool AppendMarker = false);
    bool Append_LinesPTR(std::span<const PathPoint> lnPoints, bool AppendMarker = false);
    bool Append_PolygonPTR(std::span<const PathPoint> lnPoints, bool AppendMarker = false);
    bool Append_Pie(float X, float Y, float Width, float Height, float StartAngle, float ArcAngle,
                    bool AppendMarker = false);
    bool Append_Rectangle(float X, float Y, float Width, float Height, bool AppendMarker = false);
    // A copy of another path (fewer than 2 points: refused before anything happens).
    bool Append_Path(const PathModel& path, bool ConnectToAnyExistingPath, bool AppendMarker = false);
    bool Append_Wave(float X1, float Y1, float X2, float Y2, int32_t CrestHeight, int32_t WaveCount = 1,
                     bool AppendMarker = false);
    // The outlines of a text at (X, Y), one marked section per glyph with an
    // outline (fontStyle: bold 1, italic 2, underline 4, strikeout 8).
    bool Append_String(float X, float Y, std::u16string_view theString, std::u16string_view FontName,
                       float FontSize, int32_t fontStyle = 0, IGlyphOutliner& outliner = SystemGlyphOutliner());
    bool ClosePath(bool CloseAllPaths = false);
    // Bakes scale and rotation into the points.
    bool ApplyTransformations();
    void OverrideWorldTransform(float SourceCtrX, float SourceCtrY, float DestCtrX, float DestCtrY, float ScaledLeft,
                                float ScaledTop);
    void OverrideWorldTransformReset();
    bool OverrideInForce() const { return overrideInForce_; }

    // --- reading
    // The point count; with more than one point the points and types are
    // copied into whichever of the two is given.
    int32_t GetPathData(std::vector<PathPoint>* Points = nullptr, std::vector<uint8_t>* PointTypes = nullptr) const;
    bool Move(float X, float Y, bool asTransformed = false, bool MoveOnCenter = false);
    bool Offset(float X, float Y);
    // The box of the whole path (0) or of one marked section, in path
    // coordinates; True when its width or height is not 0.
    bool GetBoundingBox(bool UseClipBox, BoxF& box, int32_t MarkerIndex = 0);
    bool GetBoundingBox_Long(bool UseClipBox, std::array<int32_t, 4>& box, int32_t MarkerIndex = 0);
    // The corners (L, T), (L + W - 1, T), (L + W - 1, T + H - 1), (L, T + H - 1)
    // of the box, mapped by the world matrix when asked. 4, or 0 when the
    // transform is unusable.
    int32_t GetBoundingPoints_PTR(bool UseClipBox, bool UseTransformations, std::array<PathPoint, 4>& Points);
    bool GetFirstDisplayPoint(float& X, float& Y);
    bool GetLastDisplayPoint(float& X, float& Y);
    // A copy of the whole path (0, or 1 with one section) or of one marked
    // section, mapped by the world matrix when asked; none for a section
    // number out of range.
    std::optional<PathModel> ClonePath(int32_t MarkerIndex = 0, bool WithTransformations = false);
    // The world matrix (computed when needed); none when the transform is
    // unusable. Offsets move the result without entering the cached matrix.
    std::optional<WorldMatrix> WorldTransform(float OffsetX = 0, float OffsetY = 0);

    // --- measuring and navigation
    float CurveMeasurementPrecision() const { return precision_; }
    // 0.001 to 0.5; other values are ignored.
    void SetCurveMeasurementPrecision(float Precision);
    double Length(int32_t MarkerIndex = 0);
    // The point at Distance along the whole path (0) or one section.
    bool NavigatePath(double Distance, float& X, float& Y, int32_t MarkerIndex = 0, bool UseTransformations = false);

    // --- warp and bytes
    // Maps every point by the four-point transform taking the source corners
    // to the destination ones: perspective for a non-zero WarpStyle, else
    // bilinear. False (path unchanged) when the system is singular.
    bool WarpPath_PTR(const std::array<PathPoint, 4>& sourcePts, const std::array<PathPoint, 4>& destPts,
                      int32_t WarpStyle = 1);
    bool ExportPath(std::vector<uint8_t>& exportArray) const;
    bool ImportPath(std::span<const uint8_t> PATHDATA);

    // --- drawing (Windows; the portable build draws nothing)
    void Render(HDC__* hdc, float OffsetX = 0, float OffsetY = 0, Gdiplus::GpGraphics* gdipGraphicsObject = nullptr);
    void RenderOutline_XOR(HDC__* hdc, int32_t PenColor, int32_t PenThickness = 1, int32_t Style = 0,
                           float OffsetX = 0, float OffsetY = 0);
    // The path with its brushes as PNG (0), JPEG (1) or BMP (2) bytes.
    bool SaveToImageArray(std::vector<uint8_t>& outArray, int32_t ImageType, int32_t BackColor = 0xFFFFFF,
                          int32_t JPG_Quality = 70, IPathPictureEncoder* encoder = nullptr);
    bool IsMouseOverPath(HDC__* hdc, float X, float Y);
#ifdef _WIN32
    // The GDI+ path, lent: made from the model on demand, kept until the
    // path changes. Null before the first figure or Reset.
    Gdiplus::GpPath* handle();
    // A copy of a GDI+ path (fewer than 2 points, or malformed: False).
    bool Append_Path(Gdiplus::GpPath* gdiPlus_Path, bool ConnectToAnyExistingPath, bool AppendMarker = false);
#endif

private:
    struct SegmentEntry {
        float length;  // the section's length up to this segment's end
        int32_t end;   // end point index (the figure start for a closing edge)
    };
    struct MarkedSection {
        int32_t first = 0, end = 0, count = 0;
        std::vector<SegmentEntry> segments;  // entry 0 is (0, 0)
        std::vector<float> table;            // chord lengths of the segment navigated last
        int32_t tableSegment = -1;
    };
    // GDI+ copies of the path, made by the Windows half only: lent by
    // handle, and the transformed one used for hit tests. Virtual, so the
    // portable half drops them without linking to GDI+.
    struct SystemPaths {
        virtual ~SystemPaths() = default;
        virtual void DropHitTest() = 0;
    };
#ifdef _WIN32
    struct GdipPaths;
    GdipPaths& EnsureSystemPaths();
#endif

    PathModel& EnsurePath();  // Reset with alternate fill when there is none
    bool AppendDone(bool ok, bool AppendMarker);
    // Marker table, lengths, tight box, GDI+ copies and world matrix.
    void DropDerivedState();
    void PathChanged();
    void InvalidateMatrix();
    void DropSystemPath();
    void DropHitTestPath();
    bool BuildMarkerTable();
    // The section's points (see ClonePath); `joined` makes one closed figure of them.
    std::optional<PathModel> CloneSubPath(int32_t k, bool joined);
    std::optional<BoxF> ComputeBounds(bool tight, int32_t MarkerIndex);
    std::optional<BoxF> TightBox();
    BoxF RawBox(bool Clipped);
    bool BuildWorldTransform();
    double MeasureLength(int32_t k);
    PathPoint SectionEndPoint(const MarkedSection& s) const;
    void DropNavigationTables();
    PathPoint NavigateInSection(MarkedSection& s, double distance);
    void ReplacePoints(std::vector<PathPoint> points, std::vector<uint8_t> types);
    std::vector<std::pair<std::u16string, std::shared_ptr<clsGDIbrush>>>::iterator FindBrush(std::u16string_view Key);

    std::optional<PathModel> path_;
    std::vector<std::pair<std::u16string, std::shared_ptr<clsGDIbrush>>> brushes_;
    float displayLeft_ = 0, displayTop_ = 0;
    float scaleX_ = 0, scaleY_ = 0, angle_ = 0;
    WorldMatrix matrix_;
    bool matrixValid_ = false;
    struct Override {
        float sourceCtrX = 0, sourceCtrY = 0, destCtrX = 0, destCtrY = 0, scaledLeft = 0, scaledTop = 0;
    } override_;
    bool overrideInForce_ = false;
    std::optional<BoxF> tightBox_;
    bool cachePoints_ = false;
    std::vector<MarkedSection> sections_;  // the marker table; empty until built
    double totalLength_ = 0;
    bool lengthsMeasured_ = false;
    float precision_ = 0.02f;
    std::unique_ptr<SystemPaths> system_;
};
