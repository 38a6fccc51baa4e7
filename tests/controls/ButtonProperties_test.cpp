/*
 * Checks how the button's properties derive colours from one another, bound or refuse input, save
 * and load, and report changes. A subclass overrides the hooks that the setters call and keeps two
 * records: the property keys announced, and a list of events, repaints and behaviour calls. Many
 * tests set properties, call Clear to drop the records of the setup, make one more change and
 * compare both records exactly, so the order of notices counts as well as their number. Expected
 * colours follow one rule: a lightness step f adds f * 255 to red, green and blue, then rounds and
 * holds each within 0 to 255.
 */
#include "controls/button/ButtonProperties.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ColorRoutines.h"
#include "base/Numbers.h"
#include "base/RandomSource.h"

namespace {
// The properties with the host's part recorded: notices by key, repaints,
// and the calls into the behaviour.
class RecordedButton : public ButtonProperties {
public:
    // Both handlers capture this and write to log, so a button has to stay where it was built
    // while its events can still fire.
    RecordedButton() {
        Change.Connect([this] { log.push_back("Change"); });
        CaptionChange.Connect([this] { log.push_back("CaptionChange"); });
    }
    using ButtonProperties::InitProperties;
    using ButtonProperties::ReadProperties;
    using ButtonProperties::WriteProperties;

    // Keys go to one list and everything else to the other. A test can therefore check the order
    // inside each list, but not whether a notice came before or after a repaint.
    std::vector<std::u16string> notices;
    std::vector<std::string> log;
    bool running = false;

    // Empties the records only. Property values and the running flag stay, so a test can clear in
    // the middle and go on from the state it has built up.
    void Clear() {
        notices.clear();
        log.clear();
    }

protected:
    // The key arrives as a view; emplace_back builds a string of its own from it, which stays
    // valid after the call returns.
    void Notice(std::u16string_view key) override { notices.emplace_back(key); }
    void Repaint(bool fade) override { log.push_back(fade ? "paint fade" : "paint"); }
    void UncheckGroup(bool value) override { log.push_back(value ? "uncheck true" : "uncheck false"); }
    // Keeps the running flag that TimerRunning reports back. Without that feedback a change of
    // timer type would find no running timer, and the restart expected further down could not show
    // up.
    void StartStopTimer(bool start) override {
        log.push_back(start ? "start" : "stop");
        running = start;
    }
    bool TimerRunning() const override { return running; }
    void SetProcessPriority(int32_t c) override { log.push_back("priority " + std::to_string(c)); }
};

// Red sits in the low byte, so hex literals read blue, green, red: 0x0000FF is pure red and
// 0xE1D6D5 is Rgb(213, 214, 225).
int32_t Rgb(int32_t r, int32_t g, int32_t b) { return MakeRGB(r, g, b); }
int32_t Grey(int32_t v) { return MakeRGB(v, v, v); }

const FontSpec kAmbient{u"宋体", 9.0f};

// Keeps the order of the entries, so a comparison with the result checks the sequence in which
// keys were written as well as which ones were.
std::vector<std::u16string> Keys(const PropertySet& s) {
    std::vector<std::u16string> keys;
    for (const auto& e : s.Entries()) keys.push_back(e.key);
    return keys;
}
}  // namespace

// The defaults form a chain from the back colour. Its red of 198 gives hover 198 + 12.75 = 211 and
// border 198 - 25.5 = 172. The border's own hover is 172 + 12.75 = 185, and its pressed colour
// steps down from that hover, 185 - 51 = 134. Changing one early link therefore moves several of
// the values listed here.
TEST(ButtonProperties, NewInstanceDerivesFromTheDefaultBackAndSavesOnlyTheFont) {
    RecordedButton b;
    b.InitProperties(kAmbient, true);
    EXPECT_EQ(b.BackColor(), Rgb(198, 197, 215));
    const std::vector<int32_t> derived = {b.BackColorHover(),    b.BackColorPressed(),   b.BackColorDisable(),
                                          b.LightColor(),        b.BorderColor(),        b.BorderColorHover(),
                                          b.BorderColorPressed(), b.BorderColorDisable(), b.ProgressColor(),
                                          b.InnerLineColor()};
    EXPECT_EQ(derived, (std::vector<int32_t>{Rgb(211, 210, 228), Rgb(172, 171, 189), Rgb(224, 223, 241),
                                             Rgb(255, 255, 255), Rgb(172, 171, 189), Rgb(185, 184, 202),
                                             Rgb(134, 133, 151), Rgb(198, 197, 215), Rgb(147, 146, 164),
                                             Rgb(255, 255, 255)}));
    EXPECT_TRUE(b.IsWinNT());
    EXPECT_EQ(b.Font(), kAmbient);
    EXPECT_TRUE(b.notices.empty());  // nothing set through a setter
    EXPECT_TRUE(b.log.empty());

    PropertySet saved;
    // The derived colours are all at their defaults and leave no key behind. Font is the
    // exception: it is stored even when it equals the ambient font passed in.
    b.WriteProperties(saved, kAmbient);
    EXPECT_EQ(Keys(saved), (std::vector<std::u16string>{u"Font"}));  // the ambient font itself, still stored
}

