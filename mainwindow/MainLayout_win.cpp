/*
 * Carries the computed layout to and from the real controls. A run, started by the form's resize
 * event or by the resize hook, reads sizes, visibility and option marks into one input struct, has
 * ComputeMainLayout work out the places, then moves the controls. Since some inputs are sizes the
 * last run left behind, all reading is finished before the first control moves. Nothing is moved
 * before the form is loaded or while it is minimised.
 */
#include "mainwindow/MainLayout_win.h"

#include <windows.h>

#include "app/modMain.h"
#include "controls/scrollbar/ctlScrollbar_win.h"
#include "forms/PictureBox_win.h"
#include "mainwindow/FindControlAs_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/frmMain_win.h"
#include "render/layers/CanvasBackground_win.h"

namespace {
// Sets what the layout placed; a width or height the control would refuse
// (negative, on a very small window) keeps the old one.
void Place(Control* control, const PlacedControl& placed) {
    if (!control) return;
    if (placed.left || placed.top || placed.width || placed.height) {
        // Only sizes are checked; a negative left or top is passed on, as when a work area wider
        // than the client area is centred. With a client height of 20, no crop toolbar and a
        // status bar of 23, the settings panel's height comes to 20 - 0 - 23 + 1 = -2, so it keeps
        // its present height.
        const auto size = [](const std::optional<float>& v, float current) {
            return v && *v >= 0 ? *v : current;
        };
        control->Move(placed.left.value_or(control->Left()), placed.top.value_or(control->Top()),
                      size(placed.width, control->Width()), size(placed.height, control->Height()));
    }
    if (placed.visible) control->SetVisible(*placed.visible);
}

// The range first, then the value (which moves the work area through the
// bar's Change when it differs), then the bar's visibility.
void SetRange(ctlScrollbar* bar, const PlacedScrollBar& placed) {
    if (!bar) return;
    if (placed.smallChange) bar->SetSmallChange(*placed.smallChange);
    // With an extent 1500 wide in a client area of 1000, max is 500 and value 250, the middle.
    // Outside edit mode these fields are empty and the old range stays.
    if (placed.max) bar->SetMax(*placed.max);
    if (placed.value) bar->SetValue(*placed.value);
    if (placed.visible) bar->SetVisible(*placed.visible);
}

// Moves the bar only. SetRange has already dealt with its visibility, and a bar that is to be
// hidden has no coordinates, so Place leaves it where it is.
void PlaceBar(ctlScrollbar* bar, const PlacedScrollBar& placed) {
    // The copy keeps just the PlacedControl part, without the range.
    PlacedControl where = placed;
    where.visible.reset();
    Place(bar, where);
}

float WidthOf(const Control* c, float otherwise) { return c ? c->Width() : otherwise; }
float HeightOf(const Control* c, float otherwise) { return c ? c->Height() : otherwise; }
bool Shown(const Control* c) { return c && c->Visible(); }

void RunLayout(MainContext& context) {
    frmMain& form = context.form;
    if (!form.Loaded()) return;
    Control* button1 = form.FindControl(u"Button1");
    Control* button2 = form.FindControl(u"Button2");
    Control* button3 = form.FindControl(u"Button3");
    Control* button4 = form.FindControl(u"Button4");
    Control* listbox1 = form.FindControl(u"Listbox1");
    Control* listbox2 = form.FindControl(u"Listbox2");
    Control* listbox3 = form.FindControl(u"Listbox3");
    Control* listbox4 = form.FindControl(u"Listbox4");
    Control* picTop = form.FindControl(u"picTop");
    Control* picRegion = form.FindControl(u"picRegion");
    Control* picDraw = form.FindControl(u"picDraw");
    Control* text1 = form.FindControl(u"Text1");
    auto* bar1 = FindControlAs<ctlScrollbar>(form, u"ctlScrollbar1");
    auto* bar2 = FindControlAs<ctlScrollbar>(form, u"ctlScrollbar2");

    MainLayoutInputs in;
    in.clientWidth = form.ScaleWidth();
    in.clientHeight = form.ScaleHeight();
    in.minimized = IsIconic(form.hWnd()) != FALSE;
    in.editMode = form.Options().Checked(OptionMark::RefreshNow);
    in.cropViewShown = Shown(picRegion);
    // A hidden toolbar counts as no height, so the panels below it start at the top edge.
    in.cropToolbarHeight = Shown(picTop) ? picTop->Height() : 0;
    in.statusBarHeight = HeightOf(text1, 0);
    in.settingsPanelVisible = Shown(listbox1);
    in.settingsPanelLeft = listbox1 ? listbox1->Left() : 0;
    in.settingsPanelWidth = WidthOf(listbox1, 0);
    in.settingsBarWidth = WidthOf(button1, 0);
    in.elementBarHeight = HeightOf(button2, 0);
    in.elementPanelOpen = Shown(listbox2);
    in.elementListHeight = HeightOf(listbox2, 0);
    in.elementEditorWidth = WidthOf(listbox3, 0);
    in.elementEditorHeight = HeightOf(listbox3, 0);
    in.popupVisible = Shown(listbox4);
    in.popupWidth = WidthOf(listbox4, 0);
    in.schemeButtonWidth = WidthOf(button3, 0);
    in.cropViewWidth = WidthOf(picRegion, 0);
    in.cropViewHeight = HeightOf(picRegion, 0);
    in.workAreaWidth = WidthOf(picDraw, 0);
    in.workAreaHeight = HeightOf(picDraw, 0);
    in.verticalBarWidth = WidthOf(bar2, 17);
    in.outputWidth = context.app.OutputWidth;
    in.outputHeight = context.app.OutputHeight;
    in.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    in.screenHeight = GetSystemMetrics(SM_CYSCREEN);
    in.reflectionShown = form.Options().Checked(OptionMark::ShowImageReflection);
    // Counted from 0: index 4 is 50%, which makes the full drawing 1 + 2 * 5 / 10 = 2 times the
    // output height. A 400 pixel picture then needs the vertical bar when the client height is
    // under 800.
    in.reflectionIndex = form.Options().Choice(RadioMenu::ImageReflectionValue);

    const MainLayoutResult out = ComputeMainLayout(in);
    if (!out.placed) return;
    Place(picTop, out.cropToolbar);
    Place(text1, out.statusBar);
    Place(button3, out.schemeButton);
    Place(button1, out.settingsBar);
    Place(button2, out.elementBar);
    Place(listbox1, out.settingsPanel);
    Place(listbox3, out.elementEditor);
    Place(listbox2, out.elementList);
    Place(listbox4, out.popupPanel);
    // While the crop view is shown, the work area, its bars and the corner button are left
    // untouched; the next run without it places them again.
    if (out.paintWindowBackground) {
        FillCanvasBackground(form.Canvas().hDC(), out.backgroundWidth, out.backgroundHeight,
                             context.app.ThemeLightColor, form.Options().Checked(OptionMark::HighQuality), 0);
        Place(picRegion, out.cropView);
    } else {
        // Goes before the ranges, because setting a bar's value can move the work area again.
        Place(picDraw, out.workArea);
        SetRange(bar1, out.horizontalBar);
        SetRange(bar2, out.verticalBar);
        PlaceBar(bar1, out.horizontalBar);
        PlaceBar(bar2, out.verticalBar);
        Place(button4, out.cornerButton);
    }
    // Tested first, since calling an empty std::function throws.
    if (context.hooks.setControlTransparent) context.hooks.setControlTransparent(false);
    form.Canvas().Refresh();
}
}  // namespace

void RegisterMainLayout(MainContext& context) {
    // Both lambdas hold the context by reference, so it must outlive the hook and the event
    // connection.
    context.hooks.resize = [&context] { RunLayout(context); };
    context.form.FormResize.Connect([&context] { RunLayout(context); });
}
