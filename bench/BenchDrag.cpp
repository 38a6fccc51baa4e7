/*
 * Compares the cost of one drag move of an element with that of a full composition.
 * DragBenchCommand sets up the application state, a form and a work area, has ElementImage render
 * the dragged element once, and times DrawSelectRect over many positions. ComposeMs then times
 * compositions of the photo with a separate headless host, and the two medians are printed with
 * their ratio.
 */
#include "bench/BenchDrag.h"

#include <cstdio>

#include "bench/BenchClock.h"

#ifdef _WIN32
#include <windows.h>

#include "app/modLanguage.h"
#include "app/modMain.h"
#include "base/GdiPlusSession_win.h"
#include "bench/BenchElements.h"
#include "bench/BenchForm_win.h"
#include "compose/ComposeToolkit_win.h"
#include "compose/Composition.h"
#include "compose/HeadlessComposeHost.h"
#include "compose/StandInSettingsRows.h"
#include "forms/PictureBox_win.h"
#include "forms/ScreenMetrics_win.h"
#include "mainwindow/canvas/DrawSelectRect_win.h"
#include "render/layers/ElementRenderer_win.h"

namespace {
// The work area and the composition share this size; the "1200x900" text in ComposeMs must agree
// with it, since a result of another width is rejected there.
constexpr int32_t kWidth = 1200, kHeight = 900;

// The composition of the ten elements over the photo at the work area's size.
double ComposeMs(const std::string& photo, int repeat) {
    AppState& app = App();
    StandInSettingsRows rows = StandInSettingsRows::WithDefaults();
    rows.SetListFromKey(u"ImageSize", u"1200x900");
    HeadlessComposeHost host(rows);
    host.useDisk = true;
    host.options[ComposeOption::OutputInfo] = true;
    host.options[ComposeOption::ActionEnabled] = true;
    host.radios[ComposeRadio::ImageSizeControl] = 0;
    for (const ElementRecord& r : BenchElementRecords())
        host.elements.AddItem(u"ScriptElements", u"", ElementRecordText(r), true, u"");
    CompositionState state;
    ComposeToolkit toolkit;
    Composition composition(app, state, host, toolkit);
    host.options[ComposeOption::RefreshNow] = false;
    composition.OpenImage(std::u16string(photo.begin(), photo.end()));
    host.options[ComposeOption::RefreshNow] = true;
    // A time cannot be negative, so -1 marks failure, both here and for an output of the wrong
    // width; the caller tests for a value below 0.
    if (!app.SourceLoaded) return -1;
    std::vector<double> wall;
    for (int i = 0; i < repeat; ++i) wall.push_back(TimeMs([&] { composition.CreateImage(); }));
    return state.OutputImage.Width() == kWidth ? Median(wall) : -1;
}

// The dragged element's own image: a 300 x 200 rectangle with its text.
std::vector<uint8_t> ElementImage(HDC dc) {
    ElementRecord r = StartingElementRecord(u"Quillmara");
    r.ElementsShape = UiText(325);
    r.ElementsSize = u"300x200";
    r.ElementsText = u"Dragged element";
    ElementCanvas canvas;
    canvas.dc = dc;
    canvas.width = kWidth;
    canvas.height = kHeight;
    ElementRenderOptions options;
    options.pngOnly = true;
    int32_t layers = 0;
    return RenderElement(r, canvas, options, layers);
}
}  // namespace

int DragBenchCommand(const std::string& photo, int repeat) {
    // Static, so it lasts until the process ends and outlives the form, the work area and their
    // drawing.
    static GdiPlusSession gdiplus;
    FillLanguageTexts(Language(), nullptr, u"Quillmara", u"Quillmara");
    AppState& app = App();
    app.Window.Set(WindowState::Idle);
    app.ProductName = u"Quillmara";
    app.ListSeparator = u"||";
    // Fewer than 20 moves are replaced by 200: 5 becomes 200, while 20 stays 20.
    if (repeat < 20) repeat = 200;

    BenchForm form{u"frmDragBench"};
    if (!gdiplus || !form.Load()) {
        std::fprintf(stderr, "imgbench: drag: no form\n");
        return 1;
    }
    // The form is placed in twips, hence the factors; at 15 twips a pixel the width is 1220 * 15 =
    // 18300. The extra 20 and 40 pixels leave room around the work area.
    form.Move(0, 0, (kWidth + 20.0f) * TwipsPerPixelX(), (kHeight + 40.0f) * TwipsPerPixelY());
    // Shows the form without activating it, so the keyboard focus stays where it was.
    ShowWindow(form.hWnd(), SW_SHOWNA);
    const PropertySet loaded;
    auto* work = form.Children().Add<PictureBox>(u"picDraw", kNoIndex, &loaded);
    if (!work) return 1;
    work->SetScaleMode(kScalePixels);
    work->SetBorderStyle(0);
    work->Move(0, 0, kWidth, kHeight);
    work->SetBackColor(0xC0C0C0);
    work->SetPicture(work->Image());
    const std::vector<uint8_t> png = ElementImage(work->hDC());
    if (png.empty()) {
        std::fprintf(stderr, "imgbench: drag: no element image\n");
        return 1;
    }

    // Call C along a diagonal, one pixel a move, as a drag delivers them.
    const SelectRectInputs inputs{.highQuality = true, .outputInfo = true, .handleSize = 6, .dragElementPng = png};
    std::vector<double> moves;
    double cpu0 = ThreadCpuMs();
    for (int i = 0; i < repeat; ++i) {
        // The two offsets wrap separately: i = 350 gives left 450 and top 130. The largest left is
        // 499 and the largest top 379, so the far corner reaches at most (800, 580) and stays
        // inside the work area.
        const float left = 100.0f + i % 400, top = 80.0f + i % 300;
        moves.push_back(TimeMs([&] {
            DrawSelectRect(*work,
                           {.X1 = left + 1, .Y1 = top + 1, .X2 = left + 301, .Y2 = top + 201, .color1 = 0x404040,
                            .color2 = 0x808080, .ShowBorder = true, .areaX1 = 1, .areaY1 = 1, .areaX2 = kWidth,
                            .areaY2 = kHeight, .isElement = true},
                           inputs);
            // GDI may queue drawing calls; flushing inside the timed block charges them to the
            // move that made them.
            GdiFlush();
        }));
    }
    // One reading spans the whole loop, so this is a mean per move, while the wall time is a
    // median.
    const double moveCpu = (ThreadCpuMs() - cpu0) / repeat;
    const double move = Median(moves);
    const double compose = ComposeMs(photo, 5);
    if (compose < 0) {
        std::fprintf(stderr, "imgbench: drag: %s gave no composition\n", photo.c_str());
        return 1;
    }
    std::printf("drag move (call C, %dx%d work area, 300x200 element): median %.3f ms over %d moves, cpu %.3f ms\n",
                kWidth, kHeight, move, repeat, moveCpu);
    std::printf("compose (ten elements, %dx%d): median %.3f ms\n", kWidth, kHeight, compose);
    // With a move of 2 ms and a composition of 100 ms this prints 0.020. The aim is printed for
    // the reader and not enforced: a slower result still returns 0.
    std::printf("ratio move / compose: %.3f (aim: under 8 ms and at most 0.1)\n", move / compose);
    return 0;
}
#else
int DragBenchCommand(const std::string&, int) {
    std::fprintf(stderr, "imgbench: drag draws through GDI+: run the Windows build\n");
    return 1;
}
#endif
