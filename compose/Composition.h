// The composition pipeline: OpenImage makes a picture the source,
// InitSetting settles size, mask, picture area and path, and CreateImage
// composes the output layer by layer and shows it on the work area. It
// works on the program-wide values and the composition's state it is given,
// and reaches the window only through its host and the drawing toolkit.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/modMain.h"
#include "compose/CompositionBudget.h"
#include "compose/CompositionState.h"
#include "compose/IComposeHost.h"
#include "compose/IComposeToolkit.h"
#include "compose/PreparedSourceCache.h"
#include "compose/WorkAreaBackdrop.h"
#include "compose/ScriptFormat.h"

class Composition;
class ISettingsRows;

// Writes the picture's placement rows back to their reset values ("0x0",
// "0x0", "0", "0" and UI text 249 for ImagePos, ImageSize2, ImageRotate,
// ImageCanvasRotate and ImageFlip); the caller switches painting off.
void ResetPlacementRows(ISettingsRows& rows);

// The save step of CreateImage: called after the rulers when the call has a
// path and was asked to save. It writes the picture and sets
// app.SaveFlags[0]; `extension` is the output extension of the call.
using SaveComposedPictureStep = std::function<void(Composition& composition, std::u16string_view extension)>;

class Composition {
public:
    Composition(AppState& app, CompositionState& state, IComposeHost& host, IComposeToolkit& toolkit);

    AppState& App() { return app_; }
    CompositionState& State() { return state_; }
    IComposeHost& Host() { return host_; }
    IComposeToolkit& Toolkit() { return toolkit_; }

    // Where a template's tip goes (an information box by default in the
    // window; tests record it).
    void SetTipHandler(ScriptTipHandler handler) { showTip_ = std::move(handler); }
    // The saving of the composed picture; without it a save request only
    // reports failure.
    void SetSaveStep(SaveComposedPictureStep step) { save_ = std::move(step); }
    // Draws anchor 3's random position in [0, 1).
    void SetRandomSource(std::function<double()> random) { random_ = std::move(random); }

    void OpenImage(std::u16string_view fileName, bool formStream = false, bool resetPos = false);
    void InitSetting(std::u16string_view fileName);
    // Never starts inside another composition: a call made while one runs
    // (its pumped messages reach the handlers) is held, and composed once
    // the running composition has ended, before the outermost call returns.
    // Held calls make one composition; one that saves is never replaced by
    // one that does not. A save the user declined (app.SaveDeclined) leaves
    // the status text, app.SaveFlags[0] and the output path as they were
    // before the call, so the status bar and its link stay as they were.
    void CreateImage(std::u16string_view fileName = {}, bool saveNow = false);

    // A composition runs (or a held one waits for its turn).
    bool Composing() const { return composing_; }
    // The compositions started so far.
    uint64_t CompositionsStarted() const { return started_; }
    // Whether a change made now gets composed: the window is ready, or a
    // composition runs and CreateImage holds the call (the window's answer
    // to a Change). Neither while the window loads or a panel slides: the
    // next composition picks the change up.
    bool ReadyForChange() const { return app_.Window.Ask(Request::Change) != Answer::Drop; }
    // For an edited row's handler: true when `change` (a text naming the row
    // and its value) is new, and noted as what the next composition shows;
    // false when the last composition started, or the one held, was asked
    // for this same change already and none has started since, so it
    // composes nothing more (a list raises one Enter twice).
    bool IsNewChange(std::u16string change);

    // While held, the effect switches are read from the settings store once
    // and kept: a batch run holds them, as it keeps every window that could
    // write them disabled. Released, every composition reads them again.
    void HoldEffectSwitches(bool hold);

    // What a composition keeps for the next, which takes it again where it
    // would make the same: the source as it was prepared, and the work
    // area's background with its rulers. Off, every composition makes them
    // anew (the tests and the benchmark compare both ways).
    void SetReuse(bool on) {
        sourceCache_.SetReuse(on);
        backdrop_.SetReuse(on);
    }
    PreparedSourceCache& SourceCache() { return sourceCache_; }

