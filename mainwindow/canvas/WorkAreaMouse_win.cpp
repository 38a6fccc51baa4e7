/*
 * Handles the mouse on the work area: picking, moving and sizing an element, pen strokes, the
 * Shift-drag that places the picture, and the menus of the right button. A press records its point
 * and what it started, moves change the shared selection box or draw, and the release writes the
 * result back and composes where needed. The window state is asked before most of this work, and a
 * release that comes during a composition waits on a timer. One registered object holds the state
 * between the events.
 */
#include "mainwindow/canvas/WorkAreaMouse_win.h"

#include <windows.h>

#include <memory>
#include <optional>

#include "app/ISettingsRows.h"
#include "app/modMain.h"
#include "base/Numbers.h"
#include "compose/Composition.h"
#include "compose/CompositionState.h"
#include "compose/IComposeHost.h"
#include "controls/anigif/ctlAniGIF_win.h"
#include "controls/list/ctlListbox_win.h"
#include "forms/PictureBox_win.h"
#include "mainwindow/FindControlAs_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/canvas/CanvasState.h"
#include "mainwindow/canvas/DrawSelectRect_win.h"
#include "mainwindow/canvas/DrawingPen_win.h"
#include "mainwindow/canvas/WorkAreaOrigin_win.h"
#include "mainwindow/canvas/WorkAreaRules.h"
#include "mainwindow/frmMain_win.h"
#include "render/layers/CropSelection.h"
#include "render/layers/ElementRecord.h"
#include "render/layers/ElementRenderer_win.h"

namespace {
// Setting a timer again with the same window and id replaces the running one, so at most one
// waits.
constexpr UINT_PTR kDeferredReleaseTimer = 0x4057;

// What a press started, and so what its release writes back.
enum class PressKind { None, Move, Size };

// The calls of the selection overlay: A a press on an element, B the
// Shift-drag, C a move or a sizing, D the release.
enum class Overlay { A, B, C, D };

struct MouseEvent {
    int16_t button = 0, shift = 0;
    float x = 0, y = 0;
};

// Lives from one registration to the next and carries what a release needs from its press. The
// context is held by reference and must outlive it.
struct WorkAreaMouse {
    WorkAreaMouse(MainContext& c, WorkAreaMouseSeams s) : context(c), seams(std::move(s)) {}

    MainContext& context;
    WorkAreaMouseSeams seams;
    // The last press in work-area pixels. The pen, the Shift-drag band and the picture placement
    // at the release measure from it.
    float PressX = 0, PressY = 0;
    // Set when an element is picked and handed to SizedSelection at each move, so the element
    // keeps its place under the pointer.
    float DragOffsetX = 0, DragOffsetY = 0;
    int32_t HitElementWidth = 0, HitElementHeight = 0;
    PressKind press = PressKind::None;
    // Holds one release, so a later one that also has to wait replaces it.
    std::optional<MouseEvent> pendingRelease;

    AppState& App() { return context.app; }
    CanvasState& Canvas() { return context.canvas; }
    PictureBox* WorkArea() { return FindControlAs<PictureBox>(context.form, u"picDraw"); }
    ctlListbox* List(std::u16string_view name) { return FindControlAs<ctlListbox>(context.form, name); }
    WorkAreaPoint Origin() { return WorkAreaPictureOrigin(context.form, App()); }
    bool Inside(WorkAreaPoint o, float x, float y) {
        return InsidePicture(o, App().OutputWidth, App().OutputHeight, x, y);
    }
    SelectRectInputs Marks() {
        MainMenuOptions& marks = context.form.Options();
        return {.highQuality = marks.Checked(OptionMark::HighQuality),
                .outputInfo = marks.Checked(OptionMark::OutputInfo),
                .handleSize = App().HandleSize,
                .dragElementPng = Canvas().DragElementPng};
    }
    // Gathered anew for each pen event, so the origin, the output size and the options are those
    // of the moment.
    PenStroke Stroke(PictureBox& work) {
        return {work, context.state.PenLayer, Origin(), PressX, PressY, App().OutputWidth, App().OutputHeight, Marks()};
    }

    // A createImage seam, when given, stands in for the composer. The work area's picture is taken
    // over in both cases.
    void Compose() {
        if (seams.createImage) seams.createImage();
        else context.composer.CreateImage();
        // Clearing the work area for an overlay brings this composition back.
        if (PictureBox* work = WorkArea()) work->SetPicture(work->Image());
    }

