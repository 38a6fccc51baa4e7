// The work area's mouse on the loaded main window: posted mouse messages on
// picDraw over a flat 240 x 180 picture (0, 128, 255), with the real
// composition and every composition recorded with the drag flag it saw.
#include "TestPaths.h"
#include "mainwindow/canvas/WorkAreaMouse_win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "CommandFixture_win.h"
#include "../forms/RealInput_win.h"
#include "compose/Composition.h"
#include "compose/CompositionState.h"
#include "controls/WindowTimers_win.h"
#include "controls/anigif/ctlAniGIF_win.h"
#include "controls/list/ctlListbox_win.h"
#include "controls/text/ctlText_win.h"
#include "forms/PictureBox_win.h"
#include "mainwindow/Panels_win.h"
#include "mainwindow/WorkAreaScroll_win.h"
#include "mainwindow/canvas/CanvasState.h"
#include "mainwindow/canvas/WorkAreaOrigin_win.h"
#include "mainwindow/elements/ElementList_win.h"
#include "mainwindow/elements/ElementsConcern_win.h"
#include "render/layers/ElementRecord.h"

namespace fs = std::filesystem;

namespace {
struct Bgra {
    int32_t b = 0, g = 0, r = 0, a = 0;
};
Bgra PixelOf(const c32bppDIB& image, int32_t x, int32_t y) {
    if (!image.HasImage() || x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) return {-1, -1, -1, -1};
    GdiFlush();
    const uint8_t* p = image.BitsPointer() + image.PixelOffset(x, y);
    return {p[0], p[1], p[2], p[3]};
}
bool Near(const Bgra& p, int32_t b, int32_t g, int32_t r, int32_t tolerance = 12) {
    return std::abs(p.b - b) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.r - r) <= tolerance;
}
std::string Text(const Bgra& p) {
    return "(" + std::to_string(p.b) + ", " + std::to_string(p.g) + ", " + std::to_string(p.r) + ", " +
           std::to_string(p.a) + ")";
}
bool IsSource(const Bgra& p) { return Near(p, 255, 128, 0); }
bool IsRed(const Bgra& p) { return Near(p, 0, 0, 255, 20); }

// A red rectangle element of one flat colour.
std::u16string RedRectangle(std::u16string pos, std::u16string size, std::u16string rule = u"XxY") {
    ElementRecord r = StartingElementRecord(u"Quillmara");
    r.ElementsPos = std::move(pos);
    r.ElementsSize = std::move(size);
    r.ElementsPos2 = std::move(rule);
    r.ElementsShape = UiText(325);
    r.ElementsText = u"";
    r.ElementsColorStyle = u"1";
    r.ElementsColor1 = r.ElementsColor2 = u"FF";
    r.ElementsFrameWidth = u"0";
    r.ElementsRadiusSize = u"0";
    return ElementRecordText(r);
}

struct WorkAreaMouseTest : CommandFixture {
    PictureBox* picDraw = nullptr;
    ctlListbox* list = nullptr;
    ctlListbox* editor = nullptr;
    std::vector<bool> composed;  // DragInProgress at each composition
    WorkAreaPoint o;

    void SetUp() override {
        CommandFixture::SetUp();
        App().HandleSize = 6;
        App().ListSeparator = u"||";
        App().ToolMode = 0;
        picDraw = dynamic_cast<PictureBox*>(form->FindControl(u"picDraw"));
        list = dynamic_cast<ctlListbox*>(form->FindControl(u"Listbox2"));
        editor = dynamic_cast<ctlListbox*>(form->FindControl(u"Listbox3"));
        ASSERT_TRUE(picDraw && list && editor);
        for (const char16_t* side : {u"Listbox1", u"Listbox2", u"Listbox3"}) form->FindControl(side)->SetVisible(false);
        picDraw->Move(220, 0, 400, 300);
        form->Options().SetChecked(OptionMark::ImageRegionAuto, false);
        form->Options().SetChecked(OptionMark::ActionEnabled, true);
        MainContext& c = Context();
        auto compose = [this] {
            composed.push_back(App().DragInProgress);
            Context().composer.CreateImage();
        };
        RegisterElements(c, {.createImage = compose});
        RegisterElementList(c, {.createImage = compose});
        RegisterWorkAreaMouse(c, {.createImage = compose});
        c.rows.SetListFromKey(u"ImageSize", u"240x180");
        std::string flat = std::string(QM_FIXTURE_DIR) + "/mainwindow/flat240x180.png";
        for (char& ch : flat)
            if (ch == '/') ch = '\\';
        c.composer.OpenImage(std::u16string(flat.begin(), flat.end()));
        DoEvents();
        ASSERT_EQ(App().OutputWidth, 240);
        ASSERT_EQ(App().OutputHeight, 180);
        picDraw->SetPicture(picDraw->Image());
        ASSERT_TRUE(IsSource(Output(120, 90))) << Text(Output(120, 90));
        o = WorkAreaPictureOrigin(*form, App());
        // The work area's and the pen's state outlive a window in this process.
        Context().canvas = CanvasState{};
        ClearLayer();
        Context().composer.CreateImage();
        picDraw->SetPicture(picDraw->Image());
        composed.clear();
    }

