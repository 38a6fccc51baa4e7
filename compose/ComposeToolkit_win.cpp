/*
 * Carries out a composition's drawing calls on c32bppDIB pictures and on the work area's device
 * context, passing the pixel work on to GDI+, GDI and the render functions. Shapes, overlays and
 * elements are drawn by selecting the target picture into a device context through OwnDCSelection,
 * and nothing is drawn when that gives none. The work area's methods use the caller's device
 * context instead and skip a null one. Sizes come from picture headers where these suffice and
 * from a decode otherwise. Between calls an instance keeps just its GDI+ session and the last
 * decoded TIFF size.
 */
#include "compose/ComposeToolkit_win.h"

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "app/modMain.h"
#include "base/GdiPlusSession_win.h"
#include "base/WideText_win.h"
#include "compose/SourcePlacementStep_win.h"
#include "image/DeclaredPictureSize.h"
#include "image/OwnDCSelection.h"
#include "image/clsImageHeader.h"
#include "render/effects/modImageEffect.h"
#include "render/layers/CanvasBackground_win.h"
#include "render/layers/ElementRecord.h"
#include "render/layers/ElementRenderer_win.h"
#include "render/layers/PictureOverlays_win.h"
#include "render/primitives/DrawPrimitives_win.h"
#include "render/primitives/DrawShapes_win.h"
#include "render/primitives/PictureFiles_win.h"

struct ComposeToolkit::Session {
    GdiPlusSession gdiplus;
};

namespace {
// Copies unit by unit: wchar_t has 16 bits on Windows, so surrogate pairs come through unchanged.
std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

RoundRectShape ShapeOf(const RoundRectCall& call) {
    RoundRectShape shape(call.x1, call.y1, call.x2, call.y2);
    shape.fill = call.fill;
    shape.pen = call.pen;
    shape.cornerStyles = call.cornerStyles;
    shape.cornerRadii = call.cornerRadii;
    // Set here for every rounded rectangle, not taken from the call.
    shape.smoothingMode = 2;
    return shape;
}
}  // namespace

ComposeToolkit::ComposeToolkit() : session_(std::make_unique<Session>()) {}
// Defaulted here rather than in the header because unique_ptr can delete a Session only where the
// type is complete.
ComposeToolkit::~ComposeToolkit() = default;

std::optional<PixelSize> ComposeToolkit::PictureSize(std::span<const uint8_t> bytes) {
    // A picture refused by what it declares decodes nowhere: it has no size.
    if (DeclaredSizeRefusal(bytes) != ReadRefusal::None) return std::nullopt;
    // JPEG and PNG headers give the size without decoding the picture. A
    // TIFF is sized by its decode, as GDI+ refuses many a TIFF whose header
    // reads well; every composition asks again, so the answer is kept for
    // the bytes it was found for.
    const bool tiff =
        bytes.size() >= 2 && ((bytes[0] == 'I' && bytes[1] == 'I') || (bytes[0] == 'M' && bytes[1] == 'M'));
    // A picture that is no TIFF but whose header cannot be read, or gives no positive size, falls
    // through to the decode below.
    if (!tiff) {
        clsImageHeader header;
        if (header.LoadFromBytes(bytes) && header.Width() > 0 && header.Height() > 0)
            return PixelSize{header.Width(), header.Height()};
    }
    // Length and hash stand for the content, so no copy of the bytes has to be kept to recognise
    // them.
    const size_t hash =
        std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // The stored answer may itself be empty: a TIFF that failed to decode is not tried again on
    // the next call.
    if (tiff && decodedSize_ && decodedSize_->length == bytes.size() && decodedSize_->hash == hash)
        return decodedSize_->size;
    std::optional<PixelSize> size;
    c32bppDIB probe;
    if (probe.LoadPicture_Stream(bytes) && probe.Width() > 0) size = PixelSize{probe.Width(), probe.Height()};
    // There is one slot, so a second TIFF replaces the first: asking for A, B and A again decodes
    // three times, while A, A and B decodes twice.
    if (tiff) decodedSize_ = DecodedSize{bytes.size(), hash, size};
    return size;
}

std::optional<PixelSize> ComposeToolkit::DeclaredSize(std::span<const uint8_t> bytes) {
    // The leading :: is needed, as the plain name would find this method instead of the type.
    const std::optional<::DeclaredSize> declared = AcceptedDeclaredSize(bytes);
    if (!declared) return std::nullopt;
    return PixelSize{static_cast<int32_t>(declared->width), static_cast<int32_t>(declared->height)};
}

