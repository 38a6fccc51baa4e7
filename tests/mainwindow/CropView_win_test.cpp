// The crop-region view on the loaded main window: entering it over a
// four-colour picture, a Shift-drag, leaving it by F3 and Esc, and the
// typed target size.
#include "mainwindow/canvas/CropView_win.h"

#include "CommandFixture_win.h"
#include "app/ISettingsRows.h"
#include "compose/CompositionState.h"
#include "controls/text/ctlText_win.h"
#include "forms/PictureBox_win.h"
#include "image/c32bppDIB.h"
#include "mainwindow/FindControlAs_win.h"
#include "mainwindow/FunctionKeys_win.h"
#include "mainwindow/canvas/CanvasState.h"
#include "mainwindow/menus/ImageMenu_win.h"

namespace {
// 800 x 600: red, green, blue and yellow by quadrant (top left, top right,
// bottom left, bottom right).
std::vector<uint8_t> QuadrantPng() {
    c32bppDIB picture;
    EXPECT_TRUE(picture.InitializeDIB(800, 600));
    for (int32_t y = 0; y < 600; ++y) {
        // The DIB stores its bottom row first, so picture row y lies at buffer row 599 - y: the
        // top row, y = 0, starts 599 * 3200 bytes in.
        uint8_t* row = picture.BitsPointer() + static_cast<size_t>(599 - y) * 800 * 4;  // bottom-up
        for (int32_t x = 0; x < 800; ++x) {
            const bool right = x >= 400, bottom = y >= 300;
            const uint32_t rgb = bottom ? (right ? 0xFFFF00 : 0x0000FF) : (right ? 0x00FF00 : 0xFF0000);
            uint8_t* p = row + x * 4;
            // Bytes go in as blue, green, red, alpha. Red, 0xFF0000, is therefore stored as 00 00
            // FF FF, with the last byte making the pixel opaque.
            p[0] = rgb & 0xFF;
            p[1] = (rgb >> 8) & 0xFF;
            p[2] = (rgb >> 16) & 0xFF;
            p[3] = 255;
        }
    }
    std::vector<uint8_t> png;
    EXPECT_TRUE(picture.SaveToStream_PNG(png));
    return png;
}

// The tests open the view through the menu dispatch, raise the picture box's own events, and then
// read the result from the shared context: the crop and scale from its state, the view rectangle
// from its canvas and composition requests from the counter.
class CropView : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        RegisterCropView(Context(), &requests);
        RegisterImageMenu(Context(), &requests);
        RegisterFunctionKeys(Context());
        // The handle size and the quality mark are fixed here because the drag test compares exact
        // colours only a few pixels from the frame.
        App().HandleSize = 6;
        form->Options().SetChecked(OptionMark::HighQuality, false);
        ISettingsRows& rows = Context().rows;
        rows.SetRefresh(false);
        rows.SetListFromKey(u"ImageSize", UiText(255));
        rows.SetRefresh(true);
        // A client area of 400 wide with room for a 300 high view.
        RECT frame{0, 0, 400, 520};
        // The call grows the client rectangle by the borders, the caption and the menu if there is
        // one. Left and top can turn negative, which is why the window size is taken as right -
        // left and bottom - top.
        AdjustWindowRectEx(&frame, GetWindowLongW(form->hWnd(), GWL_STYLE), GetMenu(form->hWnd()) != nullptr,
                           GetWindowLongW(form->hWnd(), GWL_EXSTYLE));
        SetWindowPos(form->hWnd(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The composition's state outlives one window.
        Context().state.CropRegion = CropRect{};
        Context().canvas = CanvasState{};
        // The picture has to be in the state before a test opens the view. SourceLoaded is a
        // separate flag, which the first test clears while these bytes stay in place.
        Context().state.SourceBytes = QuadrantPng();
        App().SourceLoaded = true;
    }
    PictureBox& View() { return *FindControlAs<PictureBox>(*form, u"picRegion"); }
    uint32_t Pixel(int32_t x, int32_t y) { return View().Canvas().Buffer().Pixel(x, y); }
    void Key(int16_t code) {
        int16_t keyCode = code;
        View().KeyDown.Raise(keyCode, 0);
    }
    bool Shown(std::u16string_view name) { return form->FindControl(name)->Visible(); }
};
}  // namespace

// The source bytes from SetUp are still there, so it is the flag alone that keeps the view shut.
TEST_F(CropView, WithoutASourceNothingOpens) {
    App().SourceLoaded = false;
    Dispatch(u"mnuImageOption", 11);
    EXPECT_FALSE(Shown(u"picRegion"));
    EXPECT_EQ(requests.creates, 0);
}

