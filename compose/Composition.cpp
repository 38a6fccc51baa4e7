#include "compose/Composition.h"

#include <optional>
#include <vector>

#include "app/ISettingsRows.h"
#include "app/SettingText.h"
#include "app/modCommon.h"
#include "app/modLanguage.h"
#include "base/BinaryFile.h"
#include "compose/CompositionPreparation.h"
#include "compose/ReadImageSettings.h"
#include "compose/TemplatePackage.h"
#include "palette/anigif/AniGifIndex.h"
#include "render/layers/CropSelection.h"
#include "render/layers/IElementList.h"

void ResetPlacementRows(ISettingsRows& rows) {
    rows.SetListFromKey(u"ImagePos", u"0x0");
    rows.SetListFromKey(u"ImageSize2", u"0x0");
    rows.SetListFromKey(u"ImageRotate", u"0");
    rows.SetListFromKey(u"ImageCanvasRotate", u"0");
    rows.SetListFromKey(u"ImageFlip", UiText(249));
}

Composition::Composition(AppState& app, CompositionState& state, IComposeHost& host, IComposeToolkit& toolkit)
    : app_(app), state_(state), host_(host), toolkit_(toolkit) {}

void Composition::OpenImage(std::u16string_view fileName, bool formStream, bool resetPos) {
    if (!app_.ReadyFlag()) return;
    sourceCache_.SourceOpened();
    app_.SourcePath = std::u16string(fileName);
    state_.SourcePlacementTime = 0;
    // A new source draws its random crop position again.
    state_.RandomAnchor = -1;
    if (resetPos) {
        ISettingsRows& rows = host_.SettingsRows();
        rows.SetRefresh(false);
        ClearCropSelection(state_.CropRegion, &host_.ElementList());
        ResetPlacementRows(rows);
        rows.SetRefresh(true);
    }
    app_.SourceLoaded = formStream;
    if (!formStream) state_.SourceBytes.clear();
    const bool exists = !app_.SourcePath.empty() && host_.FileExists(app_.SourcePath);
    if (exists && !formStream && NamesReadablePicture(app_.SourcePath)) {
        state_.SourceBytes = host_.ReadFileBytes(app_.SourcePath);
        app_.SourceLoaded = true;
        if (host_.Option(ComposeOption::ShowExif)) host_.FillExifPanel();
    }
    ClearCropSelection(state_.CropRegion, &host_.ElementList());
    if (exists && host_.Option(ComposeOption::ImageRegionAuto) && host_.Option(ComposeOption::RefreshNow) &&
        app_.BatchIdle) {
        InitSetting({});
        host_.ShowCropView();
        return;
    }
    host_.ShowWorkArea(true);
    CreateImage({}, !app_.BatchIdle);
}

std::u16string Composition::MaskFilePath() const {
    const std::u16string name = host_.ReadSetting(u"ImageMask", u"");
    // Only a plain file name inside the mask folder names a mask: no
    // folders, no drive, no device.
    if (name.empty() || !IsPlainFileName(name)) return {};
    const std::u16string path = host_.MaskFolder() + name;
    return host_.FileExists(path) ? path : std::u16string();
}

bool Composition::MaskSizeWins() const {
    return host_.RadioIndex(ComposeRadio::ImageSizeControl) == 0 && !MaskFilePath().empty();
}

void Composition::InitSetting(std::u16string_view fileName) {
    // A template's element lines are collected afresh by every preparation,
    // so a preparation that is not followed by a composition (the crop
    // view, an early exit) cannot make them pile up.
    state_.ScriptElementLines.clear();
    ReadImageSettings(state_, host_.SettingsRows(), {}, {});
    const ImageSettings& s = state_.Settings;

    maskDeclared_ = {};
    border_.reset();
    sizeFromMask_ = false;
    maskRefused_ = false;

    std::optional<PixelSize> source;
    if (app_.SourceLoaded) {
        // A source that does not decode has no size: 0 by 0, which the
        // composition reports, rather than the size of another picture.
        source = DecodedSourceSize();
    } else if (!app_.SourcePath.empty() && host_.FileExists(app_.SourcePath)) {
        // A file opened whose kind is not read as a source (an icon, a
        // TGA) gives no picture either, and says so the same way.
        source = PixelSize{};
    }
    if (const std::optional<PixelSize> size = OutputSizeFromText(s.ImageSize, UiText(255), source)) {
        app_.OutputWidth = size->Width;
        app_.OutputHeight = size->Height;
    }

    state_.MaskImage.DestroyDIB();
    state_.MaskImage.SetHighQualityInterpolation(host_.Option(ComposeOption::HighQuality));
    ReadMask();

    const PixelSize area =
        PictureAreaFromText(state_.Settings.ImageSize2, PixelSize{app_.OutputWidth, app_.OutputHeight});
    state_.TargetWidth = area.Width;
    state_.TargetHeight = area.Height;

    OutputPathParts parts;
    parts.SourcePath = app_.SourcePath;
    parts.SourceExists = !app_.SourcePath.empty() && host_.FileExists(app_.SourcePath);
    parts.FormatIndex = LeadingNumberToLong(host_.ReadSetting(u"ImageFormat", u"1")).value_or(0);
    parts.OutputToSource = host_.Option(ComposeOption::OutputToSource);
    parts.OutputFolder = host_.OutputFolder();
    parts.MaskSet = !MaskFilePath().empty();
    parts.SizeText = state_.Settings.ImageSize;
    parts.MaskTag = UiText(155);
    parts.ProductTag = app_.ProductTag;
    state_.OutputPath = DefaultOutputPath(parts);
    if (!fileName.empty()) state_.OutputPath = std::u16string(fileName);
    app_.OutputPath = state_.OutputPath;
}