    // The Shift-drag band runs from the press point to (x, y). The other overlays ignore x and y
    // and follow the stored selection box, which must be up to date before the call.
    void Draw(PictureBox& work, Overlay which, float x = 0, float y = 0) {
        const WorkAreaPoint o = Origin();
        const float ox = static_cast<float>(o.x), oy = static_cast<float>(o.y);
        SelectRectArgs a{.color1 = 0x404040, .color2 = 0x808080};
        if (which == Overlay::B) {
            a.X1 = PressX, a.Y1 = PressY, a.X2 = x, a.Y2 = y;
            a.color1 = 0x000000;
            a.color2 = 0x404040;
        } else {
            // The corners lie one pixel right of and below the box, as the selection is drawn.
            const RectCorners r = SelectionCorners(Canvas().SelectionRect);
            a.X1 = r.x1, a.Y1 = r.y1, a.X2 = r.x2, a.Y2 = r.y2;
        }
        a.ShowBorder = which == Overlay::B || which == Overlay::C;
        a.isElement = which == Overlay::A || which == Overlay::C;
        if (a.ShowBorder) {
            // With the origin at 100 and an output 500 wide, the area runs from 101 to 600.
            a.areaX1 = ox + 1, a.areaY1 = oy + 1;
            a.areaX2 = ox + App().OutputWidth, a.areaY2 = oy + App().OutputHeight;
        }
        DrawSelectRect(work, a, Marks());
    }

    // Renders one element alone to PNG bytes. The work area's DC serves as the canvas, with the
    // output picture's size. The bytes end up in DragElementPng, which Marks passes to the
    // overlay.
    std::vector<uint8_t> ElementPng(PictureBox& work, const std::u16string& record) {
        const ElementRecord r = ParseElementRecord(record, StartingElementRecord(App().ProductName));
        ElementCanvas canvas;
        canvas.dc = work.hDC();
        canvas.width = App().OutputWidth;
        canvas.height = App().OutputHeight;
        ElementRenderOptions options;
        options.highQuality = context.form.Options().Checked(OptionMark::HighQuality);
        // The menu choice counts from 0, so choice 0 gives 0.1 and choice 4 gives 0.5.
        options.reflectionPercent = (context.form.Options().Choice(RadioMenu::ImageReflectionValue) + 1) / 10.0f;
        options.reflectionOffset = App().ReflectionPercentOffset;
        options.pngOnly = true;
        int32_t layers = 0;
        return RenderElement(r, canvas, options, layers);
    }

