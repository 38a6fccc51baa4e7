#include "mainwindow/ExifPanel_win.h"

#include "app/modCommon.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "compose/CompositionState.h"
#include "controls/list/ctlListbox_win.h"
#include "image/cExif.h"
#include "mainwindow/ExifPanel.h"
#include "mainwindow/FindControlAs_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/frmMain_win.h"

namespace {
constexpr float kPanelTop = 20;
constexpr float kRightMargin = 35;

void FillExifPanel(MainContext& c, ctlListbox& panel) {
    // During a batch run the panel holds the run's Cancel row, which must
    // stay reachable.
    if (!c.app.BatchIdle || !c.app.SourceLoaded) return;
    cExif exif;
    exif.LoadFormStream(c.state.SourceBytes, c.app.SourcePath);
    c.app.ToolMode = kToolExifList;
    panel.SetRefresh(false);
    panel.Clear();
    panel.SetTitleStyle(2);
    panel.SetShowListTip(true);
    panel.SetWidth(kExifPanelWidth);
    panel.SetEditable(false);
    panel.SetShowCheckBox(false);
    const std::vector<ExifPanelRow> rows = ExifPanelRows(exif);
    if (rows.empty()) {
        panel.SetRefresh(true);
        panel.SetVisible(false);
        return;
    }
    for (const ExifPanelRow& row : rows)
        panel.AddItem({.ListKey = row.key, .Text = row.value, .Title = row.titleId ? UiText(row.titleId) : u"",
                       .ModeStyle = row.kind});
    panel.SetListTipText(TextAfterLast(c.app.SourcePath, u'\\'));
    // The tip box takes one more row height. The window's client width,
    // not the work area's (as wide as the screen), keeps the panel in sight.
    const int32_t height = (panel.ListCount() + 1) * panel.ItemHeight();
    panel.Move(c.form.ScaleWidth() - panel.Width() - kRightMargin, kPanelTop, panel.Width(),
               static_cast<float>(height));
    panel.SetRefresh(true);
    panel.SetVisible(true);
}
}  // namespace

void RegisterExifPanel(MainContext& context) {
    ctlListbox* panel = FindControlAs<ctlListbox>(context.form, u"Listbox4");
    if (!panel) return;
    MainContext* c = &context;
    context.hooks.fillExifPanel = [c, panel] { FillExifPanel(*c, *panel); };
}
