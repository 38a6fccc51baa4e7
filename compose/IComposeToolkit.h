// The drawing operations a composition is made of, one call per layer, so
// that the composition itself is plain logic: the Windows toolkit draws
// them through GDI and GDI+, and a recording double in the tests sees
// every layer in order. Images are the composition's own; the work area is
// reached through the host's device context.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "compose/CompositionPreparation.h"
#include "image/c32bppDIB.h"
#include "render/layers/ShadowReflection.h"
#include "render/layers/SourcePlacement.h"
#include "render/primitives/ShapeGeometry.h"
#include "render/primitives/ShapeStyles.h"

struct HDC__;
struct CompositionState;
class IProgressSink;

// A shaped rectangle between two corners (DrawRoundRectShape).
struct RoundRectCall {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    FillStyle fill;
    PenStyle pen;
    CornerSet cornerStyles, cornerRadii;
};

// A closed polygon, filled and outlined (FillPolygonRegion).
struct PolygonCall {
    std::vector<PathPoint> points;
    FillStyle fill;
    PenStyle pen;
};

// The light and texture overlays over the picture area.
struct OverlayCall {
    bool texture = false;  // false: light overlay
    int32_t style = 0;
    int32_t frameWidth = 0, backShapeFrameWidth = 0;
    CornerSet cornerStyles, cornerRadii;
    int32_t strength = 0;
    bool highQuality = false;
};

// One element record drawn over a layer.
struct ElementCall {
    std::u16string record;  // the 27 fields joined by the list separator
    int32_t canvasWidth = 0, canvasHeight = 0;
    bool highQuality = false;
    float reflectionShare = 0.1f, reflectionOffset = 0.6f;
};

class IComposeToolkit {
public:
    virtual ~IComposeToolkit() = default;

    // The picture's size without drawing it; nothing when the bytes hold no
    // picture.
    virtual std::optional<PixelSize> PictureSize(std::span<const uint8_t> bytes) = 0;
    // The largest picture (a frame, a page, an icon entry) the bytes declare
    // in their headers, read without decoding anything, for the budget to
    // weigh before a decode; nothing when their headers declare none, or more
    // than their data can hold (such bytes decode nowhere).
    virtual std::optional<PixelSize> DeclaredSize(std::span<const uint8_t> bytes) = 0;
    // The same of a picture file an element names (its picture or texture),
    // read as the element reads it: a plain local file only.
    virtual std::optional<PixelSize> DeclaredFileSize(std::u16string_view path) = 0;
    // Decodes into `image` (first frame, icons nearest 32 x 32); false and
    // an empty image when no reader accepts the bytes.
    virtual bool LoadPicture(c32bppDIB& image, std::span<const uint8_t> bytes) = 0;
    // The source placed for the content layer into state.PreparedSourceStream
    // (or state.PreparedSourcePicture), with state.SourcePlacementTime.
    virtual void PlaceSource(CompositionState& state, std::span<const uint8_t> source, const PlacementArgs& args) = 0;
    // The own-size source faded: every channel and alpha times opacity / 100,
    // as PNG bytes.
    virtual std::vector<uint8_t> FadedSource(std::span<const uint8_t> source, int32_t opacity) = 0;

    virtual void DrawRoundRect(c32bppDIB& target, const RoundRectCall& call) = 0;
    virtual void FillPolygon(c32bppDIB& target, const PolygonCall& call) = 0;
    virtual void ApplyEffect(c32bppDIB& target, int16_t index, IProgressSink& progress) = 0;
    virtual void DrawOverlay(c32bppDIB& target, const OverlayCall& call) = 0;
    virtual void DrawElement(c32bppDIB& target, const ElementCall& call) = 0;
    // `source` over `target` at (x, y) at its own size.
    virtual void RenderPicture(c32bppDIB& source, c32bppDIB& target, int32_t x, int32_t y, int32_t opacity,
                               float angle) = 0;
    // Every pixel of the pen layer that is not transparent takes the
    // picture's pixel (the cut-out pen).
    virtual void CutOutPenLayer(c32bppDIB& penLayer, const c32bppDIB& picture) = 0;
    virtual void TearEdges(c32bppDIB& layer, const TornEdgeOptions& options) = 0;
    virtual void DrawShadow(const c32bppDIB& picture, c32bppDIB& output, int32_t style, int32_t depth, int32_t color,
                            int32_t opacity, float angle) = 0;
    virtual void Reflect(c32bppDIB& output, const ReflectionArgs& args) = 0;
    // The right edge shortened: its top corner down by tilt1 x height, its
    // bottom corner up by tilt2 x height.
    virtual void Perspective(c32bppDIB& output, float tilt1, float tilt2) = 0;

    // The work area.
    virtual void FillWorkArea(HDC__* dc, int32_t width, int32_t height, int32_t color, bool highQuality,
                              int32_t style) = 0;
    virtual void ShowPicture(HDC__* dc, c32bppDIB& picture, int32_t x, int32_t y) = 0;
    virtual void DrawRulerLine(HDC__* dc, float x1, float y1, float x2, float y2, int32_t color) = 0;
    // Arial 9 regular at its top-left corner.
    virtual void DrawRulerLabel(HDC__* dc, std::u16string_view text, float x, float y, int32_t color) = 0;
    // Width of the label and height of "M" in the work area's own font.
    virtual PixelSize MeasureRulerLabel(HDC__* dc, std::u16string_view text) = 0;
    // The work area's pixels from (0, 0), width x height, copied into
    // `into` as they are; false when it could not be made.
    virtual bool CopyWorkArea(HDC__* dc, int32_t width, int32_t height, c32bppDIB& into) = 0;
    // `from` put back onto the work area at (0, 0) as it is, not blended.
    virtual void PutWorkArea(HDC__* dc, c32bppDIB& from) = 0;
};
