/*
 * Carries out the clicks of the mnuImageOption items by index: some flip a check mark, some of
 * those also compose, and others fill or hide the panel Listbox4. The effect list and the pen
 * panel share that one list and one order of calls: StartPanel stops repainting and sets the
 * properties, the rows go in, the height follows, and ShowPanel repaints and shows the result.
 * Compositions are requested through ICompositionRequests, which is the window's own composer
 * unless the caller hands in another.
 */
#include "mainwindow/menus/ImageMenu_win.h"

#include <memory>

#include "app/modLanguage.h"
#include "app/modMain.h"
#include "app/modRegistry_win.h"
#include "app/SettingsStore_win.h"
#include "base/WideText_win.h"
#include "compose/IComposeHost.h"
#include "controls/button/ctlButton_win.h"
#include "controls/list/ctlListbox_win.h"
#include "forms/CommandTable.h"
#include "mainwindow/ComposerRequests.h"
#include "mainwindow/FindControlAs_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/canvas/CanvasState.h"
#include "mainwindow/frmMain_win.h"
#include "mainwindow/menus/EffectPanelRows.h"
#include "mainwindow/menus/PenPanelRows.h"

namespace {
// Has the signature of StoredSettingReader, so the row builders take its address and need no
// knowledge of the settings store.
std::u16string StoredSetting(std::u16string_view name, std::u16string_view fallback) {
    return ToU16(ReadSettingsValue(ToWide(App().SettingsKey), ToWide(name), ToWide(fallback)));
}

// The row's checked flag is not carried over; ShowEffectList sets it by index once the row is in
// the list.
ListItemArgs ItemOf(const PanelRow& row) {
    ListItemArgs args;
    args.ListKey = row.key;
    args.Text = row.text;
    args.Title = row.title;
    args.ComboBoxItems = row.comboItems;
    args.ModeStyle = row.modeStyle;
    return args;
}

class ImageMenu : public std::enable_shared_from_this<ImageMenu> {
public:
    // Without a given composition, composition_ refers to this object's own composer_. A copy
    // would still point into the first object, so the menu is built in place and shared by
    // pointer.
    ImageMenu(MainContext& context, ICompositionRequests* composition)
        : c_(context), composer_(context.composer), composition_(composition ? *composition : composer_) {}

    void Click(int16_t index);

private:
    MainMenuOptions& Options() { return c_.form.Options(); }
    void Invert(OptionMark mark) { Options().SetChecked(mark, !Options().Checked(mark)); }
    ctlListbox* Panel() const { return FindControlAs<ctlListbox>(c_.form, u"Listbox4"); }
    // Either hook may be unset, so both are tested before use; nothing happens while the crop view
    // is closed.
    void LeaveCropView() {
        if (c_.hooks.cropViewShown && c_.hooks.cropViewShown() && c_.hooks.endRegionSelect)
            c_.hooks.endRegionSelect(true);
    }
    void StartPanel(ctlListbox& panel, const PanelSetup& setup);
    void ShowPanel(ctlListbox& panel);
    void ShowEffectList();
    void SwitchEffectsOff();
    void ShowPenPanel();

