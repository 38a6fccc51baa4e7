/*
 * Checks SliderModel against a recording host: rounding and limits of the value, events, dragging,
 * layout, tip texts, colours and the saved set. Slider builds both, sets the model up and empties
 * the record, so a trace starts with the test's own calls. Press, Move and Release take the place
 * of a pointer; the model answers through the host's Raise and size methods, and the tests compare
 * the recorded strings in order.
 */
#include "controls/slider/SliderModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/ColorRoutines.h"
#include "base/Text.h"

namespace {
using Trace = std::vector<std::string>;

// The width of 108 less the 8-pixel thumb leaves 100 pixels of travel for the range 0 to 100, so
// at this size a thumb offset equals a value. Many expected numbers below rest on that.
struct Host : ISliderHost {
    int32_t w = 108, h = 16;
    Trace trace;
    int32_t redraws = 0;
    int32_t InnerWidth() override { return w; }
    int32_t InnerHeight() override { return h; }
    void SetInnerSize(int32_t width, int32_t height) override {
        w = width;
        h = height;
        trace.push_back("size " + std::to_string(width) + "x" + std::to_string(height));
    }
    void Redraw() override { ++redraws; }
    void PumpMessages() override {}
    void MarkChanged(std::u16string_view key) override { trace.push_back("changed " + U16ToUtf8(key)); }
    void RaiseReleaseClick() override { trace.push_back("Click"); }
    void RaiseArrivedFirst() override { trace.push_back("ArrivedFirst"); }
    void RaiseArrivedLast() override { trace.push_back("ArrivedLast"); }
    void RaiseValueChanged() override { trace.push_back("ValueChanged"); }
    void RaiseMouseDown(int16_t&) override { trace.push_back("MouseDown"); }
    void RaiseMouseMove(int16_t&, int16_t&, float& x, float&) override {
        trace.push_back("MouseMove " + std::to_string(static_cast<int>(x)));
    }
    void RaiseMouseUp(int16_t&) override { trace.push_back("MouseUp"); }
};

struct Slider {
    Host host;
    SliderModel model{host};
    Slider() {
        model.InitProperties();
        model.Layout();
        host.trace.clear();
        host.redraws = 0;
    }
    void Click(float x, float y = 8) {
        model.Press(1, 0, x, y);
        model.Release(1, 0, x, y);
    }
};
}  // namespace