std::optional<PixelSize> ComposeToolkit::DeclaredFileSize(std::u16string_view path) {
    const std::vector<uint8_t> bytes = ReadPlainLocalFile(ToWide(path));
    // A read that brings no bytes gives no size, without asking for a declaration.
    return bytes.empty() ? std::nullopt : DeclaredSize(bytes);
}

bool ComposeToolkit::LoadPicture(c32bppDIB& image, std::span<const uint8_t> bytes) {
    if (bytes.empty()) {
        // Without bytes the old picture is dropped, so a caller that ignores the result does not
        // go on drawing it.
        image.DestroyDIB();
        return false;
    }
    return image.LoadPicture_Stream(bytes);
}

void ComposeToolkit::PlaceSource(CompositionState& state, std::span<const uint8_t> source, const PlacementArgs& args) {
    PlaceSourcePicture(state, source, args);
}

// Decodes the source, applies the opacity and encodes the result as PNG, which keeps the alpha
// channel. When the decode or the effect fails, the returned bytes are empty.
std::vector<uint8_t> ComposeToolkit::FadedSource(std::span<const uint8_t> source, int32_t opacity) {
    c32bppDIB image;
    std::vector<uint8_t> png;
    if (image.LoadPicture_Stream(source) && image.MakeImageEffect(0, static_cast<float>(opacity)))
        image.SaveToStream_PNG(png);
    return png;
}

void ComposeToolkit::DrawRoundRect(c32bppDIB& target, const RoundRectCall& call) {
    OwnDCSelection dc(target);
    if (dc.dc()) DrawRoundRectShape(dc.dc(), ShapeOf(call));
}

void ComposeToolkit::FillPolygon(c32bppDIB& target, const PolygonCall& call) {
    OwnDCSelection dc(target);
    // The test for points must come before front() below, which is undefined on an empty list.
    if (!dc.dc() || call.points.empty()) return;
    PolygonShape shape;
    shape.points = call.points;
    // A triangle A, B, C is passed as A, B, C, A, so that C is still drawn.
    shape.points.push_back(call.points.front());  // the drawing leaves out the last point
    shape.fill = call.fill;
    shape.pen = call.pen;
    FillPolygonRegion(dc.dc(), shape);
}

void ComposeToolkit::ApplyEffect(c32bppDIB& target, int16_t index, IProgressSink& progress) {
    modImageEffect& module = ImageEffectModule();
    // The module outlives this call, so the sink is lent for the one effect and taken back
    // afterwards; a pointer left behind could dangle once the caller's progress object is gone.
    module.SetProgressSink(&progress);
    std::u16string text;
    ApplyImageEffect(target, index, text, true);
    module.SetProgressSink(nullptr);
}

void ComposeToolkit::DrawOverlay(c32bppDIB& target, const OverlayCall& call) {
    OwnDCSelection dc(target);
    if (!dc.dc()) return;
    OverlayArgs args;
    args.CanvasWidth = target.Width();
    args.CanvasHeight = target.Height();
    args.Style = call.style;
    args.Margin = call.frameWidth;
    args.BackFrameWidth = call.backShapeFrameWidth;
    args.CornerStyles = call.cornerStyles;
    args.CornerRadii = call.cornerRadii;
    // The cast keeps the low eight bits, so strengths belong in 0 to 255; 300 would arrive as 44.
    args.Strength = static_cast<uint8_t>(call.strength);
    args.HighQuality = call.highQuality;
    if (call.texture)
        DrawTextureOverlay(dc.dc(), args);
    else
        DrawLightOverlay(dc.dc(), args);
}

// The canvas size comes from the call, not from the target's own size as in DrawOverlay.
void ComposeToolkit::DrawElement(c32bppDIB& target, const ElementCall& call) {
    OwnDCSelection dc(target);
    if (!dc.dc()) return;
    // The record's text is parsed against a starting record built with the running program's
    // product name.
    const ElementRecord record = ParseElementRecord(call.record, StartingElementRecord(::App().ProductName));
    ElementCanvas canvas;
    canvas.dc = dc.dc();
    canvas.width = call.canvasWidth;
    canvas.height = call.canvasHeight;
    ElementRenderOptions options;
    options.highQuality = call.highQuality;
    options.reflectionPercent = call.reflectionShare;
    options.reflectionOffset = call.reflectionOffset;
    // RenderElement needs somewhere to put its layer count; the count goes no further.
    int32_t layers = 0;
    RenderElement(record, canvas, options, layers);
}