// A round trip: one button is changed and saved, a second one loads the set. Colours without a key
// must come out equal because both sides derive them in the same way from the colours that were
// written.
TEST(ButtonProperties, SaveWritesKeysOffTheirDefaultsInOrderAndLoadReadsThemBack) {
    RecordedButton b;
    b.InitProperties(kAmbient, true);
    b.SetCaption(u"确定");
    b.SetStyle(10);  // fore colours, back colour and its followers
    // Has to follow SetStyle, which sets the inner line colour again among the followers of the
    // back colour; set earlier, this value would be lost.
    b.SetInnerLineColor(Rgb(1, 2, 3));
    b.SetIconSize(16);
    b.SetStatus(1);
    b.SetTooltip(u"提示");
    b.SetValue(30);
    // One call accounts for four of the keys expected below, since the value is passed on to the
    // hover, pressed and disabled alphas.
    b.SetTransparent(40);
    PropertySet saved;
    b.WriteProperties(saved, kAmbient);
    // "Font" is first written between "InnerLineColor" and "Icon"; colours
    // that equal their derived defaults (style 10's hover, pressed and
    // disabled backs, its border's followers) are not written.
    EXPECT_EQ(Keys(saved), (std::vector<std::u16string>{
                               u"Caption", u"Transparent", u"TransparentHover", u"TransparentPressed",
                               u"TransparentDisable", u"Style", u"ShowCorner", u"ForeColor", u"ForeColorHover",
                               u"ForeColorPressed", u"BackColor", u"LightColor", u"BorderColor", u"InnerLineColor", u"Font",
                               u"IconSize", u"Status", u"TooltipText", u"Value"}));

    RecordedButton loaded;
    // The ambient font differs from the saved one on purpose, so the font check below can tell a
    // loaded font from a fallback to the container's.
    loaded.ReadProperties(saved, FontSpec{u"Arial", 12.0f});
    EXPECT_EQ(loaded.Caption(), u"确定");
    EXPECT_EQ(loaded.Style(), 10);
    EXPECT_FALSE(loaded.ShowCorner());
    EXPECT_EQ(loaded.ForeColor(), b.ForeColor());
    EXPECT_EQ(loaded.BackColor(), b.BackColor());
    EXPECT_EQ(loaded.BorderColor(), b.BorderColor());
    EXPECT_EQ(loaded.BorderColorHover(), b.BorderColorHover());  // derived on both sides alike
    EXPECT_EQ(loaded.LightColor(), b.LightColor());
    EXPECT_EQ(loaded.InnerLineColor(), Rgb(1, 2, 3));
    EXPECT_EQ(loaded.IconSize(), 16);
    EXPECT_EQ(loaded.Status(), 1);
    EXPECT_EQ(loaded.Tooltip(), u"提示");
    EXPECT_EQ(loaded.Value(), 30);
    EXPECT_EQ(loaded.TransparentDisable(), 40);
    EXPECT_EQ(loaded.Font(), kAmbient);  // the saved font, not the new container's
    // This flag was true on the saving button, but no key carries it, so loading leaves it false
    // here.
    EXPECT_FALSE(loaded.IsWinNT());
    EXPECT_TRUE(loaded.notices.empty());
    EXPECT_TRUE(loaded.log.empty());  // loading paints nothing and raises nothing
}

