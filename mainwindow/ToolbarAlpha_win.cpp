#include "mainwindow/ToolbarAlpha_win.h"

#include <windows.h>

#include <algorithm>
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

// Only a control over the part of the window's picture that changed has a
// new picture to blend.
void SetTransparent(Control* control, uint8_t alpha, const RECT& changed) {
    if (!control) return;
    RECT over{};
    const RECT at = control->PixelRect();
    const bool reblend = IntersectRect(&over, &at, &changed) != FALSE;
    if (auto* b = dynamic_cast<ctlButton*>(control)) SetAlpha(*b, alpha, reblend);
    else if (auto* l = dynamic_cast<ctlListbox*>(control)) SetAlpha(*l, alpha, reblend);
    else if (auto* t = dynamic_cast<ctlText*>(control)) SetAlpha(*t, alpha, reblend);
    else if (auto* s = dynamic_cast<ctlScrollbar*>(control)) SetAlpha(*s, alpha, reblend);
}

// How far the work area's and the window's pictures had been drawn when
// the window last took the work area's picture, and where it lay.
struct MirroredWorkArea {
    RECT at{};
    uint64_t workDrawn = 0;
    uint64_t windowDrawn = 0;
    bool copied = false;
};

// Copies `from` into `into` with its top-left corner at `at`, and gives the
// bounds (in `into`) of the pixels that differ from what `into` held there.
RECT CopyGivingChanged(DibSection& into, const DibSection& from, POINT at) {
    const int32_t x0 = std::max<int32_t>(at.x, 0), y0 = std::max<int32_t>(at.y, 0);
    const int32_t x1 = std::min<int32_t>(at.x + from.width(), into.width());
    const int32_t y1 = std::min<int32_t>(at.y + from.height(), into.height());
    RECT changed{};
    if (x1 <= x0 || y1 <= y0) return changed;
    for (int32_t y = y0; y < y1; ++y) {
        uint32_t* target = into.Row(y) + x0;
        const uint32_t* source = from.Row(y - at.y) + (x0 - at.x);
        const int32_t n = x1 - x0;
        if (std::equal(source, source + n, target)) continue;
        int32_t first = 0, last = n - 1;
        while (source[first] == target[first]) ++first;
        while (source[last] == target[last]) --last;
        const RECT row{x0 + first, y, x0 + last + 1, y + 1};
        UnionRect(&changed, &changed, &row);
        std::copy(source + first, source + last + 1, target + first);
    }
    return changed;
}

// The see-through controls blend the window's own picture, but the work
// area is a window of its own over it: its picture is laid into the
// window's picture where it lies, so that the bars over it show the photo.
// Gives the part of the window's picture that changed by it, empty when
// none did; with neither picture drawn on since the last call, the window
// still holds it, and nothing is compared again.
RECT MirrorWorkArea(frmMain& form, MirroredWorkArea& last) {
    auto* work = FindControlAs<PictureBox>(form, u"picDraw");
    if (!work || !work->Visible()) return {};
    // The crop view takes the work area's place and the window's own
    // background shows around it.
    if (const Control* region = form.FindControl(u"picRegion"); region && region->Visible()) return {};
    const RECT at = work->PixelRect();
    Surface& window = form.Canvas();
    const Surface& shown = work->Canvas();
    if (last.copied && EqualRect(&at, &last.at) && shown.Generation() == last.workDrawn &&
        window.Generation() == last.windowDrawn)
        return {};
    const RECT changed = shown.Shown() && window.Buffer()
                             ? CopyGivingChanged(window.Buffer(), shown.Shown(), POINT{at.left, at.top})
                             : RECT{};
    last = MirroredWorkArea{at, shown.Generation(), window.Generation(), true};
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
        AlphaBlend(toolbar.hDC(), 0, 0, w, h, form.Canvas().Shown().dc(), at.left, at.top, w, h, bf);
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
    const RECT changed = makeToOpaque ? RECT{} : MirrorWorkArea(form, mirrored);
    for (const AlphaSetting& s : plan)
        if (s.beforeCropToolbar) SetTransparent(form.FindControl(s.name, s.index), s.alpha, changed);
    if (auto* toolbar = FindControlAs<PictureBox>(form, u"picTop"); toolbar && toolbar->Visible())
        PaintCropToolbar(form, *toolbar, alpha, !buttonsOnly);
    for (const AlphaSetting& s : plan)
        if (!s.beforeCropToolbar) SetTransparent(form.FindControl(s.name, s.index), s.alpha, changed);
    if (buttonsOnly) DoEvents();
}
}  // namespace

void RegisterToolbarAlpha(MainContext& context) {
    auto mirrored = std::make_shared<MirroredWorkArea>();
    context.hooks.setControlTransparent = [&context, mirrored](bool makeToOpaque) {
        SetControlTransparent(context, makeToOpaque, *mirrored);
    };
}
