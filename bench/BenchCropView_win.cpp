/*
 * Measures the crop view on a picture box in a form made for the purpose. Each run builds the
 * view's pictures and draws the first rectangle, then moves a rectangle 100 times with high
 * quality on and 100 times with it off. Draw turns a rectangle and the pictures into one
 * DrawSelectRect call, so entering and dragging go through the same drawing path.
 */
#include "bench/BenchCropView.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "base/BinaryFile.h"
#include "base/Numbers.h"
#include "base/GdiPlusSession_win.h"
#include "base/Text.h"
#include "bench/BenchClock.h"
#include "bench/BenchForm_win.h"
#include "forms/PictureBox_win.h"
#include "mainwindow/canvas/CropRegionView.h"
#include "mainwindow/canvas/DrawSelectRect_win.h"
#include "mainwindow/canvas/RegionViewPicture_win.h"

namespace {
// Converts left, top, width and height to two corners: {100, 100, 480, 320} becomes (100, 100) to
// (580, 420). The drawing gets a pointer to p.plain, so the pictures must stay alive through the
// call.
void Draw(PictureBox& box, const SelectionBox& r, const RegionViewPictures& p, bool border, bool highQuality = true) {
    SelectRectArgs args;
    args.X1 = r.left;
    args.Y1 = r.top;
    args.X2 = r.left + r.width;
    args.Y2 = r.top + r.height;
    args.infotext = RegionInfoText(r, p.viewScale, 480, 320);
    args.PaintImage = true;
    args.ShowBorder = border;
    DrawSelectRect(box, args, {.highQuality = highQuality, .outputInfo = true, .handleSize = 6, .regionSource = &p.plain});
}
}  // namespace

int CropViewCommand(const std::vector<std::string>& positional, int repeat) {
    if (positional.size() != 1) return 2;
    const auto bytes = ReadWholeFile(PathFromText(Utf8ToU16(positional[0])));
    if (!bytes || bytes->empty()) {
        std::fprintf(stderr, "cannot read %s\n", positional[0].c_str());
        return 1;
    }
    // Declared before the form and the pictures so that it is destroyed after them.
    GdiPlusSession gdiplus;
    BenchForm form;
    if (!form.Load()) return 1;
    auto* box = form.Children().Add<PictureBox>(u"picRegion");
    if (!box) return 1;
    box->SetScaleMode(kScalePixels);
    box->SetBorderStyle(0);
    std::vector<double> enter, moves, plainMoves;
    RegionViewPictures pictures;
    // A repeat of zero or less still gives one run, so the medians have a sample.
    for (int r = 0; r < std::max(repeat, 1); ++r) {
        SelectionBox rect;
        enter.push_back(TimeMs([&] {
            pictures = MakeRegionView(*box, *bytes, 1200, 800, true);
            // The box is measured after MakeRegionView has worked on it, so the rectangle is laid
            // out for the view just made.
            rect = InitialRegionRect({RoundHalfEven(box->Width()), RoundHalfEven(box->Height())}, false, 480, 320, {},
                                     pictures.viewScale);
            Draw(*box, rect, pictures, false);
        }));
        const RegionViewSize view{RoundHalfEven(box->Width()), RoundHalfEven(box->Height())};
        // A fixed start makes the drag independent of the rectangle chosen on entering.
        rect = {100, 100, 480, 320};
        moves.push_back(TimeMs([&] {
                            for (int i = 0; i < 100; ++i) {
                                // The pointer sweeps in steps of 4 and jumps back: i = 30 gives x
                                // = 300 + 120 = 420 and y = 250 + 20 = 270. The time of all 100
                                // moves divided by 100 is one sample.
                                const float x = 300.0f + static_cast<float>(i % 50) * 4, y = 250.0f + static_cast<float>(i % 25) * 4;
                                rect = MoveRegion(rect, x, y, 200, 150, view);
                                Draw(*box, rect, pictures, true);
                            }
                        }) /
                        100);
        plainMoves.push_back(TimeMs([&] {
                                 for (int i = 0; i < 100; ++i) {
                                     const float x = 300.0f + static_cast<float>(i % 50) * 4;
                                     // Goes on from where the first drag ended, with y held at
                                     // 300.
                                     rect = MoveRegion(rect, x, 300, 200, 150, view);
                                     Draw(*box, rect, pictures, true, false);
                                 }
                             }) /
                             100);
    }
    std::printf("source %dx%d, view %.0fx%.0f at %.4f\n", pictures.sourceWidth, pictures.sourceHeight, box->Width(),
                box->Height(), pictures.viewScale);
    std::printf("%-44s %10.3f ms\n", "entering the crop view", Median(enter));
    std::printf("%-44s %10.3f ms\n", "one drag move", Median(moves));
    std::printf("%-44s %10.3f ms\n", "one drag move, high quality off", Median(plainMoves));
    form.Unload();
    return 0;
}