    void MouseDown(int16_t button, int16_t shift, float x, float y);
    void MouseMove(int16_t button, int16_t shift, float x, float y);
    void MouseUp(const MouseEvent& e);
    void Release(const MouseEvent& e);
    void PreviewPress(PictureBox& work, int16_t shift);
    void PickElement(PictureBox& work, WorkAreaPoint o, float x, float y);
    void WriteBack();
};

// A timer procedure gets no pointer of its own, so it finds the object here. The registration owns
// the object, and this pointer must follow it whenever it is replaced.
WorkAreaMouse* g_mouse = nullptr;

// Runs for any button and before the window state is asked. With Shift alone the preview gives way
// to the still picture. Otherwise the press toggles the preview's action between 1 and 0.
void WorkAreaMouse::PreviewPress(PictureBox& work, int16_t shift) {
    auto* gif = FindControlAs<ctlAniGIF>(context.form, u"ctlAniGIF1");
    if (!gif || !gif->Visible()) return;
    if (shift != 1) {
        gif->SetAction(gif->Action() == 1 ? 0 : 1);
        return;
    }
    // The still picture in place of the preview.
    const WorkAreaPoint o = Origin();
    // Drawn first and then taken over as the box's picture, so it is in place when the preview is
    // hidden.
    context.state.MaskImage.Render(work.hDC(), {.destX = o.x + 1, .destY = o.y + 1});
    work.SetPicture(work.Image());
    gif->SetVisible(false);
}

void WorkAreaMouse::MouseDown(int16_t button, int16_t shift, float x, float y) {
    // A release that waited for a composition to end belongs to the press
    // before this one: it is handled first.
    if (pendingRelease && App().Window.Runs(Request::Release)) {
        // The timer goes first, and the waiting event is emptied before Release runs, so neither a
        // tick nor a nested event can handle it twice.
        if (PictureBox* work = WorkArea()) KillTimer(work->hWnd(), kDeferredReleaseTimer);
        Release(*std::exchange(pendingRelease, std::nullopt));
    }
    // These must follow the waiting release above, which still reads the earlier press's point and
    // kind.
    PressX = x;
    PressY = y;
    press = PressKind::None;
    PictureBox* work = WorkArea();
    if (!work) return;
    PreviewPress(*work, shift);
    // The handle was found by the last move without a button. The press does not test for it
    // again.
    if (Canvas().CanvasHandleHit > 0) {
        // On a handle: the moves size the box. Only a box of its own can be
        // written back.
        const SelectionBox& r = Canvas().SelectionRect;
        if (App().Window.Runs(Request::Press) && button == 1 && r.width > 0 && r.height > 0) press = PressKind::Size;
        return;
    }
    if (!App().Window.Runs(Request::Press) || button != 1) return;
    ctlListbox* panel = List(u"Listbox1");
    ctlListbox* elements = List(u"Listbox2");
    // A press closes one open side panel, the settings panel before the element panel, and then
    // goes on to the picture.
    if (panel && panel->Visible()) context.host.SlideSettingsPanel(true);
    else if (elements && elements->Visible() && context.hooks.toggleElementPanel) context.hooks.toggleElementPanel();
    const WorkAreaPoint o = Origin();
    // A Shift press starts nothing here. Its drag is drawn by the moves and its placement written
    // by the release, both from the press point stored above.
    if (shift != 0 || !Inside(o, x, y)) return;
    if (App().ToolMode == kToolPen) {
        PenPress(Stroke(*work), ReadStoredPenValues(context.host), x, y);
        return;
    }
    PickElement(*work, o, x, y);
}

// Picks the element under the point and starts moving it. The order matters: the selection is
// settled, the editor switches the counting rule, the drag box is computed, the element is
// rendered by itself, and then the picture is composed and the overlay laid on it.
void WorkAreaMouse::PickElement(PictureBox& work, WorkAreaPoint o, float x, float y) {
    ctlListbox* list = List(u"Listbox2");
    ctlListbox* editor = List(u"Listbox3");
    if (!list || !editor || list->ListCount() == 0) return;
    // With element drawing off the picture shows none: the click picks none.
    const bool drawn = context.form.Options().Checked(OptionMark::ActionEnabled);
    // The point goes in as whole picture pixels: with the origin at 100, x 130.5 gives 30.
    const ElementRowHit hit = drawn ? PickElementRow(*list, App().OutputWidth, App().OutputHeight,
                                                     RoundHalfEven(x - o.x), RoundHalfEven(y - o.y))
                                    : ElementRowHit{};
    App().PicturePointX = hit.box.left;
    App().PicturePointY = hit.box.top;
    HitElementWidth = hit.box.width;
    HitElementHeight = hit.box.height;
    bool cleared = false;
    if (hit.tested > 1 || hit.row < 0) {
        // Drops the old selection and composes without it. On a miss the work ends here, and on a
        // hit the row is selected afresh below.
        Canvas().SelectionRect = {};
        list->SetListIndex(-1);
        Compose();
        cleared = true;
    }
    if (hit.row < 0) return;
    work.SetMousePointer(5);
    // A copy from before the editor touches the row. The rule is read from it, while the drag
    // image further down uses the row as it stands after the editor's change.
    const std::u16string record = list->ListOther(hit.row);
    if (cleared || list->ListIndex() != hit.row) {
        if (context.hooks.fillElementPanel) context.hooks.fillElementPanel(record);
        list->SetListIndex(hit.row);
    }
    App().DragInProgress = true;
    // Marks the coming release as one that may write the box back.
    press = PressKind::Move;
    const std::vector<std::u16string> fields = SplitElementFields(record);
    const std::u16string rule = fields.size() > 26 ? fields[26] : std::u16string();
    // From now on the element counts from the left and top. The editor's
    // own handling writes it back (and may set the box from the raw
    // numbers), so the drag box is set after it.
    if (rule.find(u'-') != std::u16string::npos) editor->SetComboListIndexFromKey(u"ElementsPos2", 0);
    // The rule passed is the old one, kept from the record, while both texts are read from the
    // editor after its change.
    const DragStart d = DragRectangle(editor->ListFromKey(u"ElementsPos"), editor->ListFromKey(u"ElementsSize"), rule,
                                      hit.box, o, x, y);
    Canvas().SelectionRect = d.box;
    DragOffsetX = d.offsetX;
    DragOffsetY = d.offsetY;
    // Must be set before Draw, which takes the dragged element's picture from here.
    Canvas().DragElementPng = ElementPng(work, list->ListOther(hit.row));
    Compose();  // without the dragged element
    Draw(work, Overlay::A);
}

// Without a button it looks for a handle, with Shift it draws the ticks and the band, and with the
// left button alone it continues a pen stroke or a drag. The shared selection box changes here,
// but the element's texts wait for the release.
void WorkAreaMouse::MouseMove(int16_t button, int16_t shift, float x, float y) {
    if (context.host.CropViewShown() || !App().Window.Runs(Request::Press)) return;
    PictureBox* work = WorkArea();
    if (!work) return;
    if (button == 0) {
        // The reach is half the handle size, so a size of 9 gives 4.5. While a button is down this
        // is skipped, which keeps the grabbed handle for the whole drag.
        const int16_t h = HoverHandle(Canvas().SelectionRect, x, y, App().HandleSize / 2.0f);
        Canvas().CanvasHandleHit = h;
        work->SetMousePointer(HandlePointer(h));
    }
    const WorkAreaPoint o = Origin();
    if (!Inside(o, x, y)) {
        // Outside the picture the box stays where it was. The press kind is kept, so a release out
        // there still writes the box back.
        App().DragInProgress = false;
        return;
    }
    if (shift == 1) {
        // Two ticks beside the picture's edges follow the pointer.
        const float ox = static_cast<float>(o.x), oy = static_cast<float>(o.y);
        // Wipes the ticks and band of the previous move, which would otherwise pile up.
        work->Cls();
        work->SetDrawMode(6);
        work->SetDrawStyle(2);
        work->Line(ox, y, ox - 20, y, 0x808080);
        work->Line(x, oy, x, oy - 20, 0x808080);
        context.host.SetStatusText(PointerStatusText(x, y, o));
        if (button == 1) Draw(*work, Overlay::B, x, y);
        else work->Refresh();
        return;
    }
    if (shift != 0 || button != 1) return;
    if (App().ToolMode == kToolPen) {
        PenMove(Stroke(*work), ReadStoredPenValues(context.host), x, y);
        return;
    }
    ctlListbox* list = List(u"Listbox2");
    if (!list || list->ListIndex() < 0) return;
    const int16_t handle = Canvas().CanvasHandleHit;
    // Each move starts from the box the previous one left and stores its result for the next.
    Canvas().SelectionRect = SizedSelection(Canvas().SelectionRect, handle, x, y, DragOffsetX, DragOffsetY);
    // A handle above 0 means sizing, and this flag is raised for moving alone. It also comes back
    // here after the pointer has left the picture and returned.
    if (handle <= 0) App().DragInProgress = true;
    Draw(*work, Overlay::C);
}

void CALLBACK DeferredReleaseProc(HWND wnd, UINT, UINT_PTR id, DWORD) {
    // Still held: the next tick asks again.
    if (!g_mouse || !g_mouse->App().Window.Runs(Request::Release)) return;
    KillTimer(wnd, id);
    // The timer is already stopped and the event taken out, so a message loop run inside Release
    // cannot start it again.
    if (auto e = std::exchange(g_mouse->pendingRelease, std::nullopt)) g_mouse->Release(*e);
}

// The window state decides whether the release is handled now, kept for later or forgotten.
void WorkAreaMouse::MouseUp(const MouseEvent& e) {
    switch (App().Window.Ask(Request::Release)) {
    case Answer::Run: Release(e); return;
    case Answer::Hold:
        // Inside a composition: once it has returned, not within it.
        pendingRelease = e;
        // A tick needs a message loop to be delivered. One may run inside the composition too, so
        // the procedure asks the window state again before it acts.
        if (PictureBox* work = WorkArea()) SetTimer(work->hWnd(), kDeferredReleaseTimer, 10, &DeferredReleaseProc);
        return;
    case Answer::Drop: return;
    }
}

// Puts the selection box into the editor's position and size rows. Refreshing is off until the
// texts and the rule agree, and the hook comes last so that it finds them complete.
void WorkAreaMouse::WriteBack() {
    ctlListbox* editor = List(u"Listbox3");
    if (!editor) return;
    const ElementBoxTexts texts = ElementBoxRows(Canvas().SelectionRect, Origin());
    editor->SetRefresh(false);
    editor->SetListFromKey(u"ElementsPos", texts.pos);
    editor->SetListFromKey(u"ElementsSize", texts.size);
    // The position just written counts from the left and top.
    editor->SetComboListIndexFromKey(u"ElementsPos2", 0);
    editor->SetRefresh(true);
    // The drag is over, so overlays drawn from here on get no element picture.
    Canvas().DragElementPng.clear();
    if (context.hooks.updateSelectedElement) context.hooks.updateSelectedElement();
}

// Ends whatever the press began. The pointer shape, the drag flag and the press kind are reset for
// any button, before the buttons are told apart.
void WorkAreaMouse::Release(const MouseEvent& e) {
    PictureBox* work = WorkArea();
    if (!work) return;
    work->SetMousePointer(0);
    App().DragInProgress = false;
    ISettingsRows& rows = context.rows;
    // Stays off through the branches below. None of them returns early, so the last line always
    // switches it on again.
    rows.SetRefresh(false);
    // Read and reset in one step, so a second release without a new press writes nothing back.
    const PressKind started = std::exchange(press, PressKind::None);
    const WorkAreaPoint o = Origin();
    ctlListbox* list = List(u"Listbox2");
    if (e.button == 1) {
        if (e.shift == 1) {
            // The crop selection is cleared before the new position and size of the picture are
            // written.
            ClearCropSelection(context.state.CropRegion, list);
            const PlacementTexts p = PicturePlacement(PressX, PressY, e.x, e.y, o);
            rows.SetRefresh(false);
            rows.SetListFromKey(u"ImagePos", p.imagePos);
            rows.SetListFromKey(u"ImageSize2", p.imageSize);
            // Switched on before the composition instead of waiting for the end of the release.
            rows.SetRefresh(true);
            Compose();
        } else if (App().ToolMode == kToolPen) {
            // The pen finishes its mark first, since the composition that follows lays the pen
            // layer over the picture.
            PenRelease(Stroke(*work), ReadStoredPenValues(context.host), e.x, e.y);
            Compose();
        } else if (list && list->ListIndex() >= 0) {
            // Only a press that started a move or a sizing of the element's
            // own box writes it back; a click elsewhere would write a box
            // that is not this element's.
            if (started != PressKind::None) WriteBack();
            Draw(*work, Overlay::D);
        }
        Canvas().DragElementPng.clear();
    } else if (e.button == 2) {
        if (!Inside(o, e.x, e.y)) {
            if (MenuItem* menu = context.form.ImageMenu()) context.form.PopupMenu(*menu);
        } else {
            // Stored before the menu opens, so the point is in place for whatever the menu starts.
            // Halves go to the even number: 110.5 with the origin at 100 gives 10.
            App().PicturePointX = RoundHalfEven(e.x - o.x);
            App().PicturePointY = RoundHalfEven(e.y - o.y);
            if (MenuItem* menu = context.form.ActionMenu()) context.form.PopupMenu(*menu);
        }
    }
    rows.SetRefresh(true);
}
}  // namespace

