/*
 * Checks the field's property logic without a window: tests write properties, then compare the
 * values read back and the order in which the host heard of them. A FieldFixture joins the model
 * to a fake edit box and to a host that appends reports, repaints and events as strings to one
 * trace. Where setup writes come first, the trace is cleared after them, or their entries would be
 * compared too. Saving and loading go through a PropertySet, with a second fixture as reader in
 * the round trip.
 */
#include "controls/text/FieldModel.h"

#include <gtest/gtest.h>

#include "FieldTestDoubles.h"
#include "base/ColorRoutines.h"

using Trace = std::vector<std::string>;

// A bound that would meet or cross the other stops one away from it, and the value is then pulled
// into the new range. Writing max 5 over min 10 gives 11; writing min 100 under max 100 gives 99
// and lifts the value from 0 to 99. A negative minimum becomes 0.
TEST(FieldModel, ProgressWritesKeepMinBelowMaxAndValueBetween) {
    struct Case {
        const char* what;
        int32_t min, max, value;  // before
        char prop;                // 'M' max, 'm' min, 'v' value
        int32_t written;
        int32_t wantMin, wantMax, wantValue;
    };
    const Case cases[] = {
        {"max 0 with min 0", 0, 100, 0, 'M', 0, 0, 1, 0},
        {"max 5 with min 10", 10, 100, 10, 'M', 5, 10, 11, 10},
        {"max 20 lowers value 50", 0, 100, 50, 'M', 20, 0, 20, 20},
        {"min 100 with max 100", 0, 100, 0, 'm', 100, 99, 100, 99},
        {"min -5", 0, 100, 0, 'm', -5, 0, 100, 0},
        {"value 150", 0, 100, 0, 'v', 150, 0, 100, 100},
        {"value -3", 0, 100, 0, 'v', -3, 0, 100, 0},
    };
    for (const Case& c : cases) {
        FieldFixture f;
        f.field.SetMin(c.min);
        f.field.SetMax(c.max);
        f.field.SetValue(c.value);
        f.host.trace.clear();
        if (c.prop == 'M') f.field.SetMax(c.written);
        if (c.prop == 'm') f.field.SetMin(c.written);
        if (c.prop == 'v') f.field.SetValue(c.written);
        EXPECT_EQ(f.field.Min(), c.wantMin) << c.what;
        EXPECT_EQ(f.field.Max(), c.wantMax) << c.what;
        EXPECT_EQ(f.field.Value(), c.wantValue) << c.what;
        // rfind at position 0 is a starts-with test. A Change, ValueChange or TextChange entry
        // fails here, so clamping must stay free of events.
        for (const std::string& t : f.host.trace) EXPECT_TRUE(t.rfind("report", 0) == 0 || t.rfind("paint", 0) == 0) << t;
    }
}

TEST(FieldModel, LoweringTheMaximumReportsTheValueFirst) {
    FieldFixture f;
    f.field.SetValue(50);
    f.host.trace.clear();
    f.field.SetMax(20);
    // The value drops from 50 to 20 with its own report and repaint first, so it is already in
    // range when Max is reported.
    EXPECT_EQ(f.host.trace, (Trace{"report Value", "paint 0", "report Max", "paint 0"}));
}

// Styles 17 and -1 end in the same colours, white with black progress, while 99 has a row of its
// own. The style number is kept as written even then.
TEST(FieldModel, StylePresets) {
    struct Case {
        int32_t style;
        int32_t back, progress, border;
    };
    const Case cases[] = {
        {0, 0xFFFFFF, 0x30B6FF, 0xE5E5E5},
        {5, 0xC5BBB4, 0x625E5A, AdjustColorLightness(0xC5BBB4, -0.1f)},
        {8, 0xFFFFFF, 0x000000, 0xE5E5E5},
        {12, 0xE1D6D5, 0xAEA3A2, 0xC7BCBB},
        {14, 0xAF9E9F, 0x8F8F8F, AdjustColorLightness(0xAF9E9F, -0.1f)},
        {99, 0xE6E6E6, 0xE4AD89, AdjustColorLightness(0xE6E6E6, -0.1f)},
        {-1, 0xFFFFFF, 0x000000, 0xE5E5E5},
        {17, 0xFFFFFF, 0x000000, 0xE5E5E5},
    };
    for (const Case& c : cases) {
        FieldFixture f;
        // A background that no row expects, so the white rows pass only if the style really writes
        // it.
        f.field.SetBackColor(0x123456);
        f.field.SetStyle(c.style);
        EXPECT_EQ(f.field.Style(), c.style);
        EXPECT_EQ(f.field.BackColor(), c.back) << c.style;
        EXPECT_EQ(f.edit.back, c.back) << c.style;
        EXPECT_EQ(f.field.ProgressColor(), c.progress) << c.style;
        EXPECT_EQ(f.field.BorderColor(), c.border) << c.style;
    }
}