    MainContext& c_;
    ComposerRequests composer_;
    ICompositionRequests& composition_;
};

void ImageMenu::Click(int16_t index) {
    switch (index) {
    case 8:
    case 37:
    case 39:
    case 42: {
        const OptionMark mark = index == 8    ? OptionMark::HighQuality
                                : index == 37 ? OptionMark::ShowImageReflection
                                : index == 39 ? OptionMark::ShowImageReflectionBlurEffect
                                              : OptionMark::ImageStyle;
        // The mark changes before the composition is requested, so the image is composed with the
        // new state.
        Invert(mark);
        composition_.CreateImage(u"", false);
        break;
    }
    case 12:
        Invert(OptionMark::ImageRegion);
        // Built after the mark is inverted, so the caption gives the new state: text 106 when on,
        // 107 when off. If the button is not found, the mark has still changed.
        if (auto* lock = FindControlAs<ctlButton>(c_.form, u"Button5", 1))
            lock->SetCaption(UiText(454) + u" [" + UiText(Options().Checked(OptionMark::ImageRegion) ? 106 : 107) +
                             u"]");
        break;
    case 15: Invert(OptionMark::ImageRegionAuto); break;
    case 22: Invert(OptionMark::ImageEffectSuperposition); break;
    case 11:
        if (c_.hooks.toggleCropView) c_.hooks.toggleCropView();
        break;
    case 21: ShowEffectList(); break;
    case 23: SwitchEffectsOff(); break;
    case 75: ShowPenPanel(); break;
    default: break;  // separators and sub-menu parents
    }
}

// Filled while Refresh is off, so the panel's change handler neither
// stores nor composes, and the panel paints once.
void ImageMenu::StartPanel(ctlListbox& panel, const PanelSetup& setup) {
    // Set before any row goes in, so the program-wide tool already matches the panel while it is
    // filled.
    c_.app.ToolMode = setup.toolMode;
    panel.ZOrder(0);
    panel.SetRefresh(false);
    // The list may still hold the other tool's rows.
    panel.Clear();
    panel.SetTitleStyle(setup.titleStyle);
    panel.SetShowListTip(setup.showListTip);
    // One item high, which is the extra item height that PenPanelHeight adds for the tip box.
    panel.SetListTipBoxHeight(panel.ItemHeight());
    panel.SetWidth(static_cast<float>(setup.width));
    panel.SetEditable(setup.editable);
    panel.SetShowCheckBox(setup.showCheckBox);
}

// Has to follow StartPanel on every path, or the panel stays without repainting.
void ImageMenu::ShowPanel(ctlListbox& panel) {
    panel.SetRefresh(true);
    panel.SetVisible(true);
}

void ImageMenu::ShowEffectList() {
    LeaveCropView();
    ctlListbox* panel = Panel();
    // Tested before StartPanel, so a missing list leaves ToolMode as it was.
    if (!panel) return;
    const PanelSetup setup = EffectPanelSetup();
    StartPanel(*panel, setup);
    const EffectPanelContent content = EffectPanelRows(Language().EffectNames, &StoredSetting);
    for (size_t i = 0; i < content.rows.size(); ++i) {
        panel->AddItem(ItemOf(content.rows[i]));
        // Rows 0 and 1 are the header and "Cancel", so ticks start at index 2, the row of effect
        // 1.
        if (i >= 2) panel->SetListIndexChecked(static_cast<int32_t>(i), content.rows[i].checked);
    }
    panel->SetListTipText(content.tip);
    panel->SetHeight(static_cast<float>(EffectPanelHeight(panel->ItemHeight(), setup.showListTip)));
    ShowPanel(*panel);
    c_.host.Resize();
}

// The effects that are on are collected before the first write. With 3 and 7 stored as "True", two
// values are written and one composition follows; with none on, nothing is written or composed.
void ImageMenu::SwitchEffectsOff() {
    LeaveCropView();
    const std::vector<int32_t> on = EffectsSwitchedOn(&StoredSetting);
    for (int32_t n : on) WriteSetting(EffectSettingName(n), L"False");
    // The ticks were set when the panel was filled, so it is hidden rather than left showing old
    // ones. This happens whichever tool the panel serves.
    if (ctlListbox* panel = Panel(); panel && panel->Visible()) panel->SetVisible(false);
    if (!on.empty()) composition_.CreateImage(u"", false);
}

void ImageMenu::ShowPenPanel() {
    LeaveCropView();
    ctlListbox* panel = Panel();
    if (!panel) return;
    const PanelSetup setup = PenPanelSetup();
    StartPanel(*panel, setup);
    for (const PanelRow& row : PenPanelRows(&StoredSetting)) panel->AddItem(ItemOf(row));
    // Taken from the rows really added: 13 rows of height 20 with the tip box give 13 * 20 + 20 =
    // 280.
    panel->SetHeight(static_cast<float>(PenPanelHeight(panel->ListCount(), panel->ItemHeight(), setup.showListTip)));
    // The fallback 378 is the text of the first pen, so with nothing stored DrawPen1 is marked. A
    // stored text that fits no pen leaves all titles unmarked and sets no tip.
    if (const auto pen = CurrentPen(StoredSetting(u"DrawPenEnable", UiText(378)))) {
        // All five titles are written, with an empty one for the pens not in use, so a single row
        // carries the mark.
        for (const std::u16string& key : PenRowKeys()) panel->SetTitleTextFromKey(key, key == pen->key ? UiText(106) : u"");
        panel->SetListTipText(pen->tip);
    }
    ShowPanel(*panel);
    c_.canvas.SelectionRect = {};
    if (auto* elements = FindControlAs<ctlListbox>(c_.form, u"Listbox2")) elements->SetListIndex(-1);
    c_.host.Resize();
}
}  // namespace

void RegisterImageMenu(MainContext& context) { RegisterImageMenu(context, nullptr); }

void RegisterImageMenu(MainContext& context, ICompositionRequests* composition) {
    // The registered handler holds the shared pointer, which keeps the menu alive after this
    // function returns. The context is held by reference and must outlive the handler.
    auto menu = std::make_shared<ImageMenu>(context, composition);
    context.commands.Register(u"mnuImageOption", [menu](std::u16string_view, int16_t index) { menu->Click(index); });
}
