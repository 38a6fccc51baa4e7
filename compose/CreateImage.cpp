// CreateImage: one composition at a time, and a composition's set-up, the
// source preparation and the base layers (back shape and content); the
// upper layers and the display follow in ComposeLayers.cpp and
// ComposeDisplay.cpp.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <utility>

#include "app/ISettingsRows.h"
#include "app/SettingText.h"
#include "app/modCommon.h"
#include "app/modLanguage.h"
#include "base/Numbers.h"
#include "base/ScopeGuard.h"
#include "base/Text.h"
#include "compose/Composition.h"
#include "compose/CompositionBudget.h"
#include "compose/CompositionPreparation.h"
#include "compose/WorkAreaSize.h"
#include "palette/anigif/IAniGifPlayer.h"
#include "render/layers/CropSelection.h"
#include "render/layers/ElementLayout.h"
#include "render/layers/ElementRecord.h"

namespace {
bool HasX(std::u16string_view text) { return text.find_first_of(u"xX") != std::u16string_view::npos; }

// ImageSize2 sets a picture area and ImagePos places it.
bool HasPictureArea(const ImageSettings& s) { return HasX(s.ImageSize2) && s.ImageSize2 != u"0x0" && HasX(s.ImagePos); }

// Where the source goes, first match wins: onto a canvas one pixel larger
// than the picture area, onto one of the crop's size (which then sets the
// output's), as it is (the source's own size), or onto one a pixel larger
// than the output. The sizes in 64 bits: the area's sides may be any the
// size text holds.
struct SourceCanvas {
    enum class Kind { PictureArea, Crop, AsItIs, Output } kind = Kind::Output;
    int64_t width = 0;
    int64_t height = 0;
};

SourceCanvas SourceCanvasFor(const ImageSettings& s, bool ownSize, const CropRect& crop, int32_t outputWidth,
                             int32_t outputHeight) {
    using Kind = SourceCanvas::Kind;
    if (HasPictureArea(s)) {
        const PixelSize area = SizeFromWidthByHeight(s.ImageSize2).value_or(PixelSize{});
        return {Kind::PictureArea, int64_t{area.Width} + 1, int64_t{area.Height} + 1};
    }
    if (ownSize && HasCropSelection(crop)) return {Kind::Crop, crop.width, crop.height};
    if (ownSize) return {Kind::AsItIs};
    return {Kind::Output, int64_t{outputWidth} + 1, int64_t{outputHeight} + 1};
}
}  // namespace

int32_t Composition::BackShapeAlpha() const {
    return std::clamp(RoundHalfEven(state_.Settings.ImageOpacityBack / 100.0 * 255.0), 0, 255);
}

void Composition::CreateImage(std::u16string_view fileName, bool saveNow) {
    // The hold the window answers to a Change while composing. Counted by
    // the call, not the window's state: a composition shows the window idle
    // as it ends, before its call (and the held ones) have returned.
    if (composing_) {
        if (!held_ || !held_->saveNow || saveNow) held_ = HeldCall{std::u16string(fileName), saveNow};
        return;
    }
    composing_ = true;
    const ScopeExit done([this] { composing_ = false; });
    Compose(fileName, saveNow);
    if (!held_) return;
    // What the caller reads of its own call stays as that call left it: a
    // save's result, whether the user declined it, its path and its status
    // text.
    const bool saved = app_.SaveFlags[0], declined = app_.SaveDeclined;
    const std::u16string appPath = app_.OutputPath, path = state_.OutputPath, message = endMessage_;
    bool heldSaved = false;
    while (held_) {
        const HeldCall call = *std::exchange(held_, std::nullopt);
        Compose(call.fileName, call.saveNow);
        heldSaved = heldSaved || call.saveNow;
    }
    if (!saveNow || heldSaved) return;
    app_.SaveFlags[0] = saved;
    app_.SaveDeclined = declined;
    app_.OutputPath = appPath;
    state_.OutputPath = path;
    host_.SetStatusText(message);
}

bool Composition::IsNewChange(std::u16string change) {
    // The composition that shows a change asked for now is the next one to
    // start: a held call starts right after the running composition.
    if (lastChange_ && lastChange_->text == change && started_ <= lastChange_->composition) return false;
    lastChange_ = NotedChange{std::move(change), started_ + 1};
    return true;
}

