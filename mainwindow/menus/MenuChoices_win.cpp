/*
 * Applies the choices of the radio menus, the output folder menu, the Explorer verb and the
 * toolbar's buttons-only switch. The radio menus are rows of kFamilies and all run through Choose,
 * which stores and marks the index and then acts by the family's Applied value. The other menus
 * have a handler of their own that branches on the item index. One MenuChoices object, shared by
 * the registered commands, serves them all.
 */
#include "mainwindow/menus/MenuChoices_win.h"

#include <windows.h>

#include <memory>

#include "app/SettingsStore_win.h"
#include "app/SettingsTable.h"
#include "app/modCommon_win.h"
#include "app/modMain.h"
#include "app/modRegistry_win.h"
#include "app/modWindowServices_win.h"
#include "base/Text.h"
#include "base/WideText_win.h"
#include "compose/Composition.h"
#include "forms/CommandTable.h"
#include "forms/Dialogs_win.h"
#include "mainwindow/ComposerRequests.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/frmMain_win.h"

namespace {
// How a family's choice takes effect.
enum class Applied {
    Overlay,       // composed when ready, then the toolbar transparency again
    CropPosition,  // crop-region mode left first, composed when ready
    Opacity,       // the main window's opacity, nothing composed
};

// A further radio menu of a known kind needs just another row in kFamilies; the registration loop
// and Choose work from the row.
struct RadioFamily {
    // The command name under which the family is registered.
    std::u16string_view array;
    RadioMenu radio;  // its registry value and the Tag of item 0
    Applied applied;
};

// The registered handlers keep references to these rows, so the table has to stay in static
// storage.
constexpr RadioFamily kFamilies[] = {
    {u"mnuImageOptionShadowValue", RadioMenu::ImageReflectionValue, Applied::Overlay},
    {u"mnuImageOptionLight", RadioMenu::ImageLight, Applied::Overlay},
    {u"mnuImageOptionLightValue", RadioMenu::ImageLightValue, Applied::Overlay},
    {u"mnuImageOptionDraw", RadioMenu::ImageDraw, Applied::Overlay},
    {u"mnuImageOptionDrawValue", RadioMenu::ImageDrawValue, Applied::Overlay},
    {u"mnuOptionImageCutPos", RadioMenu::ImageCut, Applied::CropPosition},
    {u"mnuOptionWindowsOpacity", RadioMenu::WindowsOpacity, Applied::Opacity},
};

class MenuChoices {
public:
    // composition_ may refer to the member composer_, so the object must not be copied or moved;
    // make_shared builds it in place.
    MenuChoices(MainContext& context, ICompositionRequests* composition)
        : context_(context), composer_(context.composer), composition_(composition ? *composition : composer_) {}

    void Choose(const RadioFamily& family, int16_t index);
    void OutputFolder(int16_t index);
    void ExplorerVerb(int16_t index);
    void ButtonsOnly(int16_t index);

private:
    HWND Owner() const { return context_.form.hWnd(); }
    void LeaveCropView() {
        const MainWindowHooks& hooks = context_.hooks;
        if (hooks.cropViewShown && hooks.cropViewShown() && hooks.endRegionSelect) hooks.endRegionSelect(true);
    }
    void SetControlTransparent() {
        if (context_.hooks.setControlTransparent) context_.hooks.setControlTransparent(false);
    }

