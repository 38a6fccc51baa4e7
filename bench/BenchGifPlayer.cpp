/*
 * Measures the GIF player control in a window: loading an animation, beside cGIF reading the same
 * bytes, and drawing single steps. The bytes are either generated with a fixed pattern or read
 * from the file named in the arguments. The play timer is fired by hand through a recorder, so the
 * steps follow one another without waiting for the animation's delays. Each round loads afresh and
 * then steps, and the results are pooled over all rounds.
 */
#include "bench/BenchGifPlayer.h"

#include <algorithm>
#include <cstdio>

#include "base/BinaryFile.h"
#include "palette/gif/cGIF.h"

#ifdef _WIN32
#include <windows.h>

#include "controls/WindowTimers_win.h"
#include "controls/anigif/ctlAniGIF_win.h"
#include "bench/BenchForm_win.h"
#include "bench/BenchClock.h"
#include "forms/Form_win.h"

namespace {

// Eight 480 x 320 frames of moving stripes over noise, a transparent
// index and every other frame disposing to the background, so the player
// needs its canvas and mask.
std::vector<uint8_t> MakeAnimation() {
    cGIF gif;
    gif.SetGlobalPaletteExists(true);
    gif.SetGlobalPaletteEntries(256);
    uint8_t* palette = gif.lpGlobalPalette();
    for (int i = 0; i < 256; ++i) {
        palette[i * 4] = static_cast<uint8_t>(i);
        palette[i * 4 + 1] = static_cast<uint8_t>(255 - i);
        palette[i * 4 + 2] = static_cast<uint8_t>(i * 7);
    }
    // A fixed seed gives the same noise, and so the same pixels to load, every time; the unsigned
    // arithmetic wraps by rule.
    uint32_t seed = 1;
    for (int16_t n = 1; n <= 8; ++n) {
        gif.FrameInsert(n, 480, 320);
        GifFrame& f = *gif.Frame(n);
        f.delay = 1;
        f.disposalMethod = n % 2 ? 1 : 2;
        f.useTransparentColor = true;
        f.transparentColorIndex = 0;
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 480; ++x) {
                seed = seed * 1103515245u + 12345u;
                const bool stripe = ((x + y + n * 20) / 16) % 3 == 0;
                // Noise stays clear of the transparent index 0: the smallest value is 1 + 0 + 8 =
                // 9 in frame 1, the largest 1 + 31 + 64 = 96 in frame 8. The stripes take 16
                // pixels in every 48 along a row.
                f.xorImage.Row(y)[x] = stripe ? 0 : static_cast<uint8_t>(1 + ((seed >> 16) % 32) + n * 8);
            }
        gif.FrameMask(n, 0);
    }
    return gif.SaveToBytes().value_or(std::vector<uint8_t>{});
}

}  // namespace

int GifPlayerCommand(const std::vector<std::string>& args, const std::string& out, int repeat) {
    if (args.size() > 1) return 2;
    std::vector<uint8_t> bytes;
    if (args.empty()) {
        bytes = MakeAnimation();
        if (!out.empty() && !ReplaceWholeFile(PathFromText(std::u16string(out.begin(), out.end())), bytes)) {
            std::fprintf(stderr, "imgbench: cannot write %s\n", out.c_str());
            return 1;
        }
    } else {
        // bytes is still empty here, so an unreadable file ends in the message below.
        bytes = ReadWholeFile(PathFromText(std::u16string(args[0].begin(), args[0].end()))).value_or(bytes);
    }
    if (bytes.empty()) {
        std::fprintf(stderr, "imgbench: no animation\n");
        return 1;
    }
    WindowTimerRecorder timers;
    BenchForm form{u"frmGifPlay"};
    if (!form.Load()) return 1;
    form.Move(0, 0, 1100 * 15, 760 * 15);
    ShowWindow(form.hWnd(), SW_SHOWNA);
    ctlAniGIF* player = form.Children().Add<ctlAniGIF>(u"ctlAniGIF1");
    if (!player) return 1;
    player->Move(0, 0, 1000, 667);
    player->SetStretch(2);
    player->SetBackStyle(1);
    player->SetDelayAnimation(0);

    std::vector<double> gifLoads, playerLoads, steps;
    double stepCpu = 0;
    for (int r = 0; r < std::max(repeat, 1); ++r) {
        cGIF gif;
        gifLoads.push_back(TimeMs([&] { gif.LoadFromStream(bytes); }));
        bool loaded = false;
        playerLoads.push_back(TimeMs([&] { loaded = player->LoadAnimatedGIF_Array(bytes); }));
        // A file named in the arguments must have 8 frames too, or the run stops here.
        if (!loaded || player->FrameCount() != 8) {
            std::fprintf(stderr, "imgbench: the player did not load the animation\n");
            return 1;
        }
        const double cpu0 = ThreadCpuMs();
        // Sixteen ticks go through the 8 frames twice, at one frame a tick.
        for (int i = 0; i < 16; ++i) steps.push_back(TimeMs([&] { timers.Fire(player->PlayTimerId()); }));
        stepCpu += ThreadCpuMs() - cpu0;
    }
    const double gifLoad = Median(gifLoads), playerLoad = Median(playerLoads);
    std::printf("load: player %.3f ms, cGIF::LoadFromStream %.3f ms, ratio %.2f (median of %zu)\n", playerLoad,
                gifLoad, playerLoad / gifLoad, gifLoads.size());
    // stepCpu covers whole batches of 16 steps, so it is divided by the number of steps: 3 rounds
    // give 48.
    std::printf(
        "frame step at 1000x667, stretched through canvas and mask: median %.3f ms, worst %.3f ms, processor time "
        "%.3f ms a step (%zu steps)\n",
        Median(steps), *std::max_element(steps.begin(), steps.end()), stepCpu / static_cast<double>(steps.size()),
        steps.size());
    form.Unload();
    return 0;
}
#else
int GifPlayerCommand(const std::vector<std::string>&, const std::string&, int) {
    std::fprintf(stderr, "imgbench: gifplay runs in the Windows build only (the player draws with GDI)\n");
    return 1;
}
#endif
