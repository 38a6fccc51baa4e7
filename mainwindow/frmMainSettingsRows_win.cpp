// The settings panel: Listbox1 as a property grid of the image settings,
// built once while the window is still hidden.
#include "app/modMain.h"
#include "app/modRegistry_win.h"
#include "app/SettingsStore_win.h"
#include "base/WideText_win.h"
#include "controls/list/ListStoredSets.h"
#include "controls/list/ctlListbox_win.h"
#include "mainwindow/SettingsRows.h"
#include "mainwindow/frmMain_win.h"

void frmMain::BuildSettingsRows() {
    if (!listbox1_) {
        const PropertySet saved = StoredListSet(StoredList::SettingsGrid);
        listbox1_ = Children().Add<ctlListbox>(u"Listbox1", kNoIndex, &saved);
        if (!listbox1_) return;
        listbox1_->Move(0, 0, 210, ScaleHeight());
    }
    ctlListbox& list = *listbox1_;
    // Nothing is painted while the rows go in: one repaint at the end.
    list.SetRefresh(false);
    list.SetLeft(0);
    list.SetTop(0);
    list.SetStyle(App().ThemeStyle);
    // After the style: a preset may switch the grid lines itself.
    list.SetShowBorder(false);
    list.SetShowHighlight(false);
    list.SetShowGridLine(true);
    list.SetShowListTip(false);
    list.SetShowSystemScrollBar(false);
    list.SetScrollEffect(true);
    list.SetTitleStyle(2);
    list.SetTitleWidth(80);
    list.SetItemHeight(25);
    list.SetEditable(true);
    list.SetWidth(210);
    const std::wstring key = ToWide(App().SettingsKey);
    for (const SettingsRowDef& row : SettingsPanelRows(CurrentSettingEnvironment())) {
        // A missing value, or one of another type than text, takes the default.
        const std::u16string value =
            row.kind == kRowGroup ? std::u16string()
                                  : ToU16(RegReadString(HKEY_CURRENT_USER, key, ToWide(row.key), ToWide(row.byDefault)));
        list.AddItem({.ListKey = row.key,
                      .Text = value,
                      .TextComment = u"",
                      .TextOther = u"",
                      .TextPath = u"",
                      .Image = {},
                      .ProgressBar = false,
                      .ShowTextComment = false,
                      .SelectThumbPictureType = 0,
                      .ItemChecked = false,
                      .PBStartPoint = 0,
                      .PBEndPoint = 0,
                      .PBMax = 100,
                      .ProgressBarPoint = false,
                      .Title = row.title,
                      .TitleComment = u"",
                      .ComboBoxItems = row.choices,
                      .Enable = true,
                      .ModeStyle = row.kind});
    }
    list.SetRefresh(true);
}
