// The composition's drawing operations on Windows: GDI+ shapes, the source
// placement, the effects, overlays, elements, shadow and reflection, and
// the work area's background, picture and rulers. It keeps GDI+ running
// while it exists.
#pragma once
#include <cstddef>
#include <memory>
#include <optional>

#include "compose/IComposeToolkit.h"

// An instance has to live as long as drawing goes through it, and it cannot be copied, since it
// owns its session through a unique_ptr. PictureSize changes the remembered TIFF size without a
// lock, so threads must not call it on one instance at the same time.
class ComposeToolkit : public IComposeToolkit {
public:
    ComposeToolkit();
    ~ComposeToolkit() override;

    // Empty when the picture is refused for its declared size or does not decode. It may cost a
    // full decode, unlike DeclaredSize.
    std::optional<PixelSize> PictureSize(std::span<const uint8_t> bytes) override;
    // Goes by what the bytes declare, so a size here does not prove that the picture decodes.
    std::optional<PixelSize> DeclaredSize(std::span<const uint8_t> bytes) override;
    std::optional<PixelSize> DeclaredFileSize(std::u16string_view path) override;
    bool LoadPicture(c32bppDIB& image, std::span<const uint8_t> bytes) override;
    void PlaceSource(CompositionState& state, std::span<const uint8_t> source, const PlacementArgs& args) override;
    std::vector<uint8_t> FadedSource(std::span<const uint8_t> source, int32_t opacity) override;
    void DrawRoundRect(c32bppDIB& target, const RoundRectCall& call) override;
    void FillPolygon(c32bppDIB& target, const PolygonCall& call) override;
    void ApplyEffect(c32bppDIB& target, int16_t index, IProgressSink& progress) override;
    void DrawOverlay(c32bppDIB& target, const OverlayCall& call) override;
    void DrawElement(c32bppDIB& target, const ElementCall& call) override;
    void RenderPicture(c32bppDIB& source, c32bppDIB& target, int32_t x, int32_t y, int32_t opacity,
                       float angle) override;
    void CutOutPenLayer(c32bppDIB& penLayer, const c32bppDIB& picture) override;
    void TearEdges(c32bppDIB& layer, const TornEdgeOptions& options) override;
    void DrawShadow(const c32bppDIB& picture, c32bppDIB& output, int32_t style, int32_t depth, int32_t color,
                    int32_t opacity, float angle) override;
    void Reflect(c32bppDIB& output, const ReflectionArgs& args) override;
    // Replaces the output's content but keeps its width and height.
    void Perspective(c32bppDIB& output, float tilt1, float tilt2) override;
    void FillWorkArea(HDC__* dc, int32_t width, int32_t height, int32_t color, bool highQuality,
                      int32_t style) override;
    void ShowPicture(HDC__* dc, c32bppDIB& picture, int32_t x, int32_t y) override;
    void DrawRulerLine(HDC__* dc, float x1, float y1, float x2, float y2, int32_t color) override;
    void DrawRulerLabel(HDC__* dc, std::u16string_view text, float x, float y, int32_t color) override;
    PixelSize MeasureRulerLabel(HDC__* dc, std::u16string_view text) override;
    bool CopyWorkArea(HDC__* dc, int32_t width, int32_t height, c32bppDIB& into) override;
    void PutWorkArea(HDC__* dc, c32bppDIB& from) override;

private:
    // Only declared here, so that users of this header need not include the GDI+ session's header.
    struct Session;
    std::unique_ptr<Session> session_;
    // The size a TIFF's decode gave (none: it did not decode), and the
    // length and hash of its bytes.
    struct DecodedSize {
        size_t length = 0;
        size_t hash = 0;
        std::optional<PixelSize> size;
    };
    // Two kinds of empty meet here: no value at all means that no TIFF has been decoded yet, while
    // a value with an empty size records one whose decode failed.
    std::optional<DecodedSize> decodedSize_;
};
