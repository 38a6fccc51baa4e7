/*
 * Drives ScrollBarModel through a fake host and checks its geometry, limits, input handling, saved
 * properties and the numbers its look functions yield. The model asks the host for sizes and the
 * pointer, and hands back timers, repaints and events. No real time passes: a test fires a timer
 * by calling Timer with its id, then reads the model beside the host's record. A press has to come
 * before the timers and button moves that continue it.
 */
#include "controls/scrollbar/ScrollBarModel.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/ColorRoutines.h"
#include "controls/scrollbar/ScrollBarLook.h"

namespace {
using Trace = std::vector<std::string>;

// The map holds just the timers that run now, since StopTimer erases the entry, so comparing it
// whole also proves that no other timer was left on. The pointer fields feed PointerNow alone and
// do not follow MouseMove.
struct Host : IScrollBarHost {
    int32_t w = 17, h = 197, arrow = 17;
    int32_t pointerX = 0, pointerY = 0;
    std::map<int32_t, uint32_t> timers;
    Trace trace;
    int32_t repaints = 0;
    int32_t ClientWidth() override { return w; }
    int32_t ClientHeight() override { return h; }
    int32_t SystemArrowLength(bool) override { return arrow; }
    void PointerNow(int32_t& x, int32_t& y) override {
        x = pointerX;
        y = pointerY;
    }
    void StartTimer(int32_t id, uint32_t ms) override { timers[id] = ms; }
    void StopTimer(int32_t id) override { timers.erase(id); }
    void Repaint() override { ++repaints; }
    void RaiseChange() override { trace.push_back("Change"); }
    void RaiseScroll() override { trace.push_back("Scroll"); }
};

// The host stands before the model because members are built in that order and the model is given
// the host at once.
struct Bar {
    Host host;
    ScrollBarModel model{host};
    explicit Bar(int32_t height = 197, int32_t width = 17) {
        host.h = height;
        host.w = width;
        model.Relayout();
    }
};

// Packs a point as a mouse message does, x in the low word and y in the high one: At(5, 190) is
// 0x00BE0005. The 16-bit casts keep the sign bits of a negative x out of y.
uint32_t At(int32_t x, int32_t y) { return static_cast<uint32_t>(static_cast<uint16_t>(x)) | (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16); }
constexpr uint32_t kLeftKey = 1;
}  // namespace

TEST(ScrollBarGeometry, ArrowsThumbAndBandByLength) {
    struct Case {
        int32_t height;
        bool thumb, band;
        BarRect arrow1, arrow2, bandRect;
    };
    // Two arrows of 17 leave the rest as track: 42 leaves 8, enough for a thumb; 41 leaves 7,
    // shown as a band; 34 leaves nothing. At 33 the arrows shrink to 16 each and the odd pixel is
    // the band.
    const Case cases[] = {
        {42, true, false, {0, 0, 17, 17}, {0, 25, 17, 42}, {}},
        {41, false, true, {0, 0, 17, 17}, {0, 24, 17, 41}, {0, 17, 17, 24}},
        {34, false, false, {0, 0, 17, 17}, {0, 17, 17, 34}, {}},
        {33, false, true, {0, 0, 17, 16}, {0, 17, 17, 33}, {0, 16, 17, 17}},
    };
    for (const Case& c : cases) {
        Bar bar(c.height);
        EXPECT_EQ(bar.model.ThumbShown(), c.thumb) << c.height;
        EXPECT_EQ(bar.model.TrackOnly(), c.band) << c.height;
        EXPECT_EQ(bar.model.RectArrow1(), c.arrow1) << c.height;
        EXPECT_EQ(bar.model.RectArrow2(), c.arrow2) << c.height;
        EXPECT_EQ(bar.model.RectTrackOnly(), c.bandRect) << c.height;
        if (!c.thumb) {
            EXPECT_TRUE(bar.model.RectThumb().Empty()) << c.height;
        }
    }
    // Without buttons the thumb shows from a length of 8.
    Bar eight(8);
    eight.model.SetShowButtons(false);
    EXPECT_TRUE(eight.model.ThumbShown());
    EXPECT_TRUE(eight.model.RectArrow1().Empty());
    Bar seven(7);
    seven.model.SetShowButtons(false);
    EXPECT_FALSE(seven.model.ThumbShown());
    // A horizontal bar: the same along x, and the drag limit turned.
    Bar across(17, 197);
    across.model.SetOrientation(1);
    EXPECT_EQ(across.model.RectArrow2(), (BarRect{180, 0, 197, 17}));
    // The limit reaches 25 pixels past the ends and 250 past the sides: 197 + 25 = 222 along x, 17
    // + 250 = 267 along y.
    EXPECT_EQ(across.model.RectDragLimit(), (BarRect{-25, -250, 222, 267}));
    EXPECT_EQ(Bar(197).model.RectDragLimit(), (BarRect{-250, -25, 267, 222}));
}

