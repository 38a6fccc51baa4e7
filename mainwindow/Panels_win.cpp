/*
 * Opens, closes and places two sets of lists, Listbox1 and the pair Listbox2 and Listbox3, with
 * the buttons beside them. Connect ties the buttons' events and the context's hooks to the same
 * few methods, so a click, a hover and a call through a hook end in the same code. Opening one set
 * here also puts the other away. Which set is open is not stored: it is read from the controls'
 * visibility each time. The buttons must exist before RegisterPanels runs, because Connect looks
 * them up once and skips those it does not find.
 */
#include "mainwindow/Panels_win.h"

#include <memory>

#include "app/SettingText.h"
#include "app/SettingsStore_win.h"
#include "app/modCommon.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "base/WideText_win.h"
#include "compose/Composition.h"
#include "controls/button/ctlButton_win.h"
#include "controls/list/ctlListbox_win.h"
#include "controls/text/ctlText_win.h"
#include "forms/MessageLoop_win.h"
#include "mainwindow/FindControlAs_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/PanelRules.h"
#include "mainwindow/frmMain_win.h"

namespace {
class Panels : public std::enable_shared_from_this<Panels> {
public:
    explicit Panels(MainContext& context) : c_(context), form_(context.form) {}

    void Connect();
    void SlideSettingsPanel(bool close);
    void ToggleElementPanel();
    // Outside edit mode too (its composition shows the source alone).
    void CloseElementPanel();
    void ShowSettingsBar(bool visible);
    void EnableMainUI(bool enabled);

private:
    // Looked up anew at each call; the result can be null, so callers test it before use.
    ctlListbox* List(const char16_t* name) const { return FindControlAs<ctlListbox>(form_, name); }
    ctlButton* Button(const char16_t* name, int16_t index = kNoIndex) const {
        return FindControlAs<ctlButton>(form_, name, index);
    }
    // A control that is not found counts as hidden.
    bool Shown(const char16_t* name) const {
        const Control* control = form_.FindControl(name);
        return control && control->Visible();
    }
    bool CropViewShown() const { return Shown(u"picRegion"); }
    bool EditMode() const { return form_.Options().Checked(OptionMark::RefreshNow); }
    // What both hover handlers need before they open anything. The crop view is not part of it, so
    // each handler tests that itself.
    bool HoverAllowed() const {
        return !c_.app.DragInProgress && c_.app.ReadyFlag() && EditMode() &&
               form_.Options().Checked(OptionMark::AutoShowTools);
    }
    void SetStatus(int32_t textId) {
        if (auto* status = FindControlAs<ctlText>(form_, u"Text1")) status->SetText(UiText(textId));
    }
    void Transparent() {
        if (c_.hooks.setControlTransparent) c_.hooks.setControlTransparent(false);
    }
    // keyCode stays a reference all the way, so a change the hook makes reaches the control that
    // raised the event.
    void KeyDown(int16_t& keyCode, int16_t shift) {
        if (c_.hooks.keyDown) c_.hooks.keyDown(keyCode, shift);
    }
    // The element panel's bar above the open panel or at the bottom, its
    // tip and the status text saying which.
    void PlaceElementBar(bool open);
    void SchemeButtonUp(int16_t button);
    void CornerButtonClick();
    void CropButtonUp(int16_t index);

