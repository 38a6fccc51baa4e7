/*
 * Connects the work area's mouse release to the two popup menus. The picture's origin, computed
 * anew at each release, decides between them and turns the pointer's position into picture pixels.
 */
#include "mainwindow/canvas/CanvasRightClick_win.h"

#include "app/modMain.h"
#include "base/Numbers.h"
#include "forms/PictureBox_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/canvas/WorkAreaOrigin_win.h"
#include "mainwindow/frmMain_win.h"

void RegisterCanvasRightClick(MainContext& context) {
    auto* picDraw = dynamic_cast<PictureBox*>(context.form.FindControl(u"picDraw"));
    if (!picDraw) return;
    MainContext* c = &context;
    // A release on the work area is not held back while the window is busy.
    picDraw->MouseUp.Connect([c](int16_t button, int16_t, float x, float y) {
        if (button != 2) return;
        AppState& app = c->app;
        const WorkAreaPoint origin = WorkAreaPictureOrigin(c->form, app);
        if (!InsidePicture(origin, app.OutputWidth, app.OutputHeight, x, y)) {
            if (MenuItem* menu = c->form.ImageMenu()) c->form.PopupMenu(*menu);
            return;
        }
        // Stored before the menu opens, so that a command chosen there finds the new point. With
        // the origin at 100, a release at 130 stores 30.
        app.PicturePointX = RoundHalfEven(x - origin.x);
        app.PicturePointY = RoundHalfEven(y - origin.y);
        if (MenuItem* menu = c->form.ActionMenu()) c->form.PopupMenu(*menu);
    });
}
