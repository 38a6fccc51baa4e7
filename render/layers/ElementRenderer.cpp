/*
 * Builds one element as an image and then places it on a canvas or encodes it. RenderElementWith
 * parses the size, has the painter make the text image, turns the record into a shape plan, has
 * the painter draw that plan, and lays the text over it. The finished image goes either to PNG
 * bytes or to DrawPlaced, which reads opacity, angle, position and shadow from the record. Numbers
 * that cannot be read are settled while planning, so the painter receives either a complete shape
 * or none. The caller's layer count is the only state carried from one element to the next.
 */
#include "render/layers/ElementRenderer.h"

#include <cmath>
#include <memory>

#include "app/SettingText.h"
#include "base/Numbers.h"
#include "image/c32bppDIB.h"
#include "render/layers/CropSelection.h"

namespace {
// The shape's step fails when a number does not fit its type.
void DropShape(ElementShapePlan& plan) { plan.choice = {}; }

// The rounded value is what must fit, not the raw one: for int16_t 32767.4 passes as 32767, while
// 32768 fails.
template <typename T>
bool RoundsInto(double v) {
    return NearestEvenInto<T>(v).has_value();
}

// Every untiled draw goes through here. A host image takes precedence: it is named in the options
// and the DC is passed as null.
bool Draw(c32bppDIB& image, const ElementCanvas& canvas, int32_t x, int32_t y, bool mirrored, int32_t opacity,
          float angle, bool centred) {
    RenderOptions o;
    o.destX = x;
    o.destY = y;
    // The negative height is what turns the image upside down; the width is given with it so that
    // the size stays the image's own.
    if (mirrored) {
        o.destWidth = image.Width();
        o.destHeight = -image.Height();
    }
    o.Opacity = opacity;
    o.Angle = angle;
    o.CenterOnDestXY = centred;
    o.destHostDIB = canvas.host;
    return image.Render(canvas.host ? nullptr : canvas.dc, o);
}

// The element's fading mirror image below it: a ramped copy drawn upside
// down, the element itself left as it was.
void DrawReflection(c32bppDIB& image, const ElementCanvas& canvas, const ElementRenderOptions& options, int32_t x,
                    int32_t y, int32_t opacity, float angle, bool centred) {
    // The alpha ramp changes pixels in place, so it is applied to a copy; the caller still has to
    // draw the original at full strength. If the copy fails, only the reflection is left out.
    std::unique_ptr<c32bppDIB> ramped;
    image.CopyImageTo(ramped);
    if (!ramped || !ramped->HasImage()) return;
    ramped->SetHighQualityInterpolation(image.HighQualityInterpolation());
    ramped->MakeImageAlphaGradient(options.reflectionPercent, options.reflectionOffset);
    Draw(*ramped, canvas, x, y, true, opacity, angle, centred);
}

void DrawPlaced(c32bppDIB& element, const ElementRecord& record, const ElementCanvas& canvas,
                const ElementRenderOptions& options) {
    const auto opacity = LeadingNumberToLong(record.ElementsOpacity);
    const auto angle = LeadingNumberToSingle(record.ElementsAngel);
    // Without a readable opacity and angle nothing is drawn, not even tiles. The caller still
    // counts its final layer, since this returns no result.
    if (!opacity || !angle) return;
    const int32_t O = *opacity;
    const float A = *angle;
    // Tiling replaces placement altogether: position, angle, shadow and reflection have no effect
    // on a tiled element.
    if (IsTileText(record.ElementsPos)) {
        TileOptions t;
        t.destWidth = canvas.width;
        t.destHeight = canvas.height;
        t.ColumnGap = t.RowGap = 5;
        t.Opacity = O;
        t.destHostDIB = canvas.host;
        element.TileImage(canvas.host ? nullptr : canvas.dc, t);
        return;
    }
    const ElementShadow shadow = ElementShadowFromText(record.ElementsShadowStyle);
    const bool spread = shadow == ElementShadow::Spread;
    const auto at = ElementPosition(record.ElementsPos, record.ElementsPos2, element.Width(), element.Height(),
                                    canvas.width, canvas.height, spread, canvas.offsetX, canvas.offsetY);
    if (!at) return;
    const int32_t x = at->x, y = at->y, hs = element.Height();
    // The field holds a choice position, and 0 asks for the reflection; the starting value "1"
    // means none.
    const bool reflection = Val(record.ElementsReflection) == 0;
    if (shadow == ElementShadow::None) {
        // The mirror is drawn before the element and turned by the opposite angle. With y 10 and
        // height 75 it is placed at 86. Its opacity is a fixed 100 here, whatever the record's own
        // opacity is.
        if (reflection) DrawReflection(element, canvas, options, x, y + hs + 1, 100, -A, false);
        Draw(element, canvas, x, y, false, O, A, false);
        return;
    }
    const auto depth = LeadingNumberToLong(record.ElementsShadowDepth);
    // An unreadable depth leaves the shadow null, and the steps below then skip it but still draw
    // the element. Centring depends on the style text alone, so it stays on for a spread style
    // even then.
    std::unique_ptr<c32bppDIB> shadowImage =
        depth ? element.CreateDropShadow(*depth, ColorTextToColor(record.ElementsShadowColor)) : nullptr;
    if (shadowImage) shadowImage->SetHighQualityInterpolation(true);
    // A spread shadow centres every draw, lowers the shadow's mirror one
    // pixel less and gives both mirrors the element's opacity.
    const int32_t mirrorOpacity = spread ? O : 100;
    // Draw order is back to front: the shadow's mirror, the element's mirror, the shadow, the
    // element. For a shadow 83 high at y 10 the mirror goes to 89, or to 90 when spread.
    if (reflection) {
        if (shadowImage)
            DrawReflection(*shadowImage, canvas, options, x, y + shadowImage->Height() - (spread ? 3 : 4),
                           mirrorOpacity, -A, spread);
        DrawReflection(element, canvas, options, x, y + hs + 1, mirrorOpacity, -A, spread);
    }
    if (shadowImage) Draw(*shadowImage, canvas, x, y, false, O, A, spread);
    Draw(element, canvas, x, y, false, O, A, spread);
}
}  // namespace

