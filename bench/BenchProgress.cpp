/*
 * Times one pixel effect twice over, with no progress sink and with a status-bar field as the
 * sink. The photo is decoded once and its pixels are kept, so each run in EffectTime starts from
 * the same picture. The window and field are set up before any timing starts, and both series of
 * runs use that one field. The medians then give the relative cost, and a separate loop drives the
 * field alone to price a single step.
 */
#include "bench/BenchProgress.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/BenchCodecs.h"
#include "bench/PamFile.h"
#include "image/c32bppDIB.h"

#ifdef _WIN32
#include <windows.h>

#include "controls/text/ctlText_win.h"
#include "bench/BenchForm_win.h"
#include "bench/BenchClock.h"
#include "forms/Form_win.h"
#include "forms/MessageLoop_win.h"
#include "render/effects/modImageEffect.h"

namespace {
// Milliseconds of one run of the effect on fresh source pixels, -1 when
// there is no memory for them.
double EffectTime(const c32bppDIB& source, const std::vector<uint8_t>& pixels, int16_t effect, IProgressSink* sink) {
    // The bitmap and the effect module are built before the clock starts, so neither the pixel
    // copy nor the set-up counts as effect time.
    c32bppDIB work;
    if (!work.InitializeDIB(source.Width(), source.Height()) || !work.SetDIBbits(pixels)) return -1;
    modImageEffect module(sink);
    std::u16string text;
    const auto t0 = std::chrono::steady_clock::now();
    module.ApplyImageEffect(work, effect, text, true);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
}  // namespace

int ProgressCommand(const std::vector<std::string>& args, int repeat) {
    // Exit code 2 makes the caller print the usage text; a failure after this point returns 1 with
    // its own message or none.
    if (args.empty() || args.size() > 2) return 2;
    const int16_t effect = static_cast<int16_t>(args.size() == 2 ? std::atoi(args[1].c_str()) : 0);
    std::vector<uint8_t> bytes;
    c32bppDIB source;
    std::string error;
    if (!ReadWholeFile(args[0], bytes) || !DecodeAny(bytes, source, error)) {
        std::fprintf(stderr, "imgbench: cannot load %s %s\n", args[0].c_str(), error.c_str());
        return 1;
    }
    std::vector<uint8_t> pixels;
    source.GetDIBbits(pixels);

    BenchForm form;
    if (!form.Load()) {
        std::fprintf(stderr, "imgbench: no window (is there a display?)\n");
        return 1;
    }
    form.Move(0, 0, 1240 * 15.0f, 100 * 15.0f);
    ShowWindow(form.hWnd(), SW_SHOWNA);
    ctlText* bar = form.Children().Add<ctlText>(u"Text1");
    if (!bar) return 1;
    bar->Move(0, 0, 1200, 23);
    bar->SetStyle(14);
    bar->SetModeStyle(kModeStatusBar);
    bar->SetText(u"正在处理图片，请稍候……");
    DoEvents();

    // At least one run keeps both vectors non-empty for min_element below and the divisor of
    // perStep above zero.
    repeat = std::max(repeat, 1);
    // Runs without and with the field take turns, so a machine busy with
    // other work slows both alike.
    std::vector<double> plainRuns, shownRuns;
    for (int i = 0; i < repeat; ++i) {
        plainRuns.push_back(EffectTime(source, pixels, effect, nullptr));
        shownRuns.push_back(EffectTime(source, pixels, effect, bar));
    }
    const double plain = Median(plainRuns), shown = Median(shownRuns);
    // The median alone can hide a failed run: -1, 5 and 6 have the median 5. The smallest value
    // shows any -1, and the check comes before anything is printed.
    if (*std::min_element(plainRuns.begin(), plainRuns.end()) < 0 ||
        *std::min_element(shownRuns.begin(), shownRuns.end()) < 0) {
        std::fprintf(stderr, "imgbench: out of memory\n");
        return 1;
    }
    // What one progress step costs: the twenty steps an effect reports.
    const auto s0 = std::chrono::steady_clock::now();
    // From 0 to 100 in fives makes 21 calls per round, hence the 21.0 in the divisor; 10 rounds
    // are averaged over 210 steps.
    for (int r = 0; r < repeat; ++r)
        for (int32_t percent = 0; percent <= 100; percent += 5) {
            bar->Value(percent);
            bar->PumpMessages();
        }
    const double perStep =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - s0).count() / (repeat * 21.0);
    std::printf("effect %d on %dx%d (%.1f MP), median of %d runs\n", effect, source.Width(), source.Height(),
                source.Width() * static_cast<double>(source.Height()) / 1e6, repeat);
    std::printf("without a sink:        %.3f ms\n", plain);
    std::printf("with a status bar:     %.3f ms\n", shown);
    std::printf("one progress step:     %.3f ms\n", perStep);
    // Medians of 40 ms and 41 ms print 2.50 %. A plain median of zero prints 0 instead of dividing
    // by it.
    std::printf("the field adds:        %.2f %%\n", plain > 0 ? (shown - plain) / plain * 100.0 : 0.0);
    form.Unload();
    return 0;
}
#else
// Returns 1, not 2, so the caller does not add the usage text to this message.
int ProgressCommand(const std::vector<std::string>&, int) {
    std::fprintf(stderr, "imgbench progress: Windows build only (it shows a window)\n");
    return 1;
}
#endif