// Loading has to go from base colours to their followers, because a missing key takes a default
// computed from colours already read. Here the back colour has red 213, so the absent hover
// becomes 213 + 12.75 = 226. The border's pressed and disabled colours come from two different
// loaded keys.
TEST(ButtonProperties, LoadDerivesDefaultsFromWhatItHasReadSoFar) {
    PropertySet saved;
    saved.WriteColor(u"BackColor", 0xE1D6D5, 0);
    saved.WriteColor(u"BorderColor", Rgb(100, 100, 100), 0);
    // Deliberately unrelated to the border above: a hover derived from 100 would be 113. The
    // pressed colour can thus only match if it starts from this loaded value.
    saved.WriteColor(u"BorderColorHover", Rgb(50, 60, 70), 0);
    RecordedButton b;
    b.ReadProperties(saved, kAmbient);
    EXPECT_EQ(b.BackColorHover(), Rgb(226, 227, 238));
    EXPECT_EQ(b.ProgressColor(), AdjustColorLightness(0xE1D6D5, -0.2f));
    EXPECT_EQ(b.BorderColorPressed(), AdjustColorLightness(Rgb(50, 60, 70), -0.2f));  // from the loaded hover
    EXPECT_EQ(b.BorderColorDisable(), Rgb(126, 126, 126));                            // from the loaded border
}

// Raw text is put under two keys to make their conversion fail. 300 is not cut down to 255 but
// replaced by the default 0, and "big" gives style 15. The good keys Value and Caption still load,
// so one bad entry does not end the reading.
TEST(ButtonProperties, AKeyThatDoesNotConvertTakesItsDefaultAndLoadingGoesOn) {
    PropertySet saved;
    saved.SetValueText(u"TransparentHover", u"300");
    saved.SetValueText(u"Style", u"big");
    saved.WriteInt32(u"Value", 7, 0);
    saved.WriteText(u"Caption", u"x", u"");
    RecordedButton b;
    b.ReadProperties(saved, kAmbient);
    EXPECT_EQ(b.TransparentHover(), 0);
    EXPECT_EQ(b.Style(), 15);
    EXPECT_EQ(b.Value(), 7);
    EXPECT_EQ(b.Caption(), u"x");
    EXPECT_EQ(b.BackColorHover(), Rgb(211, 210, 228));
}

namespace {
// One row of the style table: the preset, then what it must leave in the corner flag, the fore
// colour and the back colour with its followers.
struct StyleCase {
    int32_t style;
    bool corner;
    int32_t fore;
    int32_t back, hover, pressed, disable, light, border;
};
}  // namespace