// Unreadable numbers become 0 here instead of cancelling the text: outline width 0 means no
// outline, and fill style 0 is passed on as the gradient style. Only an unknown alignment
// suppresses the text.
ElementTextPlan ElementTextPlanFor(const ElementRecord& r, const ElementSize& size) {
    ElementTextPlan p;
    p.text = ElementTextLines(r.ElementsText);
    p.font = ElementFontFromText(r.ElementsFont);
    p.alignment = ElementAlignmentFromText(r.ElementsAlignment);
    p.wordArtStyle = WordArtStyleFromText(r.ElementsFontStyle);
    p.color = ColorTextToColor(r.ElementsColor);
    p.color1 = ColorTextToColor(r.ElementsColor1);
    p.outlineColor = ColorTextToColor(r.ElementsColor3);
    p.outlineWidth = LeadingNumberToLong(r.ElementsFrameWidth).value_or(0);
    p.fillStyle = LeadingNumberToLong(r.ElementsColorStyle).value_or(0);
    p.width = size.width;
    p.height = size.height;
    return p;
}

// Fills the plan in full even when the shape is dropped, so the size stays valid for the element
// image and the text can still be drawn on it.
ElementShapePlan ElementShapePlanFor(const ElementRecord& r, const ElementSize& size, bool textureReadable) {
    ElementShapePlan p;
    p.choice = ElementShapeFromText(r.ElementsShape);
    p.width = size.width;
    p.height = size.height;
    p.frameWidth = Val(r.ElementsFrameWidth);
    p.box = ElementShapeBox(size.width, size.height, p.frameWidth);
    // Pen widths are rounded into 32 bits, the border frame's into 16, and
    // the circle's box is given in 16-bit numbers.
    const ElementBox& b = p.box;
    // Checked before the switch below, so a shape dropped here reaches the default case and has no
    // further fields read for it.
    if (!RoundsInto<int32_t>(p.frameWidth) ||
        (p.choice.shape == ElementShape::BorderFrame && !RoundsInto<int16_t>(p.frameWidth)) ||
        (p.choice.shape == ElementShape::Circle &&
         !(RoundsInto<int16_t>(b.x) && RoundsInto<int16_t>(b.width) && RoundsInto<int16_t>(b.height))))
        DropShape(p);
    p.color = ColorTextToColor(r.ElementsColor);
    p.color1 = ColorTextToColor(r.ElementsColor1);
    p.color2 = ColorTextToColor(r.ElementsColor2);
    p.color3 = ColorTextToColor(r.ElementsColor3);
    p.font = ElementFontFromText(r.ElementsFont);
    p.imageFile = r.ElementsImageFile;
    const auto colorStyle = LeadingNumberToLong(r.ElementsColorStyle);
    // A texture needs both a named file and the painter's word that it can be read; otherwise
    // ElementFill is told there is none and works from the colours and style.
    const bool texture = !r.ElementsImageFile.empty() && textureReadable;
    p.fill = ElementFill(colorStyle.value_or(0), texture, p.color1, p.color2);
    if (p.fill.kind == FillKind::Texture) p.fill.texture.file = r.ElementsImageFile;
    if (p.frameWidth != 0) {
        p.pen.kind = FillKind::Solid;
        p.pen.width = static_cast<float>(p.frameWidth);
    }
    p.pen.color = p.color3;
    // Each case reads only the numbers its own shape uses, so an unreadable radius drops a
    // rectangle but has no effect on a circle or a triangle.
    switch (p.choice.shape) {
    case ElementShape::Badge: {
        const auto badge = BadgeGeometryFor(size.width, size.height, p.frameWidth, Val(r.ElementsTouch),
                                            Val(r.ElementsTouchSize));
        if (badge) p.badge = *badge;
        else DropShape(p);
        break;
    }
    case ElementShape::Rectangle:
    case ElementShape::Button:
    case ElementShape::Picture: {
        const auto radius = LeadingNumberToInteger(r.ElementsRadiusSize);
        if (radius) p.radius = *radius;
        else DropShape(p);
        break;
    }
    case ElementShape::Triangle:
    case ElementShape::Arrow: {
        const auto direction = LeadingNumberToInteger(r.ElementsDirection);
        if (direction) p.direction = *direction;
        else DropShape(p);
        break;
    }
    case ElementShape::Calendar: {
        const auto date = ParseCalendarDate(r.ElementsText);
        if (date) p.date = *date;
        else DropShape(p);
        break;
    }
    default: break;
    }
    return p;
}

