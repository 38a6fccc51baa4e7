// The quality slider and both work-area scroll bars used as a user would:
// dragged by posted mouse messages on a shown form, labels fed by their
// events; each then shows exactly what a twin given the value in code shows.
#include <gtest/gtest.h>

#include <string>

#include "ControlsTestUtil_win.h"
#include "controls/scrollbar/ctlScrollbar_win.h"
#include "controls/slider/ctlSlider_win.h"
#include "forms/Label_win.h"

namespace {
// Cuts any fraction toward zero. Copying char by char into UTF-16 works because digits and the
// minus sign are ASCII.
std::u16string NumberText(double v) {
    const std::string s = std::to_string(static_cast<long long>(v));
    return std::u16string(s.begin(), s.end());
}

// The first move carries no button, as when a pointer arrives, and the halfway move gives the drag
// two steps. The button-up message has no MK_LBUTTON since its flags describe the state after the
// release. The test reads values right after a drag without calling DoEvents, so it relies on
// PostMouse to get the messages handled.
void Drag(HWND wnd, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    PostMouse(wnd, WM_MOUSEMOVE, x1, y1);
    PostMouse(wnd, WM_LBUTTONDOWN, x1, y1, MK_LBUTTON);
    PostMouse(wnd, WM_MOUSEMOVE, (x1 + x2) / 2, (y1 + y2) / 2, MK_LBUTTON);
    PostMouse(wnd, WM_MOUSEMOVE, x2, y2, MK_LBUTTON);
    PostMouse(wnd, WM_LBUTTONUP, x2, y2);
}
}  // namespace

TEST(ControlsOnAForm, DraggedThumbsStandWhereTheirValuesPutThem) {
    ControlForm host(520, 320);
    Form& form = host.form;
    // Builds the slider and later its twin by the same steps, so a difference between their
    // pictures can only come from the drag.
    auto quality = [&](const char16_t* name, float top) {
        ctlSlider* s = form.Children().Add<ctlSlider>(name);
        s->Move(40, top, 200, 16);
        s->SetRailStyle(2);
        s->SetMax(100);
        s->SetMin(1);
        s->SetValue(75);
        s->SetVisible(true);
        return s;
    };
    auto bar = [&](const char16_t* name, float left, float top, int32_t orientation) {
        ctlScrollbar* b = form.Children().Add<ctlScrollbar>(name);
        if (orientation == 1) b->Move(left, top, 197, 17);
        else b->Move(left, top, 17, 197);
        b->SetOrientation(orientation);
        b->SetMax(100);
        b->SetLargeChange(10);
        b->SetVisible(true);
        return b;
    };
    auto label = [&](const char16_t* name, float left, float top) {
        Label* l = form.Children().Add<Label>(name);
        l->Move(left, top, 60, 16);
        l->SetVisible(true);
        return l;
    };

    ctlSlider* slider = quality(u"sldQuality", 10);
    ctlScrollbar* vertical = bar(u"ctlScrollbar2", 10, 40, 0);
    ctlScrollbar* horizontal = bar(u"ctlScrollbar1", 40, 40, 1);
    Label* sliderLabel = label(u"lblQuality", 250, 10);
    Label* verticalLabel = label(u"lblV", 40, 70);
    Label* horizontalLabel = label(u"lblH", 40, 90);
    // Connected after the setup, so the labels are fed by the drags and not by the first SetValue.
    // The slider raises ValueChanged while it is dragged, a bar raises Change only at the release.
    slider->ValueChanged.Connect([&] { sliderLabel->SetCaption(NumberText(slider->Value())); });
    vertical->Change.Connect([&] { verticalLabel->SetCaption(NumberText(vertical->Value())); });
    horizontal->Change.Connect([&] { horizontalLabel->SetCaption(NumberText(horizontal->Value())); });
    DoEvents();

    // The slider's thumb from the 3/4 mark by 40 pixels to the left; each
    // bar's thumb by 40 pixels along its track.
    const int32_t grab = slider->Model().ThumbLeft() + 4;
    Drag(slider->hWnd(), grab, 8, grab - 40, 8);
    const int32_t v = vertical->Model().ThumbPos() + 3, h = horizontal->Model().ThumbPos() + 3;
    Drag(vertical->hWnd(), 8, v, 8, v + 40);
    Drag(horizontal->hWnd(), h, 8, h + 40, 8);
    // The bounds are loose because a bar's travel depends on the arrow length its host reports.
    // With arrows of 17 pixels, 40 of 150 pixels would come to about 27.
    EXPECT_LT(slider->Value(), 75);
    EXPECT_GT(slider->Value(), 1);
    EXPECT_GT(vertical->Value(), 0);
    EXPECT_GT(horizontal->Value(), 0);
    EXPECT_EQ(sliderLabel->Caption(), NumberText(slider->Value()));

    // Twins given the dragged values in code.
    ctlSlider* sliderTwin = quality(u"sldTwin", 280);
    // A released thumb has to stand where its value puts it, not where the pointer left it, as
    // several pixels may round to one value. The twin never saw a drag, so equal positions and
    // pictures prove it.
    sliderTwin->SetValue(slider->Value());
    ctlScrollbar* verticalTwin = bar(u"barTwinV", 300, 40, 0);
    verticalTwin->SetValue(vertical->Value());
    ctlScrollbar* horizontalTwin = bar(u"barTwinH", 300, 250, 1);
    horizontalTwin->SetValue(horizontal->Value());
    Label* sliderLabelTwin = label(u"lblQualityTwin", 250, 280);
    sliderLabelTwin->SetCaption(NumberText(slider->Value()));
    Label* verticalLabelTwin = label(u"lblVTwin", 340, 70);
    verticalLabelTwin->SetCaption(NumberText(vertical->Value()));
    Label* horizontalLabelTwin = label(u"lblHTwin", 340, 90);
    horizontalLabelTwin->SetCaption(NumberText(horizontal->Value()));
    SetCursorPos(0, 0);  // no part of a bar is hot in either capture
    // Lets pending paint and mouse messages run before the windows are captured.
    DoEvents();

    EXPECT_EQ(slider->Model().ThumbLeft(), sliderTwin->Model().ThumbLeft());
    EXPECT_EQ(Differences(CaptureWindow(slider->hWnd()), CaptureWindow(sliderTwin->hWnd())), 0);
    EXPECT_EQ(Differences(CaptureWindow(vertical->hWnd()), CaptureWindow(verticalTwin->hWnd())), 0);
    EXPECT_EQ(Differences(CaptureWindow(horizontal->hWnd()), CaptureWindow(horizontalTwin->hWnd())), 0);
    for (auto [fed, twin] : {std::pair{sliderLabel, sliderLabelTwin}, std::pair{verticalLabel, verticalLabelTwin},
                             std::pair{horizontalLabel, horizontalLabelTwin}}) {
        // Two blank labels would match as well, so the caption is checked first.
        EXPECT_FALSE(fed->Caption().empty());
        EXPECT_EQ(Differences(CaptureWindow(fed->hWnd()), CaptureWindow(twin->hWnd())), 0)
            << std::string(fed->Name().begin(), fed->Name().end());
    }
}
