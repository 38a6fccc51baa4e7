/*
 * Runs the mnuOption items, the background and toolbar opacity groups, Refresh and Reload. Apart
 * from the toolbar opacity and the EXIF item, these lead to a composition or an opening requested
 * through ICompositionRequests, after marks and settings have been changed. EditMode is the
 * exception with two ends: it either composes or hands over to the Image menu's crop view command.
 * The registered handlers share one OptionMenu, which lives as long as they do.
 */
#include "mainwindow/menus/OptionMenu_win.h"

#include <memory>

#include "app/SettingsStore_win.h"
#include "app/ISettingsRows.h"
#include "app/modMain.h"
#include "base/Text.h"
#include "base/WideText_win.h"
#include "compose/Composition.h"
#include "compose/IComposeHost.h"
#include "forms/CommandTable.h"
#include "mainwindow/ComposerRequests.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/frmMain_win.h"
#include "render/layers/CropSelection.h"

namespace {
class OptionMenu {
public:
    OptionMenu(MainContext& context, ICompositionRequests* composition)
        : c_(context), composer_(context.composer), composition_(composition ? *composition : composer_) {}

    void Click(int16_t index);
    void Background(int16_t index);
    void ToolbarOpacity(int16_t index);
    void Refresh();
    void Reload();

private:
    MainMenuOptions& Options() { return c_.form.Options(); }
    // Returns the new state, so EditMode and the EXIF item can branch on it without reading the
    // mark again.
    bool Invert(OptionMark mark) {
        const bool on = !Options().Checked(mark);
        Options().SetChecked(mark, on);
        return on;
    }
    void LeaveCropView() {
        if (c_.hooks.cropViewShown && c_.hooks.cropViewShown() && c_.hooks.endRegionSelect)
            c_.hooks.endRegionSelect(true);
    }
    // The empty path is ruled out first, so the host is never asked about a file without a name.
    bool SourceFileExists() const { return !c_.app.SourcePath.empty() && c_.host.FileExists(c_.app.SourcePath); }
    void EditMode();

    MainContext& c_;
    ComposerRequests composer_;
    ICompositionRequests& composition_;
};

void OptionMenu::Click(int16_t index) {
    switch (index) {
    case 1: EditMode(); break;
    case 6:
    case 8:
    case 14:
    case 15:
        // These four items differ just in the mark they invert; 14, for example, flips
        // ImageOverwrite and then composes.
        LeaveCropView();
        Invert(index == 6   ? OptionMark::OutputInfo
               : index == 8 ? OptionMark::AutoShowTools
               : index == 14 ? OptionMark::ImageOverwrite
                             : OptionMark::OutputToSource);
        composition_.CreateImage(u"", false);
        break;
    case 7:
        LeaveCropView();
        // Switching on fills the panel through the host; switching off hides Listbox4 if it is
        // visible. Neither way composes.
        if (Invert(OptionMark::ShowExif)) {
            c_.host.FillExifPanel();
        } else if (Control* panel = c_.form.FindControl(u"Listbox4"); panel && panel->Visible()) {
            panel->SetVisible(false);
        }
        break;
    default: break;
    }
}

// Closes any crop view, flips RefreshNow, then chooses between reopening the crop view and
// composing. The early steps run both when edit mode goes on and when it goes off.
void OptionMenu::EditMode() {
    LeaveCropView();
    const bool on = Invert(OptionMark::RefreshNow);
    // Gets the new state, so the settings bar appears and disappears with edit mode.
    if (c_.hooks.showSettingsBar) c_.hooks.showSettingsBar(on);
    ClearCropSelection(c_.state.CropRegion, &c_.host.ElementList());
    // Edit mode on over a picture file opens the crop view afresh.
    if (SourceFileExists() && on && Options().Checked(OptionMark::ImageRegionAuto) && c_.app.BatchIdle) {
        c_.composer.InitSetting({});
        // Item 11 toggles the crop view. LeaveCropView has closed an open one at the start, so the
        // toggle opens it here.
        c_.commands.Dispatch(u"mnuImageOption", 11);
        // The crop view takes over, so the work area is not shown and no composition is requested
        // below.
        return;
    }
    if (Control* work = c_.form.FindControl(u"picDraw")) work->SetVisible(true);
    // The second argument is saveNow: false while the batch is idle, true while one is running.
    composition_.CreateImage(u"", !c_.app.BatchIdle);
}

// Stored and marked before composing. An open crop view is not left here, unlike in Refresh.
void OptionMenu::Background(int16_t index) {
    WriteSetting(SettingNameOf(RadioMenu::CreateCheckerBoard), ToWide(NumberText(index)));
    Options().Choose(RadioMenu::CreateCheckerBoard, index);
    composition_.CreateImage(u"", false);
}

// Acts while a composition runs too: it changes only marks and the
// controls' transparency.
void OptionMenu::ToolbarOpacity(int16_t index) {
    WriteSetting(SettingNameOf(RadioMenu::ToolbarOpacity), ToWide(NumberText(index)));
    Options().Choose(RadioMenu::ToolbarOpacity, index);
    if (c_.hooks.setControlTransparent) c_.hooks.setControlTransparent(false);
}

void OptionMenu::Refresh() {
    LeaveCropView();
    composition_.CreateImage(u"", false);
}

void OptionMenu::Reload() {
    // Without the file nothing happens, and an open crop view stays.
    if (!SourceFileExists()) return;
    // Comes after the file test, which is what keeps the crop view open when the file is gone.
    LeaveCropView();
    c_.rows.SetRefresh(false);
    // Opened with formStream false and resetPos true. The settings rows do not repaint until the
    // opening has returned.
    composition_.OpenImage(c_.app.SourcePath, false, true);
    c_.rows.SetRefresh(true);
}
}  // namespace

void RegisterOptionMenu(MainContext& context) { RegisterOptionMenu(context, nullptr); }

void RegisterOptionMenu(MainContext& context, ICompositionRequests* composition) {
    // Each handler below copies this pointer, so the menu lives until the last of them is dropped.
    auto menu = std::make_shared<OptionMenu>(context, composition);
    CommandTable& table = context.commands;
    table.Register(u"mnuOption", [menu](std::u16string_view, int16_t index) { menu->Click(index); });
    table.Register(u"mnuOptionCheckerBoard", [menu](std::u16string_view, int16_t index) { menu->Background(index); });
    table.Register(
        u"mnuOptionToolbarOpacity", [menu](std::u16string_view, int16_t index) { menu->ToolbarOpacity(index); },
        Request::Choice);
    table.Register(u"mnuRefresh", [menu](std::u16string_view, int16_t) { menu->Refresh(); });
    table.Register(u"mnuReload", [menu](std::u16string_view, int16_t) { menu->Reload(); });
}
