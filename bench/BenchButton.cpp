/*
 * Times repaints of the button control on a real form: first each style, then a wide status bar,
 * then one step of the fade. The form and both controls are made once and reused, so settings
 * carry over from one measurement to the next. Timers run through a service installed here, which
 * lets the fade be stepped by hand.
 */
#include "bench/BenchButton.h"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#include <olectl.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "controls/button/ctlButton_win.h"
#include "bench/BenchForm_win.h"
#include "bench/BenchClock.h"
#include "forms/Form_win.h"
#include "forms/ScreenMetrics_win.h"
#include "forms/Timer_win.h"

namespace {
// setup runs before every measured call and outside its time, so work can start from the same
// state each time. With repeat at 0 the result is 0.
double MedianMs(int repeat, const std::function<void()>& setup, const std::function<void()>& work) {
    std::vector<double> ms;
    for (int i = 0; i < repeat; ++i) {
        setup();
        ms.push_back(TimeMs(work));
    }
    return Median(ms);
}

// A 32 x 32 icon, a blue square with a transparent border, as a picture.
ComPtr<IPicture> BenchIcon() {
    HDC screen = GetDC(nullptr);
    HBITMAP colour = CreateCompatibleBitmap(screen, 32, 32);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, colour);
    const RECT all{0, 0, 32, 32}, inner{4, 4, 28, 28};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HBRUSH blue = CreateSolidBrush(RGB(40, 80, 220));
    FillRect(dc, &inner, blue);
    DeleteObject(blue);
    // The bitmap must leave the DC before CreateIconIndirect uses it; the same holds for the mask
    // below.
    SelectObject(dc, old);
    HBITMAP mask = CreateBitmap(32, 32, 1, 1, nullptr);
    old = SelectObject(dc, mask);
    // In an icon mask white is transparent and black opaque. The black square from 4 to 28 matches
    // the blue one, and the black colour bits around it leave the background unchanged.
    PatBlt(dc, 0, 0, 32, 32, WHITENESS);
    PatBlt(dc, 4, 4, 24, 24, BLACKNESS);
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    ICONINFO info{TRUE, 0, 0, mask, colour};
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so the originals are still ours to delete.
    DeleteObject(mask);
    DeleteObject(colour);
    PICTDESC desc{};
    desc.cbSizeofstruct = sizeof(desc);
    desc.picType = PICTYPE_ICON;
    desc.icon.hicon = icon;
    ComPtr<IPicture> picture;
    // TRUE makes the picture own the icon and destroy it at its last Release; if no picture was
    // made, the icon is destroyed here.
    if (FAILED(OleCreatePictureIndirect(&desc, IID_IPicture, TRUE, reinterpret_cast<void**>(picture.put()))))
        DestroyIcon(icon);
    return picture;
}
}  // namespace

int ButtonBenchCommand(int repeat) {
    ManualTimerService timers;
    // Installed before the form and its controls are made, so that timers they set up can find it.
    SetTimerService(&timers);
    BenchForm form{u"frmButtonBench"};
    if (!form.Load()) {
        std::fprintf(stderr, "imgbench: button: no form\n");
        return 1;
    }
    // Move takes twips: at 96 dpi a pixel is 15 twips, so 1300 pixels are 19500.
    form.Move(0, 0, 1300.0f * TwipsPerPixelX(), 200.0f * TwipsPerPixelY());
    // Shows the window without activating it, so the focus stays where it was.
    ShowWindow(form.hWnd(), SW_SHOWNA);
    const PropertySet loaded;
    ctlButton* button = form.Children().Add<ctlButton>(u"Button1", kNoIndex, &loaded);
    ctlButton* bar = form.Children().Add<ctlButton>(u"StatusBar", kNoIndex, &loaded);
    if (!button || !bar) {
        std::fprintf(stderr, "imgbench: button: no control\n");
        return 1;
    }
    button->Move(10, 10, 120, 30);
    button->SetIcon(BenchIcon());
    button->SetIconSize(16);
    button->SetCaption(u"确定 OK");
    button->SetShowLight(true);
    double worst = 0;
    for (int32_t style = 0; style <= 24; ++style) {
        button->SetStyle(style);
        // Set again after each style change, so each style is timed in the same state.
        button->SetStatus(1);
        const double ms = MedianMs(repeat, [] {}, [&] { button->RedrawButton(false); });
        worst = std::max(worst, ms);
        std::printf("style %2d  median %.3f ms over %d runs\n", style, ms, repeat);
    }
    std::printf("slowest style  %.3f ms\n", worst);

    bar->Move(0, 170, 1200, 24);
    bar->SetMode(5);
    bar->SetStatusBarResize(true);
    bar->SetCaption(u"就绪 Ready");
    std::printf("status bar 1200 x 24  median %.3f ms over %d runs\n",
                MedianMs(repeat, [] {}, [&] { bar->RedrawButton(false); }), repeat);

    button->SetStyle(15);
    button->SetShowEffect(true);
    Timer& fade = button->FadeTimer();
    std::printf("fade tick  median %.3f ms over %d runs\n",
                MedianMs(
                    repeat,
                    [&] {
                        // Fires until the timer reports nothing more to do, which finishes the
                        // previous fade; the measured call is then the first tick of a new one.
                        while (timers.Fire(fade)) {
                        }
                        button->SetStatus(1);  // starts a fade
                    },
                    [&] { timers.Fire(fade); }),
                repeat);
    form.Unload();
    // timers is about to leave scope, so the service is withdrawn once the form is unloaded.
    SetTimerService(nullptr);
    return 0;
}
#else
int ButtonBenchCommand(int) {
    std::fprintf(stderr, "imgbench: button: the button paints through GDI: run the Windows build\n");
    return 1;
}
#endif