// Must be asked after planning, because the badge's side comes from its computed geometry and not
// from the record.
ElementSize ElementImageSize(const ElementShapePlan& plan) {
    if (plan.choice.shape == ElementShape::Badge) return {plan.badge.side, plan.badge.side};
    return {plan.width, plan.height};
}

std::vector<uint8_t> RenderElementWith(IElementPainter& painter, const ElementRecord& record,
                                       const ElementCanvas& canvas, const ElementRenderOptions& options,
                                       int32_t& layerCount) {
    std::vector<uint8_t> png;
    const auto size = ParseElementSize(record.ElementsSize);
    // A size that cannot be parsed ends the work before any layer is counted.
    if (!size) return png;

    c32bppDIB textImage;
    textImage.SetHighQualityInterpolation(options.highQuality);
    painter.MakeTextImage(ElementTextPlanFor(record, *size), textImage);
    layerCount += 1;

    const bool textureReadable = !record.ElementsImageFile.empty() && painter.CanReadPicture(record.ElementsImageFile);
    const ElementShapePlan plan = ElementShapePlanFor(record, *size, textureReadable);
    const ElementSize imageSize = ElementImageSize(plan);
    c32bppDIB element;
    element.SetHighQualityInterpolation(options.highQuality);
    if (!element.InitializeDIB(imageSize.width, imageSize.height)) return png;
    element.SetAlpha(2);
    // The shape goes on first so that the text covers it. The count grows only if the painter
    // reports that it drew something.
    if (plan.choice.shape != ElementShape::None && painter.DrawShape(plan, element)) layerCount += 1;

    // Tests the record's text and not the plan: a calendar whose date could not be parsed has lost
    // its shape in the plan, yet its date text must still not be printed as a caption.
    if (!IsCalendarShapeText(record.ElementsShape)) {
        if (textImage.HasImage()) {
            // The element's size is read again here because drawing a badge may have resized the
            // image; centring on the earlier square would misplace the text.
            const ElementPoint at =
                ElementTextOffset(element.Width(), element.Height(), textImage.Width(), textImage.Height());
            RenderOptions o;
            o.destX = at.x;
            o.destY = at.y;
            o.destHostDIB = &element;
            textImage.Render(nullptr, o);
        }
        // Counted even when the text image is empty. A drawn rectangle therefore adds 4 in all,
        // and a drawn calendar 3.
        layerCount += 1;
    }
    textImage.DestroyDIB();

    if (options.pngOnly) element.SaveToStream_PNG(png);
    else DrawPlaced(element, record, canvas, options);
    layerCount += 1;
    return png;
}
