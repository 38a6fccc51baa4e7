// What the button paints, layer by layer, decided apart from GDI: the
// painted status, the state colours, the background bands of every style
// with their progress bands, the shared layers (separators, size grip,
// inner line, border lines and corner pixels, focus frame, the state's
// see-through) and the window region. The Win32 painting draws exactly
// these lists in order.
//
// Areas are (left, top, width, height) in pixels; lines run from (x1, y1)
// to (x2, y2) without the end point. A band's height often reaches past the
// picture's bottom (the last band of a style is H high whatever its top),
// so its gradient spreads over rows that are clipped away.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

class ButtonProperties;

// 2 whenever Checked, else the status passed.
int32_t PaintedStatus(const ButtonProperties& p, int32_t status);
// The background and the shared layers are painted unless the button shows
// its container through it (TransparentBack at rest, disabled or Mode 5).
bool PaintsOwnBackground(const ButtonProperties& p, int32_t painted);

// The state's back colour S; none for an enabled status outside 0 to 3
// (outside Mode 5), whose state layers are skipped.
std::optional<int32_t> StateBackColor(const ButtonProperties& p, int32_t painted);
// The border colour B of the state.
int32_t StateBorderColor(const ButtonProperties& p, int32_t painted);
// The text colour F of the state (status 3 takes the hover colour).
int32_t StateForeColor(const ButtonProperties& p, int32_t painted);
// The visual style's push-button state for style 24 (1 normal, 2 hot,
// 3 pressed, 4 disabled, 5 default); 0 draws none.
int32_t PushButtonState(const ButtonProperties& p, int32_t painted);
// The progress width R(W x Value / max); none when Value is not above 0
// or max is 0.
std::optional<int32_t> ProgressWidth(const ButtonProperties& p, int32_t width);
// Whether the style's background is the visual style's push button (24),
// bands (the other styles 0 to 23), or nothing.
enum class BackgroundKind { Bands, Themed, None };
BackgroundKind BackgroundOf(int32_t style);

// One FillAngleGradient call.
struct BandFill {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    float angle = 270.0f;
    int32_t color1 = 0;
    int32_t color2 = 0;
    bool operator==(const BandFill&) const = default;
};
// The state bands in the state colour, then the progress bands in the
// progress colour over Wp in place of W.
std::vector<BandFill> BackgroundBands(const ButtonProperties& p, int32_t painted, int32_t width, int32_t height);

struct PenLineSpec {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int32_t color = 0;
    bool operator==(const PenLineSpec&) const = default;
};
// A pixel set to a colour, or (with a ratio) to BlendColor(color, the
// pixel's present colour, ratio).
struct PixelSpec {
    int32_t x = 0, y = 0;
    int32_t color = 0;
    std::optional<float> blendRatio;
    bool operator==(const PixelSpec&) const = default;
};

std::vector<PenLineSpec> SeparatorLines(const ButtonProperties& p, int32_t painted, int32_t width, int32_t height);

// The size grip's rectangle at a size: (W - 18, H - 19, W - 1, H - 2).
struct GripBox {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const GripBox&) const = default;
};
GripBox GripRectFor(float scaleWidth, float scaleHeight);
// The grip's lines (a status bar of a normal-sized form sizing it): pairs of
// a light line and a BackColor line one pixel left of it.
std::vector<PenLineSpec> GripLines(const ButtonProperties& p, const GripBox& grip, bool formNormal);

struct InnerLinePlan {
    std::vector<PenLineSpec> lines;
    std::vector<PixelSpec> corners;
};
InnerLinePlan InnerLine(const ButtonProperties& p, int32_t width, int32_t height);

// The border: a system edge (styles 0 and 18), nothing (24), or lines and
// corner pixels in B.
struct BorderPlan {
    std::optional<uint32_t> edge;  // DrawEdge's edge flags over the whole control
    std::vector<PenLineSpec> lines;
    std::vector<PixelSpec> corners;
};
BorderPlan Border(const ButtonProperties& p, int32_t painted, int32_t width, int32_t height);

// The see-through alpha of the state (0: none).
uint8_t StateTransparency(const ButtonProperties& p, int32_t painted);

// The window region: the round rectangle (0, 0, W + 1, H + 1) with corners
// of 3 (0 without ShowCorner), joined with the square quarters.
struct RegionBox {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const RegionBox&) const = default;
};
struct RegionPlan {
    int32_t corner = 3;
    std::vector<RegionBox> squares;
};
RegionPlan WindowRegion(const ButtonProperties& p, int32_t width, int32_t height);