    Bgra Output(int32_t u, int32_t v) { return PixelOf(Context().state.OutputImage, u, v); }
    Bgra Layer(int32_t u, int32_t v) { return PixelOf(Context().state.PenLayer, u, v); }
    // The work area's pixel at a picture point.
    Bgra Shown(int32_t u, int32_t v) {
        GdiFlush();
        const COLORREF c = GetPixel(picDraw->hDC(), o.x + u, o.y + v);
        return {GetBValue(c), GetGValue(c), GetRValue(c), 255};
    }

    // Mouse messages at picture points, posted as the system would.
    void Post(UINT msg, WPARAM wp, int32_t u, int32_t v) {
        PostMessageW(picDraw->hWnd(), msg, wp, MAKELPARAM(o.x + u, o.y + v));
        DoEvents();
    }
    void Hover(int32_t u, int32_t v) { Post(WM_MOUSEMOVE, 0, u, v); }
    void Down(int32_t u, int32_t v, WPARAM keys = 0) { Post(WM_LBUTTONDOWN, MK_LBUTTON | keys, u, v); }
    void Drag(int32_t u, int32_t v, WPARAM keys = 0) { Post(WM_MOUSEMOVE, MK_LBUTTON | keys, u, v); }
    void Up(int32_t u, int32_t v, WPARAM keys = 0) { Post(WM_LBUTTONUP, keys, u, v); }
    void Click(int32_t u, int32_t v) {
        Hover(u, v);
        Down(u, v);
        Up(u, v);
    }

    void AddRow(const std::u16string& record, bool checked = true) {
        list->AddItem(u"ScriptElements", u"", record, checked, UiText(325));
    }
    std::u16string Field(int32_t row, size_t field) { return SplitElementFields(list->ListOther(row)).at(field); }
    void ClearLayer() {
        c32bppDIB& layer = Context().state.PenLayer;
        GdiFlush();
        std::memset(layer.BitsPointer(), 0, static_cast<size_t>(layer.Width()) * layer.Height() * 4);
    }
    void UsePen(const wchar_t* kind, const wchar_t* color = L"FF", const wchar_t* width = L"5",
                const wchar_t* opacity = L"100") {
        App().ToolMode = 1;
        Store(L"DrawPenEnable", kind);
        Store(L"DrawPenColor", color);
        Store(L"DrawPenWidth", width);
        Store(L"DrawPenOpacity", opacity);
    }
};
}  // namespace

TEST_F(WorkAreaMouseTest, MovingComposesAtThePressAndTheReleaseOnly) {
    AddRow(RedRectangle(u"50x40", u"60x30"));
    Hover(80, 55);
    Down(80, 55);
    EXPECT_EQ(composed, std::vector<bool>{true}) << "once, without the dragged element";
    EXPECT_EQ(list->ListIndex(), 0);
    EXPECT_TRUE(IsSource(Output(80, 55))) << "the element is left out while it moves";
    for (int32_t step = 1; step <= 5; ++step) Drag(80 + 6 * step, 55 + 4 * step);
    EXPECT_EQ(composed.size(), 1u) << "nothing composed during the moves";
    EXPECT_TRUE(IsRed(Shown(115, 80))) << "the element's own image follows the pointer";
    Up(110, 75);
    EXPECT_EQ(composed, (std::vector<bool>{true, false}));
    EXPECT_EQ(Field(0, 0), u"80x60");
    EXPECT_EQ(Field(0, 3), u"60x30");
    EXPECT_TRUE(IsRed(Output(110, 75))) << Text(Output(110, 75));
    EXPECT_TRUE(IsSource(Output(56, 46))) << "gone from the old place";
    EXPECT_TRUE(Context().canvas.DragElementPng.empty());
}

