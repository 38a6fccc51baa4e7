/*
 * Draws into a small picture box and reads pixels back to prove that drawings persist, that Cls
 * returns to the picture, and that scales and draw modes act as set. The fixture loads a form with
 * one borderless white box, 60 by 40 pixels. Most checks then draw through the box or its canvas
 * and compare a PrintClient shot or a picture taken from the box. The box's methods take
 * coordinates in its current scale, while shots are read in pixels.
 */
#include "forms/PictureBox_win.h"

#include <gtest/gtest.h>

#include "FormsTestUtil_win.h"
#include "forms/ScreenMetrics_win.h"

namespace {
// Drawing colours hold red in the lowest byte, but Pixel answers with red in the highest: kRed,
// 0x000000FF, reads back as 0xFF0000.
constexpr int32_t kRed = 0x000000FF;
constexpr int32_t kBlue = 0x00FF0000;
constexpr int32_t kWhite = 0x00FFFFFF;

struct PictureBoxTest : ::testing::Test {
    TestForm form{[this](TestForm& f) {
        box = f.Children().Add<PictureBox>(u"picDraw");
        box->SetBorderStyle(0);
        box->Move(10, 10, 60, 40);
        box->SetScaleMode(kScalePixels);
        box->SetBackColor(kWhite);
    }};
    // Declared after the form, so this null is stored after the form is constructed. The build
    // callback must therefore run later than that; SetUp checks that Load has left the pointer
    // filled.
    PictureBox* box = nullptr;
    void SetUp() override {
        ASSERT_TRUE(form.Load());
        ASSERT_NE(box, nullptr);
    }
};
}  // namespace

TEST_F(PictureBoxTest, AFilledBoxSurvivesCoveringAndUncovering) {
    form.Move(0, 0, 3000, 2250);
    ShowInactive(form);
    box->Line(5, 5, 24, 14, kRed, LineKind::FilledBox);
    // A window over the box and gone again: the box paints itself anew.
    HWND cover = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr,
                                 nullptr);
    // Shown without being activated; the DoEvents calls let the covering and the uncovering each
    // take effect before the shot.
    ShowWindow(cover, SW_SHOWNA);
    DoEvents();
    DestroyWindow(cover);
    DoEvents();
    DibSection shot = PrintClient(box->hWnd());
    EXPECT_EQ(shot.Pixel(5, 5), 0xFF0000u);
    EXPECT_EQ(shot.Pixel(24, 14), 0xFF0000u);  // a box covers both corners
    // One pixel past the corner (24, 14), as (4, 5) is one pixel before the box, so both pin down
    // its exact extent.
    EXPECT_EQ(shot.Pixel(25, 15), 0xFFFFFFu);
    EXPECT_EQ(shot.Pixel(4, 5), 0xFFFFFFu);
}

TEST_F(PictureBoxTest, ClsBringsThePictureBackAndImageKeepsTheDrawing) {
    // A picture of two columns: blue, then red.
    std::vector<uint32_t> pixels(20 * 10);
    // Picture pixels use the same order as Pixel, red highest, so blue here is 0x0000FF, the value
    // that means red to Line.
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 20; ++x) pixels[y * 20 + x] = x < 10 ? 0x0000FF : 0xFF0000;
    box->SetPicture(SurfacePicture(20, 10, pixels));
    // Lies wholly outside the 20 by 10 picture, so (35, 25) tells of the drawing alone and (2, 2)
    // of the picture alone.
    box->Line(30, 20, 40, 30, kRed, LineKind::FilledBox);
    DibSection drawn = PrintClient(box->hWnd());
    EXPECT_EQ(drawn.Pixel(35, 25), 0xFF0000u);
    EXPECT_EQ(drawn.Pixel(2, 2), 0x0000FFu);

    box->Cls();
    DibSection cleared = PrintClient(box->hWnd());
    EXPECT_EQ(cleared.Pixel(35, 25), 0xFFFFFFu);  // the drawing is gone
    EXPECT_EQ(cleared.Pixel(2, 2), 0x0000FFu);    // the picture is back
    EXPECT_EQ(cleared.Pixel(15, 2), 0xFF0000u);

    box->Line(30, 20, 40, 30, kRed, LineKind::FilledBox);
    // Image holds picture and drawing together. Once that is set as the picture, the Cls below
    // returns to it and the red box stays.
    box->SetPicture(box->Image());
    box->Cls();
    DibSection kept = PrintClient(box->hWnd());
    EXPECT_EQ(kept.Pixel(35, 25), 0xFF0000u);
    EXPECT_EQ(kept.Pixel(2, 2), 0x0000FFu);
}

