/*
 * Registers the command handlers of the image, crop and window opacity radio menus. Each handler
 * goes through Store before it redraws or applies anything, so the work that follows finds the new
 * choice in the menu.
 */
#include "mainwindow/MainRadioChoices_win.h"

#include "app/SettingsStore_win.h"
#include "app/modMain.h"
#include "app/modWindowServices_win.h"
#include "base/Text.h"
#include "base/WideText_win.h"
#include "compose/Composition.h"
#include "compose/IComposeHost.h"
#include "forms/CommandTable.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/frmMain_win.h"

namespace {
// Writes both copies of the choice: the setting, which lasts beyond this run, and the menu state,
// which the program reads while it runs.
void Store(MainContext& c, RadioMenu radio, int16_t index) {
    WriteSetting(SettingNameOf(radio), ToWide(NumberText(index)));
    c.form.Options().Choose(radio, index);
}

void ComposeWhenReady(MainContext& c) {
    if (c.app.ReadyFlag) c.composer.CreateImage();
}
}  // namespace

void RegisterRadioChoices(MainContext& context) {
    // The handlers keep this pointer, so the context must outlive their registration.
    MainContext* c = &context;
    using Gate = CommandTable::Gate;
    const std::pair<const char16_t*, RadioMenu> imageMenus[] = {
        {u"mnuImageOptionShadowValue", RadioMenu::ImageReflectionValue},
        {u"mnuImageOptionLight", RadioMenu::ImageLight},
        {u"mnuImageOptionLightValue", RadioMenu::ImageLightValue},
        {u"mnuImageOptionDraw", RadioMenu::ImageDraw},
        {u"mnuImageOptionDrawValue", RadioMenu::ImageDrawValue},
    };
    for (const auto& [name, radio] : imageMenus) {
        // The handler runs after the loop and its table are gone, so it captures a copy of the
        // value.
        const RadioMenu r = radio;
        c->commands.Register(
            name,
            [c, r](std::u16string_view, int16_t index) {
                Store(*c, r, index);
                ComposeWhenReady(*c);
                c->host.SetControlTransparent(false);
            },
            Gate::Always);
    }
    const std::pair<const char16_t*, RadioMenu> cropMenus[] = {
        {u"mnuOptionImageCutPos", RadioMenu::ImageCut},
        {u"mnuOptionImageSizeControl", RadioMenu::ImageSizeControl},
    };
    for (const auto& [name, radio] : cropMenus) {
        const RadioMenu r = radio;
        c->commands.Register(
            name,
            [c, r](std::u16string_view, int16_t index) {
                // Crop mode ends while the menu still holds the previous choice; Store replaces it
                // only afterwards.
                if (c->host.CropViewShown()) c->host.EndRegionSelect(true);
                Store(*c, r, index);
                ComposeWhenReady(*c);
            },
            Gate::Always);
    }
    c->commands.Register(
        u"mnuOptionWindowsOpacity",
        [c](std::u16string_view, int16_t index) {
            Store(*c, RadioMenu::WindowsOpacity, index);
            // Acts on the window itself, so no new composition is requested.
            ApplyMainWindowOpacity(c->form.hWnd(), index);
        },
        Gate::Always);
}
