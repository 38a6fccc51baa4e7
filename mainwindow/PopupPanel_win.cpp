/*
 * Handles one list, Listbox4, that several tools share; the app's ToolMode tells which of them its
 * rows belong to, and MouseUp branches on it. In the batch panel a row's key is also the name of
 * its setting: BuildBatchPanel fills the rows from the registry and ItemChange writes a changed
 * row back under its key. RunBatchFromPanel takes the panel's values once and hands the run
 * callbacks into the window. While the run lasts, MouseUp can set a stop flag that the run reads.
 * The list's refresh flag marks changes made by code, which ItemChange then ignores.
 */
#include "mainwindow/PopupPanel_win.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/clsFindFileApi_win.h"
#include "app/modCommon_win.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "app/modRegistry_win.h"
#include "app/modSoundPlay_win.h"
#include "base/WideText_win.h"
#include "compose/Composition.h"
#include "controls/list/ctlListbox_win.h"
#include "forms/Dialogs_win.h"
#include "forms/MessageLoop_win.h"
#include "mainwindow/BatchRun.h"
#include "mainwindow/FindControlAs_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/canvas/CanvasState.h"
#include "mainwindow/frmMain_win.h"
#include "mainwindow/menus/EffectPanelRows.h"
#include "mainwindow/menus/PenPanelRows.h"

namespace {
constexpr int16_t kLeftButton = 1, kRightButton = 2;
constexpr int32_t kBatchPanelWidth = 320;

class PopupPanel : public std::enable_shared_from_this<PopupPanel> {
public:
    PopupPanel(MainContext& context, PopupPanelServices services)
        : c_(context), services_(services), panel_(FindControlAs<ctlListbox>(context.form, u"Listbox4")) {
        // Null services are replaced here, so later code uses both without a test. The object does
        // not own them: services passed in must outlive it.
        if (!services_.tones) services_.tones = &ProgramTonePlayer();
        if (!services_.files) services_.files = &SystemFileEnumerator();
    }
    void Connect();

private:
    std::wstring Stored(std::u16string_view name, const std::wstring& byDefault) const {
        return RegReadString(HKEY_CURRENT_USER, ToWide(c_.app.SettingsKey), ToWide(name), byDefault);
    }
    void Store(std::u16string_view name, std::u16string_view value) {
        RegWriteString(HKEY_CURRENT_USER, ToWide(c_.app.SettingsKey), ToWide(name), ToWide(value));
    }
    // Leaves ToolMode alone; MouseUp puts it back after any command that hid the panel.
    void Hide() { panel_->SetVisible(false); }

    void BuildBatchPanel();
    void RunBatchFromPanel();
    void MouseUp(int16_t button, int32_t index);
    void PenCommand(int32_t index);
    void ItemChange(int32_t index);
    void EffectChange(int32_t index);
    void MouseMove(int32_t index);

