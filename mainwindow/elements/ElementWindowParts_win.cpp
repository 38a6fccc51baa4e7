/*
 * Gives the element handlers composing, handle drawing, state queries and text measuring on the
 * main window. Controls are looked up by name at each call and no pointer to them is kept, so a
 * missing work area or list is passed over. ElementWindow holds the context by reference, which
 * must therefore outlive it; its methods pass their work on to the host, the form and the hooks,
 * and the measurer is the one helper it makes and keeps itself.
 */
#include "mainwindow/elements/ElementWindowParts_win.h"

#include <windows.h>

#include "app/modMain.h"
#include "base/WinHandles_win.h"
#include "compose/Composition.h"
#include "controls/list/ctlListbox_win.h"
#include "forms/PictureBox_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/canvas/DrawSelectRect_win.h"
#include "mainwindow/canvas/SelectionGeometry.h"
#include "mainwindow/canvas/WorkAreaOrigin_win.h"
#include "mainwindow/elements/ElementTextSize.h"
#include "mainwindow/elements/WindowLineMeasurer_win.h"
#include "mainwindow/frmMain_win.h"

namespace {
// Null both when no control has the name and when it is no PictureBox, so callers test the result.
PictureBox* WorkArea(MainContext& c) { return dynamic_cast<PictureBox*>(c.form.FindControl(u"picDraw")); }
}  // namespace

void ComposeForElements(MainContext& c, const std::function<void()>& createImage) {
    if (createImage) createImage();
    else c.composer.CreateImage();
    // Image() is read after composing, so the picture that is kept belongs to the new composition
    // and not to the one before.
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
    // A null window stands for the whole screen. With 1440 twips to the inch, the fallback of 96
    // dots per inch comes to 15 twips per pixel.
    return TwipsPerPixel(screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 96);
}

ElementWindow::ElementWindow(MainContext& context, std::function<void()> createImage)
    : context_(context), createImage_(std::move(createImage)) {}
// Defined here because the header only declares WindowLineMeasurer, and unique_ptr needs the
// complete type to delete it.
ElementWindow::~ElementWindow() = default;

ctlListbox* ElementWindow::List(std::u16string_view name) const {
    return dynamic_cast<ctlListbox*>(context_.form.FindControl(name));
}
bool ElementWindow::CropViewShown() const { return context_.host.CropViewShown(); }
void ElementWindow::EndRegionSelect(bool showWorkArea) { context_.host.EndRegionSelect(showWorkArea); }
void ElementWindow::CreateImage() { ComposeForElements(context_, createImage_); }
WorkAreaPoint ElementWindow::PictureOrigin() const { return WorkAreaPictureOrigin(context_.form, context_.app); }
void ElementWindow::DrawSelection(const SelectionBox& box) { DrawElementHandles(context_, box); }
bool ElementWindow::ElementsEnabled() const { return context_.form.Options().Checked(OptionMark::ActionEnabled); }
void ElementWindow::SetElementsEnabled(bool on) { context_.form.Options().SetChecked(OptionMark::ActionEnabled, on); }
bool ElementWindow::ElementListVisible() const {
    const ctlListbox* list = List(u"Listbox2");
    // A missing list counts as hidden.
    return list && list->Visible();
}
void ElementWindow::ToggleElementPanel() {
    // Calling an empty std::function throws, so an unset hook is skipped.
    if (context_.hooks.toggleElementPanel) context_.hooks.toggleElementPanel();
}
ILineMeasurer& ElementWindow::Measurer() {
    // Made at the first call with the window handle of that moment; the returned reference is good
    // as long as this object lives.
    if (!measurer_) measurer_ = std::make_unique<WindowLineMeasurer>(context_.form.hWnd());
    return *measurer_;
}