TEST(ScrollBarGeometry, ThumbSizeAndPosition) {
    // These sizes fit track / (range / LargeChange + 2) in whole numbers, with a floor of 8: 200 /
    // (10 + 2) gives 16, and 90 / 12 gives 7, raised to 8. A range of -20 makes the divisor -2 + 2
    // = 0, which has to yield the minimum too.
    EXPECT_EQ(ScrollBarModel::ThumbSizeFor(200, 100, 10), 16);
    EXPECT_EQ(ScrollBarModel::ThumbSizeFor(100, 100, 10), 8);
    EXPECT_EQ(ScrollBarModel::ThumbSizeFor(90, 100, 10), 8);
    EXPECT_EQ(ScrollBarModel::ThumbSizeFor(200, 100, 0), 8);   // LargeChange 0 from a saved set
    EXPECT_EQ(ScrollBarModel::ThumbSizeFor(200, -20, 10), 8);  // the division by 0
    Bar bar(197);
    // The track is 197 - 34 = 163 pixels, so 163 / 12 gives 13 and the thumb has 150 to travel.
    // Its position is 17 + 150 * value / 100, with halves going to the even pixel.
    EXPECT_EQ(bar.model.ThumbSize(), 13);
    bar.model.SetValue(25);
    EXPECT_EQ(bar.model.ThumbPos(), 54);  // 54.5 to even
    EXPECT_EQ(bar.model.RectThumb(), (BarRect{0, 54, 17, 67}));
    EXPECT_EQ(bar.model.RectTrack1(), (BarRect{0, 17, 17, 54}));
    EXPECT_EQ(bar.model.RectTrack2(), (BarRect{0, 67, 17, 180}));
    bar.model.SetValue(23);
    EXPECT_EQ(bar.model.ThumbPos(), 52);  // 51.5 to even
    // Hits: first rectangle containing the point, right and bottom outside.
    EXPECT_EQ(bar.model.HitTest(0, 0), kArrow1);
    EXPECT_EQ(bar.model.HitTest(16, 16), kArrow1);
    EXPECT_EQ(bar.model.HitTest(0, 17), kTrack1);
    EXPECT_EQ(bar.model.HitTest(5, 52), kThumb);
    EXPECT_EQ(bar.model.HitTest(5, 65), kTrack2);
    EXPECT_EQ(bar.model.HitTest(5, 196), kArrow2);
    EXPECT_EQ(bar.model.HitTest(17, 100), kNoPart);
}