void Composition::Compose(std::u16string_view fileName, bool saveNow) {
    ++started_;
    if (saveNow) beforeSave_ = StatusBeforeSave{host_.StatusText(), app_.SaveFlags[0], app_.OutputPath, state_.OutputPath};
    else beforeSave_.reset();
    app_.Window.Set(WindowState::Composing);
    state_.ComposeStartTick = host_.TickCount();
    if (host_.Player().PlayerVisible()) host_.Player().SetPlayerVisible(false);
    if (!host_.Option(ComposeOption::RefreshNow) && !Dragging()) {
        ShowSourceOnly();
        return;
    }
    if (!fileName.empty())
        extension_ = LowerExtension(fileName);
    else
        extension_ = FormatExtension(LeadingNumberToLong(host_.ReadSetting(u"ImageFormat", u"1")).value_or(0));
    host_.SetStatusText(UiText(239));
    host_.PumpMessages();
    host_.SetSettingsPanelEnabled(app_.MaskKind != 2);
    if (app_.MaskKind == 2 && host_.SettingsPanelVisible()) {
        host_.SlideSettingsPanel(true);
        app_.Window.Set(WindowState::Composing);
    }
    if (!Dragging()) {
        saving_ = saveNow;
        const ScopeExit preparedFor([this] { saving_ = false; });
        if (!SetUp(fileName)) {
            app_.SaveFlags[0] = false;
            app_.SaveDeclined = false;
            EndCall(saveNow);
            return;
        }
        PrepareSource();
        PreparePenLayer();
    }
    c32bppDIB pictureLayer;
    ComposeBaseLayers(pictureLayer, saveNow);
    ComposeUpperLayers(pictureLayer, saveNow);
    ShowOnWorkArea(saveNow);
    EndCall(saveNow);
}

double Composition::HeightFactor() const {
    return ReflectionHeightFactor(host_.Option(ComposeOption::ShowImageReflection),
                                  host_.RadioIndex(ComposeRadio::ImageReflectionValue));
}

bool Composition::MaskToBlame() const {
    CompositionSizes shown = PlannedSizes(HeightFactor());
    if (shown.border) shown.border->saved = false;
    if (FitsCompositionBudget(shown)) return false;  // only the save's frames do not fit
    if (sizeFromMask_) return true;
    return !MaskFilePath().empty() && FitsCompositionBudget(PlannedSizes(HeightFactor(), false));
}

bool Composition::SetUp(std::u16string_view fileName) {
    const int32_t shownWidth = app_.OutputWidth, shownHeight = app_.OutputHeight;
    InitSetting(fileName);
    const bool highQuality = host_.Option(ComposeOption::HighQuality);
    const double f = HeightFactor();
    const bool sized = app_.OutputWidth != 0 && app_.OutputHeight != 0;
    CompositionSizes sizes;
    if (sized) sizes = PlannedSizes(f);
    const bool fits = !sized || FitsCompositionBudget(sizes);
    if (maskRefused_ || (!fits && MaskToBlame())) {
        // A mask or template that cannot be loaded, or whose sizes cannot be
        // held, is not applied, and not kept for the next composition.
        app_.OutputWidth = shownWidth;
        app_.OutputHeight = shownHeight;
        RefuseMask();
        return false;
    }
    // The work area's background is kept for the next composition only
    // where the budget holds that copy too.
    keepBackdrop_ = false;
    if (sized && fits) {
        sizes.workAreaKept = true;
        keepBackdrop_ = FitsCompositionBudget(sizes);
    }
    if (!keepBackdrop_) backdrop_.Forget();
    if (!fits) {
        // Refused before any layer or surface is made: the work area keeps
        // the picture it shows, and the size the layout and the mouse use
        // stays that picture's.
        app_.OutputWidth = shownWidth;
        app_.OutputHeight = shownHeight;
        host_.ShowAutoClosingMessage(UiText(336), 3000);
        return false;
    }
    if (app_.OutputWidth == 0 || app_.OutputHeight == 0) {
        host_.ShowAutoClosingMessage(UiText(336), 3000);
        host_.SetWorkAreaSize(host_.ScreenWidth(), host_.ScreenHeight());
        toolkit_.FillWorkArea(host_.WorkAreaDC(), host_.ScreenWidth(), host_.ScreenHeight(), app_.ThemeLightColor,
                              highQuality, 0);
        host_.Resize();
        return false;
    }
    if (host_.CropViewShown()) return false;
    ImageSettings& s = state_.Settings;
    if (app_.OutputWidth / 2.0 < s.ImageFrameWidth) s.ImageFrameWidth = RoundHalfEven(app_.OutputWidth / 2.0);
    if (app_.OutputHeight / 2.0 < s.ImageFrameWidth) s.ImageFrameWidth = RoundHalfEven(app_.OutputHeight / 2.0);
    // Stored only when the next start would take it back: a larger size,
    // set before any layer is made, would be left behind by a composition
    // that never ends.
    if (KeepsNewPictureSize(app_.OutputWidth, app_.OutputHeight, host_.ScreenWidth(), host_.ScreenHeight())) {
        host_.WriteSetting(u"DefaultNewImageWidth", NumberText(app_.OutputWidth));
        host_.WriteSetting(u"DefaultNewImageHeight", NumberText(app_.OutputHeight));
    }

    const WorkAreaExtent extent =
        WorkAreaSizeFor(app_.OutputWidth, app_.OutputHeight, host_.ScreenWidth(), host_.ScreenHeight(), f);
    host_.SetWorkAreaSize(extent.width, extent.height);
    // One copy of the work area is kept at a time, of its size now.
    if (backdrop_.KeptWidth() != host_.WorkAreaWidth() || backdrop_.KeptHeight() != host_.WorkAreaHeight())
        backdrop_.Forget();
    return true;
}