TEST(ButtonProperties, StylePresetsAndTheirDerivedColours) {
    // The literal is too large for int32_t and has an unsigned type, hence the explicit cast to
    // the negative number with the same bits.
    const int32_t text = static_cast<int32_t>(0x80000012);
    // Rows differ in the steps for light and border. Style 10 takes the back colour itself as
    // light and darkens the border by half: 192 - 127.5 = 64.5 gives 64 and 255 - 127.5 = 127.5
    // gives 128, ties going to the even number. Style 7 shows the lower bound, as 16 - 25.5 ends
    // at 0, and the hover blue of style 10 stays at 255.
    const StyleCase cases[] = {
        {0, false, text, Grey(230), Grey(230), Grey(230), Grey(230), Grey(230), Grey(204)},
        {18, false, text, Grey(230), Grey(230), Grey(230), Grey(230), Grey(230), Grey(204)},
        {10, false, text, Rgb(192, 192, 255), Rgb(205, 205, 255), Rgb(166, 166, 229), Rgb(218, 218, 255),
         Rgb(192, 192, 255), Rgb(64, 64, 128)},
        {7, true, 0xFFFFFF, Grey(16), Grey(29), Grey(0), Grey(42), Grey(144), Grey(0)},
        {20, true, text, Grey(255), Grey(255), Grey(229), Grey(255), Grey(255), Grey(102)},
        {23, true, text, Grey(255), Grey(255), Grey(229), Grey(255), Grey(255), Grey(166)},
        {15, true, text, Rgb(198, 197, 215), Rgb(211, 210, 228), Rgb(172, 171, 189), Rgb(224, 223, 241),
         Rgb(255, 255, 255), Rgb(172, 171, 189)},
    };
    for (const StyleCase& c : cases) {
        RecordedButton b;
        // Moves the border setting off 1 first, so that reading 1 afterwards proves the preset
        // wrote it.
        b.SetShowBorder(4);
        b.Clear();
        b.SetStyle(c.style);
        EXPECT_EQ(b.ShowBorder(), 1) << c.style;
        EXPECT_EQ(b.ShowCorner(), c.corner) << c.style;
        EXPECT_EQ(b.ForeColor(), c.fore) << c.style;
        EXPECT_EQ(b.ForeColorPressed(), c.fore) << c.style;
        EXPECT_EQ(b.ForeColorDisable(), 0x808080) << c.style;  // not touched
        EXPECT_EQ(b.BackColor(), c.back) << c.style;
        EXPECT_EQ(b.BackColorHover(), c.hover) << c.style;
        EXPECT_EQ(b.BackColorPressed(), c.pressed) << c.style;
        EXPECT_EQ(b.BackColorDisable(), c.disable) << c.style;
        EXPECT_EQ(b.LightColor(), c.light) << c.style;
        EXPECT_EQ(b.BorderColor(), c.border) << c.style;
        // However many properties a preset changes, it ends in a single repaint without fade.
        EXPECT_EQ(b.log, (std::vector<std::string>{"paint"})) << c.style;
    }
    // Covers the followers that the table has no columns for, and the full order of notices. Each
    // base colour is announced before the colours derived from it, and ForeColorDisable is missing
    // because presets leave it alone.
    RecordedButton flat;
    flat.Clear();
    flat.SetStyle(0);
    EXPECT_EQ(flat.BorderColorHover(), Grey(217));
    EXPECT_EQ(flat.BorderColorPressed(), Grey(166));
    EXPECT_EQ(flat.BorderColorDisable(), Grey(230));
    EXPECT_EQ(flat.ProgressColor(), Grey(179));
    EXPECT_EQ(flat.InnerLineColor(), Grey(255));
    EXPECT_EQ(flat.notices, (std::vector<std::u16string>{
                                u"Style", u"ShowBorder", u"ShowCorner", u"ForeColor", u"ForeColorHover",
                                u"ForeColorPressed", u"BackColor", u"BackColorHover", u"BackColorPressed",
                                u"BackColorDisable", u"LightColor", u"BorderColor", u"BorderColorHover",
                                u"BorderColorPressed", u"BorderColorDisable", u"ProgressColor", u"InnerLineColor"}));

    // 24 and unknown styles keep the back colour and take the standard row.
    RecordedButton themed;
    themed.SetBackColor(Rgb(100, 100, 100));
    themed.SetStyle(24);
    EXPECT_EQ(themed.BackColor(), Rgb(100, 100, 100));
    EXPECT_EQ(themed.LightColor(), AdjustColorLightness(Rgb(100, 100, 100), 0.5f));
    EXPECT_TRUE(themed.ShowCorner());
    // A back colour set later derives with the row of the style in force.
    RecordedButton ten;
    ten.SetStyle(10);
    ten.SetBackColor(Rgb(10, 20, 30));
    EXPECT_EQ(ten.LightColor(), Rgb(10, 20, 30));
    EXPECT_EQ(ten.BorderColor(), AdjustColorLightness(Rgb(10, 20, 30), -0.5f));
    RecordedButton standard;
    // The same back colour that style 10 brings, Rgb(192, 192, 255), but with no style set. The
    // standard row lightens 192 by 127.5, which stops at 255, and darkens the border only to 166
    // instead of 64.
    standard.SetBackColor(0xFFC0C0);
    EXPECT_EQ(standard.LightColor(), 0xFFFFFF);
    EXPECT_EQ(standard.BorderColor(), Rgb(166, 166, 229));
}

