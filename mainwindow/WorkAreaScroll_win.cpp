#include "mainwindow/WorkAreaScroll_win.h"

#include "controls/anigif/ctlAniGIF_win.h"
#include "controls/scrollbar/ctlScrollbar_win.h"
#include "forms/PictureBox_win.h"
#include "mainwindow/FindControlAs_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/frmMain_win.h"

namespace {
// Value 0 puts the work area's edge at the window's, max its far edge at
// the window's far edge. Scrolling moves the composed picture, it does not
// compose again.
void Scroll(MainContext& context, const ctlScrollbar& bar, bool horizontal) {
    auto* picDraw = FindControlAs<PictureBox>(context.form, u"picDraw");
    if (!picDraw) return;
    if (horizontal) picDraw->SetLeft(static_cast<float>(-bar.Value()));
    else picDraw->SetTop(static_cast<float>(-bar.Value()));
    UpdateWindow(picDraw->hWnd());
    if (context.hooks.setControlTransparent) context.hooks.setControlTransparent(false);
}

void ConnectBar(MainContext& context, ctlScrollbar* bar, bool horizontal) {
    if (!bar) return;
    bar->Change.Connect([&context, bar, horizontal] { Scroll(context, *bar, horizontal); });
    bar->Scroll.Connect([&context, bar, horizontal] { Scroll(context, *bar, horizontal); });
    bar->KeyDown.Connect([&context](int16_t keyCode, int16_t shift) {
        if (context.hooks.keyDown) context.hooks.keyDown(keyCode, shift);
    });
}

// The preview lies inside the work area: its points move into the work
// area's pixels by its own position there.
void ForwardPreviewMouse(MainContext& context) {
    auto* gif = FindControlAs<ctlAniGIF>(context.form, u"ctlAniGIF1");
    if (!gif) return;
    const auto forward = [&context, gif](Event<int16_t, int16_t, float, float> Control::*event) {
        return [&context, gif, event](int16_t button, int16_t shift, float x, float y) {
            if (Control* picDraw = context.form.FindControl(u"picDraw"))
                (picDraw->*event).Raise(button, shift, x + gif->Left(), y + gif->Top());
        };
    };
    gif->MouseDown.Connect(forward(&Control::MouseDown));
    gif->MouseMove.Connect(forward(&Control::MouseMove));
    gif->MouseUp.Connect(forward(&Control::MouseUp));
}
}  // namespace

void RegisterWorkAreaScroll(MainContext& context) {
    ConnectBar(context, FindControlAs<ctlScrollbar>(context.form, u"ctlScrollbar1"), true);
    ConnectBar(context, FindControlAs<ctlScrollbar>(context.form, u"ctlScrollbar2"), false);
    ForwardPreviewMouse(context);
}
