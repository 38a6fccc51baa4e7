#include "mainwindow/ToolbarAlpha_win.h"

#include <windows.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/modMain.h"
#include "base/ColorRoutines.h"
#include "controls/ISeeThroughControl.h"
#include "forms/MessageLoop_win.h"
#include "forms/PictureBox_win.h"
#include "mainwindow/FindControlAs_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/ToolbarAlpha.h"
#include "mainwindow/frmMain_win.h"
#include "render/primitives/DrawPrimitives_win.h"

namespace {
// Where a see-through control stood at the last pass, and whether it showed.
struct Placement {
    RECT at{};
    bool visible = false;
    bool operator==(const Placement& o) const { return EqualRect(&at, &o.at) && visible == o.visible; }
};

// What the last pass left: how far the work area's and the window's
// pictures had been drawn when the window last took the work area's
// picture, where it lay, and where each control stood.
struct SeeThroughPass {
    RECT at{};
    uint64_t workDrawn = 0;
    uint64_t windowDrawn = 0;
    bool copied = false;
    std::map<std::pair<std::u16string, int16_t>, Placement> placed;
};

// A control blends anew only when its picture behind changed: it moved or
// came into view since the last pass, it lies over the part of the
// window's picture that changed, or it stands on the crop toolbar, whose
// picture each pass paints again. A new alpha repaints it anyway.
void SetTransparent(Control* control, const AlphaSetting& s, const RECT& changed, SeeThroughPass& pass) {
    auto* seeThrough = dynamic_cast<ISeeThroughControl*>(control);
    if (!seeThrough) return;
    const Placement now{control->PixelRect(), control->Visible()};
    Placement& was = pass.placed[{std::u16string(s.name), s.index}];
    const bool moved = !(was == now);
    was = now;
    if (seeThrough->Transparent() != s.alpha) {
        seeThrough->SetTransparent(s.alpha);
        return;
    }
    if (s.alpha == 0 || !now.visible) return;
    RECT over{};
    const bool onWindow = control->ContainerOf().AsControl() == nullptr;
    const bool behindChanged = onWindow ? IntersectRect(&over, &now.at, &changed) != FALSE : true;
    if (moved || behindChanged) seeThrough->BlendBackgroundAgain();
}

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

// The parts of `was` outside `now`: the bands above and below `now`, and
// beside it where the two share rows.
std::vector<RECT> PartsOutside(const RECT& was, const RECT& now) {
    RECT both{};
    if (!IntersectRect(&both, &was, &now)) return {was};
    std::vector<RECT> parts;
    const auto add = [&](LONG l, LONG t, LONG r, LONG b) {
        if (l < r && t < b) parts.push_back(RECT{l, t, r, b});
    };
    add(was.left, was.top, was.right, both.top);
    add(was.left, both.bottom, was.right, was.bottom);
    add(was.left, both.top, both.left, both.bottom);
    add(both.right, both.top, was.right, both.bottom);
    return parts;
}

// The see-through controls blend the window's own picture, but the work
// area is a window of its own over it: its picture is laid into the
// window's picture where it lies, so that the bars over it show the photo.
// Where the work area no longer lies, the window's own background comes
// back (with edit mode off the work area does not cover the window, and a
// maximised window would otherwise show the old copy beside it).
// Gives the part of the window's picture that changed by it, empty when
// none did; with neither picture drawn on since the last call, the window
// still holds it, and nothing is compared again.
RECT MirrorWorkArea(frmMain& form, SeeThroughPass& last) {
    auto* work = FindControlAs<PictureBox>(form, u"picDraw");
    if (!work || !work->Visible()) return {};
    // The crop view takes the work area's place and the window's own
    // background shows around it.
    if (const Control* region = form.FindControl(u"picRegion"); region && region->Visible()) return {};
    const RECT at = work->PixelRect();
    Surface& window = form.Canvas();
    const Surface& shown = work->Canvas();
    const bool moved = last.copied && !EqualRect(&at, &last.at);
    if (last.copied && !moved && shown.Generation() == last.workDrawn && window.Generation() == last.windowDrawn)
        return {};
    RECT changed{};
    if (moved)
        for (const RECT& part : PartsOutside(last.at, at)) {
            window.Cls(part);
            UnionRect(&changed, &changed, &part);
        }
    if (shown.Shown() && window.Buffer()) {
        const RECT copied = CopyGivingChanged(window.Buffer(), shown.Shown(), POINT{at.left, at.top});
        UnionRect(&changed, &changed, &copied);
    }
    last.at = at;
    last.workDrawn = shown.Generation();
    last.windowDrawn = window.Generation();
    last.copied = true;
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

void SetControlTransparent(MainContext& context, bool makeToOpaque, SeeThroughPass& pass) {
    frmMain& form = context.form;
    const MenuItem* opacity = form.Menus().Find(u"mnuOptionToolbarOpacity", 0);
    const ToolbarAlpha alpha = ToolbarAlphaFor(opacity ? std::u16string_view(opacity->Tag()) : u"", makeToOpaque);
    const bool buttonsOnly = form.Options().Checked(OptionMark::ToolbarOpacityButton);
    const auto plan = PlanToolbarAlpha(alpha, buttonsOnly, [&](std::u16string_view name, int16_t index) {
        const Control* c = form.FindControl(name, index);
        return c && c->Visible();
    });
    const RECT changed = makeToOpaque ? RECT{} : MirrorWorkArea(form, pass);
    for (const AlphaSetting& s : plan)
        if (s.beforeCropToolbar) SetTransparent(form.FindControl(s.name, s.index), s, changed, pass);
    if (auto* toolbar = FindControlAs<PictureBox>(form, u"picTop"); toolbar && toolbar->Visible())
        PaintCropToolbar(form, *toolbar, alpha, !buttonsOnly);
    for (const AlphaSetting& s : plan)
        if (!s.beforeCropToolbar) SetTransparent(form.FindControl(s.name, s.index), s, changed, pass);
    if (buttonsOnly) DoEvents();
}
}  // namespace

void RegisterToolbarAlpha(MainContext& context) {
    auto pass = std::make_shared<SeeThroughPass>();
    context.hooks.setControlTransparent = [&context, pass](bool makeToOpaque) {
        SetControlTransparent(context, makeToOpaque, *pass);
    };
}