// A base colour overwrites its followers each time it changes, even those set by hand. The
// border's followers include the inner line colour. Setting a follower such as the hover back
// leaves the border as it is, whereas a new back colour replaces both.
TEST(ButtonProperties, BaseColoursDeriveTheirFollowersAndKeepSetOnesUntilTheBackChanges) {
    RecordedButton b;
    b.SetBorderColor(Rgb(0, 0, 200));
    EXPECT_EQ(b.notices, (std::vector<std::u16string>{u"BorderColor", u"BorderColorHover", u"BorderColorPressed",
                                                      u"BorderColorDisable", u"InnerLineColor"}));
    EXPECT_EQ(b.BorderColorHover(), Rgb(13, 13, 213));
    b.SetBackColorHover(Rgb(9, 9, 9));
    EXPECT_EQ(b.BorderColor(), Rgb(0, 0, 200));
    b.SetBackColor(Rgb(100, 100, 100));
    EXPECT_EQ(b.BorderColor(), Rgb(74, 74, 74));
    EXPECT_EQ(b.BackColorHover(), Rgb(113, 113, 113));

    // The disabled colour moves half the range away from the fore colour, and the last two rows
    // pin the turning point. 0x800000 is still lightened, 0 + 127.5 giving 128 in red and green,
    // while 0x800001 is darkened to black. The comparison is on the whole number, so blue in the
    // high byte weighs most.
    const struct {
        int32_t fore;
        int32_t disabled;
    } fores[] = {{0xFFFFFF, 0x808080}, {0, 0x808080}, {0x800000, Rgb(128, 128, 255)}, {0x800001, 0}};
    for (const auto& c : fores) {
        RecordedButton f;
        // Moves the fore colour off its initial 0. The setter ignores a value it already holds, so
        // the row with 0 would otherwise raise no notices.
        f.SetForeColor(0x123456);
        f.Clear();
        f.SetForeColor(c.fore);
        EXPECT_EQ(f.ForeColorDisable(), c.disabled) << c.fore;
        EXPECT_EQ(f.ForeColorHover(), c.fore);
        EXPECT_EQ(f.notices, (std::vector<std::u16string>{u"ForeColor", u"ForeColorHover", u"ForeColorPressed",
                                                          u"ForeColorDisable"}));
    }
}

// The theme colour replaces the back colour only as the source of some followers; the back colour
// itself stays. Index 9 works out to red 213 here: hover 213 + 12.75 = 226, pressed 213 - 25.5 =
// 187, border hover and progress 213 - 51 = 162, border pressed 213 - 76.5 = 136. The light colour
// still starts from the button's own back.
TEST(ButtonProperties, ThemeColourOverlaysHoverPressedBorderAndProgress) {
    RecordedButton b;
    b.SetBackColor(Rgb(10, 10, 10));
    b.Clear();
    b.SetThemeColor(9, -1);
    EXPECT_EQ(b.BackColorHover(), Rgb(226, 227, 238));
    EXPECT_EQ(b.BackColorPressed(), Rgb(187, 188, 199));
    EXPECT_EQ(b.BorderColorHover(), Rgb(162, 163, 174));
    EXPECT_EQ(b.ProgressColor(), Rgb(162, 163, 174));
    EXPECT_EQ(b.BorderColorPressed(), Rgb(136, 137, 148));
    EXPECT_EQ(b.LightColor(), AdjustColorLightness(Rgb(10, 10, 10), 0.5f));  // the own back colour
    EXPECT_EQ(b.BackColor(), Rgb(10, 10, 10));
    EXPECT_EQ(b.notices, (std::vector<std::u16string>{u"BackColorHover", u"BackColorPressed", u"LightColor",
                                                      u"BorderColorHover", u"BorderColorPressed", u"ProgressColor"}));
    EXPECT_EQ(b.log, (std::vector<std::string>{"paint fade"}));

    b.Clear();
    // With neither an index nor a colour given, the call does nothing at all, not even a repaint.
    b.SetThemeColor(-1, -1);
    EXPECT_TRUE(b.notices.empty());
    EXPECT_TRUE(b.log.empty());
    b.SetThemeColor(5, 0x0000FF);  // the colour wins over the index
    EXPECT_EQ(b.BackColorHover(), Rgb(255, 13, 13));
    b.SetThemeColor(17, -1);  // derives from -1, as kept
    EXPECT_EQ(b.BackColorHover(), AdjustColorLightness(-1, 0.05f));

    // Index 16 draws from the source it is given.
    RandomSource seeded(7), same(7);
    b.SetThemeColor(16, -1, seeded);
    // The second generator has the same seed and has not been drawn from, so its first number
    // repeats the one used inside the setter. An additional draw in the setter before this one
    // would break the match.
    const int32_t expected = RoundHalfEven(same.Next() * 16777215.0);
    EXPECT_EQ(b.BackColorPressed(), AdjustColorLightness(expected, -0.1f));
}

