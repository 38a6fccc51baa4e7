/*
 * Reads the current sizes of the main window's controls and hands them, with the output size, to
 * PictureOrigin, so the picture's corner is worked out afresh at each call and nothing is kept
 * between calls.
 */
#include "mainwindow/canvas/WorkAreaOrigin_win.h"

#include "app/modMain.h"
#include "forms/Form_win.h"
#include "forms/PictureBox_win.h"

namespace {
int32_t HeightOf(const Form& form, std::u16string_view name) {
    const Control* c = form.FindControl(name);
    return c ? static_cast<int32_t>(c->Height()) : 0;
}
}  // namespace

WorkAreaPoint WorkAreaPictureOrigin(const Form& form, const AppState& app) {
    // Without a picture box of this name the result is a default WorkAreaPoint, and the other
    // heights are not looked up.
    const auto* box = dynamic_cast<const PictureBox*>(form.FindControl(u"picDraw"));
    if (!box) return {};
    return PictureOrigin(static_cast<int32_t>(box->ScaleWidth()), static_cast<int32_t>(box->ScaleHeight()),
                         app.OutputWidth, app.OutputHeight, SplitterBarHeight(form), StatusBarHeight(form));
}

int32_t SplitterBarHeight(const Form& form) { return HeightOf(form, u"Button2"); }
int32_t StatusBarHeight(const Form& form) { return HeightOf(form, u"Text1"); }