TEST(FieldModel, StyleFourKeepsTheBackgroundAndWritesTheProgressColour) {
    FieldFixture f;
    f.field.SetBackColor(0x123456);
    const int32_t border = f.field.BorderColor();
    f.host.trace.clear();
    f.field.SetStyle(4);
    EXPECT_EQ(f.field.BackColor(), 0x123456);
    EXPECT_EQ(f.field.BorderColor(), border);
    EXPECT_EQ(f.field.ProgressColor(), 0x82502D);
    // The progress colour is written twice, each time with a report and a repaint, after the
    // style's own report. A BackColor or BorderColor entry would mean that the style touched what
    // it should leave alone.
    EXPECT_EQ(f.host.trace,
              (Trace{"report Style", "report ProgressColor", "paint 0", "report ProgressColor", "paint 0"}));
}

TEST(FieldModel, BackColorDerivesTheBorderAndReportsBoth) {
    FieldFixture f;
    f.field.SetBackColor(0xFFFFFF);
    EXPECT_EQ(f.field.BorderColor(), 0xE5E5E5);
    EXPECT_EQ(f.host.trace, (Trace{"report BackColor", "report BorderColor", "paint 0"}));
}

TEST(FieldModel, ModeSideEffectsStoreTheTextWithoutTextChange) {
    FieldFixture f;
    f.field.SetModeStyle(2);
    EXPECT_EQ(f.field.Text(), u"FFFFFF");
    f.field.SetModeStyle(0);
    EXPECT_EQ(f.field.Text(), u"FFFFFF");
    FontSpec font;
    font.size = 10;
    f.field.SetFont(font);
    f.field.SetModeStyle(5);
    EXPECT_EQ(f.field.Text(), u"Trebuchet MS, 10, False, False, 0, False, False, 400");
    for (const std::string& t : f.host.trace) EXPECT_NE(t, "TextChange");
    for (const std::string& t : f.host.trace) EXPECT_NE(t, "report ModeStyle");
}

// The index is that of the first exact, case-sensitive match: a in a|b|a gives 0, A gives -1.
// Empty parts count, so x||y| has four items and the empty text is found at 1. Without items the
// index is 0 and the count is an empty text, which is why counts are compared as text.
TEST(FieldModel, ListIndexAndListCountReadTheItemsAsWritten) {
    struct Case {
        const char16_t* items;
        const char16_t* text;
        int32_t index;
        const char16_t* count;
    };
    const Case cases[] = {
        {u"", u"a", 0, u""},        {u"a|b|a", u"a", 0, u"3"}, {u"a|b|a", u"A", -1, u"3"},
        {u"a|b|a", u"c", -1, u"3"}, {u"x", u"x", 0, u"1"},     {u"x||y|", u"", 1, u"4"},
        {u"#YesNo#", u"Yes", -1, u"1"},  // a macro is not expanded here
    };
    for (const Case& c : cases) {
        FieldFixture f;
        f.field.SetComboBoxItems(c.items);
        f.field.SetText(c.text);
        EXPECT_EQ(f.field.ListIndex(), c.index) << U16ToUtf8(c.items) << " / " << U16ToUtf8(c.text);
        EXPECT_EQ(f.field.ListCount(), c.count) << U16ToUtf8(c.items);
    }
}