TEST(ScrollBarModel, PropertyClamps) {
    Bar bar;
    bar.model.SetChangeFrequency(10);
    EXPECT_EQ(bar.model.ChangeFrequency(), 25);
    bar.model.SetChangeFrequency(24);
    EXPECT_EQ(bar.model.ChangeFrequency(), 25);
    bar.model.SetChangeDelay(-1);
    EXPECT_EQ(bar.model.ChangeDelay(), 0);
    bar.model.SetSmallChange(0);
    EXPECT_EQ(bar.model.SmallChange(), 1);
    bar.model.SetLargeChange(-3);
    EXPECT_EQ(bar.model.LargeChange(), 1);
    bar.model.SetStyle(7);
    EXPECT_EQ(bar.model.Style(), 99);
    bar.model.SetStyle(-2);
    EXPECT_EQ(bar.model.Style(), 0);
    bar.model.SetOrientation(5);
    EXPECT_EQ(bar.model.Orientation(), 1);
    bar.model.SetOrientation(-5);
    EXPECT_EQ(bar.model.Orientation(), 0);

    bar.model.SetValue(150);
    EXPECT_EQ(bar.model.Value(), 100);
    EXPECT_EQ(bar.host.trace, (Trace{"Change"}));
    bar.model.SetValue(100);  // the same: nothing
    bar.model.SetMax(40);     // below the value: lowered without Change
    EXPECT_EQ(bar.model.Value(), 40);
    EXPECT_EQ(bar.host.trace, (Trace{"Change"}));
    bar.model.SetMin(60);  // above the maximum: the maximum
    EXPECT_EQ(bar.model.Min(), 40);
    // Min is now 40, since raising it to 60 stopped at the maximum; lowering the maximum to 10
    // stops at 40 in turn, so neither setter crosses the other bound.
    bar.model.SetMax(10);
    EXPECT_EQ(bar.model.Max(), 40);
}

TEST(ScrollBarInput, TheFirstArrowAtMinLooksPressedAndStopsRepeating) {
    Bar bar;
    bar.model.Press(At(5, 5));
    EXPECT_TRUE(bar.model.Arrow1Pressed());
    EXPECT_TRUE(bar.host.trace.empty());
    EXPECT_EQ(bar.host.timers, (std::map<int32_t, uint32_t>{{1, 500}}));
    // Timer 1 is the delay after the press and only hands over to the repeating timer 2. The first
    // repeat finds no room below the minimum and stops the timer.
    bar.model.Timer(1);
    EXPECT_EQ(bar.host.timers, (std::map<int32_t, uint32_t>{{2, 50}}));
    bar.model.Timer(2);
    EXPECT_TRUE(bar.host.timers.empty());
    EXPECT_TRUE(bar.host.trace.empty());
    bar.model.Release();
    EXPECT_FALSE(bar.model.Arrow1Pressed());
}

TEST(ScrollBarInput, HoldingTheSecondArrowRepeatsOnlyWhileThePointerIsOnIt) {
    Bar bar;
    bar.model.Press(At(5, 190));
    EXPECT_EQ(bar.model.Value(), 1);
    bar.model.Timer(1);
    bar.model.Timer(2);
    EXPECT_EQ(bar.model.Value(), 2);
    bar.model.MouseMove(kLeftKey, At(5, 100));  // off the arrow: looks released, no steps
    EXPECT_FALSE(bar.model.Arrow2Pressed());
    // Timer 2 keeps running off the arrow but takes no step, so coming back resumes without
    // another delay.
    bar.model.Timer(2);
    EXPECT_EQ(bar.model.Value(), 2);
    EXPECT_TRUE(bar.host.timers.count(2));
    bar.model.MouseMove(kLeftKey, At(5, 190));
    EXPECT_TRUE(bar.model.Arrow2Pressed());
    bar.model.Timer(2);
    EXPECT_EQ(bar.model.Value(), 3);
    EXPECT_EQ(bar.host.trace, (Trace{"Change", "Change", "Change"}));
}

