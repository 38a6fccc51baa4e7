/*
 * Registers one menu command that composes the current picture and opens a modal window on it. The
 * crop view is left before composing, and composing comes before the window is built, because the
 * window is given the finished image and its rectangle.
 */
#include "mainwindow/SaveProgramCommand_win.h"

#include "app/modMain.h"
#include "compose/Composition.h"
#include "forms/CommandTable.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/frmMain_win.h"
#include "windows/frmProgram_win.h"

void RegisterSaveProgramCommand(MainContext& context) {
    context.commands.Register(u"mnuSaveProgram", [&context](std::u16string_view, int16_t) {
        if (!context.app.Window.Runs(Request::Command)) return;
        // The builder writes the picture composed now.
        const frmMain::HandOverHold hold(context.form);
        IComposeHost& host = context.host;
        if (host.CropViewShown()) host.EndRegionSelect(true);
        context.composer.CreateImage(u"", false);
        const CompositionState& state = context.state;
        // The window gets pointers to the host's element list and the composed picture, not to
        // objects of this handler.
        frmProgram window({.elements = &host.ElementList(),
                           .elementKey = [&host](int32_t i) { return host.ElementListKey(i); },
                           .picture = &state.OutputImage,
                           .pictureRect = SlideshowPictureRect(state.PictureRect, state.Settings)});
        window.ShowModalOver(context.form.hWnd());
    });
}
