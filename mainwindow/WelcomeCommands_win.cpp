/*
 * Opens the welcome window modally over the main window and hands it the main window's abilities
 * as callbacks. RegisterWelcomeCommands only installs the hook; each call of it builds a fresh
 * adapter, service set and dialog, which end when ShowWelcome returns. The callbacks and the hook
 * hold the context by reference, so it must outlive them.
 */
#include "mainwindow/WelcomeCommands_win.h"

#include "app/modMain.h"
#include "compose/Composition.h"
#include "compose/CompositionState.h"
#include "controls/list/ctlListbox_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/frmMain_win.h"
#include "render/layers/CropSelection.h"
#include "windows/ICompositionRequests.h"
#include "windows/frmTip_win.h"

namespace {
// The main window's one composition, as the secondary windows ask it.
class ContextComposition : public ICompositionRequests {
public:
    explicit ContextComposition(Composition& composer) : composer_(composer) {}
    void OpenImage(const std::u16string& fileName, bool formStream, bool resetPos) override {
        composer_.OpenImage(fileName, formStream, resetPos);
    }
    void CreateImage(const std::u16string& fileName, bool saveNow) override { composer_.CreateImage(fileName, saveNow); }

private:
    Composition& composer_;
};

void ShowWelcome(MainContext& context) {
    // Declared before the services and the dialog, so it is destroyed after both.
    ContextComposition composition(context.composer);
    WelcomeWindowServices services = SystemWelcomeServices(context.rows, composition);
    services.setMaskKind = [&context](int32_t kind) { context.app.MaskKind = kind; };
    services.clearCropSelection = [&context] {
        auto* elements = dynamic_cast<ctlListbox*>(context.form.FindControl(u"Listbox2"));
        ClearCropSelection(context.state.CropRegion, elements);
    };
    services.showTemplatePicker = [&context] {
        // Tested when the user asks, not when the dialog is built, so the picker's hook may be
        // installed later than this one.
        if (context.hooks.showTemplatePicker) context.hooks.showTemplatePicker();
    };
    frmTip tip(std::move(services));
    tip.ShowModalOver(context.form.hWnd());
}
}  // namespace

void RegisterWelcomeCommands(MainContext& context) {
    context.hooks.showWelcome = [&context] { ShowWelcome(context); };
}
