// A form hands its frames and graphical buttons to the visual-style fix-up,
// the buttons answering from their live properties; the graphical style
// draws its pictures itself.
#include <gtest/gtest.h>

#include <olectl.h>

#include "FormsTestUtil_win.h"
#include "base/BitmapInfo_win.h"
#include "forms/CheckBox_win.h"
#include "forms/CommandButton_win.h"
#include "forms/Frame_win.h"
#include "image/modParsers_win.h"

namespace {
// A w x h bitmap picture of one colour with a mask-coloured pixel at (0, 0).
ComPtr<IPicture> SolidPicture(int32_t w, int32_t h, uint32_t rgb, uint32_t maskRgb) {
    // The negative height makes the rows run top down, so px[0] is the top left pixel. The pixels
    // are written as 0x00RRGGBB, while the colours set on a button are 0x00BBGGRR; the green used
    // as mask reads the same both ways.
    BITMAPINFO bi = BitmapInfo32(w, -h);
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* px = static_cast<uint32_t*>(bits);
    for (int32_t i = 0; i < w * h; ++i) px[i] = rgb;
    px[0] = maskRgb;
    return PictureFromHandle(bmp, PICTYPE_BITMAP);
}

// One control of each sort the fix-up has to tell apart: a frame, a graphical button, a button
// left at its default style, and a check box inside the frame. The form owns the controls, so the
// pointers are good only between Load and Unload.
struct ThemeForm : ::testing::Test {
    Frame* frame = nullptr;
    CommandButton* graphical = nullptr;
    CommandButton* plain = nullptr;
    CheckBox* toggle = nullptr;
    TestForm form{[this](TestForm& f) {
        frame = f.Children().Add<Frame>(u"Frame1");
        graphical = f.Children().Add<CommandButton>(u"Command1");
        plain = f.Children().Add<CommandButton>(u"Command2");
        toggle = frame->Children().Add<CheckBox>(u"Check1");
        graphical->SetStyle(1);
        graphical->Move(0, 0, 40, 30);
        graphical->SetBackColor(0x00FFFFFF);
    }};
    void SetUp() override { ASSERT_TRUE(form.Load()); }
    void TearDown() override { form.Unload(); }
};
}  // namespace

TEST_F(ThemeForm, ExactlyTheFrameAndTheGraphicalButtonsAreHandedOver) {
    std::vector<ThemeFixTarget> targets = form.ThemeFixTargets();
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].kind, ThemeControlKind::Frame);
    EXPECT_EQ(targets[0].hwnd, frame->hWnd());
    EXPECT_EQ(targets[1].kind, ThemeControlKind::CommandButton);
    EXPECT_EQ(targets[1].hwnd, graphical->hWnd());
    EXPECT_EQ(targets[1].style, 1);

    // Style 1 makes the check box graphical too. The list is a snapshot, so it has to be asked for
    // again; that the check box now appears shows that controls inside a frame are reached as
    // well.
    toggle->SetStyle(1);
    targets = form.ThemeFixTargets();
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[2].kind, ThemeControlKind::CheckBox);

    // The button's answers follow its properties as they are now.
    IThemedButton& themed = *targets[1].button;
    // These setters run after the list was made, so an answer copied at that time would fail
    // below.
    graphical->SetCaption(u"确定");
    graphical->SetEnabled(false);
    graphical->SetDefault(true);
    ComPtr<IPicture> picture = SolidPicture(4, 4, 0xFF0000, 0x00FF00);
    graphical->SetPicture(picture.get());
    graphical->SetUseMaskColor(true);
    graphical->SetMaskColor(0x0000FF00);
    EXPECT_EQ(themed.Caption(), L"确定");
    EXPECT_FALSE(themed.Enabled());
    EXPECT_TRUE(themed.Default());
    EXPECT_FALSE(themed.Value());
    EXPECT_EQ(themed.Picture(), picture.get());
    EXPECT_EQ(themed.DownPicture(), nullptr);
    EXPECT_TRUE(themed.UseMaskColor());
    EXPECT_EQ(themed.MaskColor(), 0x0000FF00);
    EXPECT_EQ(themed.BackColor(), 0x00FFFFFF);
    EXPECT_EQ(themed.Font(), graphical->FontHandle());
    toggle->SetValue(1);
    EXPECT_TRUE(targets[2].button->Value());

    // The active control decides whether a default button looks default.
    ShowInactive(form);
    // Only the graphical button was made the default, yet the answer is true while the plain
    // button has the focus and false while the check box has it.
    SetFocus(plain->hWnd());
    EXPECT_TRUE(themed.ActiveControlHasDefault());
    SetFocus(toggle->hWnd());
    EXPECT_FALSE(themed.ActiveControlHasDefault());
}

TEST_F(ThemeForm, WithoutCommonControls6NothingChanges) {
    // The window procedures are noted before the fix-up and compared in the same control order
    // afterwards, so a window subclassed in between would show as a changed pointer.
    std::vector<LONG_PTR> procs;
    for (Control* c : form.Controls()) procs.push_back(GetWindowLongPtrW(c->hWnd(), GWLP_WNDPROC));
    const bool fixed = form.ApplyThemeFix();
    EXPECT_EQ(fixed, IsComCtl6Loaded());
    // Where version 6 is loaded, only the return value is checked.
    if (!IsComCtl6Loaded()) {  // Wine's library reports 5.81
        EXPECT_FALSE(fixed);
        size_t i = 0;
        for (Control* c : form.Controls()) EXPECT_EQ(GetWindowLongPtrW(c->hWnd(), GWLP_WNDPROC), procs[i++]);
    }
}

TEST_F(ThemeForm, AGraphicalButtonDrawsItsPictureWithTheMaskColourLeftOut) {
    ComPtr<IPicture> picture = SolidPicture(4, 4, 0xFF0000, 0x00FF00);
    graphical->SetPicture(picture.get());
    graphical->SetMaskColor(0x0000FF00);
    graphical->SetUseMaskColor(true);
    ShowInactive(form);
    DibSection shot = PrintClient(graphical->hWnd());
    // Centred in 40 x 30: the picture covers 18..21 x 13..16.
    EXPECT_EQ(shot.Pixel(19, 14), 0xFF0000u);
    EXPECT_EQ(shot.Pixel(21, 16), 0xFF0000u);
    EXPECT_EQ(shot.Pixel(18, 13), 0xFFFFFFu);  // the mask pixel shows the back colour
    EXPECT_EQ(shot.Pixel(10, 10), 0xFFFFFFu);
}