bool Composition::OwnSizeWanted() const { return state_.Settings.ImageSize == UiText(255) && !MaskSizeWins(); }

CompositionSizes Composition::PlannedSizes(double heightFactor, bool withMask) const {
    CompositionSizes sizes;
    sizes.output = {app_.OutputWidth, app_.OutputHeight};
    sizes.heightFactor = heightFactor;
    sizes.screen = {host_.ScreenWidth(), host_.ScreenHeight()};
    if (app_.SourceLoaded) {
        // Weighed by what it declares; by its decode only where it declares
        // nothing the walk reads (the decode weighed it alone first).
        sizes.source = toolkit_.DeclaredSize(state_.SourceBytes)
                           .value_or(toolkit_.PictureSize(state_.SourceBytes).value_or(PixelSize{}));
        const SourceCanvas canvas = SourceCanvasFor(state_.Settings, OwnSizeWanted(), state_.CropRegion,
                                                    app_.OutputWidth, app_.OutputHeight);
        if (canvas.kind == SourceCanvas::Kind::Crop)
            sizes.crop = PixelSize{state_.CropRegion.width, state_.CropRegion.height};
        if (canvas.kind != SourceCanvas::Kind::AsItIs) sizes.placed = {{canvas.width, canvas.height}};
    }
    if (withMask) {
        sizes.mask = maskDeclared_;
        if (border_ && extension_ == u"gif") {
            sizes.border = border_;
            sizes.border->saved = saving_;
        }
    }
    const ElementRecord starting = StartingElementRecord(app_.ProductName);
    for (const auto& records :
         {withMask ? TemplateElementRecords() : std::vector<std::u16string>{}, ElementRowRecords(-1)}) {
        for (const std::u16string& record : records) {
            const ElementRecord element = ParseElementRecord(record, starting);
            // A size text that holds no number draws nothing.
            const auto box = ParseElementSize(element.ElementsSize);
            if (!box) continue;
            CompositionSizes::Element e{{box->width, box->height}, {}};
            if (!element.ElementsImageFile.empty())
                e.picture = toolkit_.DeclaredFileSize(element.ElementsImageFile).value_or(PixelSize{});
            sizes.elements.push_back(e);
        }
    }
    return sizes;
}

// After the source is placed: a crop of the source at its own size sets the
// output size only then, and the pen draws on the output's pixels, so a
// layer of another size starts again empty at the output's size.
void Composition::PreparePenLayer() {
    c32bppDIB& pen = state_.PenLayer;
    if (pen.HasImage() && pen.Width() == app_.OutputWidth && pen.Height() == app_.OutputHeight) return;
    pen.SetAlpha(2);
    pen.SetHighQualityInterpolation(host_.Option(ComposeOption::HighQuality));
    pen.InitializeDIB(app_.OutputWidth, app_.OutputHeight);
}

