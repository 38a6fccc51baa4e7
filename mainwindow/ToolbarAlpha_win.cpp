#include "mainwindow/ToolbarAlpha_win.h"

#include <windows.h>

#include "app/modMain.h"
#include "base/ColorRoutines.h"
#include "controls/button/ctlButton_win.h"
#include "controls/list/ctlListbox_win.h"
#include "controls/scrollbar/ctlScrollbar_win.h"
#include "controls/text/ctlText_win.h"
#include "forms/MessageLoop_win.h"
#include "forms/PictureBox_win.h"
#include "mainwindow/FindControlAs_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/ToolbarAlpha.h"
#include "mainwindow/frmMain_win.h"
#include "render/primitives/DrawPrimitives_win.h"

namespace {
// A control repaints only when its value changes; one that keeps its value
// must still blend the picture now behind it, so it is given 0 first.
template <class Control>
void Reblend(Control& control, uint8_t alpha) {
    if (alpha != 0 && control.Transparent() == alpha) control.SetTransparent(0);
    control.SetTransparent(alpha);
}

void SetTransparent(Control* control, uint8_t alpha) {
    if (auto* b = dynamic_cast<ctlButton*>(control)) Reblend(*b, alpha);
    else if (auto* l = dynamic_cast<ctlListbox*>(control)) Reblend(*l, alpha);
    else if (auto* t = dynamic_cast<ctlText*>(control)) Reblend(*t, alpha);
    else if (auto* s = dynamic_cast<ctlScrollbar*>(control)) Reblend(*s, alpha);
}

// The see-through controls blend the window's own picture, but the work
// area is a window of its own over it: its picture is laid into the
// window's picture where it lies, so that the bars over it show the photo.
void MirrorWorkArea(frmMain& form) {
    auto* work = FindControlAs<PictureBox>(form, u"picDraw");
    if (!work || !work->Visible()) return;
    // The crop view takes the work area's place and the window's own
    // background shows around it.
    if (const Control* region = form.FindControl(u"picRegion"); region && region->Visible()) return;
    const RECT at = work->PixelRect();
    BitBlt(form.Canvas().hDC(), at.left, at.top, at.right - at.left, at.bottom - at.top, work->hDC(), 0, 0, SRCCOPY);
}

// The crop toolbar's background: a gradient from the light shade lightened
// to the light shade; with every control see-through, what lies behind it
// on the window blended over that with a2, kept as its picture.
void PaintCropToolbar(frmMain& form, PictureBox& toolbar, const ToolbarAlpha& alpha, bool blend) {
    toolbar.Cls();
    const int32_t w = static_cast<int32_t>(toolbar.ScaleWidth()), h = static_cast<int32_t>(toolbar.ScaleHeight());
    const int32_t light = App().ThemeLightColor;
    DrawGradient(toolbar.hDC(), 0, 0, w, h, 1, AdjustColorLightness(light, 0.25f), light);
    if (blend) {
        const BLENDFUNCTION bf{AC_SRC_OVER, 0, alpha.a2, 0};
        const RECT at = toolbar.PixelRect();
        AlphaBlend(toolbar.hDC(), 0, 0, w, h, form.Canvas().hDC(), at.left, at.top, w, h, bf);
        toolbar.SetPicture(toolbar.Image());
    }
    toolbar.Refresh();
}

void SetControlTransparent(MainContext& context, bool makeToOpaque) {
    frmMain& form = context.form;
    const MenuItem* opacity = form.Menus().Find(u"mnuOptionToolbarOpacity", 0);
    const ToolbarAlpha alpha = ToolbarAlphaFor(opacity ? std::u16string_view(opacity->Tag()) : u"", makeToOpaque);
    const bool buttonsOnly = form.Options().Checked(OptionMark::ToolbarOpacityButton);
    const auto plan = PlanToolbarAlpha(alpha, buttonsOnly, [&](std::u16string_view name, int16_t index) {
        const Control* c = form.FindControl(name, index);
        return c && c->Visible();
    });
    if (!makeToOpaque) MirrorWorkArea(form);
    for (const AlphaSetting& s : plan)
        if (s.beforeCropToolbar) SetTransparent(form.FindControl(s.name, s.index), s.alpha);
    if (auto* toolbar = FindControlAs<PictureBox>(form, u"picTop"); toolbar && toolbar->Visible())
        PaintCropToolbar(form, *toolbar, alpha, !buttonsOnly);
    for (const AlphaSetting& s : plan)
        if (!s.beforeCropToolbar) SetTransparent(form.FindControl(s.name, s.index), s.alpha);
    if (buttonsOnly) DoEvents();
}
}  // namespace

void RegisterToolbarAlpha(MainContext& context) {
    context.hooks.setControlTransparent = [&context](bool makeToOpaque) { SetControlTransparent(context, makeToOpaque); };
}
