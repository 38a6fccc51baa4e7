/*
 * Keeps the settings of one brush, a fill and an outline, as plain specs. style_ decides what the
 * fill is: 1 to 7 a linear gradient, 8 a solid colour, 16 and up a hatch. Solid and hatch fills
 * are built at once by their setters, but a gradient needs the bounds of a path, so
 * updateGradientBounds_ marks it as due and AssignGradientBrush builds it. Colours are held as
 * ARGB values in primary_ and second_.
 */
#include "render/wordart/clsGDIbrush.h"

#include <cstdlib>

#include "base/ColorRoutines.h"
#include "base/Numbers.h"

// Gives a layout for styles 1 to 7 and nothing for other styles, which callers take as "no
// gradient fill". Under style 6 a box 80 high yields a rectangle 40 high.
std::optional<LinearGradientLayout> GradientLayoutFor(int32_t style, const BoxF& bounds, uint32_t primary,
                                                      uint32_t second) {
    LinearGradientLayout g;
    g.rect = bounds;
    g.startColor = primary;
    g.endColor = second;
    switch (style) {
    case 1: g.mode = 1; break;
    case 2: g.mode = 0; break;
    case 3: g.mode = 2; break;
    case 4: g.mode = 3; break;
    case 5:  // the bright band from near the top, second colour above
        g.rect.Top = bounds.Top * 0.3f;
        g.startColor = second;
        g.endColor = primary;
        break;
    case 6: g.rect.Height = bounds.Height / 2; break;  // repeats below the middle
    case 7:
        g.rect.Top = bounds.Top * 0.5f;
        g.startColor = second;
        g.endColor = primary;
        g.rotation = -5;
        break;
    default: return std::nullopt;
    }
    // GDI+ makes no gradient over a rectangle without area.
    if (!(g.rect.Width > 0) || !(g.rect.Height > 0)) return std::nullopt;
    return g;
}