// Writing an index expands the macro, which reading does not: #YesNo# offers Yes at 0 and No at 1.
// The mode then decides whether ValueChange precedes the repaint.
TEST(FieldModel, ListIndexWritesNeedItemsAndASymbol) {
    FieldFixture f;
    f.field.SetComboBoxItems(u"#YesNo#");
    f.field.SetListIndex(1);  // no symbol: nothing
    EXPECT_EQ(f.field.Text(), u"");
    f.field.SetShowDropDownSymbol(6);
    f.host.trace.clear();
    f.field.SetListIndex(1);  // mode 0: the text, no event
    EXPECT_EQ(f.field.Text(), u"No");
    EXPECT_EQ(f.host.trace, (Trace{"paint 0"}));
    f.field.SetModeStyle(1);
    f.host.trace.clear();
    f.field.SetListIndex(0);
    EXPECT_EQ(f.field.Text(), u"Yes");
    EXPECT_EQ(f.host.trace, (Trace{"ValueChange", "paint 0"}));
    f.host.trace.clear();
    f.field.SetListIndex(2);  // outside the items: nothing
    f.field.SetListIndex(-1);
    EXPECT_EQ(f.field.Text(), u"Yes");
    EXPECT_TRUE(f.host.trace.empty());
}

TEST(FieldModel, AnEmptyItemsTextKeepsTheOldChoices) {
    FieldFixture f;
    f.field.SetComboBoxItems(u"a|b");
    f.field.SetComboBoxItems(u"");
    EXPECT_EQ(f.host.choices, (std::vector<std::u16string>{u"a", u"b"}));
    EXPECT_EQ(f.field.Choices().size(), 2u);
}

TEST(FieldModel, EnabledRecoloursTheEditBoxOnlyOnAChange) {
    FieldFixture f;
    f.field.SetForeColor(0x0000FF);
    f.host.trace.clear();
    f.field.SetEnabled(true);
    EXPECT_TRUE(f.host.trace.empty());
    f.field.SetEnabled(false);
    EXPECT_EQ(f.field.ForeColor(), MakeRGB(161, 161, 146));
    EXPECT_EQ(f.edit.back, MakeRGB(235, 235, 228));
    EXPECT_EQ(f.host.trace, (Trace{"frame " + std::to_string(MakeRGB(191, 167, 128)), "report Enabled", "paint 0"}));
    PropertySet saved;
    f.field.WriteProperties(saved);
    // The grey is what gets saved while disabled. The fallback 0 differs from it, so this also
    // proves that the key was written.
    EXPECT_EQ(saved.ReadColor(u"ForeColor", 0), MakeRGB(161, 161, 146));
    f.field.SetEnabled(true);
    EXPECT_EQ(f.field.ForeColor(), 0x0000FF);
    EXPECT_EQ(f.edit.back, 0xFFFFFF);
}

TEST(FieldModel, RefreshPaintsWithoutFadeAndTypingFollowsTheEditBox) {
    FieldFixture f;
    f.field.SetRefresh(true);
    EXPECT_EQ(f.host.trace, (Trace{"paint 0 nofade", "report Refresh"}));
    f.host.trace.clear();
    // Setting the fake's text stands for typing: it calls back into the model, which raises Change
    // and ValueChange but neither reports nor repaints. A write through the model gives a report,
    // TextChange and a repaint instead.
    f.edit.SetText(u"a");
    f.edit.SetText(u"ab");
    EXPECT_EQ(f.field.Text(), u"ab");
    EXPECT_EQ(f.host.trace, (Trace{"Change", "ValueChange", "Change", "ValueChange"}));
    f.host.trace.clear();
    f.field.SetText(u"x");
    EXPECT_EQ(f.host.trace, (Trace{"report Text", "TextChange", "paint 0"}));
}

TEST(FieldModel, ANewControlSavesOnlyWhatDiffersFromTheDefaults) {
    FieldFixture f;
    PropertySet saved;
    f.field.WriteProperties(saved);
    std::vector<std::u16string> keys;
    for (const auto& e : saved.Entries()) keys.push_back(e.key);
    // These three start with values other than the defaults their keys are saved against, so an
    // untouched control still writes them. BorderColor is created as 0xE5E5E5, while its absent
    // key reads as 0xBA9EA0. The order of writing is compared too.
    EXPECT_EQ(keys, (std::vector<std::u16string>{u"Locked", u"BorderColor", u"BorderColorOver"}));
    EXPECT_EQ(saved.ReadColor(u"BorderColor", 0), 0xE5E5E5);
    EXPECT_EQ(saved.ReadColor(u"BorderColorOver", 1), 0);
    EXPECT_EQ(saved.ValueText(u"Locked"), u"False");
}

