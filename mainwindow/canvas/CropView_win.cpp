/*
 * Runs the crop view on the main window: lays a scaled copy of the source in picRegion, lets the
 * pointer move, draw or size a rectangle over it, and stores the result as the crop region on
 * leaving. Connect ties the hooks and control events to one shared object; Toggle then goes to
 * Enter or EndRegionSelect, depending on whether picRegion is visible. The rectangle lives in
 * c_.canvas and the scale in c_.state, so the drawing, dragging and closing steps work on the same
 * values. PlaceSource has to run before StartRectangle, and StartRectangle before Draw, because
 * each needs what the previous one set.
 */
#include "mainwindow/canvas/CropView_win.h"

#include <windows.h>

#include <memory>

#include "app/modLanguage.h"
#include "app/modMain.h"
#include "app/ISettingsRows.h"
#include "base/Numbers.h"
#include "compose/Composition.h"
#include "compose/IComposeHost.h"
#include "controls/button/ctlButton_win.h"
#include "controls/list/ctlListbox_win.h"
#include "controls/text/ctlText_win.h"
#include "forms/MessageLoop_win.h"
#include "forms/PictureBox_win.h"
#include "mainwindow/ComposerRequests.h"
#include "mainwindow/FindControlAs_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/canvas/CanvasState.h"
#include "mainwindow/canvas/CropRegionView.h"
#include "mainwindow/canvas/DrawSelectRect_win.h"
#include "mainwindow/canvas/RegionViewPicture_win.h"
#include "mainwindow/frmMain_win.h"
#include "render/layers/CanvasBackground_win.h"

namespace {
// Kept alive by the handlers it installs: Connect copies a shared pointer into them. The object
// holds a reference to the context, which therefore has to outlive those handlers.
class CropView : public std::enable_shared_from_this<CropView> {
public:
    // Without a given composition the requests go to composer_. The reference composition_ then
    // points into this same object, so it must not be copied or moved.
    CropView(MainContext& context, ICompositionRequests* composition)
        : c_(context), composer_(context.composer), composition_(composition ? *composition : composer_) {}

    void Connect();

private:
    template <typename Kind>
    Kind* Find(std::u16string_view name, int16_t index = kNoIndex) const {
        return FindControlAs<Kind>(c_.form, name, index);
    }
    // A control that does not exist counts as hidden.
    bool Shown(std::u16string_view name) const {
        const Control* control = c_.form.FindControl(name);
        return control && control->Visible();
    }
    void SetVisible(std::u16string_view name, bool visible, int16_t index = kNoIndex) {
        if (Control* control = c_.form.FindControl(name, index)) control->SetVisible(visible);
    }
    bool Checked(OptionMark mark) const { return c_.form.Options().Checked(mark); }
    // Whole pixels, halves rounded to even; without picRegion the size is 0 by 0.
    RegionViewSize ViewSize() const {
        const PictureBox* box = Find<PictureBox>(u"picRegion");
        if (!box) return {};
        return {RoundHalfEven(box->Width()), RoundHalfEven(box->Height())};
    }
    bool MaskInUse() const { return !c_.composer.MaskFilePath().empty(); }
    SelectionBox& Rect() { return c_.canvas.RegionViewRect; }

    void Toggle();
    void Enter();
    void EndRegionSelect(bool showWorkArea);
    void PlaceSource();
    void StartRectangle();
    void Draw(bool showBorder);
    void MouseMove(int16_t button, int16_t shift, float x, float y);
    void MouseUp(int16_t button);
    void LayOutToolbar();
    void TargetSizeTyped();