TEST_F(WorkAreaMouseTest, SizingByAHandleAndAClickThatKeepsTheElementInPlace) {
    AddRow(RedRectangle(u"50x40", u"60x30"));
    Click(80, 55);
    ASSERT_EQ(Context().canvas.SelectionRect, (SelectionBox{o.x + 50.0f, o.y + 40.0f, 60, 30}));
    // The bottom-right corner, then dragged by (20, 10).
    Hover(110, 70);
    EXPECT_EQ(Context().canvas.CanvasHandleHit, 2);
    EXPECT_EQ(picDraw->MousePointer(), 8);
    composed.clear();
    Down(110, 70);
    Drag(120, 75);
    Drag(130, 80);
    EXPECT_TRUE(composed.empty());
    Up(130, 80);
    EXPECT_EQ(Field(0, 0), u"50x40");
    EXPECT_EQ(Field(0, 3), u"80x40");
    EXPECT_EQ(composed.size(), 1u);

    // Counted from the right and bottom: drawn at 240 - 10 - 50, 180 - 20 - 40.
    list->Clear();
    AddRow(RedRectangle(u"10x20", u"50x40", u"-Xx-Y"));
    Context().canvas.SelectionRect = {};
    Context().composer.CreateImage();
    Click(200, 140);
    EXPECT_EQ(Field(0, 0), u"180x120");
    EXPECT_EQ(Field(0, 26), u"XxY");
    EXPECT_TRUE(IsRed(Output(200, 140))) << "where it was drawn";
}

TEST_F(WorkAreaMouseTest, AReleaseWritesOnlyWhatItsPressStarted) {
    AddRow(RedRectangle(u"50x40", u"60x30"));
    Click(80, 55);
    const std::u16string before = list->ListOther(0);
    // The list gives an anchored element a zero box; a click outside the
    // picture must not write that box into the selected element.
    Context().canvas.SelectionRect = {};
    composed.clear();
    Click(-40, 100);
    EXPECT_EQ(list->ListIndex(), 0) << "the selection stays";
    EXPECT_EQ(list->ListOther(0), before);
    EXPECT_TRUE(composed.empty());
    // A switched-off element on top lets the click through to the element
    // beneath, which a click without a move keeps in place.
    AddRow(RedRectangle(u"60x45", u"60x30"), false);
    Context().canvas.SelectionRect = {o.x + 50.0f, o.y + 40.0f, 60, 30};
    Click(100, 60);
    EXPECT_EQ(list->ListIndex(), 0);
    EXPECT_EQ(list->ListOther(0), before);
    EXPECT_EQ(picDraw->MousePointer(), 0) << "the release sets the default arrow";
}

TEST_F(WorkAreaMouseTest, RightClickMenusMeetAtThePicturesEdge) {
    auto right = [this](int32_t u, int32_t v) {
        Post(WM_RBUTTONDOWN, MK_RBUTTON, u, v);
        Post(WM_RBUTTONUP, 0, u, v);
    };
    right(120, 45);  // well inside: the element menu
    EXPECT_EQ(App().PicturePointX, 120);
    right(240, 45);
    EXPECT_EQ(App().PicturePointX, 240);
    EXPECT_EQ(App().PicturePointY, 45);
    right(241, 45);
    EXPECT_EQ(App().PicturePointX, 240) << "outside: no point";
    ASSERT_EQ(dialogs.menus.size(), 3u);
    EXPECT_EQ(dialogs.menus[1].items, dialogs.menus[0].items);
    EXPECT_NE(dialogs.menus[2].items, dialogs.menus[0].items) << "the Image menu";
}