TEST(ScrollBarInput, TrackPagingPausesAtThePointerAndResumes) {
    Bar bar;  // thumb 13 pixels at 17 for value 0; travel 150
    bar.model.Press(At(5, 60));
    EXPECT_EQ(bar.model.Value(), 10);  // at the press
    EXPECT_EQ(bar.model.ThumbPos(), 32);
    bar.model.Timer(1);
    bar.model.Timer(2);
    EXPECT_EQ(bar.model.Value(), 20);  // thumb 47..60: its end reached the pointer
    // The thumb's end, 60, is no longer before the pointer, so paging rests. It resumes with a
    // later tick of timer 2 once the pointer has moved on, without a new press.
    bar.model.Timer(2);
    EXPECT_EQ(bar.model.Value(), 20);
    EXPECT_FALSE(bar.model.Track2Pressed());
    bar.model.MouseMove(kLeftKey, At(5, 120));  // the pointer moves on
    bar.model.Timer(2);
    EXPECT_EQ(bar.model.Value(), 30);
    EXPECT_TRUE(bar.model.Track2Pressed());
    EXPECT_EQ(bar.host.trace, (Trace{"Change", "Change", "Change"}));
    bar.model.Release();
    EXPECT_TRUE(bar.host.timers.empty());
}

TEST(ScrollBarInput, ADragSpringsBackBeyondTheLimitAndChangesOnlyAtTheRelease) {
    Bar bar;
    bar.model.SetValue(50);  // thumb at 92
    bar.host.trace.clear();
    bar.model.Press(At(5, 95));
    ASSERT_TRUE(bar.model.ThumbPressed());
    // The press took the thumb 3 pixels below its top, 95 - 92, and the drag keeps that: 125 - 3 =
    // 122, and (122 - 17) / 150 * 100 = 70.
    bar.model.MouseMove(kLeftKey, At(5, 125));
    EXPECT_EQ(bar.model.ThumbPos(), 122);
    EXPECT_EQ(bar.model.Value(), 70);
    // Row 222 is the first outside the limit, so the value from the press returns. At 221 the
    // thumb is held at the end of its travel, which gives 100.
    bar.model.MouseMove(kLeftKey, At(5, 196 + 26));  // 26 beyond the last row
    EXPECT_EQ(bar.model.Value(), 50);
    EXPECT_EQ(bar.model.ThumbPos(), 92);
    bar.model.MouseMove(kLeftKey, At(5, 196 + 25));  // back inside: the drag goes on
    EXPECT_EQ(bar.model.Value(), 100);
    bar.model.MouseMove(kLeftKey, At(16 + 251, 125));  // 251 beside
    EXPECT_EQ(bar.model.Value(), 50);
    bar.model.MouseMove(kLeftKey, At(16 + 250, 125));
    EXPECT_EQ(bar.model.Value(), 70);
    // The two moves that sprang back raised Scroll as well. Change waits for Release, and comes
    // only if the value then differs from the one at the press.
    EXPECT_EQ(bar.host.trace, (Trace{"Scroll", "Scroll", "Scroll", "Scroll", "Scroll"}));
    bar.model.Release();
    EXPECT_EQ(bar.model.Value(), 70);
    EXPECT_EQ(bar.host.trace.back(), "Change");
    // A drag that ends where it began raises no Change.
    bar.host.trace.clear();
    bar.model.Press(At(5, 124));  // thumb at 122
    bar.model.MouseMove(kLeftKey, At(5, 164));
    bar.model.MouseMove(kLeftKey, At(5, 124));
    bar.model.Release();
    EXPECT_EQ(bar.host.trace, (Trace{"Scroll", "Scroll"}));
}

TEST(ScrollBarInput, WithoutTravelADragKeepsTheValue) {
    Bar bar(42);  // track 8: the thumb fills it
    bar.model.SetValue(40);
    // With a travel of 0 no thumb position can be turned into a value, so the move must leave it
    // alone.
    bar.model.Press(At(5, 20));
    bar.model.MouseMove(kLeftKey, At(5, 30));
    EXPECT_EQ(bar.model.Value(), 40);
}

