/*
 * Handles the mask kind, the random mask and the size rule, and installs the hooks that open the
 * template picker and pick a random mask. MaskFile keeps the kind in the shared MaskKind, from
 * which RandomMask later takes its file pattern. Removing the mask and picking a random one both
 * store the name first and then go through ResetPlacement, which composes. The handlers and hooks
 * keep pointers to the context, so it must outlive them.
 */
#include "mainwindow/menus/MaskMenu_win.h"

#include <windows.h>

#include "app/ISettingsRows.h"
#include "app/clsFindFileApi.h"
#include "app/clsFindFileApi_win.h"
#include "app/modCommon_win.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "base/BinaryFile.h"
#include "base/RandomSource.h"
#include "base/Text.h"
#include "base/WideText_win.h"
#include "compose/Composition.h"
#include "compose/IComposeHost.h"
#include "forms/CommandTable.h"
#include "forms/Dialogs_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/frmMain_win.h"
#include "render/layers/CropSelection.h"
#include "windows/ICompositionRequests.h"
#include "windows/MaskFiles.h"
#include "windows/frmTemplate_win.h"

namespace {
// The picker asks the main window's one composition.
class ComposerRequests : public ICompositionRequests {
public:
    explicit ComposerRequests(Composition& composer) : composer_(composer) {}
    void OpenImage(const std::u16string& fileName, bool formStream, bool resetPos) override {
        composer_.OpenImage(fileName, formStream, resetPos);
    }
    void CreateImage(const std::u16string& fileName, bool saveNow) override { composer_.CreateImage(fileName, saveNow); }

private:
    Composition& composer_;
};

void LeaveCropView(MainContext& c) {
    if (c.hooks.cropViewShown && c.hooks.cropViewShown() && c.hooks.endRegionSelect) c.hooks.endRegionSelect(true);
}

void ClearSelection(MainContext& c) { ClearCropSelection(c.state.CropRegion, &c.host.ElementList()); }

// The composition runs while the settings panel does not repaint, so the
// rows written here start none of their own.
void ResetPlacement(MainContext& c) {
    c.rows.SetRefresh(false);
    ResetPlacementRows(c.rows);
    // Cleared before the composition, so the image is not composed with the previous crop region.
    ClearSelection(c);
    c.composer.CreateImage();
    c.rows.SetRefresh(true);
}

void ShowTemplatePicker(MainContext& c) {
    // Lives on the stack and is lent to the picker, as are the references in the callbacks. That
    // holds because ShowModalOver does not return until the picker is closed.
    ComposerRequests requests(c.composer);
    IComposeHost& host = c.host;
    frmTemplate picker(TemplatePickerServices{
        HostWindowSettings(host), c.rows, [&c] { ClearSelection(c); }, requests, host.MaskFolder(),
        SystemFileEnumerator(), [&host](const std::u16string& path) { return host.FileExists(path); },
        [&host](const std::u16string& path) { return host.ReadFileBytes(path); }});
    picker.ShowModalOver(c.form.hWnd());
}

void MaskFile(MainContext& c, int16_t index) {
    LeaveCropView(c);
    ClearSelection(c);
    if (index >= 1 && index <= 3) {
        // The menu counts from 1 and the kinds from 0, so index 2 becomes kind 1. Nothing is
        // stored or composed here; the kind is set before the picker opens, and the rest is left
        // to the picker.
        c.app.MaskKind = index - 1;
        if (c.hooks.showTemplatePicker) c.hooks.showTemplatePicker();
    } else if (index == 0) {
        // The empty name is stored before ResetPlacement composes, and kind -1 stands for no mask.
        c.host.WriteSetting(u"ImageMask", u"");
        c.app.MaskKind = -1;
        ResetPlacement(c);
    }
}

void RandomMask(MainContext& c, RandomSource& random) {
    // The pattern depends on the kind chosen last. A kind without one ends in a message, and the
    // mask in force stays.
    const std::u16string_view pattern = MaskFilePattern(c.app.MaskKind);
    if (pattern.empty()) {
        Dialogs().MessageBox(c.form.hWnd(), ToWide(UiText(506)), ToWide(c.app.ProductName), MB_OK);
        return;
    }
    clsFindFileApi search(SystemFileEnumerator());
    search.FindFiles(c.host.MaskFolder(), pattern, kFindFiles, false);
    // Positions count from 1, so a result below 1 means there is no file to take.
    const int32_t position = RandomMaskPosition(random.Next(), search.Count());
    if (position < 1) return;
    const std::u16string name = LastPathComponent(search.Files(position).value_or(u""));
    // Drawing the mask already in force changes nothing: no write, no reset of the placement, no
    // composition. A folder with one matching file therefore has an effect just once.
    if (name.empty() || name == c.host.ReadSetting(u"ImageMask", u"")) return;
    c.host.WriteSetting(u"ImageMask", name);
    ResetPlacement(c);
}

// The rule is stored and marked even when the composer is not ready; the composition alone is
// skipped then.
void SizeRule(MainContext& c, int16_t index) {
    LeaveCropView(c);
    c.host.WriteSetting(u"ImageSizeControl", NumberText(index));
    // A rule outside 0 and 1 checks no item; the tag keeps the number.
    c.form.Options().Choose(RadioMenu::ImageSizeControl, index);
    if (c.composer.ReadyForChange()) c.composer.CreateImage();
}
}  // namespace

void RegisterMaskMenu(MainContext& context, RandomSource& random) {
    // The lambdas copy these pointers, not the parameters, so the context and the random source
    // must live as long as the commands and hooks.
    MainContext* c = &context;
    RandomSource* source = &random;
    context.commands.Register(u"mnuImageMaskFile", [c](std::u16string_view, int16_t index) { MaskFile(*c, index); });
    context.commands.Register(u"mnuImageMaskRndSelect",
                              [c, source](std::u16string_view, int16_t) { RandomMask(*c, *source); });
    context.commands.Register(
        u"mnuOptionImageSizeControl", [c](std::u16string_view, int16_t index) { SizeRule(*c, index); },
        Request::Choice);
    // MaskFile opens the picker through this hook, so kinds 1 to 3 show nothing until it is
    // installed.
    context.hooks.showTemplatePicker = [c] { ShowTemplatePicker(*c); };
    // F7 picks a random mask as the menu item does, readiness checked.
    context.hooks.randomMask = [c] { c->commands.Dispatch(u"mnuImageMaskRndSelect", kNoIndex); };
}