// Keeping the drawing as the picture again and again (each composition of
// the work area does) reuses the kept pixels only while nothing else holds
// them: a picture handed out before keeps what it showed.
TEST_F(PictureBoxTest, TheDrawingKeptAgainLeavesAPictureHandedOutBeforeAsItWas) {
    Surface& canvas = box->Canvas();
    box->Line(0, 0, 59, 39, kRed, LineKind::FilledBox);
    canvas.KeepDrawingAsPicture();
    const SurfacePicture red = box->Picture();
    box->Line(0, 0, 59, 39, kBlue, LineKind::FilledBox);
    canvas.KeepDrawingAsPicture();
    EXPECT_EQ(red.Pixel(30, 20), 0xFF0000u) << "the copy held by another keeps red";
    EXPECT_EQ(box->Picture().Pixel(30, 20), 0x0000FFu);

    box->Line(0, 0, 59, 39, kWhite, LineKind::FilledBox);
    box->Line(5, 5, 10, 10, kRed, LineKind::FilledBox);
    canvas.KeepDrawingAsPicture();  // no other holder now: into the same pixels
    // This blue is never kept, so Cls drops it and goes back to the last kept state: white with a
    // red box from 5 to 10. That is why (7, 7) is red and (30, 20) white.
    box->Line(0, 0, 59, 39, kBlue, LineKind::FilledBox);
    box->Cls();
    DibSection kept = PrintClient(box->hWnd());
    EXPECT_EQ(kept.Pixel(7, 7), 0xFF0000u);
    EXPECT_EQ(kept.Pixel(30, 20), 0xFFFFFFu);
    EXPECT_EQ(red.Pixel(30, 20), 0xFF0000u);
}

TEST_F(PictureBoxTest, ALineDrawnTwiceInvertedLeavesNoTrace) {
    box->Line(0, 0, 59, 39, kBlue, LineKind::Box);
    const SurfacePicture before = box->Image();
    ASSERT_TRUE(box->SetDrawMode(6));  // invert
    box->Line(3, 3, 50, 30, kRed);
    box->Line(3, 3, 50, 30, kRed);
    // The two diagonal lines have cancelled each other, while this box has been drawn once, so the
    // shot shows it inverted. The pen colour plays no part: white turns black, not red.
    box->Line(10, 5, 40, 30, kRed, LineKind::Box);
    DibSection once = PrintClient(box->hWnd());
    EXPECT_EQ(once.Pixel(10, 5), 0x000000u);  // white inverted
    box->Line(10, 5, 40, 30, kRed, LineKind::Box);
    const SurfacePicture after = box->Image();
    // Compares the whole image, and ASSERT stops at the first difference instead of reporting up
    // to 2400 pixels.
    for (int32_t y = 0; y < before.height(); ++y)
        for (int32_t x = 0; x < before.width(); ++x) ASSERT_EQ(after.Pixel(x, y), before.Pixel(x, y)) << x << "," << y;
    EXPECT_FALSE(box->SetDrawMode(17));
    EXPECT_EQ(box->DrawMode(), 6);
}

TEST_F(PictureBoxTest, GdiThroughHdcDrawsIntoThePersistentPicture) {
    HDC dc = box->hDC();
    RECT r{1, 2, 4, 6};
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    // FillRect leaves out the right and bottom edges, so this covers x 1 to 3 and y 2 to 5 and (4,
    // 6) stays white. The box's own filled boxes include both corners.
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    box->Refresh();
    DibSection shot = PrintClient(box->hWnd());
    EXPECT_EQ(shot.Pixel(1, 2), 0x00FF00u);
    EXPECT_EQ(shot.Pixel(3, 5), 0x00FF00u);
    EXPECT_EQ(shot.Pixel(4, 6), 0xFFFFFFu);
}

TEST_F(PictureBoxTest, TwipsScaleAndMouseEventsInTheBoxScale) {
    ASSERT_TRUE(box->SetScaleMode(kScaleTwips));
    const float tpp = static_cast<float>(TwipsPerPixelX());
    EXPECT_EQ(box->ScaleWidth(), 60 * tpp);
    // Both corners are the same point, which still fills one pixel, here (2, 3).
    box->Line(tpp * 2, tpp * 3, tpp * 2, tpp * 3, kRed, LineKind::FilledBox);
    EXPECT_EQ(PrintClient(box->hWnd()).Pixel(2, 3), 0xFF0000u);
    float gotX = -1, gotY = -1;
    box->MouseDown.Connect([&](int16_t, int16_t, float x, float y) { gotX = x, gotY = y; });
    // The message carries client pixels and the handler gets them in the box's scale: at 15 twips
    // per pixel, x 4 arrives as 60.
    SendMessageW(box->hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 5));
    SendMessageW(box->hWnd(), WM_LBUTTONUP, 0, MAKELPARAM(4, 5));
    EXPECT_EQ(gotX, 4 * tpp);
    EXPECT_EQ(gotY, 5 * tpp);
    EXPECT_FALSE(box->SetScaleMode(2));
}