TEST(SliderModel, RoundingByPrecision) {
    struct Case {
        int32_t precision;
        double assigned, stored;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Halves go to the even number: 2.5 to 2, 3.5 to 4. Out of range the precisions part: 1e12 is
    // refused with 1 but limited to 100 with 2. NaN is refused with all three. The starting value
    // 7 marks a refusal, as no accepted row yields it.
    const Case cases[] = {
        {1, 2.5, 2},   {1, 3.5, 4},    {1, -0.5, 0},  {2, 2.5, 2},    {2, 3.5, 4},     {2, 1e12, 100},
        {0, 2.25, 2.25}, {2, -1e12, 0}, {1, 1e12, 7}, {0, nan, 7},    {1, nan, 7},     {2, nan, 7},
    };
    for (const Case& c : cases) {
        Slider s;
        s.model.SetValue(7);
        s.model.SetPrecision(c.precision);
        s.host.trace.clear();
        s.model.SetValue(c.assigned);
        EXPECT_EQ(s.model.Value(), c.stored) << c.precision << " " << c.assigned;
        if (c.stored == 7) {
            EXPECT_TRUE(s.host.trace.empty()) << c.precision << " " << c.assigned;  // refused
        }
    }
}

TEST(SliderModel, EventsOfAnAssignment) {
    struct Case {
        double holding, assigned;
        Trace events;
    };
    // Values are limited before they are compared: -5 becomes 0 and 120 becomes 100. ValueChanged
    // comes before the arrival event, and an unchanged value raises nothing, even when it stands
    // at an end.
    const Case cases[] = {
        {0, 0, {}},
        {85, 85, {}},
        {50, -5, {"ValueChanged", "ArrivedFirst"}},
        {50, 120, {"ValueChanged", "ArrivedLast"}},
        {50, 51, {"ValueChanged"}},
    };
    for (const Case& c : cases) {
        Slider s;
        s.model.SetValue(c.holding);
        s.host.trace.clear();
        s.host.redraws = 0;
        s.model.SetValue(c.assigned);
        EXPECT_EQ(s.host.trace, c.events) << c.holding << " -> " << c.assigned;
        EXPECT_EQ(s.host.redraws, c.events.empty() ? 0 : 1);
    }
}

TEST(SliderModel, WithoutRoundingOnlyAMoveOfTheWholeValueCounts) {
    Slider s;
    s.model.SetPrecision(0);
    s.host.trace.clear();
    s.model.SetValue(50.5);
    EXPECT_EQ(s.host.trace, (Trace{"ValueChanged"}));
    // 50.5 counts as the whole value 50. Assigning 50 afterwards stores the new number, but the
    // whole value is the same, so event and redraw are skipped.
    EXPECT_EQ(s.model.LastWholeValue(), 50);
    const int32_t thumb = s.model.ThumbLeft();
    s.host.trace.clear();
    s.host.redraws = 0;
    s.model.SetValue(50);
    EXPECT_EQ(s.model.Value(), 50);
    EXPECT_TRUE(s.host.trace.empty());
    EXPECT_EQ(s.host.redraws, 0);
    EXPECT_EQ(s.model.ThumbLeft(), thumb);
}

TEST(SliderModel, RangeWrites) {
    Slider s;
    s.model.SetMax(0);  // not above min: nothing
    s.model.SetMin(100);
    EXPECT_EQ(s.model.Max(), 100);
    EXPECT_EQ(s.model.Min(), 0);
    EXPECT_TRUE(s.host.trace.empty());
    s.model.SetValue(80);
    s.host.trace.clear();
    // Lowering the maximum takes the value along and raises its events, unlike ScrollBarModel,
    // which lowers the value without Change. A value of 60 in a range of 60 is the full travel, so
    // the thumb stands at 100.
    s.model.SetMax(60);
    EXPECT_EQ(s.model.Value(), 60);
    EXPECT_EQ(s.host.trace, (Trace{"ValueChanged", "ArrivedLast"}));
    EXPECT_EQ(s.model.ThumbLeft(), 100);  // the far end
    EXPECT_EQ(s.model.Range(), 60);

    Slider fresh;
    fresh.model.SetMin(1);
    EXPECT_EQ(fresh.model.Value(), 1);
    EXPECT_EQ(fresh.host.trace, (Trace{"ValueChanged", "ArrivedFirst"}));
}

TEST(SliderModel, PressesJumpTheThumbCentreUnderThePointer) {
    Slider s;
    s.model.Press(1, 0, 54, 8);
    EXPECT_EQ(s.model.ThumbLeft(), 50);
    EXPECT_EQ(s.model.Value(), 50);
    // 54 less half the thumb, 4, gives 50. The order matters to handlers: MouseDown arrives when
    // the value is already new. Near the ends the thumb is held inside: 2 - 4 gives 0, and 107 - 4
    // gives 100.
    EXPECT_EQ(s.host.trace, (Trace{"ValueChanged", "MouseMove 54", "MouseDown"}));
    s.model.Release(1, 0, 54, 8);
    s.Click(2);
    EXPECT_EQ(s.model.Value(), 0);
    s.Click(107);
    EXPECT_EQ(s.model.Value(), 100);
    EXPECT_EQ(s.model.ThumbLeft(), 100);
}

TEST(SliderModel, DraggingTheThumb) {
    Slider s;
    s.model.SetValue(20);  // thumb at 20
    ASSERT_EQ(s.model.ThumbLeft(), 20);
    // The thumb is held 2 pixels in, 22 - 20, so a pointer at 32 puts it at 30. With both buttons
    // down it still follows, 42 - 2 = 40, but the value is not assigned.
    s.model.Press(1, 0, 22, 8);  // on the thumb: the grab point is kept
    s.model.Move(1, 0, 32, 8);
    EXPECT_EQ(s.model.ThumbLeft(), 30);
    EXPECT_EQ(s.model.Value(), 30);
    s.model.Move(3, 0, 42, 8);  // right button too: the thumb moves, the value stays
    EXPECT_EQ(s.model.ThumbLeft(), 40);
    EXPECT_EQ(s.model.Value(), 30);
    s.host.trace.clear();
    s.model.Release(1, 0, 200, 8);  // outside: MouseUp, no Click
    EXPECT_EQ(s.host.trace, (Trace{"MouseUp"}));
    EXPECT_FALSE(s.model.Dragging());
}

TEST(SliderModel, ADisabledSliderClicksButDoesNotDrag) {
    Slider s;
    s.model.SetEnabled(false);
    s.host.trace.clear();
    s.Click(54);
    // Neither MouseDown nor MouseUp is raised here, and no value event.
    EXPECT_EQ(s.host.trace, (Trace{"Click"}));
    EXPECT_EQ(s.model.Value(), 0);
    // Moves are passed on all the same.
    s.model.Move(0, 0, 10, 8);
    EXPECT_EQ(s.host.trace.back(), "MouseMove 10");
}

TEST(SliderModel, LayoutAndRail) {
    Slider s;
    EXPECT_EQ(s.model.RailRect(), (SliderRect{2, 6, 106, 10}));
    EXPECT_EQ(s.host.h, 16);
    s.host.h = 40;  // a horizontal slider is always as high as its thumb
    s.model.Layout();
    EXPECT_EQ(s.host.h, 16);

    // Turning swaps the thumb's sides from 8 by 16 to 16 by 8, so the width becomes 16. The height
    // is set by hand, and Layout has to run before rail and thumb follow it. Y grows downward, so
    // the value 0 stands at 100.
    s.model.SetOrientation(1);
    EXPECT_EQ(s.host.w, 16);
    s.host.h = 108;
    s.model.Layout();
    EXPECT_EQ(s.model.RailRect(), (SliderRect{6, 2, 10, 106}));
    EXPECT_EQ(s.model.ThumbTop(), 100);  // min at the bottom
    s.model.SetValue(100);
    EXPECT_EQ(s.model.ThumbTop(), 0);

    // A rail picture with RailStyle 99: 120 x 16 in either orientation.
    for (int32_t orientation : {0, 1}) {
        Slider p;
        p.model.SetOrientation(orientation);
        p.model.SetRailStyle(99);
        p.model.SetHasRailPicture(true);
        EXPECT_EQ(p.host.w, 120) << orientation;
        EXPECT_EQ(p.host.h, 16) << orientation;
    }
    Slider p;
    p.model.SetHasRailPicture(true);
    // Picture first and style second ends in the same size as the loop above.
    p.model.SetRailStyle(99);
    p.model.SetRailStyle(98);  // another look: the width stays, the height is the thumb's
    EXPECT_EQ(p.host.w, 120);
    EXPECT_EQ(p.host.h, 16);
}

TEST(SliderModel, OtherOrientationsLeaveSizeAndThumb) {
    Slider s;
    s.model.SetValue(30);
    s.model.SetOrientation(5);
    EXPECT_EQ(s.host.w, 108);
    EXPECT_EQ(s.model.ThumbLeft(), 30);
    s.model.Press(1, 0, 80, 8);  // a drag assigns 0
    EXPECT_EQ(s.model.Value(), 0);
}

TEST(SliderModel, WithoutTravelOrRangeADragKeepsOrAssignsMin) {
    Slider s;
    s.host.w = 8;  // as long as the thumb: no travel
    s.model.SetValue(40);
    s.host.trace.clear();
    // Without travel there is nothing to divide by when a position is turned into a value, so the
    // old value is kept.
    s.model.Press(1, 0, 3, 8);
    s.model.Move(1, 0, 6, 8);
    EXPECT_EQ(s.model.Value(), 40);

    PropertySet set;
    // SetMin and SetMax refuse equal bounds, so the empty range comes in through ReadProperties.
    set.SetValueText(u"Min", u"50");
    set.SetValueText(u"Max", u"50");
    set.SetValueText(u"Value", u"50");
    Slider loaded;
    PictureRef icon, rail;
    loaded.model.ReadProperties(set, icon, rail);
    loaded.model.Layout();
    EXPECT_EQ(loaded.model.ThumbLeft(), 0);  // the min end
    loaded.model.Press(1, 0, 90, 8);
    EXPECT_EQ(loaded.model.Value(), 50);
    EXPECT_EQ(loaded.model.ThumbLeft(), 0);
}

TEST(SliderModel, TipTexts) {
    Slider s;
    EXPECT_EQ(s.model.TipText(u"."), u"");
    s.model.SetTipString(u"质量");
    EXPECT_EQ(s.model.TipText(u"."), u"质量");
    s.model.Press(1, 0, 30, 8);  // while dragging the tip is TipAddString alone
    EXPECT_EQ(s.model.TipText(u"."), u"");
    s.model.SetTipAddString(u"%");
    EXPECT_EQ(s.model.TipText(u"."), u"%");
    s.model.Release(1, 0, 30, 8);
    s.model.SetShowValueTip(true);
    s.model.SetValue(85);
    // With ShowValueTip the tip is the value followed by TipAddString; TipString is left out.
    EXPECT_EQ(s.model.TipText(u"."), u"85%");
    s.model.SetPrecision(0);
    s.model.SetValue(2.46);
    EXPECT_EQ(s.model.TipText(u","), u"2,5%");
    // One decimal place, with no zero before the separator. The separator stays even when the
    // decimal rounds to 0, as 3.04 shows, while whole numbers carry none.
    EXPECT_EQ(SliderValueText(0.46, u"."), u".5");
    EXPECT_EQ(SliderValueText(3.04, u"."), u"3.");
    EXPECT_EQ(SliderValueText(2.5, u"."), u"2.5");
    EXPECT_EQ(SliderValueText(-2.46, u"."), u"-2.5");
    EXPECT_EQ(SliderValueText(-7, u"."), u"-7");
}

TEST(SliderModel, DerivedColours) {
    Slider s;
    s.model.SetBackColor(0xFFFFFF);
    SliderColors c = s.model.Colors({});
    // White counts as light, so the border is darkened by 0.2: 255 - 51 = 204. The tip shadow goes
    // the other way and is held at 255, so it stays white.
    EXPECT_EQ(c.thumbBorder, MakeRGB(204, 204, 204));
    EXPECT_EQ(c.railOutline, MakeRGB(204, 204, 204));
    EXPECT_EQ(c.tipShadow, 0xFFFFFF);
    EXPECT_EQ(c.tipText, AdjustColorLightness(0, 0.1f));
    s.model.SetBackColor(0x800000);  // not above the middle: dark
    EXPECT_EQ(s.model.Colors({}).thumbBorder, AdjustColorLightness(0x800000, 0.2f));
    s.model.SetBackColor(0x800001);
    EXPECT_EQ(s.model.Colors({}).thumbBorder, AdjustColorLightness(0x800001, -0.2f));
    // A system colour is resolved before the shift and counts as dark.
    s.model.SetBackColor(kButtonFace);
    c = s.model.Colors([](int32_t color) { return color == kButtonFace ? 0xF0F0F0 : color; });
    // 240 + 51 passes 255 and is held there, while the shadow is darkened instead.
    EXPECT_EQ(c.thumbBorder, 0xFFFFFF);
    EXPECT_EQ(c.tipShadow, AdjustColorLightness(0xF0F0F0, -0.3f));
}

TEST(SliderModel, SavedSet) {
    Slider s;
    PropertySet set;
    s.model.WriteProperties(set, {}, {});
    EXPECT_TRUE(set.empty());  // a new instance differs from no default
    PictureRef icon, rail;
    Slider loaded;
    loaded.model.ReadProperties(set, icon, rail);
    EXPECT_EQ(loaded.model.BackColor(), 0xF5F5F5);  // the two defaults differ

    s.model.SetOrientation(1);
    s.model.SetPrecision(0);
    s.host.h = 108;
    s.model.SetValue(2.46);
    s.model.SetBackColor(0xE1D6D5);
    s.model.SetTransparent(200);
    s.model.SetTipString(u"质量");
    // Pictures travel beside the model's own properties: passed in here, and handed back through
    // the icon and rail references on reading.
    s.model.WriteProperties(set, PictureRef{u"THUMB"}, {});
    Slider vertical;
    // The height has to be in place this early, since ThumbTop depends on it and is checked before
    // Layout runs.
    vertical.host.h = 108;
    vertical.model.ReadProperties(set, icon, rail);
    EXPECT_EQ(icon.resource, u"THUMB");
    EXPECT_TRUE(rail.empty());
    EXPECT_EQ(vertical.model.Value(), 2.46);
    EXPECT_EQ(vertical.model.Orientation(), 1);
    EXPECT_EQ(vertical.model.ThumbWidth(), 16);
    EXPECT_EQ(vertical.model.ThumbHeight(), 8);
    EXPECT_EQ(vertical.model.LastWholeValue(), 2);
    EXPECT_EQ(vertical.model.ThumbTop(), 98);  // 100 - 2.46 rounds to 98
    EXPECT_EQ(vertical.model.BackColor(), 0xE1D6D5);
    EXPECT_EQ(vertical.model.Transparent(), 200);
    EXPECT_EQ(vertical.model.TipString(), u"质量");
    vertical.model.Layout();
    EXPECT_EQ(vertical.host.w, 16);

    PropertySet broken;
    // Text that is no number and a number out of range both leave the default in place, and the
    // load goes on.
    broken.SetValueText(u"Max", u"many");
    broken.SetValueText(u"Transparent", u"300");
    Slider kept;
    kept.model.ReadProperties(broken, icon, rail);
    EXPECT_EQ(kept.model.Max(), 100);
    EXPECT_EQ(kept.model.Transparent(), 0);
}