TEST(ScrollBarInput, HoverFlagsAndTheHoverCheck) {
    Bar bar;
    bar.model.MouseMove(0, At(5, 5));
    EXPECT_TRUE(bar.model.Arrow1Hot());
    EXPECT_EQ(bar.host.timers, (std::map<int32_t, uint32_t>{{3, 25}}));
    // Leaving for the track does not clear the flag; timer 3 does, once PointerNow reports a point
    // off the arrow.
    bar.model.MouseMove(0, At(5, 100));  // the track changes nothing
    EXPECT_TRUE(bar.model.Arrow1Hot());
    bar.host.pointerX = 5;
    bar.host.pointerY = 5;
    bar.model.Timer(3);  // still on it
    EXPECT_TRUE(bar.model.Arrow1Hot());
    bar.host.pointerY = 100;
    bar.model.Timer(3);
    EXPECT_FALSE(bar.model.Arrow1Hot());
    EXPECT_TRUE(bar.host.timers.empty());
    bar.model.MouseMove(0, At(5, 20));  // thumb at 17..30
    EXPECT_TRUE(bar.model.ThumbHot());
    bar.model.Press(At(5, 20));  // a press takes the thumb's hot look
    EXPECT_FALSE(bar.model.ThumbHot());
}

TEST(ScrollBarModel, SavedSetIsTakenAsStored) {
    PropertySet set;
    // The setters would limit such values, 3 to 25 for example, but ReadProperties stores them as
    // they are, even Min above Max. Transparent is the exception: 300 ends as 0.
    set.SetValueText(u"Min", u"10");
    set.SetValueText(u"Max", u"5");
    set.SetValueText(u"Value", u"99");
    set.SetValueText(u"ChangeFrequency", u"3");
    set.SetValueText(u"Transparent", u"300");
    set.SetValueText(u"Style", u"2");
    Bar bar;
    bar.model.ReadProperties(set);
    EXPECT_EQ(bar.model.Min(), 10);
    EXPECT_EQ(bar.model.Max(), 5);
    EXPECT_EQ(bar.model.Value(), 99);
    EXPECT_EQ(bar.model.ChangeFrequency(), 3);
    EXPECT_EQ(bar.model.Transparent(), 0);
    EXPECT_EQ(bar.model.ThumbPos(), 17);  // no range: the start
    PropertySet written;
    bar.model.WriteProperties(written);
    std::vector<std::u16string> keys;
    for (const auto& e : written.Entries()) keys.push_back(e.key);
    // Transparent, which ended as 0, is not written, and neither are properties the set did not
    // name. Comparing vectors also fixes the order of the keys.
    EXPECT_EQ(keys, (std::vector<std::u16string>{u"Min", u"Max", u"Value", u"ChangeFrequency", u"Style"}));
}