TEST(ButtonProperties, SeeThroughAlphasCascadeToTheLaterLooks) {
    RecordedButton b;
    b.SetTransparent(128);
    EXPECT_EQ(b.notices, (std::vector<std::u16string>{u"Transparent", u"TransparentHover", u"TransparentPressed",
                                                      u"TransparentDisable"}));
    // Gives the pressed alpha a value of its own, to show that the later hover call overwrites it
    // with 50 as well. The cascade runs forward only, so the normal alpha keeps 128.
    b.SetTransparentPressed(200);
    b.Clear();
    b.SetTransparentHover(50);
    EXPECT_EQ(b.notices, (std::vector<std::u16string>{u"TransparentHover", u"TransparentPressed", u"TransparentDisable"}));
    EXPECT_EQ(b.Transparent(), 128);
    EXPECT_EQ(b.TransparentHover(), 50);
    EXPECT_EQ(b.TransparentPressed(), 50);
    EXPECT_EQ(b.TransparentDisable(), 50);
}

// Two kinds of setter: the first five calls return early when the value is unchanged, while
// Status, Checked and Caption announce and repaint every time. For Caption both events fire before
// the repaint, so a handler runs while the old picture is still up.
TEST(ButtonProperties, SettersThatIgnoreTheValueTheyHoldAndThoseThatRepaintAnyway) {
    RecordedButton b;
    b.SetEnabled(true);
    b.SetBackColor(b.BackColor());
    b.SetTransparent(0);
    b.SetForeColor(0);
    b.SetLightColor(b.LightColor());
    EXPECT_TRUE(b.notices.empty());
    EXPECT_TRUE(b.log.empty());
    b.SetStatus(0);
    b.SetChecked(false);
    b.SetCaption(u"");
    EXPECT_EQ(b.notices, (std::vector<std::u16string>{u"Status", u"Checked", u"Caption"}));
    EXPECT_EQ(b.log, (std::vector<std::string>{"paint fade", "paint fade", "Change", "CaptionChange", "paint fade"}));

    // Enabled and Caption return the look to normal.
    b.SetStatus(2);
    b.SetEnabled(false);
    EXPECT_EQ(b.Status(), 0);
    b.SetStatus(1);
    b.SetCaption(u"a");
    EXPECT_EQ(b.Status(), 0);
    // Refresh and UseGDIPlus repaint without the fade, the tooltip keys not at all.
    b.Clear();
    b.SetRefresh(false);
    b.SetUseGDIPlus(true);
    b.SetTooltipTitle(u"t");
    b.SetToolTipIcon(1);
    EXPECT_EQ(b.log, (std::vector<std::string>{"paint", "paint"}));
    EXPECT_EQ(b.notices, (std::vector<std::u16string>{u"Refresh", u"UseGDIPlus", u"TooltipTitle", u"ToolTipIcon"}));
}

TEST(ButtonProperties, TimeCaptionsMustMatchThePattern) {
    RecordedButton b;
    b.SetTextFormat(1);
    b.Clear();
    b.SetCaption(u"12:34:56,789");
    EXPECT_EQ(b.Caption(), u"12:34:56,789");
    EXPECT_EQ(b.log, (std::vector<std::string>{"Change", "CaptionChange", "paint fade"}));
    EXPECT_EQ(b.notices, (std::vector<std::u16string>{u"Caption"}));
    // Each text breaks the pattern in one way: a one-digit hour, a point for the comma, nothing at
    // all, a fourth digit at the end, letters for digits. A refused text leaves the old caption
    // and raises neither events nor notices.
    for (const char16_t* dropped : {u"1:23:45,678", u"12:34:56.789", u"", u"12:34:56,7890", u"ab:cd:ef,ghi"}) {
        b.Clear();
        b.SetCaption(dropped);
        EXPECT_EQ(b.Caption(), u"12:34:56,789");
        EXPECT_TRUE(b.log.empty());
        EXPECT_TRUE(b.notices.empty());
    }
}