void Composition::ReadMask() {
    const std::u16string path = MaskFilePath();
    if (path.empty()) {
        tipShownFor_.clear();
        return;
    }
    if (LowerExtension(path) == u"spz") {
        ApplyTemplate(path);
        return;
    }
    tipShownFor_.clear();
    app_.SharedByteBuffer = host_.ReadFileBytes(path);
    LoadMask(app_.SharedByteBuffer, host_.RadioIndex(ComposeRadio::ImageSizeControl) == 0);
}

void Composition::ApplyTemplate(const std::u16string& path) {
    std::vector<uint8_t>& buffer = app_.SharedByteBuffer;
    const ImageSettings own = state_.Settings;
    const TemplateRead read = ReadTemplateForComposition(path, buffer, state_, host_.SettingsRows(), [&] {
        // The tip comes up once, when the template becomes the mask, and
        // never during a batch run.
        const bool showTip = tipShownFor_ != path && app_.BatchIdle;
        tipShownFor_ = path;
        return showTip ? showTip_ : ScriptTipHandler{};
    });
    if (!read.package) return;
    if (read.refused) {
        maskRefused_ = true;
        return;
    }
    const ImageSettings& s = state_.Settings;
    // Sizes of the template's own: a composition that cannot hold them is
    // the template's to answer for.
    sizeFromMask_ = s.ImageSize != own.ImageSize || s.ImageSize2 != own.ImageSize2;
    if (const std::optional<PixelSize> wh = SizeFromWidthByHeight(s.ImageSize)) {
        app_.OutputWidth = wh->Width;
        app_.OutputHeight = wh->Height;
    }
    if (read.picture) LoadMask(buffer, true);
}

void Composition::LoadMask(std::span<const uint8_t> bytes, bool sizeWins) {
    const std::optional<PixelSize> declared = toolkit_.DeclaredSize(bytes);
    if (sizeWins) sizeFromMask_ = true;
    if (!declared) {
        // Nothing decodes what cannot be weighed.
        maskRefused_ = true;
        if (sizeWins) app_.OutputWidth = app_.OutputHeight = 0;
        return;
    }
    maskDeclared_ = *declared;
    const AniGifIndex gif = ParseGIF(bytes);
    if (gif.FrameCount() > 0) {
        CompositionSizes::Border border;
        border.frames = gif.FrameCount();
        for (const AniFrame& f : gif.frames) border.framePixels += int64_t{f.Width} * f.Height;
        // The largest the walk found is at least the screen.
        border.screen = *declared;
        border_ = border;
    }
    if (sizeWins) {
        app_.OutputWidth = declared->Width;
        app_.OutputHeight = declared->Height;
    }
    // Weighed as it is shown: an animation too large to save is the save's
    // refusal, the border itself may be shown.
    CompositionSizes shown = PlannedSizes(HeightFactor());
    if (shown.border) shown.border->saved = false;
    if (!FitsCompositionBudget(shown)) {
        // Not decoded. The mask is what cannot be held when its size is the
        // output's, or when the rest fits without it.
        maskRefused_ = sizeWins || FitsCompositionBudget(PlannedSizes(HeightFactor(), false));
        return;
    }
    if (!toolkit_.LoadPicture(state_.MaskImage, bytes)) {
        maskRefused_ = true;
        if (sizeWins) app_.OutputWidth = app_.OutputHeight = 0;
        return;
    }
    if (sizeWins) {
        app_.OutputWidth = state_.MaskImage.Width();
        app_.OutputHeight = state_.MaskImage.Height();
    }
}

PixelSize Composition::DecodedSourceSize() {
    if (const std::optional<PixelSize> declared = toolkit_.DeclaredSize(state_.SourceBytes)) {
        CompositionSizes alone;
        alone.output = {1, 1};
        alone.screen = {host_.ScreenWidth(), host_.ScreenHeight()};
        alone.source = *declared;
        if (!FitsCompositionBudget(alone)) return {};
    }
    return toolkit_.PictureSize(state_.SourceBytes).value_or(PixelSize{});
}

void Composition::RefuseMask() {
    if (app_.BatchIdle) {
        // In a batch every picture stays refused and counted as not made,
        // rather than saved without the mask the user chose.
        host_.WriteSetting(u"ImageMask", u"");
        app_.MaskKind = -1;
        host_.SetSettingsPanelEnabled(true);
    }
    host_.ShowAutoClosingMessage(UiText(336), 3000);
}
