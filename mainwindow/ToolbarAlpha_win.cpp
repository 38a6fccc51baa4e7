#include "mainwindow/ToolbarAlpha_win.h"

#include <windows.h>

#include <memory>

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
// A control repaints only when its value changes; when the picture behind
// it changed, one that keeps its value must still blend the new picture, so
// it is given 0 first.
template <class Control>
void SetAlpha(Control& control, uint8_t alpha, bool reblend) {
    if (reblend && alpha != 0 && control.Transparent() == alpha) control.SetTransparent(0);
    control.SetTransparent(alpha);
}

void SetTransparent(Control* control, uint8_t alpha, bool reblend) {
    if (auto* b = dynamic_cast<ctlButton*>(control)) SetAlpha(*b, alpha, reblend);
    else if (auto* l = dynamic_cast<ctlListbox*>(control)) SetAlpha(*l, alpha, reblend);
    else if (auto* t = dynamic_cast<ctlText*>(control)) SetAlpha(*t, alpha, reblend);
    else if (auto* s = dynamic_cast<ctlScrollbar*>(control)) SetAlpha(*s, alpha, reblend);
}

// What the window's picture held under the work area at the last call.
struct MirroredWorkArea {
    RECT at{};
    uint64_t pixels = 0;
};

uint64_t PixelSignature(DibSection& picture) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a over whole pixels
    const int32_t w = picture.width(), rows = picture.height();
    for (int32_t y = 0; y < rows; ++y) {
        const uint32_t* row = picture.Row(y);
        if (!row) return 0;
        for (int32_t x = 0; x < w; ++x) h = (h ^ row[x]) * 1099511628211ull;
    }
    return h;
}

// The see-through controls blend the window's own picture, but the work
// area is a window of its own over it: its picture is laid into the
// window's picture where it lies, so that the bars over it show the photo.
// True when what lies behind the controls changed.
bool MirrorWorkArea(frmMain& form, MirroredWorkArea& last) {
    auto* work = FindControlAs<PictureBox>(form, u"picDraw");
    if (!work || !work->Visible()) return false;
    // The crop view takes the work area's place and the window's own
    // background shows around it.
    if (const Control* region = form.FindControl(u"picRegion"); region && region->Visible()) return false;
    const RECT at = work->PixelRect();
    BitBlt(form.Canvas().hDC(), at.left, at.top, at.right - at.left, at.bottom - at.top, work->hDC(), 0, 0, SRCCOPY);
    const MirroredWorkArea now{at, PixelSignature(work->Canvas().Buffer())};
    const bool changed = !EqualRect(&now.at, &last.at) || now.pixels != last.pixels;
    last = now;
    return changed;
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

void SetControlTransparent(MainContext& context, bool makeToOpaque, MirroredWorkArea& mirrored) {
    frmMain& form = context.form;
    const MenuItem* opacity = form.Menus().Find(u"mnuOptionToolbarOpacity", 0);
    const ToolbarAlpha alpha = ToolbarAlphaFor(opacity ? std::u16string_view(opacity->Tag()) : u"", makeToOpaque);
    const bool buttonsOnly = form.Options().Checked(OptionMark::ToolbarOpacityButton);
    const auto plan = PlanToolbarAlpha(alpha, buttonsOnly, [&](std::u16string_view name, int16_t index) {
        const Control* c = form.FindControl(name, index);
        return c && c->Visible();
    });
    const bool reblend = !makeToOpaque && MirrorWorkArea(form, mirrored);
    for (const AlphaSetting& s : plan)
        if (s.beforeCropToolbar) SetTransparent(form.FindControl(s.name, s.index), s.alpha, reblend);
    if (auto* toolbar = FindControlAs<PictureBox>(form, u"picTop"); toolbar && toolbar->Visible())
        PaintCropToolbar(form, *toolbar, alpha, !buttonsOnly);
    for (const AlphaSetting& s : plan)
        if (!s.beforeCropToolbar) SetTransparent(form.FindControl(s.name, s.index), s.alpha, reblend);
    if (buttonsOnly) DoEvents();
}
}  // namespace

void RegisterToolbarAlpha(MainContext& context) {
    auto mirrored = std::make_shared<MirroredWorkArea>();
    context.hooks.setControlTransparent = [&context, mirrored](bool makeToOpaque) {
        SetControlTransparent(context, makeToOpaque, *mirrored);
    };
}
