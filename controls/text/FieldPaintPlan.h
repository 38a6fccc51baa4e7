// The look of a field as a plan of layers, worked out from its properties
// and state without drawing: the window part carries the plan out on the
// hidden drawing surface (gradients, frame, see-through, texts, lines,
// region) and shows it at once or fades it in.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct FieldPaintInput {
    float width = 0, height = 0;  // of the drawing surface, in pixels
    int32_t state = 0;            // 0 normal, 256 pressed, 512 hover
    bool fadeAllowed = true;
    int32_t style = 0;
    int32_t backColor = 0xFFFFFF;
    int32_t progressColor = 0;
    int32_t value = 0;
    int32_t max = 100;
    bool transparentBack = false;
    uint8_t transparent = 0;
    int32_t showBorder = 1;
    int32_t borderColor = 0xE5E5E5;
    bool showCorner = false;
    bool enabled = true;
    int32_t foreColor = 0;
    std::u16string titleText;
    int32_t titleWidth = 64;
    bool showSegmentationLine = true;
    int32_t modeStyle = 0;
    std::u16string text;
    std::u16string defaultNullListText;
    int32_t alignment = 0;
    int32_t showDropDownSymbol = 0;
    bool statusBarResize = false;
    bool windowNormal = true;  // the holding window is neither maximised nor minimised
    bool editBoxVisible = false;
    std::u16string passwordChar;
    int32_t gripLeft = 0, gripTop = 0, gripRight = 0, gripBottom = 0;
    int32_t textHeight = 0;  // of the value text in the surface's font
    bool showEffect = false;
    // A system colour (top bit set) as red, green and blue, for the shades;
    // the light tests keep the stored value. Identity when empty.
    std::function<int32_t(int32_t)> resolveColor;
};

// DrawGradient mode 1 over x1 <= x < x2, y1 <= y < y2: top colour along the
// top edge, bottom colour along the bottom edge.
struct GradientOp {
    int32_t x1, y1, x2, y2;
    int32_t top, bottom;
    bool operator==(const GradientOp&) const = default;
};
// A one-pixel line from (x1, y1) up to, not including, (x2, y2).
struct LineOp {
    int32_t x1, y1, x2, y2;
    int32_t color;
    bool operator==(const LineOp&) const = default;
};
// A rectangle covering both corners, outlined or filled.
struct BoxOp {
    int32_t left, top, right, bottom;
    int32_t color;
    bool filled;
    bool operator==(const BoxOp&) const = default;
};
// DrawTextW of the text into the rectangle, transparent background; in the
// surface's font, or in "Marlett" of height 14 (symbol character set).
struct TextOp {
    std::u16string text;
    int32_t left, top, right, bottom;
    uint32_t format;
    int32_t color;
    bool marlett = false;
    bool operator==(const TextOp&) const = default;
};
using PaintOp = std::variant<LineOp, BoxOp, TextOp>;

struct RoundFrameOp {
    int32_t right, bottom;  // RoundRect(0, 0, right, bottom, corner, corner), outline only
    int32_t corner;
    int32_t color;
    bool operator==(const RoundFrameOp&) const = default;
};

struct FieldPaintPlan {
    bool copyContainer = false;  // the container's pixels as the background
    std::vector<GradientOp> background;
    std::vector<GradientOp> band;
    std::optional<RoundFrameOp> frame;
    std::vector<LineOp> edges;  // single frame sides
    uint8_t blendAlpha = 0;     // the container laid over all of the above
    std::vector<PaintOp> top;   // title, value or swatch, symbol, grip, in order
    // The window's region: a rounded rectangle of this size, or none.
    std::optional<std::pair<int32_t, int32_t>> roundRegion;
    bool startFade = false;
};

inline constexpr uint32_t kTitleFormat = 0x4065;   // centre, vcentre, single line, tabs, path ellipsis
inline constexpr uint32_t kValueFormat = 0x4040;   // tabs, path ellipsis
inline constexpr uint32_t kCentredLine = 0x25;     // centre, vcentre, single line
inline constexpr int32_t kSwatchOutline = 0x404040;
inline constexpr int32_t kGripColor = 0xA0A0A0;

FieldPaintPlan PlanFieldPaint(const FieldPaintInput& in);

// The separator colour of the title line and the symbol line.
int32_t FieldSeparatorColor(const FieldPaintInput& in);

// The fade-in: 85 blends of the new picture over the shown one with the
// constant alphas 3, 6, ..., 255, then the end. 255 means no fade runs.
class FieldFade {
public:
    void Start() {
        alpha_ = 0;
        stop_ = false;
    }
    void ShowAtOnce() { alpha_ = 255; }
    // The edit box lost the focus: the next tick ends a running fade.
    void RequestStop() { stop_ = true; }
    // The alpha of this tick's blend, or nullopt when the fade ends.
    std::optional<uint8_t> Tick() {
        if (stop_ || alpha_ >= 255) return std::nullopt;
        alpha_ += 3;
        return static_cast<uint8_t>(alpha_);
    }
    int32_t Alpha() const { return alpha_; }

private:
    int32_t alpha_ = 255;
    bool stop_ = false;
};
