// The upper layers of a composition, in their fixed order: effects, mask,
// 3-D border, overlays, tag corner, template elements, element rows, pen
// layer and torn edges, shadow, the picture onto the output, frame line,
// reflection and perspective.
#include <algorithm>
#include <cstring>
#include <string>

#include "app/SettingText.h"
#include "app/modCommon.h"
#include "app/modLanguage.h"
#include "app/modLanguageTexts.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "compose/ColourLimit.h"
#include "compose/Composition.h"
#include "compose/SaveRules.h"
#include "compose/ScriptFormat.h"
#include "render/layers/IElementList.h"

namespace {
// A pen layer nobody drew on holds only zero bytes: cut out of the picture
// or laid over it, it changes no pixel.
bool HoldsDrawing(const c32bppDIB& layer) {
    const PixelView view = layer.View();
    if (view.empty()) return false;
    const uint8_t* bytes = view.data;
    const size_t size = static_cast<size_t>(view.byteSize());
    return bytes[0] != 0 || std::memcmp(bytes, bytes + 1, size - 1) != 0;
}

// The tag corner's polygon for a picture of wd x ht and size sz; empty for
// a value that names no corner or side.
std::vector<PathPoint> TagPolygon(std::u16string_view tag, int32_t wd, int32_t ht, int32_t sz) {
    struct Side {
        int32_t id;
        std::vector<PathPoint> points;
    };
    const Side sides[] = {
        {262, {{0, 0}, {sz, 0}, {0, sz}}},
        {264, {{wd - 1, 0}, {wd - 1, sz}, {wd - sz - 1, 0}}},
        {256, {{0, ht - 1}, {0, ht - sz - 1}, {sz, ht - 1}}},
        {258, {{wd - 1, ht - 1}, {wd - sz - 1, ht - 1}, {wd - 1, ht - sz - 1}}},
        {263, {{0, 0}, {wd - 1, 0}, {wd - 1, sz}, {0, sz}}},
        {257, {{0, ht - sz - 1}, {wd - 1, ht - sz - 1}, {wd - 1, ht - 1}, {0, ht - 1}}},
        {259, {{0, 0}, {sz, 0}, {sz, ht - 1}, {0, ht - 1}}},
        {261, {{wd - 1, 0}, {wd - 1, ht - 1}, {wd - sz - 1, ht - 1}, {wd - sz - 1, 0}}},
    };
    for (const Side& side : sides)
        if (tag == UiText(side.id)) return side.points;
    return {};
}

}  // namespace

std::vector<std::u16string> Composition::TemplateElementRecords() const {
    std::vector<std::u16string> records;
    for (const std::u16string& line : state_.ScriptElementLines) {
        const std::vector<std::u16string> fields = SplitText(line, u"###");
        if (fields.size() >= 4 && TextToFlag(fields[2]).value_or(false)) records.push_back(fields[3]);
    }
    return records;
}

std::vector<std::u16string> Composition::ElementRowRecords(int32_t skippedRow) const {
    std::vector<std::u16string> records;
    IElementList& rows = host_.ElementList();
    if (rows.ListCount() == 0 || !host_.Option(ComposeOption::ActionEnabled)) return records;
    for (int32_t k = 0; k < rows.ListCount(); ++k) {
        if (k == skippedRow || host_.ElementListKey(k) != u"ScriptElements" || !rows.ListIndexChecked(k)) continue;
        std::u16string record = rows.ListOther(k);
        if (!record.empty() && record.find(app_.ListSeparator) != std::u16string::npos)
            records.push_back(std::move(record));
    }
    return records;
}

bool Composition::GifBorderInForce() const {
    // Either sign will do: a GIF mask file, or a mask picture decoded from
    // a GIF (a template's picture entry among them).
    return ::GifBorderInForce(host_.ReadSetting(u"ImageMask", u""), !MaskFilePath().empty(),
                              state_.MaskImage.ImageType());
}

void Composition::HoldEffectSwitches(bool hold) {
    holdEffects_ = hold;
    heldEffects_.reset();
}

// Over the built-in table, so a language file without the effect names
// cannot switch them all off.
std::vector<int16_t> Composition::EffectsSwitchedOn() {
    if (holdEffects_ && heldEffects_) return *heldEffects_;
    std::vector<int16_t> on;
    const size_t effects = BuiltinEffectNames().size();
    for (size_t n = 0; n < effects; ++n) {
        const std::u16string name = u"ImageEffect" + NumberText(static_cast<int64_t>(n) + 1);
        if (TextToFlag(host_.ReadSetting(name, u"False")).value_or(false)) on.push_back(static_cast<int16_t>(n));
    }
    if (holdEffects_) heldEffects_ = on;
    return on;
}