double Composition::AnchorPosition(int32_t canvasWidth, int32_t canvasHeight) {
    if (state_.RandomAnchor < 0 || state_.RandomAnchorCanvasWidth != canvasWidth ||
        state_.RandomAnchorCanvasHeight != canvasHeight) {
        if (random_) {
            state_.RandomAnchor = random_();
        } else {
            static std::mt19937_64 engine{std::random_device{}()};
            state_.RandomAnchor = std::uniform_real_distribution<double>(0.0, 1.0)(engine);
        }
        state_.RandomAnchorCanvasWidth = canvasWidth;
        state_.RandomAnchorCanvasHeight = canvasHeight;
    }
    return state_.RandomAnchor;
}

void Composition::PrepareSource() {
    if (!app_.SourceLoaded) {
        sourceCache_.Forget();
        state_.PreparedSourceStream.clear();
        state_.PreparedSourcePicture.reset();
        return;
    }
    const ImageSettings& s = state_.Settings;
    const int32_t cut = host_.RadioIndex(ComposeRadio::ImageCut);
    SourcePreparation preparation;
    PlacementArgs& args = preparation.placement;
    args.Crop = state_.CropRegion;
    args.Margin = s.ImageFrameWidth;
    args.ScaleFactor = 1.0f;
    args.HighQuality = host_.Option(ComposeOption::HighQuality);
    args.Rotation = s.ImageRotate;
    args.Flip = s.ImageFlip;
    args.Opacity = s.ImageOpacityBack;
    const SourceCanvas canvas =
        SourceCanvasFor(s, OwnSizeWanted(), state_.CropRegion, app_.OutputWidth, app_.OutputHeight);
    if (canvas.kind == SourceCanvas::Kind::AsItIs) {
        // Only the opacity shapes the source used at its own size.
        preparation = {};
        preparation.way = s.ImageOpacityBack >= 100 ? SourcePreparation::Way::AsItIs : SourcePreparation::Way::Faded;
        if (preparation.way == SourcePreparation::Way::Faded) preparation.opacity = s.ImageOpacityBack;
    } else {
        // Within 32 bits: the set-up refused a canvas beyond the picture budget.
        args.CanvasWidth = static_cast<int32_t>(canvas.width);
        args.CanvasHeight = static_cast<int32_t>(canvas.height);
        if (canvas.kind == SourceCanvas::Kind::Crop) {
            app_.OutputWidth = state_.CropRegion.width;
            app_.OutputHeight = state_.CropRegion.height;
            args.Mode = kPlaceCropFill;
            args.CropAnchor = cut;
        } else {
            args.Mode = cut == 4 ? kPlaceStretch : kPlaceCropFill;
            args.CropAnchor = cut == 4 ? 0 : cut;
        }
        if (args.Mode == kPlaceCropFill && args.CropAnchor == 3)
            args.RandomAnchor = AnchorPosition(args.CanvasWidth, args.CanvasHeight);
        else
            state_.RandomAnchor = -1;  // another anchor: the next random one is drawn anew
    }
    const PreparedSourceCache::Key key = sourceCache_.KeyFor(preparation, state_.SourceBytes);
    if (sourceCache_.Holds(key, state_)) return;
    // The one prepared before goes before the new one is made: the
    // composition's budget counts one.
    sourceCache_.Forget();
    state_.PreparedSourceStream.clear();
    state_.PreparedSourcePicture.reset();
    switch (preparation.way) {
        case SourcePreparation::Way::AsItIs: state_.PreparedSourceStream = state_.SourceBytes; break;
        case SourcePreparation::Way::Faded:
            state_.PreparedSourceStream = toolkit_.FadedSource(state_.SourceBytes, s.ImageOpacityBack);
            break;
        case SourcePreparation::Way::Placed: toolkit_.PlaceSource(state_, state_.SourceBytes, args); break;
    }
    sourceCache_.Keep(key);
}