    MainContext& context_;
    ComposerRequests composer_;
    ICompositionRequests& composition_;
};

// Item 3 of mnuImageOptionLight, for example, stores "3" under the setting name of ImageLight,
// marks item 3, composes if the composer is ready and then sets the toolbar transparency again.
void MenuChoices::Choose(const RadioFamily& family, int16_t index) {
    // Stored, checked and tagged also during the load, which restores the
    // choices before the window is ready.
    if (family.applied == Applied::CropPosition) LeaveCropView();
    // Stored and marked ahead of the switch below, so a composition started there already finds
    // the new choice.
    WriteSetting(SettingNameOf(family.radio), ToWide(NumberText(index)));
    context_.form.Options().Choose(family.radio, index);
    // Composed after a running composition; not while the window loads.
    const bool ready = context_.composer.ReadyForChange();
    switch (family.applied) {
    case Applied::Overlay:
        if (ready) composition_.CreateImage(u"", false);
        // Outside the readiness test: the transparency is set again even when nothing was
        // composed.
        SetControlTransparent();
        break;
    case Applied::CropPosition:
        if (ready) composition_.CreateImage(u"", false);
        break;
    case Applied::Opacity: ApplyMainWindowOpacity(Owner(), index); break;
    }
}

// Index 0 opens the current folder and 2 picks a new one; another index does no more than leave
// the crop view.
void MenuChoices::OutputFolder(int16_t index) {
    LeaveCropView();
    MainMenuOptions& options = context_.form.Options();
    const std::wstring current = ToWide(options.OutputFolder());
    if (index == 0) {
        // The caption is opened only as a folder: another text could name a
        // program or a document.
        if (DirectoryExists(current)) Dialogs().ShellOpen(Owner(), L"open", current, L"", L"", SW_SHOWNORMAL);
    } else if (index == 2) {
        // The dialog's title is the caption of the menu item itself, or empty when the item is not
        // found.
        const MenuItem* item = context_.form.Menus().Find(u"mnuOptionFolder", 2);
        const std::wstring title = item ? ToWide(item->Caption()) : std::wstring();
        const std::wstring chosen = Dialogs().BrowseForFolder(Owner(), title, current);
        // An empty result means no folder was chosen, so the old one stays and nothing is
        // composed.
        if (chosen.empty()) return;
        // The menu and the stored value change together, before the composition that may depend on
        // the folder.
        options.SetOutputFolder(ToU16(chosen));
        WriteSetting(u"OutputFolder", chosen);
        composition_.CreateImage(u"", false);
    }
}

// Index 0 writes the verb for this program's path and index 1 removes it. The command line is the
// default value of the "command" subkey, hence the empty value name.
void MenuChoices::ExplorerVerb(int16_t index) {
    const std::wstring verbKey = ToWide(ExplorerVerbKey());
    const std::wstring commandKey = verbKey + L"\\command";
    if (index == 0) {
        const std::u16string program = ToU16(GetExePath());
        const std::u16string stored = ToU16(RegReadString(HKEY_CLASSES_ROOT, commandKey, L"", L""));
        // The stored command is compared first, so one that already fits causes no write to the
        // registry. A missing key reads as an empty text.
        if (ExplorerVerbNeedsWrite(stored, program))
            RegWriteString(HKEY_CLASSES_ROOT, commandKey, L"", ToWide(ExplorerVerbCommand(program)));
    } else if (index == 1) {
        // The subkey goes before its parent, since plain key deletion in Windows refuses a key
        // that still has subkeys.
        RegRemoveKey(HKEY_CLASSES_ROOT, commandKey);
        RegRemoveKey(HKEY_CLASSES_ROOT, verbKey);
    }
}

// Item 1 is the one that acts. The mark is inverted before the hook runs, so the transparency is
// set by the new state, and nothing is composed.
void MenuChoices::ButtonsOnly(int16_t index) {
    if (index != 1) return;
    MainMenuOptions& options = context_.form.Options();
    options.SetChecked(OptionMark::ToolbarOpacityButton, !options.Checked(OptionMark::ToolbarOpacityButton));
    SetControlTransparent();
}
}  // namespace

void RegisterMenuChoices(MainContext& context) { RegisterMenuChoices(context, nullptr); }

void RegisterMenuChoices(MainContext& context, ICompositionRequests* composition) {
    auto choices = std::make_shared<MenuChoices>(context, composition);
    CommandTable& table = context.commands;
    // The loop variable must stay a reference: the handler captures what it refers to, a row of
    // kFamilies. A copy made for each pass would be gone by the time a choice arrives.
    for (const RadioFamily& family : kFamilies)
        table.Register(
            std::u16string(family.array),
            [choices, &family](std::u16string_view, int16_t index) { choices->Choose(family, index); },
            Request::Choice);
    table.Register(u"mnuOptionFolder", [choices](std::u16string_view, int16_t index) { choices->OutputFolder(index); });
    table.Register(
        u"mnuOptionSystem", [choices](std::u16string_view, int16_t index) { choices->ExplorerVerb(index); },
        Request::Choice);
    table.Register(u"mnuOptionToolbar", [choices](std::u16string_view, int16_t index) { choices->ButtonsOnly(index); });
}
