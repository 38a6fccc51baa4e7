// clsGDIbrush: one paint layer of a word-art path: a fill (solid, linear
// gradient, hatch or texture), an outline pen and an offset at which both are
// drawn. The brush keeps what to paint; the drawing code makes the GDI+
// brush and pen from it (clsGDIbrush_win.h), so every rule here is portable.
// Colours are 0x00BBGGRR values with an opacity percent, or ARGB values.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "render/wordart/PathBounds.h"

#ifdef _WIN32
struct IPicture;
#endif

// What a linear gradient style draws over a path's bounds: the GDI+
// gradient rectangle and mode (0 horizontal, 1 vertical, 2 forward
// diagonal, 3 backward diagonal), the colours at its start and end, and a
// rotation of the brush in degrees.
struct LinearGradientLayout {
    BoxF rect;
    int32_t mode = 1;
    uint32_t startColor = 0, endColor = 0;
    float rotation = 0;
};
// Styles 1 to 7; nothing for any other style or for bounds without area.
std::optional<LinearGradientLayout> GradientLayoutFor(int32_t style, const BoxF& bounds, uint32_t primary,
                                                      uint32_t second);

class clsGDIbrush {
public:
    enum class FillKind { Solid, Linear, Hatch, Texture };
    struct FillSpec {
        FillKind kind = FillKind::Solid;
        uint32_t primary = 0, second = 0;  // solid colour; gradient start and end; hatch back and fore
        int32_t style = 0;                 // linear: gradient style 1..7; hatch: GDI+ hatch style 0..52
        BoxF bounds;                       // linear: the path bounds the gradient spans
        int32_t wrapMode = 0;              // texture
    };
    struct OutlineSpec {
        uint32_t color = 0;
        int32_t width = 1, dashStyle = 0, dashCap = 0;
    };
    // A colour split into its 0x00BBGGRR value and opacity, with its ARGB form.
    struct ColorParts {
        int32_t Color = 0, Opacity = 0;
        uint32_t ColorBGRA = 0;
    };
    struct OutlineAttributes {
        ColorParts color;
        int32_t Width = 1, Style = 0, Cap = 0;
    };
    struct GradientAttributes {
        ColorParts primary, gradient;
    };
    struct HatchAttributes {
        ColorParts fore, back;
        int32_t Style = 0;
    };

    clsGDIbrush() = default;
    clsGDIbrush(const clsGDIbrush&) = delete;
    clsGDIbrush& operator=(const clsGDIbrush&) = delete;

    // alpha = |opacity| x 255 / 100 rounded half to even (an opacity outside
    // -100..100 counts as 100), then A R G B from the 0x00BBGGRR value.
    static uint32_t MakeARGB(int32_t rgb, int32_t opacity);
    // The 0x00BBGGRR value and the opacity (alpha x 100 / 255, truncated).
    static ColorParts SplitARGB(uint32_t argb);

    const std::optional<FillSpec>& Fill() const { return fill_; }
    const std::optional<OutlineSpec>& Outline() const { return outline_; }
    bool HasFill() const { return fill_.has_value(); }
    bool HasOutline() const { return outline_.has_value(); }

    bool UpdateGradientBounds() const { return updateGradientBounds_; }
    void SetUpdateGradientBounds(bool Update);  // stored only while the style is below 8
    float OffsetX() const { return offsetX_; }
    float OffsetY() const { return offsetY_; }
    void SetOffsetX(float Offset) { offsetX_ = Offset; }
    void SetOffsetY(float Offset) { offsetY_ = Offset; }
    void SetOffsets(float OffsetX, float OffsetY);

    void RemoveFill();
    void RemoveOutline();
    // Builds the gradient fill over the bounds of `thePath` (null: none).
    bool AssignGradientBrush(const PathModel* thePath);

    void SetOutlineAttributes(int32_t Color, int32_t Opacity = 100, int32_t Width = 1, int32_t Style = 0,
                              int32_t Cap = 0, std::optional<uint32_t> ColorBGRA = {});
    OutlineAttributes GetOutlineAttributes() const;

    int32_t GradientStyle() const { return style_; }
    void SetGradientStyle(int32_t newStyle);
    void SetGradientAttributes(int32_t PrimaryColor, int32_t GradientColor, int32_t PrimaryOpacity = 100,
                               int32_t GradientOpacity = 100, std::optional<uint32_t> PrimaryColorBGRA = {},
                               std::optional<uint32_t> GradientColorBGRA = {});
    // Only for styles 0 to 7; otherwise False and `out` untouched.
    bool GetGradientAttributes(GradientAttributes& out) const;
    void SetSolidFillAttributes(int32_t Color, int32_t Opacity = 100, std::optional<uint32_t> ColorBGRA = {});
    // Only for style 8.
    bool GetSolidFillAttributes(ColorParts& out) const;
    void SetHatchBrushAttributes(int32_t ForeColor, int32_t BackColor = 0, int32_t Style = 0,
                                 int32_t ForeOpacity = 100, int32_t BackOpacity = 100,
                                 std::optional<uint32_t> ForeColorBGRA = {},
                                 std::optional<uint32_t> BackColorBGRA = {});
    // Only for styles 16 to 127.
    bool GetHatchBrushAttributes(HatchAttributes& out) const;

#ifdef _WIN32
    // A bitmap picture becomes a texture fill with `WrapMode`; any other
    // picture leaves no fill. The style becomes 128 + WrapMode either way.
    void SetTextureBrush(IPicture* Texture, int32_t WrapMode = 0);
    // Only for styles of 128 and above: the kept picture (a new reference,
    // or null) and the wrap mode.
    bool GetTextureBrush(IPicture*& Texture, int32_t& WrapMode) const;
    IPicture* TexturePicture() const { return texture_.get(); }
#endif

private:
    void ReleaseTexture();
    // A fill the style or colours no longer match: updated where it can
    // be, else rebuilt at the next drawing.
    void RefreshFillForStyle();
    void RefreshFillColors();

    std::optional<FillSpec> fill_;
    std::optional<OutlineSpec> outline_;
    uint32_t primary_ = 0, second_ = 0;
    int32_t style_ = 8;
    float offsetX_ = 0, offsetY_ = 0;
    uint32_t outlineColor_ = 0;
    int32_t outlineWidth_ = 1, dashStyle_ = 0, dashCap_ = 0;
    bool updateGradientBounds_ = false;
#ifdef _WIN32
    std::shared_ptr<IPicture> texture_;
#endif
};