TEST(FieldModel, SavedSetRoundTrip) {
    FieldFixture f;
    f.field.SetStyle(12);
    f.field.SetText(u"状态");
    f.field.SetAlignment(2);
    f.field.SetModeStyle(1);
    f.field.SetComboBoxItems(u"a|b");
    f.field.SetTransparent(128);
    f.field.SetTitleText(u"标题");
    f.field.SetMax(250);
    f.field.SetValue(30);
    PropertySet saved;
    f.field.WriteProperties(saved);

    FieldFixture g;
    g.field.ReadProperties(saved);
    EXPECT_EQ(g.field.Style(), 12);
    EXPECT_EQ(g.field.BackColor(), 0xE1D6D5);
    EXPECT_EQ(g.edit.back, 0xE1D6D5);
    EXPECT_EQ(g.field.BorderColor(), 0xC7BCBB);
    EXPECT_EQ(g.field.ProgressColor(), 0xAEA3A2);
    EXPECT_EQ(g.field.Text(), u"状态");
    EXPECT_EQ(g.edit.text, u"状态");
    EXPECT_EQ(g.field.Alignment(), 2);
    EXPECT_EQ(g.edit.alignment, 2);
    EXPECT_EQ(g.field.ModeStyle(), 1);
    EXPECT_EQ(g.field.Transparent(), 128);
    EXPECT_EQ(g.field.TitleText(), u"标题");
    EXPECT_EQ(g.field.Max(), 250);
    EXPECT_EQ(g.field.Value(), 30);
    // The saved choices fill the list box.
    EXPECT_EQ(g.field.Choices(), (std::vector<std::u16string>{u"a", u"b"}));
}

TEST(FieldModel, ReadingTakesDefaultsForAbsentKeysAndKeepsUnreadableOnes) {
    PropertySet saved;
    // Max is raised from 0 to 1, and the value 7 is then cut to that 1. Checked against the
    // initial maximum of 100 instead, the value would stay 7.
    saved.SetValueText(u"Max", u"0");
    saved.SetValueText(u"Value", u"7");
    saved.SetValueText(u"BorderColorOver", u"zz");
    saved.SetValueText(u"Text", u"\"abc\"");
    FieldFixture f;
    f.field.ReadProperties(saved);
    EXPECT_EQ(f.field.Max(), 1);    // clamped as a write would
    EXPECT_EQ(f.field.Value(), 1);  // within the loaded range
    EXPECT_EQ(f.field.BorderColor(), 0xBA9EA0);   // absent: the key's default
    EXPECT_EQ(f.field.BorderColorFocus(), 0);     // unreadable: as created
    EXPECT_EQ(f.field.ForeColor(), static_cast<int32_t>(0x80000008));
    // The edit box takes the text, and its change handling runs.
    EXPECT_EQ(f.host.trace, (Trace{"font Trebuchet MS", "Change", "ValueChange"}));
    // Nothing else: no report and no repaint.
}

TEST(FieldModel, BothBackColorReadsFindTheOneStoredValue) {
    PropertySet saved;
    saved.WriteColor(u"BackColor", 0xFFFFFF, static_cast<int32_t>(0x80000005));
    FieldFixture f;
    f.field.ReadProperties(saved);
    EXPECT_EQ(f.edit.back, 0xFFFFFF);
    EXPECT_EQ(f.field.BackColor(), 0xFFFFFF);
    PropertySet none;
    FieldFixture g;
    g.field.ReadProperties(none);
    // With the key absent the two reads part: the edit box falls back to 0x80000005, the field to
    // white. Merging them into one read would change one of the results.
    EXPECT_EQ(g.edit.back, static_cast<int32_t>(0x80000005));
    EXPECT_EQ(g.field.BackColor(), 0xFFFFFF);
}