TEST(ScrollBarLook, PartsAndTheirNumbers) {
    Bar shortBar(41);
    const std::vector<BarPartState> parts = PartsInOrder(shortBar.model);
    ASSERT_EQ(parts.size(), 3u);  // arrows and the band, no tracks or thumb
    EXPECT_EQ(parts[2].part, BarPart::Band);
    EXPECT_EQ(HostPaintNumbers(BarPart::Band, false, false).part, 4);
    EXPECT_EQ(PartsInOrder(Bar(34).model).size(), 2u);
    EXPECT_EQ(PartsInOrder(Bar(197).model).size(), 5u);

    struct Case {
        BarPart part;
        bool vertical, enabled, pressed, hot;
        ThemePartState want;
    };
    // Each arrow direction has four states in a row, normal, hot, pressed and disabled, starting
    // at 1 for up, 5 for down, 9 for left and 13 for right. Hot wins over pressed: the left arrow
    // with both gives 9 + 1 = 10, with pressed alone 11.
    const Case cases[] = {
        {BarPart::Arrow1, true, true, false, false, {1, 1}},  {BarPart::Arrow1, false, true, true, true, {1, 10}},
        {BarPart::Arrow1, false, true, true, false, {1, 11}}, {BarPart::Arrow2, true, true, false, false, {1, 5}},
        {BarPart::Arrow2, false, true, false, false, {1, 13}}, {BarPart::Arrow2, false, false, false, false, {1, 16}},
        {BarPart::Track1, true, true, true, false, {7, 3}},   {BarPart::Track1, false, false, false, false, {5, 4}},
        {BarPart::Track2, false, false, false, false, {4, 4}}, {BarPart::Thumb, true, true, true, true, {3, 2}},
        {BarPart::Thumb, false, true, true, false, {2, 3}},   {BarPart::Band, true, true, false, false, {7, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VisualStylePart(c.part, c.vertical, c.enabled, c.pressed, c.hot), c.want) << static_cast<int>(c.part);
    EXPECT_EQ(VisualStyleGripper(true, true, false, false), (ThemePartState{9, 1}));
    EXPECT_EQ(VisualStyleGripper(false, false, false, false), (ThemePartState{8, 4}));

    // A pressed arrow sets 0x4000 together with 0x200, a disabled one 0x100; the last argument
    // adds 0x4000 by itself.
    EXPECT_EQ(ClassicArrowState(true, true, false), 0x4200u);
    EXPECT_EQ(ClassicArrowState(false, false, false), 0x100u);
    EXPECT_EQ(ClassicArrowState(false, false, true), 0x4100u);
    EXPECT_EQ(ArrowKind(BarPart::Arrow1, false), kScrollLeft);
    EXPECT_EQ(ArrowKind(BarPart::Arrow2, true), kScrollDown);
    EXPECT_EQ(FlatArrowState(true, true), 2);
    EXPECT_EQ(FlatArrowState(false, true), 1);
}

TEST(ScrollBarLook, FlatColoursOfBothBases) {
    // A light base is darkened and a dark one lightened, by 0.05, 0.1, 0.2, 0.3, 0.4 and 0.5. The
    // first step is 0.05 of 255, about 13: 0x2B becomes 0x38, and 0xE1 becomes 0xD4.
    EXPECT_EQ(FlatColors(0xE1D6D5), (FlatBarColors{0xD4C9C8, 0xC7BCBB, 0xAEA3A2, 0x948988, 0x7B706F, 0x625656}));
    EXPECT_EQ(FlatColors(0x2B2B2B), (FlatBarColors{0x383838, 0x454545, 0x5E5E5E, 0x787878, 0x919191, 0xAAAAAA}));
    // The split compares the colour as one number: 0x800000 is still dark, one more is light.
    EXPECT_EQ(FlatColors(0x800000).surface, AdjustColorLightness(0x800000, 0.05f));
    EXPECT_EQ(FlatColors(0x800001).surface, AdjustColorLightness(0x800001, -0.05f));
    // A system colour: resolved, and lightened as a dark one.
    const int32_t face = static_cast<int32_t>(0x8000000F);
    EXPECT_EQ(FlatColors(face, [](int32_t) { return 0xF0F0F0; }).surface, AdjustColorLightness(0xF0F0F0, 0.05f));
}

TEST(ScrollBarLook, TheVersionRuleOfIsXp) {
    struct Case {
        int32_t platform, major, minor;
        bool xp;
    };
    // Only 5.1, 5.2 and 6.0 on platform 2 pass; a plain "5.1 or later" would also admit the 6.1
    // and 10.0 rows.
    const Case cases[] = {{2, 5, 1, true},  {2, 5, 2, true},  {2, 6, 0, true},
                          {2, 5, 0, false}, {2, 6, 1, false}, {1, 5, 1, false}, {2, 10, 0, false}};
    for (const Case& c : cases) {
        SystemVersion v;
        v.platformId = c.platform;
        v.major = c.major;
        v.minor = c.minor;
        EXPECT_EQ(IsXpVersion(v), c.xp) << c.major << "." << c.minor;
    }
}