TEST_F(CropView, EnterDragAndLeaveWithF3) {
    Dispatch(u"mnuImageOption", 11);
    ASSERT_TRUE(Shown(u"picRegion"));
    EXPECT_TRUE(Context().hooks.cropViewShown());
    EXPECT_FALSE(Shown(u"picDraw"));
    EXPECT_TRUE(Shown(u"picTop"));
    EXPECT_TRUE(Shown(u"Text2"));  // no mask in use
    EXPECT_EQ(View().Width(), 400);
    EXPECT_EQ(View().Height(), 300);
    // 400 view pixels for 800 source pixels give 0.5, and 600 * 0.5 gives the height of 300. The
    // full rectangle is held as 399 x 299, one less than the view each way.
    EXPECT_FLOAT_EQ(Context().state.RegionViewScale, 0.5f);
    EXPECT_EQ(Context().canvas.RegionViewRect, (SelectionBox{0, 0, 399, 299}));
    EXPECT_EQ(requests.creates, 0);

    // Button 1 with shift state 1. Dragging from (50, 50) to (150, 120) gives a rectangle held as
    // left, top, width and height: 50, 50, 100, 70.
    View().MouseDown.Raise(1, 1, 50, 50);
    View().MouseMove.Raise(1, 1, 150, 120);
    EXPECT_EQ(Context().canvas.RegionViewRect, (SelectionBox{50, 50, 100, 70}));
    // Outside: the scaled source 60 darker; inside, off the frame, the
    // handles and the caption: the plain source.
    const struct {
        int32_t x, y;
        uint32_t rgb;
    } pixels[] = {
        {20, 20, 0xC30000}, {300, 20, 0x00C300}, {20, 250, 0x0000C3}, {300, 250, 0xC3C300},
        {175, 100, 0xC30000}, {55, 60, 0xFF0000}, {145, 62, 0xFF0000}, {55, 115, 0xFF0000},
    };
    // Darkening takes 60 from each channel and stops at zero: 0xFF - 60 = 0xC3, so red becomes
    // 0xC30000. The point (175, 100) is right of the frame's edge at 150 and is dark, while (145,
    // 62) is just inside and plain.
    for (const auto& p : pixels) EXPECT_EQ(Pixel(p.x, p.y), p.rgb) << p.x << "," << p.y;

    Key(VK_F3);
    EXPECT_FALSE(Shown(u"picRegion"));
    EXPECT_FALSE(Shown(u"picTop"));
    EXPECT_TRUE(Shown(u"picDraw"));
    // View coordinates divided by the scale of 0.5: 50 becomes 100, the width 100 becomes 200 and
    // the height 70 becomes 140.
    EXPECT_EQ(Context().state.CropRegion, (CropRect{100, 100, 200, 140}));
    // One request for the drag and the leaving together, so a drag that composed on its own would
    // fail here.
    EXPECT_EQ(requests.creates, 1);
}

TEST_F(CropView, EscLeavesWithoutComposingAndTheCropComesBack) {
    Dispatch(u"mnuImageOption", 11);
    Key(VK_ESCAPE);
    EXPECT_FALSE(Shown(u"picRegion"));
    EXPECT_TRUE(Shown(u"picDraw"));
    EXPECT_EQ(requests.creates, 0);
    // The untouched whole view reaches the source's edges, and comes back.
    EXPECT_EQ(Context().state.CropRegion, (CropRect{0, 0, 800, 600}));
    Dispatch(u"mnuImageOption", 11);
    EXPECT_EQ(Context().canvas.RegionViewRect, (SelectionBox{0, 0, 399, 299}));
}

TEST_F(CropView, TypedSizeRereadsTheTargetWithoutComposing) {
    Dispatch(u"mnuImageOption", 11);
    auto* size = FindControlAs<ctlText>(*form, u"Text2");
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->Text(), UiText(255));
    size->SetText(u"400x200");
    // The event is raised by hand after the text is set, standing in for the user's typing.
    size->ValueChange.Raise();
    EXPECT_EQ(Context().rows.ListFromKey(u"ImageSize"), u"400x200");
    EXPECT_EQ(Context().state.TargetWidth, 400);
    EXPECT_EQ(Context().state.TargetHeight, 200);
    // The widest 2 : 1 rectangle, centred.
    EXPECT_EQ(Context().canvas.RegionViewRect, (SelectionBox{0, 50, 399, 200}));
    EXPECT_TRUE(Shown(u"picRegion"));
    EXPECT_EQ(requests.creates, 0);
}