// Where a person sees the picture and an element is where the mouse finds
// them: both are looked up among the work area's shown pixels, not placed
// from the origin the mouse itself works with.
TEST_F(WorkAreaMouseTest, TheMouseMeetsThePictureAndTheElementWhereTheyAreShown) {
    AddRow(RedRectangle(u"50x40", u"60x30"));
    Context().composer.CreateImage();
    const int32_t w = static_cast<int32_t>(picDraw->ScaleWidth()), h = static_cast<int32_t>(picDraw->ScaleHeight());
    std::vector<COLORREF> shown(static_cast<size_t>(w) * h);
    GdiFlush();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) shown[static_cast<size_t>(y) * w + x] = GetPixel(picDraw->hDC(), x, y);
    const auto at = [&](int32_t x, int32_t y) {
        const COLORREF c = shown[static_cast<size_t>(y) * w + x];
        return Bgra{GetBValue(c), GetGValue(c), GetRValue(c), 255};
    };
    // The box of the shown pixels that match.
    struct Box {
        int32_t left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
    };
    const auto boxOf = [&](auto matches) {
        Box b;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                if (matches(at(x, y))) {
                    b.left = std::min(b.left, x);
                    b.top = std::min(b.top, y);
                    b.right = std::max(b.right, x);
                    b.bottom = std::max(b.bottom, y);
                }
        return b;
    };
    const Box red = boxOf(IsRed);
    const Box picture = boxOf([](const Bgra& p) { return IsSource(p) || IsRed(p); });
    ASSERT_EQ(picture.right - picture.left + 1, 240);
    ASSERT_EQ(picture.bottom - picture.top + 1, 180);
    // An element at (50, 40) is drawn one pixel right of and below it.
    ASSERT_EQ(red.left - picture.left, 51);
    ASSERT_EQ(red.top - picture.top, 41);
    const auto post = [this](UINT msg, WPARAM keys, int32_t x, int32_t y) {
        PostMessageW(picDraw->hWnd(), msg, keys, MAKELPARAM(x, y));
        DoEvents();
    };

    // The shown pixel (20, 20) is picture point (21, 21): the picture is
    // drawn one pixel right of and below its origin.
    post(WM_RBUTTONDOWN, MK_RBUTTON, picture.left + 20, picture.top + 20);
    post(WM_RBUTTONUP, 0, picture.left + 20, picture.top + 20);
    EXPECT_EQ(App().PicturePointX, 21);
    EXPECT_EQ(App().PicturePointY, 21);

    // A click a pixel inside each shown edge of the element picks it; three
    // pixels outside picks nothing.
    const int32_t cx = (red.left + red.right) / 2, cy = (red.top + red.bottom) / 2;
    struct Case {
        const char* where;
        int32_t x, y;
        bool picks;
    };
    const Case cases[] = {
        {"top edge", cx, red.top + 1, true},        {"bottom edge", cx, red.bottom - 1, true},
        {"left edge", red.left + 1, cy, true},      {"right edge", red.right - 1, cy, true},
        {"above", cx, red.top - 3, false},          {"below", cx, red.bottom + 3, false},
        {"left of it", red.left - 3, cy, false},    {"right of it", red.right + 3, cy, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        list->SetListIndex(-1);
        Context().canvas.SelectionRect = {};
        post(WM_MOUSEMOVE, 0, c.x, c.y);
        post(WM_LBUTTONDOWN, MK_LBUTTON, c.x, c.y);
        post(WM_LBUTTONUP, 0, c.x, c.y);
        EXPECT_EQ(list->ListIndex(), c.picks ? 0 : -1);
        EXPECT_EQ(Field(0, 0), u"50x40") << "a click leaves the element where it is";
    }
}

TEST_F(WorkAreaMouseTest, PlacingThePictureByAShiftDrag) {
    Down(200, 150, MK_SHIFT);
    Drag(150, 100, MK_SHIFT);
    const std::wstring status = ToWide(dynamic_cast<ctlText*>(form->FindControl(u"Text1"))->Text());
    EXPECT_EQ(status, L"150 x 100");
    EXPECT_TRUE(composed.empty());
    Up(120, 100, MK_SHIFT);
    EXPECT_EQ(Context().rows.ListFromKey(u"ImagePos"), u"120x100");
    EXPECT_EQ(Context().rows.ListFromKey(u"ImageSize2"), u"80x50");
    EXPECT_EQ(composed.size(), 1u);
}