    MainContext& c_;
    ComposerRequests composer_;
    ICompositionRequests& composition_;
    int32_t sourceWidth_ = 0, sourceHeight_ = 0;  // of the source the view shows
    // The press point is set by MouseDown, the grab offset by the last hover inside the rectangle;
    // both stay fixed while a drag runs.
    float pressX_ = 0, pressY_ = 0, grabX_ = 0, grabY_ = 0;
    // The scaled source, plain (painted inside the rectangle) and dimmed
    // (the view's background); made each time the view is entered.
    SurfacePicture regionSource_, regionDimmed_;
};

// Visibility of picRegion is the only record of whether the view is open. On leaving, the crop is
// stored before the composition is requested; on entering, no composition is requested here.
void CropView::Toggle() {
    if (!c_.app.SourceLoaded) return;
    if (Shown(u"Listbox1")) c_.host.SlideSettingsPanel(true);
    if (Shown(u"picRegion")) {
        SetVisible(u"Button3", true);
        EndRegionSelect(true);
        composition_.CreateImage(u"", false);
        return;
    }
    Enter();
}

// Prepares the toolbar and the empty canvas first, then the picture and the rectangle, and shows
// picRegion last, so the box appears with its content already drawn.
void CropView::Enter() {
    SetVisible(u"Button3", false);
    const bool mask = MaskInUse();
    if (auto* size = Find<ctlText>(u"Text2")) {
        size->SetText(c_.rows.ListFromKey(u"ImageSize"));
        size->SetVisible(!mask);
    }
    if (auto* lock = Find<ctlButton>(u"Button5", 1))
        lock->SetCaption(UiText(454) + u" [" + UiText(Checked(OptionMark::ImageRegion) ? 106 : 107) + u"]");
    if (Shown(u"Listbox2") && c_.hooks.toggleElementPanel) c_.hooks.toggleElementPanel();
    if (Shown(u"Listbox4")) SetVisible(u"Listbox4", false);
    DoEvents();
    // Shown before PlaceSource runs, which takes the toolbar's height off the picture area only
    // while the toolbar is visible.
    SetVisible(u"picTop", true);
    c_.host.SetControlTransparent(true);
    RECT client{};
    GetClientRect(c_.form.hWnd(), &client);
    FillCanvasBackground(c_.form.Canvas().hDC(), client.right, client.bottom, c_.app.ThemeLightColor,
                         Checked(OptionMark::HighQuality), 0);
    c_.form.Canvas().Refresh();
    for (const char16_t* name : {u"picDraw", u"ctlScrollbar1", u"ctlScrollbar2", u"Button4"}) SetVisible(name, false);
    DoEvents();
    PlaceSource();
    StartRectangle();
    Draw(false);
    c_.host.SetStatusText(UiText(297));
    SetVisible(u"picRegion", true);
    c_.host.Resize();
}

// The whole source, scaled down into the band between the toolbar and the
// status bar; then the plain copy kept and the view dimmed.
void CropView::PlaceSource() {
    auto* box = Find<PictureBox>(u"picRegion");
    if (!box) return;
    RECT client{};
    GetClientRect(c_.form.hWnd(), &client);
    const auto height = [this](std::u16string_view name, bool onlyShown) {
        const Control* control = c_.form.FindControl(name);
        return control && (!onlyShown || control->Visible()) ? RoundHalfEven(control->Height()) : 0;
    };
    // What is left of the client height, less 10 pixels. For a client of 800 with heights of 30,
    // 40 and 20 the area is 800 - 30 - 40 - 20 - 10 = 700. A missing control takes nothing off,
    // nor does a hidden picTop.
    const int32_t areaHeight =
        client.bottom - height(u"Button2", false) - height(u"picTop", true) - height(u"Text1", false) - 10;
    RegionViewPictures pictures =
        MakeRegionView(*box, c_.state.SourceBytes, client.right, areaHeight, Checked(OptionMark::HighQuality));
    // The scale and the source size belong to this one picture: the caption and the conversion
    // back to source pixels use them until the view is entered again.
    c_.state.RegionViewScale = pictures.viewScale;
    sourceWidth_ = pictures.sourceWidth;
    sourceHeight_ = pictures.sourceHeight;
    regionSource_ = std::move(pictures.plain);
    regionDimmed_ = std::move(pictures.dimmed);
}

void CropView::StartRectangle() {
    // The original size takes the whole picture, unless a mask in use sets
    // the size.
    const bool whole = c_.rows.ListFromKey(u"ImageSize") == UiText(255) &&
                       !(MaskInUse() && c_.form.Options().Choice(RadioMenu::ImageSizeControl) == 0);
    Rect() = InitialRegionRect(ViewSize(), whole, c_.state.TargetWidth, c_.state.TargetHeight, c_.state.CropRegion,
                               c_.state.RegionViewScale);
}

// Redraws the overlay from the shared rectangle, with no state of its own. Without the border the
// undimmed inside, the handles and the caption still appear; the frame is drawn only during a
// drag.
void CropView::Draw(bool showBorder) {
    auto* box = Find<PictureBox>(u"picRegion");
    if (!box) return;
    const SelectionBox& r = Rect();
    SelectRectArgs args;
    args.X1 = r.left;
    args.Y1 = r.top;
    // The far corner is the last column and row, not one past them: left 10 and width 100 give X2
    // = 110, and the box drawing then covers columns 10 to 110.
    args.X2 = r.left + r.width;
    args.Y2 = r.top + r.height;
    args.infotext = RegionInfoText(r, c_.state.RegionViewScale, c_.state.TargetWidth, c_.state.TargetHeight);
    args.color1 = 0xFFFFFF;
    args.color2 = 0xE0E0E0;
    args.PaintImage = true;
    args.ShowBorder = showBorder;
    DrawSelectRect(*box, args,
                   {.highQuality = Checked(OptionMark::HighQuality),
                    .outputInfo = Checked(OptionMark::OutputInfo),
                    .handleSize = c_.app.HandleSize,
                    .regionSource = &regionSource_});
}

// Turns the rectangle into the crop and hides the view. It asks for no composition, so a caller
// that wants the new crop shown has to request one, as Toggle does.
void CropView::EndRegionSelect(bool showWorkArea) {
    SetVisible(u"picTop", false);
    SetVisible(u"Text2", false);
    c_.state.CropRegion = RegionToCrop(Rect(), c_.state.RegionViewScale, ViewSize(), sourceWidth_, sourceHeight_);
    SetVisible(u"picRegion", false);
    SetVisible(u"picDraw", showWorkArea);
}

// Hovering decides what a drag will do and the drag then carries it out. The hit is refreshed only
// while no button is down, so a handle stays grabbed even when the pointer runs away from it.
void CropView::MouseMove(int16_t button, int16_t shift, float x, float y) {
    auto* box = Find<PictureBox>(u"picRegion");
    if (!box) return;
    const RegionViewSize view = ViewSize();
    const ViewPoint p = ClampToView(view, x, y);
    int16_t& hit = c_.canvas.RegionHandleHit;
    if (button == 0) {
        const RegionHit h = HitTestRegion(Rect(), p.x, p.y, static_cast<float>(c_.app.HandleSize));
        hit = h.hit;
        box->SetMousePointer(h.pointer);
        if (hit == 0) {
            // Keeps the pointer at the same spot of the rectangle: with left at 40 and the pointer
            // at 55 the offset is 15, so a drag to 100 asks for a left edge of 85.
            grabX_ = p.x - Rect().left;
            grabY_ = p.y - Rect().top;
        }
    }
    // A shift value of exactly 1 drops the hit, so the drag draws a new rectangle even when it
    // began inside the old one or on a handle. The -1 stays until the next move without a button.
    if (shift == 1) {
        box->SetMousePointer(2);
        hit = -1;
    }
    if (button != 1) return;
    if (hit == 0) {
        box->SetMousePointer(5);
        Rect() = MoveRegion(Rect(), p.x, p.y, grabX_, grabY_, view);
    } else if (hit == -1) {
        // Starts from the press point as MouseDown stored it, while the moving corner has been
        // clamped to the view.
        Rect() = NewRegion(pressX_, pressY_, p.x, p.y);
    } else {
        // Works on the rectangle as the previous move left it, so a step that is refused keeps the
        // last accepted shape.
        Rect() = ResizeRegion(Rect(), hit, p.x, p.y, Checked(OptionMark::ImageRegion), c_.state.TargetWidth,
                              c_.state.TargetHeight, view);
    }
    Draw(true);
}

// Ends the drag without storing a crop; that waits for EndRegionSelect. Button 2 opens the Image
// menu.
void CropView::MouseUp(int16_t button) {
    auto* box = Find<PictureBox>(u"picRegion");
    if (!box) return;
    box->SetMousePointer(0);
    box->SetFocus();
    if (button == 2)
        if (MenuItem* menu = c_.form.ImageMenu()) c_.form.PopupMenu(*menu);
}

void CropView::LayOutToolbar() {
    const auto* bar = Find<PictureBox>(u"picTop");
    auto* finish = Find<ctlButton>(u"Button5", 0);
    auto* lock = Find<ctlButton>(u"Button5", 1);
    // The size field may be missing, but without the bar or either button nothing is moved, since
    // the places depend on their sizes.
    if (!bar || !finish || !lock) return;
    const CropToolbarPlaces p = CropToolbarLayout(bar->Width(), bar->Height(), finish->Width(), lock->Width());
    if (Control* size = c_.form.FindControl(u"Text2")) size->Move(p.fieldLeft, p.fieldTop, size->Width(), size->Height());
    finish->Move(p.finishLeft, finish->Top(), finish->Width(), p.buttonHeight);
    lock->Move(p.ratioLeft, lock->Top(), lock->Width(), p.buttonHeight);
}

// Takes over a new target size and starts the rectangle afresh. The row has to be written first,
// because StartRectangle reads ImageSize back from it.
void CropView::TargetSizeTyped() {
    auto* size = Find<ctlText>(u"Text2");
    if (!size) return;
    // Refreshing is switched off just around the write and must be switched on again before
    // InitSetting runs.
    c_.rows.SetRefresh(false);
    c_.rows.SetListFromKey(u"ImageSize", size->Text());
    c_.rows.SetRefresh(true);
    c_.composer.InitSetting({});
    if (auto* box = Find<PictureBox>(u"picRegion")) box->SetPicture(regionDimmed_);
    StartRectangle();
    Draw(false);
}

void CropView::Connect() {
    const auto self = shared_from_this();
    MainWindowHooks& hooks = c_.hooks;
    hooks.cropViewShown = [this, self] { return Shown(u"picRegion"); };
    hooks.endRegionSelect = [this, self](bool showWorkArea) { EndRegionSelect(showWorkArea); };
    hooks.toggleCropView = [this, self] { Toggle(); };
    // Opening a picture goes through the Image menu's item, as its click.
    hooks.showCropView = [this, self] { c_.commands.Dispatch(u"mnuImageOption", 11); };
    // Looks the hook up at the time of the key press, so it may be installed after Connect has
    // run.
    const auto keys = [this, self](int16_t& keyCode, int16_t shift) {
        if (c_.hooks.keyDown) c_.hooks.keyDown(keyCode, shift);
    };
    if (auto* box = Find<PictureBox>(u"picRegion")) {
        box->MouseDown.Connect([this, self](int16_t, int16_t, float x, float y) {
            pressX_ = x;
            pressY_ = y;
        });
        box->MouseMove.Connect(
            [this, self](int16_t button, int16_t shift, float x, float y) { MouseMove(button, shift, x, y); });
        box->MouseUp.Connect([this, self](int16_t button, int16_t, float, float) { MouseUp(button); });
        box->KeyDown.Connect(keys);
    }
    if (auto* bar = Find<PictureBox>(u"picTop")) {
        bar->Resize.Connect([this, self] { LayOutToolbar(); });
        bar->KeyDown.Connect(keys);
    }
    if (auto* size = Find<ctlText>(u"Text2")) size->ValueChange.Connect([this, self] { TargetSizeTyped(); });
}
}  // namespace

void RegisterCropView(MainContext& context) { RegisterCropView(context, nullptr); }

void RegisterCropView(MainContext& context, ICompositionRequests* composition) {
    // The local pointer ends with this statement; the copies in the hooks and handlers keep the
    // view alive. It has to be a shared object, as Connect calls shared_from_this.
    std::make_shared<CropView>(context, composition)->Connect();
}