void Composition::ComposeBaseLayers(c32bppDIB& pictureLayer, bool saveNow) {
    const ImageSettings& s = state_.Settings;
    const bool highQuality = host_.Option(ComposeOption::HighQuality);
    const int32_t W = app_.OutputWidth, H = app_.OutputHeight;
    c32bppDIB& output = state_.OutputImage;
    output.DestroyDIB();
    output.SetHighQualityInterpolation(highQuality);
    output.InitializeDIB(W, H);

    if (!Dragging()) {
        const std::u16string formatExtension =
            FormatExtension(LeadingNumberToLong(host_.ReadSetting(u"ImageFormat", u"1")).value_or(0));
        RoundRectCall fill;
        fill.x2 = static_cast<float>(W);
        fill.y2 = static_cast<float>(H);
        fill.fill.kind = FillKind::Solid;
        fill.fill.color1 = fill.fill.color2 = s.ImageFrameColor;
        fill.pen.kind = FillKind::Solid;
        fill.pen.width = 1.0f;
        fill.pen.color = s.ImageFrameColor;
        if (saveNow && formatExtension != u"ico" && formatExtension != u"gif" && formatExtension != u"png") {
            output.SetAlpha(0);
            toolkit_.DrawRoundRect(output, fill);
        } else if (s.ImagePNGOpacity > 0) {
            const auto alpha = static_cast<uint8_t>(std::clamp(s.ImagePNGOpacity * 255 / 100, 0, 255));
            fill.fill.alpha1 = fill.fill.alpha2 = fill.pen.alpha = alpha;
            toolkit_.DrawRoundRect(output, fill);
        }
    }

    pictureLayer.SetHighQualityInterpolation(highQuality);
    pictureLayer.InitializeDIB(W, H);
    const int32_t i = s.ImageFrameWidth + RoundHalfEven(s.ImageBackShapeFrameWidth / 2.0);
    RoundRectCall shape;
    shape.x1 = shape.y1 = static_cast<float>(i);
    shape.x2 = static_cast<float>(W - i - 1);
    shape.y2 = static_cast<float>(H - i - 1);
    shape.fill.color1 = s.ImageBackShapeColor1;
    shape.fill.color2 = s.ImageBackShapeColor2;
    shape.pen.color = s.ImageBackShapeColor3;
    shape.fill.gradientDirection = s.ImageBackShapeColorStyle;
    shape.fill.alpha1 = shape.fill.alpha2 = shape.pen.alpha = static_cast<uint8_t>(BackShapeAlpha());
    shape.cornerStyles = {static_cast<int16_t>(s.ImageRadiusTL), static_cast<int16_t>(s.ImageRadiusTR),
                          static_cast<int16_t>(s.ImageRadiusBL), static_cast<int16_t>(s.ImageRadiusBR)};
    shape.cornerRadii = {static_cast<int16_t>(s.ImageRadiusSize1), static_cast<int16_t>(s.ImageRadiusSize2),
                         static_cast<int16_t>(s.ImageRadiusSize3), static_cast<int16_t>(s.ImageRadiusSize4)};
    if (s.ImageBackShapeColorStyle > 0) {
        RoundRectCall back = shape;
        back.fill.kind = s.ImageBackShapeColorStyle == 8 ? FillKind::CentreGradient : FillKind::LinearGradient;
        toolkit_.DrawRoundRect(pictureLayer, back);
    }

    const bool inset = s.ImageFrameWidth != 0 || s.ImageBackShapeFrameWidth != 0 || s.ImageRadiusSize1 != 0 ||
                       s.ImageRadiusSize2 != 0 || s.ImageRadiusSize3 != 0 || s.ImageRadiusSize4 != 0;
    const auto renderPrepared = [&](int32_t x, int32_t y) {
        if (state_.PreparedSourcePicture) {
            toolkit_.RenderPicture(*state_.PreparedSourcePicture, pictureLayer, x, y, 100, 0);
            return;
        }
        c32bppDIB content;
        content.SetHighQualityInterpolation(highQuality);
        if (toolkit_.LoadPicture(content, state_.PreparedSourceStream))
            toolkit_.RenderPicture(content, pictureLayer, x, y, 100, 0);
    };
    if (HasPictureArea(s)) {
        const PixelSize pos = SizeFromWidthByHeight(s.ImagePos).value_or(PixelSize{});
        const PixelSize area = SizeFromWidthByHeight(s.ImageSize2).value_or(PixelSize{});
        state_.PictureRect = {pos.Width, pos.Height, area.Width, area.Height};
        if (app_.SourceLoaded) renderPrepared(pos.Width, pos.Height);
    } else if (inset) {
        state_.PictureRect = {i, i, W - i - 1, H - i - 1};
        if (app_.SourceLoaded) {
            RoundRectCall content = shape;
            content.fill.kind = FillKind::Texture;
            if (state_.PreparedSourcePicture)
                content.fill.texture.picture = state_.PreparedSourcePicture.get();
            else
                content.fill.texture.bytes = state_.PreparedSourceStream;
            toolkit_.DrawRoundRect(pictureLayer, content);
        }
    } else {
        state_.PictureRect = {0, 0, W, H};
        if (app_.SourceLoaded) renderPrepared(0, 0);
    }
}
