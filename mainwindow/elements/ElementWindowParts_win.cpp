#include "mainwindow/elements/ElementWindowParts_win.h"

#include <windows.h>

#include "app/modMain.h"
#include "base/WinHandles_win.h"
#include "compose/Composition.h"
#include "forms/PictureBox_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/canvas/DrawSelectRect_win.h"
#include "mainwindow/canvas/SelectionGeometry.h"
#include "mainwindow/elements/ElementTextSize.h"
#include "mainwindow/frmMain_win.h"

namespace {
PictureBox* WorkArea(MainContext& c) { return dynamic_cast<PictureBox*>(c.form.FindControl(u"picDraw")); }
}  // namespace

void ComposeForElements(MainContext& c, const std::function<void()>& createImage) {
    if (createImage) createImage();
    else c.composer.CreateImage();
    if (PictureBox* picDraw = WorkArea(c)) picDraw->SetPicture(picDraw->Image());
}

void DrawElementHandles(MainContext& c, const SelectionBox& box) {
    PictureBox* picDraw = WorkArea(c);
    if (!picDraw) return;
    const RectCorners r = SelectionCorners(box);
    MainMenuOptions& marks = c.form.Options();
    DrawSelectRect(*picDraw, {.X1 = r.x1, .Y1 = r.y1, .X2 = r.x2, .Y2 = r.y2, .color1 = 0x404040, .color2 = 0x808080},
                   {.highQuality = marks.Checked(OptionMark::HighQuality),
                    .outputInfo = marks.Checked(OptionMark::OutputInfo),
                    .handleSize = c.app.HandleSize,
                    .dragElementPng = c.canvas.DragElementPng});
}

int32_t ScreenTwipsPerPixel() {
    WindowDC screen(nullptr);
    return TwipsPerPixel(screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 96);
}