    MainContext& c_;
    frmMain& form_;
};

// Slides Listbox1 in or out with Button1 at its edge. It tests neither the ready flag nor edit
// mode: callers that need those tests make them first. Nothing happens when the list or the button
// is missing.
void Panels::SlideSettingsPanel(bool close) {
    ctlListbox* panel = List(u"Listbox1");
    ctlButton* bar = Button(u"Button1");
    if (!panel || !bar) return;
    // The slide lets messages run; a command must not start in the middle
    // of it, nor of a composition that called it, so the state goes back to
    // what it was.
    const WindowState before = c_.app.Window.Enter(WindowState::Sliding);
    // Switched on again after the slide. The only early return stands above this line, so no path
    // leaves it off.
    panel->SetRefresh(false);
    // The bar overlaps the panel by one unit: a panel 210 wide at -210 puts the bar at -1, and at
    // 0 it puts the bar at 209.
    const auto moveTo = [&](int16_t left) {
        panel->SetLeft(left);
        bar->SetLeft(panel->Left() + panel->Width() - 1);
    };
    const int16_t width = static_cast<int16_t>(panel->Width());
    if (!close) {
        // Shown before the first step so that the way in can be seen; when closing, the panel is
        // hidden only after the last step.
        panel->SetVisible(true);
        if (ctlListbox* list = List(u"Listbox2")) list->SetVisible(false);
        if (ctlListbox* editor = List(u"Listbox3")) editor->SetVisible(false);
        // Listbox2 is hidden now, so its bar goes to the place PlaceElementBar uses for a closed
        // panel: form 600 high, bar 20 and status 25 give a top of 555.
        if (ctlButton* elementBar = Button(u"Button2")) {
            const Control* status = form_.FindControl(u"Text1");
            elementBar->SetTop(form_.ScaleHeight() - elementBar->Height() - (status ? status->Height() : 0));
        }
    }
    // Closing starts where the panel stands, opening just outside the left edge, at -210 for a
    // width of 210.
    const int16_t from = close ? static_cast<int16_t>(panel->Left()) : static_cast<int16_t>(-width);
    for (const SlideStep& step : SettingsPanelSlideSteps(close, from, width, GetWindowsGeneration())) {
        moveTo(step.left);
        if (step.pumpMessages) DoEvents();
    }
    bar->SetToolTipText(UiText(close ? 237 : 238));
    if (close) panel->SetVisible(false);
    panel->SetRefresh(true);
    c_.app.Window.Set(before);
    // Reads the visibility settled above, so it has to follow the hiding.
    SetStatus(panel->Visible() ? 452 : 367);
    // By now the panel has its final place and visibility and the earlier window state is back, so
    // the hook works with both.
    if (c_.hooks.resize) c_.hooks.resize();
    Transparent();
}

// Slides an open settings panel away first, then flips each list from its own visibility. The bar
// follows Listbox2 alone.
void Panels::ToggleElementPanel() {
    if (CropViewShown() || !c_.app.ReadyFlag() || !EditMode()) return;
    if (Shown(u"Listbox1")) SlideSettingsPanel(true);
    ctlListbox* list = List(u"Listbox2");
    ctlListbox* editor = List(u"Listbox3");
    if (list) list->SetVisible(!list->Visible());
    if (editor) editor->SetVisible(!editor->Visible());
    PlaceElementBar(list && list->Visible());
}

void Panels::CloseElementPanel() {
    ctlListbox* list = List(u"Listbox2");
    ctlListbox* editor = List(u"Listbox3");
    // With both lists hidden already, the bar, its tip and the status text stay as they are.
    if (!(list && list->Visible()) && !(editor && editor->Visible())) return;
    if (list) list->SetVisible(false);
    if (editor) editor->SetVisible(false);
    PlaceElementBar(false);
}

void Panels::PlaceElementBar(bool open) {
    ctlListbox* list = List(u"Listbox2");
    if (ctlButton* bar = Button(u"Button2")) {
        const Control* status = form_.FindControl(u"Text1");
        const float s = status ? status->Height() : 0;
        const float h = form_.ScaleHeight();
        // For a form 600 high, list 200, bar 20 and status 25, the open place is 600 - 200 - 20 -
        // 25 + 2 = 357 and the closed one 555. Without Listbox2 the closed place is used.
        bar->SetTop(open && list ? h - list->Height() - bar->Height() - s + 2 : h - bar->Height() - s);
        bar->SetToolTipText(UiText(open ? 238 : 237));
    }
    SetStatus(open ? 327 : 367);
    Transparent();
}

// The left button leads to the choice of a scheme; a release of another button opens the mask menu
// at the button's lower left corner.
void Panels::SchemeButtonUp(int16_t button) {
    if (!c_.app.ReadyFlag()) return;
    ctlButton* scheme = Button(u"Button3");
    if (button != kLeftButton) {
        if (MenuItem* mask = form_.MaskMenu(); mask && scheme)
            form_.PopupMenu(*mask, scheme->Left(), scheme->Top() + scheme->Height());
        return;
    }
    // A template in force (or a batch run) disables the settings panel.
    if (ctlListbox* settings = List(u"Listbox1"); !settings || !settings->Enabled()) return;
    if (CropViewShown() && c_.hooks.endRegionSelect) c_.hooks.endRegionSelect(true);
    // UserMode is read straight after this call, so the hook must not return before the choice is
    // stored.
    if (c_.hooks.showWelcome) c_.hooks.showWelcome();
    // The welcome window leaves the chosen scheme's position; 0 is the
    // custom row, which takes the mask away.
    if (Val(ToU16(ReadSetting(u"UserMode"))) == 0) form_.Commands().Dispatch(u"mnuImageMaskFile", 0);
    else c_.composer.CreateImage(u"", false);
}

// Closes whichever set is open, Listbox1 first, and does nothing when neither is. Listbox2 goes
// through ToggleElementPanel and so stays open where that method refuses, as outside edit mode.
void Panels::CornerButtonClick() {
    if (Shown(u"Listbox1")) SlideSettingsPanel(true);
    else if (Shown(u"Listbox2")) ToggleElementPanel();
}

void Panels::CropButtonUp(int16_t index) {
    if (index == 0) {
        form_.Commands().Dispatch(u"mnuImageOption", 11);
        return;
    }
    MainMenuOptions& options = form_.Options();
    // The new value, the opposite of the present mark; the mark and the caption are both set from
    // it.
    const bool locked = !options.Checked(OptionMark::ImageRegion);
    options.SetChecked(OptionMark::ImageRegion, locked);
    if (ctlButton* lock = Button(u"Button5", 1))
        lock->SetCaption(UiText(454) + u" [" + UiText(locked ? 106 : 107) + u"]");
}

// The lists themselves are not touched: hiding the bars does not close an open panel. Names that
// are not found are skipped.
void Panels::ShowSettingsBar(bool visible) {
    static constexpr const char16_t* kEditEntries[] = {u"mnuSaveAs",      u"mnuSavePreview", u"mnuLine2",
                                                       u"mnuSaveTemplate", u"mnuSaveProgram", u"mnuLine4",
                                                       u"mnuBatchProcessing", u"mnuLine5"};
    for (const char16_t* name : kEditEntries)
        if (MenuItem* item = form_.Menus().Find(name)) item->SetVisible(visible);
    for (const char16_t* name : {u"Button1", u"Button2", u"Button3"})
        if (Control* control = form_.FindControl(name)) control->SetVisible(visible);
}

// Disabling Listbox1 also stops the left click on Button3, since SchemeButtonUp tests that state.
// Listbox4 is not named here, so its Cancel row can still be used during a batch run.
void Panels::EnableMainUI(bool enabled) {
    static constexpr const char16_t* kMenus[] = {u"mnuFileBase",        u"mnuActionBase", u"mnuCaptureBase",
                                                 u"mnuImageMaskBase",   u"mnuImageOptionBase",
                                                 u"mnuOptionBase",      u"mnuHelpBase"};
    for (const char16_t* name : kMenus)
        if (MenuItem* item = form_.Menus().Find(name)) item->SetEnabled(enabled);
    for (const char16_t* name : {u"Button1", u"Button2", u"Listbox1", u"Listbox2", u"Listbox3"})
        if (Control* control = form_.FindControl(name)) control->SetEnabled(enabled);
}

void Panels::Connect() {
    // The handlers and hooks keep the concern alive for the window's life.
    const auto self = shared_from_this();
    const auto keys = [this, self](int16_t& keyCode, int16_t shift) { KeyDown(keyCode, shift); };
    if (ctlButton* bar = Button(u"Button1")) {
        bar->Click.Connect([this, self] {
            if (CropViewShown() || !c_.app.ReadyFlag() || !EditMode()) return;
            // An open panel is closed and a closed one opened. The tests above are needed here
            // because the slide makes none.
            SlideSettingsPanel(Shown(u"Listbox1"));
        });
        bar->MouseMove.Connect([this, self, bar](int16_t, int16_t, float, float y) {
            if (!HoverAllowed()) return;
            // A hover only opens; it never closes an open panel.
            if (!Shown(u"Listbox1") && !CropViewShown() && SettingsBarHoverZone(bar->Height(), y))
                SlideSettingsPanel(false);
        });
        bar->KeyDown.Connect(keys);
    }
    if (ctlButton* bar = Button(u"Button2")) {
        bar->Click.Connect([this, self] { ToggleElementPanel(); });
        bar->MouseMove.Connect([this, self, bar](int16_t, int16_t, float x, float) {
            if (!HoverAllowed()) return;
            // The test for a hidden Listbox2 matters, because the toggle would close an open one.
            if (ElementBarHoverZone(bar->Width(), x) && !Shown(u"Listbox2") && !CropViewShown())
                ToggleElementPanel();
        });
        bar->KeyDown.Connect(keys);
    }
    if (ctlButton* scheme = Button(u"Button3")) {
        scheme->MouseUp.Connect([this, self](int16_t button, int16_t, float, float) { SchemeButtonUp(button); });
        scheme->KeyDown.Connect(keys);
    }
    if (ctlButton* corner = Button(u"Button4")) {
        corner->Click.Connect([this, self] { CornerButtonClick(); });
        corner->KeyDown.Connect(keys);
    }
    for (int16_t i = 0; i <= 1; ++i) {
        if (ctlButton* crop = Button(u"Button5", i)) {
            // The index is captured by value, so each button's handler keeps its own 0 or 1.
            crop->MouseUp.Connect([this, self, i](int16_t, int16_t, float, float) { CropButtonUp(i); });
            crop->KeyDown.Connect(keys);
        }
    }
    // The hooks hold the object too, so it lives on even when none of the buttons was found.
    c_.hooks.slideSettingsPanel = [this, self](bool close) { SlideSettingsPanel(close); };
    c_.hooks.toggleElementPanel = [this, self] { ToggleElementPanel(); };
    c_.hooks.closeElementPanel = [this, self] { CloseElementPanel(); };
    c_.hooks.showSettingsBar = [this, self](bool visible) { ShowSettingsBar(visible); };
    c_.hooks.enableMainUI = [this, self](bool enabled) { EnableMainUI(enabled); };
}
}  // namespace

// The pointer made here goes at the end of the statement; the copies in the handlers and hooks own
// the object from then on.
void RegisterPanels(MainContext& context) { std::make_shared<Panels>(context)->Connect(); }