TEST_F(WorkAreaMouseTest, ThePreviewTogglesAndAShiftClickShowsTheStillPicture) {
    RegisterWorkAreaScroll(Context());  // the window passes the preview's mouse on
    auto* gif = dynamic_cast<ctlAniGIF*>(form->FindControl(u"ctlAniGIF1"));
    ASSERT_NE(gif, nullptr);
    // The player's ticks come when the test gives them. A load leaves the
    // other frames to a decoding tick 20 ms on, whose end starts playing: on
    // the system's clock it could come after the first press and undo its
    // stop, as the machine's load decided.
    WindowTimerRecorder timers;
    ASSERT_TRUE(gif->LoadAnimatedGIF_File(u"" QM_FIXTURE_DIR u"/anigif/quarters.gif"));
    ASSERT_TRUE(timers.Fire(gif->DecodeTimerId()));
    gif->Move(static_cast<float>(o.x), static_cast<float>(o.y), 32, 32);
    gif->SetVisible(true);
    gif->SetAction(1);
    auto press = [&](WPARAM keys) {
        PostMessageW(gif->hWnd(), WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(5, 5));
        DoEvents();
        PostMessageW(gif->hWnd(), WM_LBUTTONUP, keys, MAKELPARAM(5, 5));
        DoEvents();
        Sleep(600);  // apart, so no two presses make a double click
    };
    DoEvents();
    ASSERT_EQ(gif->Action(), 1);
    press(0);
    EXPECT_EQ(gif->Action(), 0) << "stopped on its first frame";
    press(0);
    EXPECT_EQ(gif->Action(), 1) << "playing again";

    c32bppDIB& mask = Context().state.MaskImage;
    ASSERT_TRUE(mask.InitializeDIB(20, 20));
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 20; ++x) {
            uint8_t* p = mask.BitsPointer() + mask.PixelOffset(x, y);
            p[0] = 0, p[1] = 255, p[2] = 0, p[3] = 255;
        }
    // The press shows it (the release with Shift then places the picture).
    PostMessageW(gif->hWnd(), WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(5, 5));
    DoEvents();
    EXPECT_FALSE(gif->Visible());
    EXPECT_TRUE(Near(Shown(6, 6), 0, 255, 0)) << Text(Shown(6, 6));
    EXPECT_TRUE(IsSource(Shown(30, 6))) << Text(Shown(30, 6));
    Up(5, 5, MK_SHIFT);
}

TEST_F(WorkAreaMouseTest, DotPenAndItsOpacity) {
    UsePen(ToWide(UiText(378)).c_str());
    const Bgra below = Output(50, 46);
    Down(50, 40);
    Up(50, 40);
    EXPECT_TRUE(IsRed(Output(50, 40))) << Text(Output(50, 40));
    EXPECT_TRUE(Near(Output(50, 46), below.b, below.g, below.r, 0));
    EXPECT_EQ(composed.size(), 1u);

    ClearLayer();
    Store(L"DrawPenOpacity", L"50");
    Down(50, 40);
    EXPECT_NEAR(Layer(50, 40).a, 127, 2);
    Up(50, 40);
    EXPECT_NEAR(Layer(50, 40).a, 191, 3) << "the release's disc over the press's";
}

TEST_F(WorkAreaMouseTest, CutOutPenMarksFaintlyThenTakesTheContent) {
    UsePen(ToWide(UiText(417)).c_str());
    Down(50, 40);
    const Bgra mark = Layer(50, 40);
    EXPECT_EQ(mark.a, 10);
    EXPECT_TRUE(Near(mark, 10, 0, 10, 1)) << Text(mark);
    Up(50, 40);
    EXPECT_TRUE(Near(Layer(50, 40), 255, 128, 0, 2)) << Text(Layer(50, 40));
    EXPECT_EQ(Layer(50, 40).a, 255);
}

TEST_F(WorkAreaMouseTest, LinePenPreviewsThinAndDrawsOnRelease) {
    UsePen(ToWide(UiText(441)).c_str());
    Down(20, 20);
    Drag(100, 70);
    Drag(180, 120);
    for (int32_t v = 0; v < 180; v += 10)
        for (int32_t u = 0; u < 240; u += 10) ASSERT_EQ(Layer(u, v).a, 0) << u << ", " << v;
    EXPECT_FALSE(IsSource(Shown(100, 70))) << "the 1-pixel preview";
    EXPECT_TRUE(IsSource(Shown(100, 73))) << Text(Shown(100, 73));
    EXPECT_TRUE(composed.empty());
    Up(180, 120);
    EXPECT_TRUE(IsRed(Output(100, 70))) << Text(Output(100, 70));
    EXPECT_TRUE(IsSource(Output(100, 90)));
}