    // The output extension of the call in progress (or the last one).
    const std::u16string& OutputExtension() const { return extension_; }
    // The mask file's path when ImageMask names a plain file that exists in
    // the mask folder; empty otherwise.
    std::u16string MaskFilePath() const;

private:
    // One composition; CreateImage runs it, and the held ones after it.
    void Compose(std::u16string_view fileName, bool saveNow);
    // Stages of a composition.
    void ShowSourceOnly();
    // False: an early exit (invalid size, crop view shown).
    bool SetUp(std::u16string_view fileName);
    void PrepareSource();
    void PreparePenLayer();
    void ComposeBaseLayers(c32bppDIB& pictureLayer, bool saveNow);
    void ComposeUpperLayers(c32bppDIB& pictureLayer, bool saveNow);
    void ShowOnWorkArea(bool saveNow);
    void EndCall(bool saveNow);

    // InitSetting's steps.
    void ReadMask();
    void ApplyTemplate(const std::u16string& path);
    // Weighs the mask picture in `bytes` by what its headers declare and
    // decodes it only when the composition can hold it; `sizeWins`: its
    // size becomes the output size. A picture that cannot be weighed, held
    // or decoded is refused (maskRefused_).
    void LoadMask(std::span<const uint8_t> bytes, bool sizeWins);
    // The source's size for the output size: decoded only when the source
    // its headers declare fits the budget alone; 0 by 0 otherwise.
    PixelSize DecodedSourceSize();
    // The stored mask or template that cannot be applied is let go: the
    // message for a bad size, and outside a batch ImageMask emptied (no
    // mask from now on, so no later start runs into it again).
    void RefuseMask();

    // What the composition about to start will hold, for the budget: the
    // sizes InitSetting settled, the canvas the source goes on, the mask and
    // its border, the elements to be drawn. Without the mask: no mask, no
    // border and none of the template's elements.
    CompositionSizes PlannedSizes(double heightFactor, bool withMask = true) const;
    // Whether the mask or template is what the composition cannot hold: it
    // settled the output size or the picture area, or the composition as it
    // is shown (an animation's saved frames aside) does not fit and would
    // without it.
    bool MaskToBlame() const;
    // The layers' height with the reflection, over the picture's.
    double HeightFactor() const;
    // ImageSize is the source's own size and no mask's size wins over it.
    bool OwnSizeWanted() const;
    // The element records to be drawn, in order: the applied template's
    // enabled ones, then the checked element rows (none while element
    // drawing is off), without the row `skippedRow`.
    std::vector<std::u16string> TemplateElementRecords() const;
    std::vector<std::u16string> ElementRowRecords(int32_t skippedRow) const;

    bool Dragging() const { return app_.DragInProgress; }
    bool MaskSizeWins() const;
    bool GifBorderInForce() const;
    int32_t BackShapeAlpha() const;
    double AnchorPosition(int32_t canvasWidth, int32_t canvasHeight);
    // The indexes of the effects switched on, in ascending order.
    std::vector<int16_t> EffectsSwitchedOn();

    AppState& app_;
    CompositionState& state_;
    IComposeHost& host_;
    IComposeToolkit& toolkit_;
    ScriptTipHandler showTip_;
    SaveComposedPictureStep save_;
    std::function<double()> random_;
    PreparedSourceCache sourceCache_;
    WorkAreaBackdrop backdrop_;
    bool keepBackdrop_ = true;  // the budget holds a kept copy of the work area
    std::u16string extension_;
    std::u16string tipShownFor_;  // the template whose tip was shown last
    // What the last preparation found of the mask: the size its picture
    // declares (0 by 0: none), an animated border's frames when its picture
    // is a GIF, whether the mask or template settled the output size or the
    // picture area, and whether it cannot be applied.
    PixelSize maskDeclared_;
    std::optional<CompositionSizes::Border> border_;
    bool sizeFromMask_ = false;
    bool maskRefused_ = false;
    bool saving_ = false;  // the composition in progress saves
    bool holdEffects_ = false;
    std::optional<std::vector<int16_t>> heldEffects_;

    struct HeldCall {
        std::u16string fileName;
        bool saveNow = false;
    };
    bool composing_ = false;
    std::optional<HeldCall> held_;
    uint64_t started_ = 0;  // compositions started so far
    struct NotedChange {
        std::u16string text;
        uint64_t composition = 0;  // the number of the composition that shows it
    };
    std::optional<NotedChange> lastChange_;
    std::u16string endMessage_;  // the status text the last composition left
    // What a saving call found on the status bar: a save the user declines
    // (No to replacing the file there) is no failure, and leaves the bar,
    // its text and the link to the file saved before, as it was.
    struct StatusBeforeSave {
        std::u16string text;
        bool saved = false;
        std::u16string appPath, path;
    };
    std::optional<StatusBeforeSave> beforeSave_;
};