// The index is not stored but found by looking the caption up among the items, with case
// respected: "b" gives 1 and "B" gives -1. Setting an index works the other way round and copies
// the item into the caption. An index outside the list is ignored.
TEST(ButtonProperties, ListIndexAmongTheComboItems) {
    RecordedButton b;
    b.SetComboBoxItems(u"a|b|c");
    EXPECT_EQ(b.ListCount(), 3);
    b.SetCaption(u"b");
    EXPECT_EQ(b.ListIndex(), 1);
    b.SetCaption(u"B");
    EXPECT_EQ(b.ListIndex(), -1);
    b.Clear();
    b.SetListIndex(2);
    EXPECT_EQ(b.Caption(), u"c");
    EXPECT_EQ(b.log, (std::vector<std::string>{"paint fade"}));  // no Change
    EXPECT_EQ(b.notices, (std::vector<std::u16string>{u"ListIndex"}));
    for (const int32_t outside : {3, -1}) {
        b.Clear();
        b.SetListIndex(outside);
        EXPECT_EQ(b.Caption(), u"c");
        EXPECT_TRUE(b.notices.empty());
    }
    b.SetComboBoxItems(u"a||");
    EXPECT_EQ(b.ListCount(), 3);  // empty items count

    // A list without a separator is a case of its own: the index reads 0 whatever the caption
    // says, the count is 0, and setting index 0 changes nothing.
    RecordedButton single;
    single.SetComboBoxItems(u"abc");
    single.SetCaption(u"zzz");
    EXPECT_EQ(single.ListIndex(), 0);
    EXPECT_EQ(single.ListCount(), 0);
    single.Clear();
    single.SetListIndex(0);
    EXPECT_EQ(single.Caption(), u"zzz");
    EXPECT_TRUE(single.notices.empty());
}

TEST(ButtonProperties, ValueStaysWithinZeroAndMax) {
    RecordedButton b;
    b.SetValue(-5);
    EXPECT_EQ(b.Value(), 0);
    b.SetValue(150);
    EXPECT_EQ(b.Value(), 100);
    b.SetValue(80);
    b.Clear();
    // Lowering the maximum below the current 80 pulls the value down to 50, and the value is
    // announced before the maximum. The minimum has no such effect, so 20 is still accepted after
    // it becomes 60.
    b.SetMax(50);
    EXPECT_EQ(b.Value(), 50);
    EXPECT_EQ(b.notices, (std::vector<std::u16string>{u"Value", u"Max"}));
    b.SetMin(60);  // no bound
    EXPECT_EQ(b.Value(), 50);
    b.SetValue(20);
    EXPECT_EQ(b.Value(), 20);
}

TEST(ButtonProperties, ModeTimerAndPriorityCallIntoTheBehaviour) {
    RecordedButton b;
    b.SetMode(5);
    EXPECT_FALSE(b.ShowCorner());
    EXPECT_EQ(b.notices, (std::vector<std::u16string>{u"Mode", u"ShowCorner"}));
    // Mode 5 switched the corner off, but only at the moment it was set. The corner can be turned
    // on again afterwards without leaving the mode.
    b.SetShowCorner(true);
    EXPECT_EQ(b.Mode(), 5);
    b.Clear();
    b.SetMode(0);
    EXPECT_EQ(b.log, (std::vector<std::string>{"uncheck false", "paint fade"}));

    b.Clear();
    b.SetTimerEnabled(true);
    b.SetTimerType(1);  // a change while running restarts the timer
    b.SetTimerType(1);  // no change: only the notice
    EXPECT_EQ(b.log, (std::vector<std::string>{"start", "stop", "start"}));
    EXPECT_EQ(b.notices,
              (std::vector<std::u16string>{u"TimerEnabled", u"TimerEnabled", u"TimerType", u"TimerType"}));
    // Clear leaves the timer running, yet the priority call logs only itself, and the window width
    // adds no entry after it.
    b.Clear();
    b.SetThreadPriority(32);
    EXPECT_EQ(b.log, (std::vector<std::string>{"priority 32"}));
    b.SetWindowSizeMaxWidth(1000);
    EXPECT_EQ(b.log.size(), 1u);  // no repaint
}