    MainContext& c_;
    PopupPanelServices services_;
    ctlListbox* panel_;
    bool stopRequested_ = false;  // Cancel released during the run
};

// Rebuilds the list from nothing each time, so it can take over from any other tool that filled
// it. An open crop view is ended first.
void PopupPanel::BuildBatchPanel() {
    if (c_.hooks.cropViewShown && c_.hooks.cropViewShown() && c_.hooks.endRegionSelect) c_.hooks.endRegionSelect(true);
    c_.app.ToolMode = kToolBatchPanel;
    panel_->ZOrder(0);
    // Also keeps ItemChange from storing the rows while they are filled in.
    panel_->SetRefresh(false);
    panel_->Clear();
    panel_->SetTitleStyle(2);
    panel_->SetShowListTip(false);
    panel_->SetWidth(kBatchPanelWidth);
    panel_->SetEditable(true);
    panel_->SetShowCheckBox(false);
    // Only the default for the InputFolder row; a stored folder goes before it.
    const std::wstring pictures = GetSpecialFolderPath(c_.form.hWnd(), L"39");
    // The order counts: the run takes this choice by its position in the list, not by its text,
    // which changes with the language.
    const std::u16string yesNo = UiText(104) + u"|" + UiText(105);
    // The key "0" marks a row without a setting; ItemChange passes over it.
    panel_->AddItem({.ListKey = u"0", .Title = UiText(361), .ModeStyle = kRowGroup});
    panel_->AddItem({.ListKey = u"InputFolder", .Text = ToU16(Stored(u"InputFolder", pictures)),
                     .Title = UiText(362), .ModeStyle = kRowFolder});
    panel_->AddItem({.ListKey = u"BatchProcessingFormat", .Text = ToU16(Stored(u"BatchProcessingFormat", L"*.jpg")),
                     .Title = UiText(363), .ComboBoxItems = u"*.*|*.jpg|*.png|*.bmp|*.tga|*.gif|*.tif|*.ico",
                     .ModeStyle = kRowChoice});
    panel_->AddItem({.ListKey = u"BatchProcessingSubFolder",
                     .Text = ToU16(Stored(u"BatchProcessingSubFolder", ToWide(UiText(105)))), .Title = UiText(364),
                     .ComboBoxItems = yesNo, .ModeStyle = kRowChoice});
    panel_->AddItem({.ListKey = u"BatchProcessingOK", .Text = UiText(101), .ModeStyle = kRowButton});
    panel_->AddItem({.ListKey = u"Cancel", .Text = UiText(365), .ModeStyle = kRowButton});
    // The list is made just as high as its rows. The tip was switched off above, so the six rows
    // at an item height of 24 give 144.
    const int32_t rows = panel_->ListCount() + (panel_->ShowListTip() ? 1 : 0);
    panel_->SetHeight(static_cast<float>(rows * panel_->ItemHeight()));
    panel_->SetRefresh(true);
    panel_->SetVisible(true);
    if (c_.hooks.resize) c_.hooks.resize();
}

void PopupPanel::RunBatchFromPanel() {
    // The run keeps what the panel shows now; rows changed meanwhile are
    // stored, not taken.
    const BatchSettings settings =
        BatchSettingsFromPanel(panel_->ListFromKey(u"InputFolder"), panel_->ListFromKey(u"BatchProcessingFormat"),
                               panel_->ComboListIndexFromKey(u"BatchProcessingSubFolder"));
    // The callbacks hold a bare this; the copies of self in the event handlers keep the object
    // alive during the run.
    BatchWindow window;
    window.enableMainUI = c_.hooks.enableMainUI;
    window.openImage = [this](const std::u16string& path) { c_.composer.OpenImage(path, false, false); };
    window.setControlTransparent = c_.hooks.setControlTransparent;
    window.playTone = [this](bool async) { services_.tones->PlayTone(ToneSpec{}, u"", true, async); };
    window.hidePanel = [this] { Hide(); };
    window.tellUser = [this](const std::u16string& text) {
        Dialogs().MessageBox(c_.form.hWnd(), ToWide(text), ToWide(c_.app.ProductName), MB_OK | MB_ICONEXCLAMATION);
    };
    // Without this, a Cancel from the run before would stop the new one before its first picture.
    stopRequested_ = false;
    // Read through this rather than copied, because MouseUp changes the flag while RunBatch has
    // not yet returned.
    window.stopRequested = [this] { return stopRequested_; };
    window.holdRunSettings = [this](bool hold) { c_.composer.HoldEffectSwitches(hold); };
    RunBatch(c_.app, settings, *services_.files, c_.status, window);
}

void PopupPanel::MouseUp(int16_t button, int32_t index) {
    // During a run a picture is composed nearly all the time, and the
    // composition lets messages run: a Cancel released then is kept as the
    // run's stop request, which it reads before the next picture, so the
    // picture in progress is still finished and saved.
    if (button == kLeftButton && index >= 0 && c_.app.ToolMode == kToolBatchPanel && !c_.app.BatchIdle &&
        panel_->ListKey(index) == u"Cancel") {
        stopRequested_ = true;
        return;
    }
    // Must follow the Cancel test above, or a Cancel released while the program is not ready would
    // be lost.
    if (!c_.app.ReadyFlag()) return;
    if (button == kLeftButton && index >= 0) {
        const std::u16string key = panel_->ListKey(index);
        switch (c_.app.ToolMode) {
        case kToolBatchPanel:
            // The idle test keeps a second run from starting inside the first, whose messages can
            // bring another click here.
            if (key == u"BatchProcessingOK" && c_.app.BatchIdle) RunBatchFromPanel();
            else if (key == u"Cancel") Hide();  // idle: a run's Cancel is handled above
            break;
        case kToolPen: PenCommand(index); break;
        // Only Cancel is a command in these two lists; a changed effect row comes in through
        // ItemChange.
        case kToolEffectList:
        case kToolExifList:
            if (key == u"Cancel") Hide();
            break;
        default: break;
        }
    } else if (button == kRightButton && c_.app.BatchIdle) {
        // A right click closes the panel wherever it falls, but not during a run, when the Cancel
        // row is still needed.
        Hide();
    }
    // A hidden panel belongs to no tool, so the mode falls back to the batch value.
    if (!panel_->Visible()) c_.app.ToolMode = kToolBatchPanel;
}

void PopupPanel::PenCommand(int32_t index) {
    const std::u16string key = panel_->ListKey(index);
    const std::vector<std::u16string>& pens = PenRowKeys();
    if (std::find(pens.begin(), pens.end(), key) != pens.end()) {
        // The row's text names its pen mode; the work area reads it back.
        const std::u16string mode = panel_->List(index);
        Store(u"DrawPenEnable", mode);
        // Only the chosen pen's row carries the mark; the titles of the others are emptied, so one
        // pen at a time shows as on.
        for (const std::u16string& pen : pens) panel_->SetTitleTextFromKey(pen, pen == key ? UiText(106) : u"");
        panel_->SetListTipText(mode + u" " + UiText(106));
    } else if (key == u"DrawPenClear") {
        // Clears the selection and the drawn layer before composing, so the new picture shows
        // neither. The panel stays open.
        c_.canvas.SelectionRect = {};
        if (auto* elements = FindControlAs<ctlListbox>(c_.form, u"Listbox2")) elements->SetListIndex(-1);
        if (c_.state.PenLayer.HasImage()) c_.state.PenLayer.EraseDIB();
        c_.composer.CreateImage(u"", false);
    } else if (key == u"Cancel") {
        Hide();
    }
}

void PopupPanel::ItemChange(int32_t index) {
    if (!panel_->Refresh()) return;  // rows written by code
    const std::u16string key = panel_->ListKey(index);
    if (key.empty() || key == u"0") return;
    // Effect rows keep a True or False under a name worked out from the row number, so they must
    // not reach the plain Store below.
    if (key.find(u"ImageEffect") != std::u16string::npos) {
        EffectChange(index);
        return;
    }
    Store(key, panel_->ListFromKey(key));
}

// Effect rows start at row 2 and effect numbers at 1, so row 5 is stored as effect 4.
void PopupPanel::EffectChange(int32_t index) {
    // Unchecking the other rows below would otherwise come back through ItemChange as changes of
    // their own.
    panel_->SetRefresh(false);
    if (!c_.form.Options().Checked(OptionMark::ImageEffectSuperposition)) {
        const auto stored = [this](std::u16string_view name, std::u16string_view byDefault) {
            return ToU16(Stored(name, ToWide(byDefault)));
        };
        // Goes by what is stored, not by the rows, and may switch off the changed effect as well;
        // its own value is written afterwards, so that order must stay.
        for (const int32_t n : EffectsSwitchedOn(stored)) Store(EffectSettingName(n), u"False");
        for (int32_t row = 2; row < panel_->ListCount(); ++row)
            if (row != index) panel_->SetListIndexChecked(row, false);
    }
    const bool on = panel_->ListIndexChecked(index);
    Store(EffectSettingName(index - 1), on ? u"True" : u"False");
    int32_t checked = 0;
    for (int32_t row = 2; row < panel_->ListCount(); ++row)
        if (panel_->ListIndexChecked(row)) ++checked;
    panel_->SetListTipText(EffectCountTip(checked));
    panel_->SetRefresh(true);
    // Lets the list paint its new checks before the composition takes over. Refresh is on again by
    // now, so a further change arriving here is handled too.
    DoEvents();
    c_.composer.CreateImage(u"", false);
}

void PopupPanel::MouseMove(int32_t index) {
    const std::u16string value = index >= 0 ? panel_->List(index) : std::u16string();
    // A row titled Format with the value *.jpg gives "Format [*.jpg]"; no row, or one without a
    // value, clears the tip.
    panel_->SetToolTipText(value.empty() ? u"" : panel_->TitleText(index) + u" [" + value + u"]");
}

void PopupPanel::Connect() {
    // Returning here leaves the menu command unregistered too, so no method runs with a null
    // panel.
    if (!panel_) return;
    // The handlers keep the concern alive for the window's life.
    const auto self = shared_from_this();
    c_.commands.Register(u"mnuBatchProcessing", [this, self](std::u16string_view, int16_t) { BuildBatchPanel(); });
    panel_->MouseUp.Connect(
        [this, self](int16_t button, int16_t, float, float, int32_t index) { MouseUp(button, index); });
    panel_->ItemChange.Connect([this, self](int32_t index, int32_t) { ItemChange(index); });
    panel_->MouseMove.Connect([this, self](int16_t, int16_t, float, float, int32_t index) { MouseMove(index); });
    panel_->KeyDown.Connect([this, self](int16_t& keyCode, int16_t shift) {
        if (c_.hooks.keyDown) c_.hooks.keyDown(keyCode, shift);
    });
}
}  // namespace

// Empty services leave both pointers null, and the constructor puts in the program's own.
void RegisterPopupPanel(MainContext& context) { RegisterPopupPanel(context, {}); }

void RegisterPopupPanel(MainContext& context, PopupPanelServices services) {
    std::make_shared<PopupPanel>(context, services)->Connect();
}