// An opacity outside -100 to 100 counts as 100, and the sign is dropped, so -50 equals 50: 127.5,
// rounded to the even alpha 128. The low byte of rgb is red, so 0x0000FF at 100 becomes
// 0xFFFF0000.
uint32_t clsGDIbrush::MakeARGB(int32_t rgb, int32_t opacity) {
    if (opacity < -100 || opacity > 100) opacity = 100;
    const int32_t alpha = RoundHalfEven(std::abs(opacity) * 255.0 / 100.0);
    return ColorARGB(alpha, rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// The reverse of MakeARGB, with red back in the low byte. The whole division drops the fraction:
// an opacity of 70 is stored as alpha 178 and reads back as 69.
clsGDIbrush::ColorParts clsGDIbrush::SplitARGB(uint32_t argb) {
    ColorParts c;
    c.ColorBGRA = argb;
    c.Color = static_cast<int32_t>(((argb & 0xFF) << 16) | (argb & 0xFF00) | ((argb >> 16) & 0xFF));
    c.Opacity = static_cast<int32_t>((argb >> 24) * 100 / 255);
    return c;
}

// Ignored from style 8 up, where no gradient depends on the path's bounds.
void clsGDIbrush::SetUpdateGradientBounds(bool Update) {
    if (style_ < 8) updateGradientBounds_ = Update;
}

void clsGDIbrush::SetOffsets(float OffsetX, float OffsetY) {
    offsetX_ = OffsetX;
    offsetY_ = OffsetY;
}

// Clearing primary_ also keeps AssignGradientBrush from building a gradient until a colour is set
// again. style_ and second_ stay.
void clsGDIbrush::RemoveFill() {
    if (!fill_) return;
    fill_.reset();
    primary_ = 0;
    updateGradientBounds_ = false;
}

void clsGDIbrush::RemoveOutline() { outline_.reset(); }

// Builds the gradient fill over the path's loose bounds. A primary_ of 0 means no colour was set,
// so nothing is built and the present fill stays.
bool clsGDIbrush::AssignGradientBrush(const PathModel* thePath) {
    if (!thePath || primary_ == 0) return false;
    if (style_ >= 8) {
        updateGradientBounds_ = false;
        return false;
    }
    // Dropped before the layout is tried, so a path without area ends with no fill; the flag is
    // then left as it was.
    fill_.reset();
    // Without a second colour the gradient runs from the primary colour to itself.
    if (second_ == 0) second_ = primary_;
    const BoxF bounds = LooseBounds(*thePath);
    if (GradientLayoutFor(style_, bounds, primary_, second_)) {
        FillSpec f;
        f.kind = FillKind::Linear;
        f.primary = primary_;
        f.second = second_;
        f.style = style_;
        f.bounds = bounds;
        fill_ = f;
    }
    if (!fill_) return false;
    updateGradientBounds_ = false;
    return true;
}

// Values out of range fall back: a width below 1 to 1, a dash style outside 0 to 4 or a cap
// outside 0 to 3 to 0. ColorBGRA, when given, replaces both Color and Opacity.
void clsGDIbrush::SetOutlineAttributes(int32_t Color, int32_t Opacity, int32_t Width, int32_t Style, int32_t Cap,
                                       std::optional<uint32_t> ColorBGRA) {
    outline_.reset();
    outlineWidth_ = Width < 1 ? 1 : Width;
    dashStyle_ = (Style < 0 || Style > 4) ? 0 : Style;
    dashCap_ = (Cap < 0 || Cap > 3) ? 0 : Cap;
    outlineColor_ = ColorBGRA ? *ColorBGRA : MakeARGB(Color, Opacity);
    outline_ = OutlineSpec{outlineColor_, outlineWidth_, dashStyle_, dashCap_};
}

// Reads the stored settings, not outline_, so they are still reported after RemoveOutline.
clsGDIbrush::OutlineAttributes clsGDIbrush::GetOutlineAttributes() const {
    return {SplitARGB(outlineColor_), outlineWidth_, dashStyle_, dashCap_};
}

void clsGDIbrush::ReleaseTexture() {
#ifdef _WIN32
    texture_.reset();
#endif
}

void clsGDIbrush::SetGradientStyle(int32_t newStyle) {
    if (newStyle < 0 || newStyle > 9) return;
    // Comes before the comparison, so setting the same style again still drops the texture.
    ReleaseTexture();
    if (newStyle == style_) return;
    // Going to 8 or 9, or leaving 9, keeps the present fill and only raises the flag.
    const bool viaBounds = newStyle == 9 || style_ == 9 || newStyle == 8;
    style_ = newStyle;
    if (viaBounds) {
        updateGradientBounds_ = true;
        return;
    }
    RefreshFillForStyle();
}

void clsGDIbrush::RefreshFillForStyle() {
    if (!fill_) {
        // A gradient chosen before any fill exists is built at the next drawing.
        if (style_ != 0) updateGradientBounds_ = true;
        return;
    }
    // Only the fill goes here; primary_ is kept, unlike in RemoveFill, so a later gradient style
    // can use it.
    if (style_ == 0) {
        fill_.reset();
    } else if (fill_->kind == FillKind::Linear) {
        // A linear fill already holds its bounds, so the new style is applied to them at once
        // without a path.
        fill_->style = style_;
        if (!GradientLayoutFor(style_, fill_->bounds, fill_->primary, fill_->second)) fill_.reset();
    } else {
        updateGradientBounds_ = true;  // a gradient over the path's bounds at the next drawing
    }
}

void clsGDIbrush::RefreshFillColors() {
    // With the flag raised the fill is left alone, as AssignGradientBrush takes the colours from
    // primary_ and second_ itself.
    if (!fill_ || updateGradientBounds_) return;
    switch (fill_->kind) {
    case FillKind::Solid: fill_->primary = primary_; break;
    case FillKind::Linear:
    case FillKind::Hatch:
        fill_->primary = primary_;
        fill_->second = second_;
        break;
    case FillKind::Texture: break;
    }
}

void clsGDIbrush::SetGradientAttributes(int32_t PrimaryColor, int32_t GradientColor, int32_t PrimaryOpacity,
                                        int32_t GradientOpacity, std::optional<uint32_t> PrimaryColorBGRA,
                                        std::optional<uint32_t> GradientColorBGRA) {
    primary_ = PrimaryColorBGRA ? *PrimaryColorBGRA : MakeARGB(PrimaryColor, PrimaryOpacity);
    second_ = GradientColorBGRA ? *GradientColorBGRA : MakeARGB(GradientColor, GradientOpacity);
    RefreshFillColors();
}

bool clsGDIbrush::GetGradientAttributes(GradientAttributes& out) const {
    if (style_ < 0 || style_ > 7) return false;
    out.primary = SplitARGB(primary_);
    out.gradient = SplitARGB(second_);
    return true;
}

void clsGDIbrush::SetSolidFillAttributes(int32_t Color, int32_t Opacity, std::optional<uint32_t> ColorBGRA) {
    // Has to precede the new colour, since RemoveFill sets primary_ to 0.
    RemoveFill();
    ReleaseTexture();
    style_ = 8;
    updateGradientBounds_ = false;
    primary_ = ColorBGRA ? *ColorBGRA : MakeARGB(Color, Opacity);
    FillSpec f;
    f.kind = FillKind::Solid;
    f.primary = primary_;
    fill_ = f;
}

bool clsGDIbrush::GetSolidFillAttributes(ColorParts& out) const {
    if (style_ != 8) return false;
    out = SplitARGB(primary_);
    return true;
}

void clsGDIbrush::SetHatchBrushAttributes(int32_t ForeColor, int32_t BackColor, int32_t Style, int32_t ForeOpacity,
                                          int32_t BackOpacity, std::optional<uint32_t> ForeColorBGRA,
                                          std::optional<uint32_t> BackColorBGRA) {
    RemoveFill();
    ReleaseTexture();
    if (Style < 0 || Style > 52) Style = 0;
    // Hatch styles are stored 16 higher to stay clear of the other styles: hatch 5 becomes 21, and
    // GetHatchBrushAttributes takes the 16 off again.
    style_ = 16 + Style;
    updateGradientBounds_ = false;
    // The background is the primary colour and the foreground the second one; the getter relies on
    // the same order.
    primary_ = BackColorBGRA ? *BackColorBGRA : MakeARGB(BackColor, BackOpacity);
    second_ = ForeColorBGRA ? *ForeColorBGRA : MakeARGB(ForeColor, ForeOpacity);
    FillSpec f;
    f.kind = FillKind::Hatch;
    f.primary = primary_;
    f.second = second_;
    f.style = Style;
    fill_ = f;
}

bool clsGDIbrush::GetHatchBrushAttributes(HatchAttributes& out) const {
    if (style_ < 16 || style_ > 127) return false;
    out.fore = SplitARGB(second_);
    out.back = SplitARGB(primary_);
    out.Style = style_ - 16;
    return true;
}