void ComposeToolkit::RenderPicture(c32bppDIB& source, c32bppDIB& target, int32_t x, int32_t y, int32_t opacity,
                                   float angle) {
    if (!source.HasImage()) return;
    RenderOptions options;
    options.destX = x;
    options.destY = y;
    options.Opacity = opacity;
    options.destHostDIB = &target;
    options.Angle = angle;
    // The destination is the picture named in destHostDIB, hence the null device context;
    // ShowPicture does the reverse.
    source.Render(nullptr, options);
}

void ComposeToolkit::CutOutPenLayer(c32bppDIB& penLayer, const c32bppDIB& picture) { penLayer.RenderMaskImage(picture); }

void ComposeToolkit::TearEdges(c32bppDIB& layer, const TornEdgeOptions& options) { layer.MakeImageTornEdge(options); }

void ComposeToolkit::DrawShadow(const c32bppDIB& picture, c32bppDIB& output, int32_t style, int32_t depth,
                                int32_t color, int32_t opacity, float angle) {
    DrawDropShadow(picture, output, style, depth, color, opacity, angle);
}

void ComposeToolkit::Reflect(c32bppDIB& output, const ReflectionArgs& args) { MakeReflection(output, args); }

void ComposeToolkit::Perspective(c32bppDIB& output, float tilt1, float tilt2) {
    c32bppDIB tilted;
    // Set before the stretch, so the tilted copy keeps the quality setting of the picture it
    // replaces.
    tilted.SetHighQualityInterpolation(output.HighQualityInterpolation());
    if (!tilted.InitializeDIB(output.Width(), output.Height())) return;
    // The tilt is drawn into a second picture of the same size and swapped in only on success, so
    // a failed stretch does not replace the output.
    if (output.MakeStretchImage(tilted, 0, 0, tilt1, tilt2)) output.SwapDIBs(tilted);
    output.LoadDIBinDC(false);
}

void ComposeToolkit::FillWorkArea(HDC__* dc, int32_t width, int32_t height, int32_t color, bool highQuality,
                                  int32_t style) {
    if (dc) FillCanvasBackground(dc, width, height, color, highQuality, style);
}

void ComposeToolkit::ShowPicture(HDC__* dc, c32bppDIB& picture, int32_t x, int32_t y) {
    if (!dc || !picture.HasImage()) return;
    RenderOptions options;
    options.destX = x;
    options.destY = y;
    picture.Render(dc, options);
}

void ComposeToolkit::DrawRulerLine(HDC__* dc, float x1, float y1, float x2, float y2, int32_t color) {
    if (dc) DrawDashLine(dc, x1, y1, x2, y2, 1.0f, 255, color, 0);
}

void ComposeToolkit::DrawRulerLabel(HDC__* dc, std::u16string_view text, float x, float y, int32_t color) {
    if (dc) DrawTextGdip(dc, Wide(text), x, y, L"Arial", 9, 0, 255, color, 4);
}

// GDI measures with the font selected in dc at the time, so the caller's selection decides the
// result.
PixelSize ComposeToolkit::MeasureRulerLabel(HDC__* dc, std::u16string_view text) {
    if (!dc) return {};
    const std::wstring wide = Wide(text);
    // Zeroed first, so a failed measurement gives a zero size rather than stray values.
    SIZE label{}, m{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &label);
    GetTextExtentPoint32W(dc, L"M", 1, &m);
    // The width is the label's own, but the height is that of a lone M and so does not depend on
    // the text.
    return {label.cx, m.cy};
}

// True only when the picture could be created at the given size, selected and copied into; an
// earlier picture in it is not kept.
bool ComposeToolkit::CopyWorkArea(HDC__* dc, int32_t width, int32_t height, c32bppDIB& into) {
    if (!dc || !into.InitializeDIB(width, height)) return false;
    into.SetAlpha(0);
    OwnDCSelection target(into);
    return target.dc() && BitBlt(target.dc(), 0, 0, width, height, dc, 0, 0, SRCCOPY);
}

void ComposeToolkit::PutWorkArea(HDC__* dc, c32bppDIB& from) {
    if (!dc || !from.HasImage()) return;
    OwnDCSelection source(from);
    // The counterpart of CopyWorkArea: SRCCOPY overwrites the work area from its top left corner
    // and blends nothing.
    if (source.dc()) BitBlt(dc, 0, 0, from.Width(), from.Height(), source.dc(), 0, 0, SRCCOPY);
}