TEST_F(WorkAreaMouseTest, SquarePenEitherWayAndTheDottedBox) {
    UsePen(ToWide(UiText(442)).c_str());
    for (const auto& [from, to] : {std::pair{30, 80}, std::pair{80, 30}}) {
        ClearLayer();
        Down(from, from == 30 ? 30 : 60);
        Drag(to, to == 30 ? 30 : 60);
        Up(to, to == 30 ? 30 : 60);
        EXPECT_TRUE(IsRed(Output(55, 45))) << "from " << from << ": " << Text(Output(55, 45));
        EXPECT_TRUE(IsSource(Output(90, 45))) << "from " << from;
    }

    ClearLayer();
    Store(L"DrawPenEnable", ToWide(UiText(443)));
    Down(30, 30);
    Up(130, 80);
    int32_t marked = 0, gaps = 0;
    for (int32_t u = 40; u < 120; ++u) (Layer(u, 30).a > 0 ? marked : gaps)++;
    EXPECT_GT(marked, 10);
    EXPECT_GT(gaps, 10) << "dotted";
}

TEST_F(WorkAreaMouseTest, PenOnAHandleOrOfAnotherLanguage) {
    UsePen(ToWide(UiText(378)).c_str());
    Context().canvas.SelectionRect = {o.x + 50.0f, o.y + 40.0f, 60, 30};
    Hover(50, 40);
    ASSERT_EQ(Context().canvas.CanvasHandleHit, 1);
    Down(50, 40);
    EXPECT_EQ(Layer(50, 40).a, 0) << "no first disc on a handle";
    Drag(150, 100);
    EXPECT_GT(Layer(150, 100).a, 200) << "the moves draw as usual";
    Up(150, 100);

    ClearLayer();
    composed.clear();
    Store(L"DrawPenEnable", L"Dot");
    Hover(20, 150);
    Down(20, 150);
    Drag(25, 150);
    Up(25, 150);
    EXPECT_EQ(Layer(20, 150).a, 0);
    EXPECT_EQ(Layer(25, 150).a, 0);
    EXPECT_EQ(composed.size(), 1u) << "the release still composes";
}

TEST_F(WorkAreaMouseTest, AReleaseDuringACompositionWaitsForIt) {
    AddRow(RedRectangle(u"50x40", u"60x30"));
    Click(80, 55);
    Hover(110, 70);
    Down(110, 70);
    Drag(130, 80);
    composed.clear();
    App().Window.Set(WindowState::Composing);  // a composition is running
    Up(130, 80);
    EXPECT_TRUE(composed.empty());
    EXPECT_EQ(Field(0, 3), u"60x30");
    App().Window.Set(WindowState::Idle);
    for (int32_t i = 0; i < 20 && composed.empty(); ++i) {
        Sleep(10);
        DoEvents();
    }
    EXPECT_EQ(composed.size(), 1u);
    EXPECT_EQ(Field(0, 3), u"80x40");
}

namespace {
// The settings panel open beside the work area, as at every start, with
// its real slide: a press on the picture first slides it out, and the
// slide lets the messages run. The input is real (SendInput).
struct WorkAreaMouseWithPanelTest : WorkAreaMouseTest {
    ctlListbox* panel = nullptr;