void Composition::ComposeUpperLayers(c32bppDIB& pictureLayer, bool saveNow) {
    ImageSettings& s = state_.Settings;
    const bool highQuality = host_.Option(ComposeOption::HighQuality);
    const bool drag = Dragging();
    const int32_t W = app_.OutputWidth, H = app_.OutputHeight;
    const int32_t i = s.ImageFrameWidth + RoundHalfEven(s.ImageBackShapeFrameWidth / 2.0);
    const bool inset = s.ImageFrameWidth != 0 || s.ImageBackShapeFrameWidth != 0 || s.ImageRadiusSize1 != 0 ||
                       s.ImageRadiusSize2 != 0 || s.ImageRadiusSize3 != 0 || s.ImageRadiusSize4 != 0;
    const CornerSet styles{static_cast<int16_t>(s.ImageRadiusTL), static_cast<int16_t>(s.ImageRadiusTR),
                           static_cast<int16_t>(s.ImageRadiusBL), static_cast<int16_t>(s.ImageRadiusBR)};
    const CornerSet radii{static_cast<int16_t>(s.ImageRadiusSize1), static_cast<int16_t>(s.ImageRadiusSize2),
                          static_cast<int16_t>(s.ImageRadiusSize3), static_cast<int16_t>(s.ImageRadiusSize4)};
    const float reflectionShare = (host_.RadioIndex(ComposeRadio::ImageReflectionValue) + 1) / 10.0f;

    // 1. Effects.
    if (!drag) {
        const std::vector<int16_t> on = EffectsSwitchedOn();
        for (const int16_t n : on) toolkit_.ApplyEffect(pictureLayer, n, host_.StatusProgress());
        // Effects keep colour bytes as computed, which may lie above their
        // alpha; later blends would overflow on them.
        if (!on.empty()) LimitColourToAlpha(pictureLayer);
    }

    // 2. Mask.
    const bool skipMask = extension_ == u"gif" && GifBorderInForce() && !drag;
    c32bppDIB& mask = state_.MaskImage;
    if (!skipMask && mask.Width() > 0 && mask.Height() > 0) {
        if (host_.RadioIndex(ComposeRadio::ImageSizeControl) == 1) mask.Resize(W, H);
        if (inset) {
            const int32_t m = s.ImageBackShapeFrameWidth + s.ImageFrameWidth;
            RoundRectCall call;
            call.x1 = call.y1 = static_cast<float>(m);
            call.x2 = static_cast<float>(W - m - 1);
            call.y2 = static_cast<float>(H - m - 1);
            call.fill.kind = FillKind::Texture;
            // The mask in memory is the texture: no PNG round trip.
            call.fill.texture.picture = &mask;
            call.fill.color1 = s.ImageBackShapeColor1;
            call.fill.color2 = s.ImageBackShapeColor2;
            call.pen.color = s.ImageBackShapeColor3;
            call.fill.gradientDirection = s.ImageBackShapeColorStyle;
            call.cornerStyles = styles;
            call.cornerRadii = radii;
            toolkit_.DrawRoundRect(pictureLayer, call);
        } else {
            toolkit_.RenderPicture(mask, pictureLayer, 0, 0, 100, 0);
        }
    }

    // 3. 3-D border.
    if (s.ImageBackShapeFrameWidth > 0) {
        RoundRectCall call;
        call.x1 = call.y1 = static_cast<float>(i);
        call.x2 = static_cast<float>(W - i - 1);
        call.y2 = static_cast<float>(H - i - 1);
        call.pen.kind = FillKind::Solid;
        call.pen.width = static_cast<float>(s.ImageBackShapeFrameWidth);
        call.pen.color = s.ImageBackShapeColor3;
        call.fill.color1 = s.ImageBackShapeColor1;
        call.fill.color2 = s.ImageBackShapeColor2;
        call.fill.gradientDirection = s.ImageBackShapeColorStyle;
        call.fill.alpha1 = call.fill.alpha2 = call.pen.alpha = static_cast<uint8_t>(BackShapeAlpha());
        call.cornerStyles = styles;
        call.cornerRadii = radii;
        toolkit_.DrawRoundRect(pictureLayer, call);
    }

    if (!drag) {
        // 4, 5. Light and texture overlays.
        for (const bool texture : {false, true}) {
            const int32_t style =
                host_.RadioIndex(texture ? ComposeRadio::ImageDraw : ComposeRadio::ImageLight);
            if (style <= 0) continue;
            OverlayCall call;
            call.texture = texture;
            call.style = style;
            call.frameWidth = s.ImageFrameWidth;
            call.backShapeFrameWidth = s.ImageBackShapeFrameWidth;
            call.cornerStyles = styles;
            call.cornerRadii = radii;
            call.strength = host_.RadioIndex(texture ? ComposeRadio::ImageDrawValue : ComposeRadio::ImageLightValue);
            call.highQuality = highQuality;
            toolkit_.DrawOverlay(pictureLayer, call);
        }

        // 6. Tag corner.
        if (s.ImageTagRadius != UiText(249)) {
            PolygonCall call;
            call.points = TagPolygon(s.ImageTagRadius, pictureLayer.Width(), pictureLayer.Height(),
                                     s.ImageTagRadiusSize);
            if (!call.points.empty()) {
                const auto alpha = static_cast<uint8_t>(std::clamp(s.ImageTagRadiusOpacity * 255 / 100, 0, 255));
                call.fill.kind = FillKind::Solid;
                call.fill.color1 = s.ImageTagRadiusColor;
                call.fill.alpha1 = alpha;
                call.pen.kind = FillKind::Solid;
                call.pen.width = 1.0f;
                call.pen.color = s.ImageTagRadiusBorderColor;
                call.pen.alpha = alpha;
                toolkit_.FillPolygon(pictureLayer, call);
            }
        }

        // 7. The applied template's elements, drawn once.
        for (const std::u16string& record : TemplateElementRecords())
            toolkit_.DrawElement(pictureLayer, {record, W, H, highQuality, reflectionShare,
                                                app_.ReflectionPercentOffset});
        state_.ScriptElementLines.clear();
    }

    // 8. Element rows, the last row on top; during a drag the dragged row is
    // drawn by the canvas itself.
    for (const std::u16string& record : ElementRowRecords(drag ? host_.ElementListIndex() : -1))
        toolkit_.DrawElement(pictureLayer, {record, W, H, highQuality, reflectionShare, app_.ReflectionPercentOffset});

    // 9. Hand drawing and torn edges.
    if (!drag) {
        c32bppDIB& pen = state_.PenLayer;
        pen.LoadDIBinDC(false);
        if (HoldsDrawing(pen)) {
            if (host_.ReadSetting(u"DrawPenEnable", UiText(378)) == UiText(417))
                toolkit_.CutOutPenLayer(pen, pictureLayer);
            toolkit_.RenderPicture(pen, pictureLayer, 0, 0, 100, 0);
        }
        TornEdgeOptions torn;
        torn.tBorder = s.ImageTornEdge1;
        torn.bBorder = s.ImageTornEdge2;
        torn.lBorder = s.ImageTornEdge3;
        torn.rBorder = s.ImageTornEdge4;
        toolkit_.TearEdges(pictureLayer, torn);
    }
    // 10.
    pictureLayer.LoadDIBinDC(false);

    c32bppDIB& output = state_.OutputImage;
    // 11. Shadow under the picture.
    if (!drag && s.ImageShadowStyle > 0)
        toolkit_.DrawShadow(pictureLayer, output, s.ImageShadowStyle, s.ImageShadowDepth, s.ImageShadowColor,
                            std::min(s.ImageOpacity, s.ImageOpacityBack), s.ImageCanvasRotate);
    // 12.
    toolkit_.RenderPicture(pictureLayer, output, 0, 0, s.ImageOpacity, s.ImageCanvasRotate);
    pictureLayer.DestroyDIB();
    if (drag) return;

    // 13. Outer frame line: the pen is centred on the edge.
    if (s.ImageBorderFrameWidth > 0) {
        RoundRectCall call;
        call.x2 = static_cast<float>(W - 1);
        call.y2 = static_cast<float>(H - 1);
        call.pen.kind = FillKind::Solid;
        call.pen.width = 2.0f * s.ImageBorderFrameWidth;
        call.pen.color = s.ImageBorderColor;
        call.fill.color1 = call.fill.color2 = s.ImageBorderColor;
        toolkit_.DrawRoundRect(output, call);
    }
    // 14. Reflection.
    if (host_.Option(ComposeOption::ShowImageReflection)) {
        ReflectionArgs args;
        args.Percent = reflectionShare;
        args.Offset = app_.ReflectionPercentOffset;
        args.BackColor = s.ImageFrameColor;
        args.BackOpacity = s.ImagePNGOpacity;
        args.HighQuality = highQuality;
        args.Darken = host_.Option(ComposeOption::ShowImageReflectionBlurEffect);
        toolkit_.Reflect(output, args);
    }
    // 15. Perspective: a selected element row holds it back on the screen
    // only, so that a saved file does not depend on the selection.
    if (host_.Option(ComposeOption::ImageStyle) && (host_.ElementListIndex() == -1 || saveNow)) {
        const bool reflection = host_.Option(ComposeOption::ShowImageReflection);
        toolkit_.Perspective(output, reflection ? 0.05f : 0.065f, reflection ? 0.1f : 0.085f);
    }
}