// Call it once the form has its work area. Without one the object is still kept, but no events are
// connected.
void RegisterWorkAreaMouse(MainContext& context, WorkAreaMouseSeams seams) {
    // One per window; a later registration (tests) replaces it and the
    // earlier one's connections fall silent.
    static std::shared_ptr<WorkAreaMouse> concern;
    if (concern) {
        // A timer left running would find the new object through g_mouse, not the one that set it.
        if (PictureBox* old = concern->WorkArea()) KillTimer(old->hWnd(), kDeferredReleaseTimer);
    }
    concern = std::make_shared<WorkAreaMouse>(context, std::move(seams));
    g_mouse = concern.get();
    PictureBox* work = concern->WorkArea();
    if (!work) return;
    // The handlers hold no share in the object, so replacing it really frees it. The lock inside
    // each handler keeps it alive until that call returns.
    const std::weak_ptr<WorkAreaMouse> weak = concern;
    work->MouseDown.Connect([weak](int16_t b, int16_t s, float x, float y) {
        if (auto m = weak.lock()) m->MouseDown(b, s, x, y);
    });
    work->MouseMove.Connect([weak](int16_t b, int16_t s, float x, float y) {
        if (auto m = weak.lock()) m->MouseMove(b, s, x, y);
    });
    work->MouseUp.Connect([weak](int16_t b, int16_t s, float x, float y) {
        if (auto m = weak.lock()) m->MouseUp({b, s, x, y});
    });
    // The key goes on by reference, so the hook can change it for the sender.
    work->KeyDown.Connect([weak](int16_t& key, int16_t shift) {
        if (auto m = weak.lock(); m && m->context.hooks.keyDown) m->context.hooks.keyDown(key, shift);
    });
}