    void SetUp() override {
        WorkAreaMouseTest::SetUp();
        if (HasFatalFailure()) return;
        RegisterPanels(Context());
        panel = dynamic_cast<ctlListbox*>(form->FindControl(u"Listbox1"));
        ASSERT_TRUE(panel);
        panel->Move(0, 0, 210, 300);
        SetWindowPos(form->hWnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        SetForegroundWindow(form->hWnd());
        real_input::Settle(200);
    }
    void OpenPanel() {
        Context().hooks.slideSettingsPanel(false);
        ASSERT_TRUE(panel->Visible());
        real_input::Settle(100);
    }
};
}  // namespace

TEST_F(WorkAreaMouseWithPanelTest, ATapOnAnElementClosesThePanelAndKeepsTheElement) {
    AddRow(RedRectangle(u"50x40", u"60x30"));
    Context().composer.CreateImage();
    ASSERT_TRUE(IsRed(Output(80, 55)));
    const fs::path saved = fs::temp_directory_path() / ("qm-tap-" + std::to_string(GetCurrentProcessId()) + ".png");
    // A touchpad's tap (press and release back to back), then a click at a
    // person's pace.
    for (const int32_t held : {0, 150}) {
        SCOPED_TRACE(held);
        // The click after the tap comes later than a double click's second
        // press would (the compositions between them can take less).
        if (held != 0) real_input::Settle(static_cast<int>(GetDoubleClickTime()));
        OpenPanel();
        composed.clear();
        real_input::Click(picDraw->hWnd(), {o.x + 80, o.y + 55}, held);
        EXPECT_FALSE(panel->Visible());
        EXPECT_EQ(list->ListIndex(), 0);
        EXPECT_FALSE(App().DragInProgress) << "the release ended the drag its press began";
        ASSERT_FALSE(composed.empty());
        EXPECT_FALSE(composed.back()) << "the last composition draws the element";
        EXPECT_TRUE(IsRed(Output(80, 55))) << Text(Output(80, 55));
        Context().composer.CreateImage();  // F5
        EXPECT_TRUE(IsRed(Output(80, 55))) << "composed again: " << Text(Output(80, 55));
        fs::remove(saved);
        App().SaveFlags[0] = false;
        Context().composer.CreateImage(saved.u16string(), true);
        EXPECT_TRUE(App().SaveFlags[0]) << "saved";
        real_input::Settle(100);
        EXPECT_TRUE(IsRed(Shown(80, 55))) << "shown: " << Text(Shown(80, 55));
        c32bppDIB back;
        ASSERT_TRUE(back.LoadPicture_File(saved.wstring()));
        EXPECT_TRUE(IsRed(PixelOf(back, 80, 55))) << "in the saved file: " << Text(PixelOf(back, 80, 55));
    }
    fs::remove(saved);
}

// An element switched off in the element list is not drawn, and the work
// area passes over it: a drag where it lies over another moves the one
// beneath; where it lies alone a press picks nothing. Real input, at a
// person's pace and as a quick flick.
TEST_F(WorkAreaMouseWithPanelTest, AnElementSwitchedOffIsPassedOver) {
    AddRow(RedRectangle(u"50x40", u"60x30"));
    AddRow(RedRectangle(u"90x45", u"60x30"), false);
    Context().composer.CreateImage();
    ASSERT_TRUE(IsSource(Output(140, 60))) << "the switched-off element is not drawn";
    using real_input::MouseEvent;
    const auto screen = [this](int32_t u, int32_t v) {
        POINT p{o.x + u, o.y + v};
        ClientToScreen(picDraw->hWnd(), &p);
        return p;
    };
    int32_t x = 50;
    for (const int32_t pace : {60, 0}) {
        SCOPED_TRACE(pace);
        OpenPanel();
        list->SetListIndex(-1);
        // Both hold (100, 55); the press there takes the lower one.
        real_input::MoveTo(screen(100, 55));
        std::vector<INPUT> flick{MouseEvent(MOUSEEVENTF_LEFTDOWN)};
        for (int32_t step = 1; step <= 4; ++step) flick.push_back(real_input::PointerAt(screen(100 + 5 * step, 55)));
        flick.push_back(MouseEvent(MOUSEEVENTF_LEFTUP));
        if (pace == 0) {
            real_input::Send(flick);
        } else {
            for (const INPUT& in : flick) {
                real_input::Send({in});
                real_input::Settle(pace);
            }
        }
        real_input::Settle(300);
        x += 20;
        EXPECT_EQ(list->ListIndex(), 0);
        const std::string moved = std::to_string(x) + "x40";
        EXPECT_EQ(Field(0, 0), std::u16string(moved.begin(), moved.end())) << "the lower element moved";
        EXPECT_EQ(Field(1, 0), u"90x45") << "the switched-off element stays where it was";
    }
    // Where only the switched-off element lies: nothing is picked.
    list->SetListIndex(-1);
    real_input::Click(picDraw->hWnd(), {o.x + 145, o.y + 72}, 100);
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(Field(1, 0), u"90x45");
    // Element drawing off (F6): the picture shows none, a press picks none.
    form->Options().SetChecked(OptionMark::ActionEnabled, false);
    Context().composer.CreateImage();
    ASSERT_TRUE(IsSource(Output(80, 55)));
    real_input::Click(picDraw->hWnd(), {o.x + 100, o.y + 55}, 100);
    EXPECT_EQ(list->ListIndex(), -1);
}
