/*
 * Compares drawing word art from scratch with moving an object that is already set up. For each
 * style, one loop builds, prepares, places and renders a new object per frame, while the other
 * prepares a single object before the clock starts and then only moves and renders it. Both loops
 * draw into the same canvas DC and use the same sequence of places, so the difference lies in the
 * set-up and layout work. A style that fails to draw is reported and the remaining styles still
 * run.
 */
#include "bench/BenchWordArt.h"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <chrono>
#include <functional>

#include "base/GdiPlusSession_win.h"
#include "image/c32bppDIB.h"
#include "render/wordart/cWordArt.h"

namespace {
constexpr float kWidth = 600, kHeight = 200;  // the element's text image
const char16_t kCaption[] = u"Rainbow word art\r\non two guides!";

// The guides of the seven styles over a W x H box.
void AddGuides(cWordArt& art, int style) {
    // Sizes are fractions of the box, so the shapes follow kWidth and kHeight. In style 1 the
    // second circle is inset by 90 and is 420 wide, which leaves 90 on the far side of 600 and
    // keeps the two concentric.
    const float W = kWidth, H = kHeight;
    switch (style) {
    case 0:
        art.AppendGuide_Line(true, 0, 0, W, 0);
        art.AppendGuide_Line(false, 0, H, W, H);
        break;
    case 1:
        art.AppendGuide_Circle(true, 0, 0, W);
        art.AppendGuide_Circle(false, 0.15f * W, 0.15f * W, 0.7f * W);
        break;
    case 2:
        art.AppendGuide_Wave(true, 0, 0, W, 0, static_cast<int32_t>(-0.2f * H));
        art.AppendGuide_Wave(false, 0, 0.6f * H, W, 0.6f * H, static_cast<int32_t>(-0.2f * H));
        break;
    case 3:
        art.SetIndentLeft(0.6f * H);
        art.SetIndentRight(0.6f * H);
        art.AppendGuide_EllipseSplit(0, 0, W, H);
        break;
    case 4:
        art.SetIndentLeft(0.2f * H);
        art.SetIndentRight(0.2f * H);
        art.AppendGuide_Arc(true, 0, -0.6f * H, W, H, 180, 180);
        art.AppendGuide_Arc(false, 0, 0, W, H, 180, 180);
        break;
    case 5:
        // The gap between the guides grows from 80 at the left (40 to 120) to 200 at the right (0
        // to 200). The default case is the mirror image and serves style 6, the last one the
        // command asks for.
        art.AppendGuide_Line(true, 0, 0.2f * H, W, 0);
        art.AppendGuide_Line(false, 0, 0.6f * H, W, H);
        break;
    default:
        art.AppendGuide_Line(true, 0, 0, W, 0.2f * H);
        art.AppendGuide_Line(false, 0, H, W, 0.6f * H);
        break;
    }
}

void Prepare(cWordArt& art, int style) {
    // Guides are appended, so old ones have to go first or a second call would add to them.
    art.ResetGuides();
    CaptionFont font;
    font.Size = 36;
    art.SetFont(&font);
    art.SetLineSpacing(3);
    art.SetCharacterSpacing(1);
    art.SetAlignment(kAlignCentre);
    art.SetCaption(kCaption);
    const auto fill = art.Brush(u"Fill");
    fill->SetGradientAttributes(0x0000FF, 0xFF0000, 100, 100);
    fill->SetGradientStyle(1);
    fill->SetOutlineAttributes(0x000000, 100, 2, 0, 2);
    AddGuides(art, style);
}

// A new place each frame, over the canvas like a drag.
void PlaceFor(int frame, float& x, float& y) {
    // x stays within 10 to 389 and y within 10 to 789, so a box of 600 x 200 ends at 989 at the
    // latest, inside the 1000 x 1000 canvas. Frame 11 gives x = 10 + 407 % 380 = 37.
    x = static_cast<float>(10 + (frame * 37) % 380);
    y = static_cast<float>(10 + (frame * 53) % 780);
}

// Stops at the first frame that fails and returns -1, which no real rate can be. An interval too
// short to measure gives 0; 60 frames in 1.5 s give 40.
double FramesPerSecond(int frames, const std::function<bool(int)>& frame) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        if (!frame(i)) return -1;
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return s > 0 ? frames / s : 0;
}
}  // namespace

int WordArtCommand(int frames) {
    GdiPlusSession gdiplus;
    c32bppDIB canvas;
    if (!gdiplus || !canvas.InitializeDIB(1000, 1000)) {
        std::fprintf(stderr, "imgbench: wordart: no GDI+ or canvas\n");
        return 1;
    }
    // The bitmap stays selected in this DC for all styles and is released by the matching call
    // after the loop. A failing style therefore uses continue rather than an early return.
    HDC dc = canvas.LoadDIBinDC(true);
    std::printf("style  fps(new layout)  fps(layout kept)\n");
    int rc = 0;
    for (int style = 0; style < 7; ++style) {
        const double fresh = FramesPerSecond(frames, [&](int i) {
            cWordArt art;  // one object per drawing, as the element renderer makes it
            Prepare(art, style);
            float x, y;
            PlaceFor(i, x, y);
            art.Move(x, y);
            return art.Render(dc) == cWordArt::kDrawn;
        });
        cWordArt kept;
        // Prepared outside the timed function, so the second rate leaves out the font, brush and
        // guide set-up that the first one includes.
        Prepare(kept, style);
        const double moved = FramesPerSecond(frames, [&](int i) {
            float x, y;
            PlaceFor(i, x, y);
            kept.Move(x, y);
            return kept.Render(dc) == cWordArt::kDrawn;
        });
        if (fresh < 0 || moved < 0) {
            std::fprintf(stderr, "imgbench: wordart: style %d did not draw\n", style);
            rc = 1;
            continue;
        }
        std::printf("%5d  %15.1f  %16.1f\n", style, fresh, moved);
    }
    canvas.LoadDIBinDC(false);
    return rc;
}
#else
int WordArtCommand(int) {
    std::fprintf(stderr, "imgbench: wordart needs the Windows build (GDI+ and installed faces)\n");
    return 1;
}
#endif
