// The toolbar alphas and which control takes which, against the window's
// summary: bars always a; scheme button, corner button and pop-up panel
// only while shown; the crop buttons and panels only in the all-controls
// mode while shown; the fields always, a2 or (buttons only) 0.
#include "mainwindow/ToolbarAlpha.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

TEST(ToolbarAlpha, AlphaFromTheOpacityIndex) {
    struct Case {
        const char16_t* tag;
        bool opaque;
        int a, a2;
    } cases[] = {
        {u"0", false, 150, 120}, {u"4", false, 90, 60}, {u"9", false, 15, 0}, {u"8", false, 30, 0},
        {u"7", false, 45, 15},   {u"0", true, 0, 0},    {u"9", true, 0, 0},
        {u"", false, 90, 60},     // no number: the default index 4
        {u"x", false, 90, 60},
        {u"11", false, 0, 0},     // past the menu's range: not below 0
        {u"-8", false, 255, 225},  // nor above 255
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const ToolbarAlpha alpha = ToolbarAlphaFor(cases[i].tag, cases[i].opaque);
        EXPECT_EQ(alpha.a, cases[i].a) << "case " << i;
        EXPECT_EQ(alpha.a2, cases[i].a2) << "case " << i;
    }
}

namespace {
using Key = std::pair<std::u16string, int16_t>;

std::map<Key, int> Apply(const ToolbarAlpha& alpha, bool buttonsOnly, const std::set<Key>& hidden) {
    std::map<Key, int> set;
    for (const AlphaSetting& s :
         PlanToolbarAlpha(alpha, buttonsOnly, [&](std::u16string_view name, int16_t index) {
             return !hidden.count({std::u16string(name), index});
         })) {
        set[{std::u16string(s.name), s.index}] = s.alpha;
    }
    return set;
}

const Key kBars[] = {{u"ctlScrollbar1", -1}, {u"ctlScrollbar2", -1}, {u"Button1", -1}, {u"Button2", -1}};
const Key kPanels[] = {{u"Listbox1", -1}, {u"Listbox2", -1}, {u"Listbox3", -1}};
const Key kFields[] = {{u"Text1", -1}, {u"Text2", -1}};
const Key kCropButtons[] = {{u"Button5", 0}, {u"Button5", 1}};
}  // namespace

TEST(ToolbarAlpha, EverythingShownInEachMode) {
    const ToolbarAlpha alpha{90, 60};
    std::map<Key, int> all = Apply(alpha, false, {});
    for (const Key& k : kBars) EXPECT_EQ(all[k], 90);
    for (const Key& k : kPanels) EXPECT_EQ(all[k], 90);
    for (const Key& k : kCropButtons) EXPECT_EQ(all[k], 90);
    for (const Key& k : kFields) EXPECT_EQ(all[k], 60);
    EXPECT_EQ(all[Key(u"Button3", -1)], 60);
    EXPECT_EQ(all[Key(u"Button4", -1)], 90);
    EXPECT_EQ(all[Key(u"Listbox4", -1)], 60);
    EXPECT_EQ(all.size(), 4u + 3 + 2 + 2 + 3);

    // Switching to buttons only: panels and fields drop to 0, the bars keep
    // a and the crop toolbar's buttons are not touched.
    std::map<Key, int> buttons = Apply(alpha, true, {});
    for (const Key& k : kBars) EXPECT_EQ(buttons[k], 90);
    for (const Key& k : kPanels) EXPECT_EQ(buttons[k], 0);
    for (const Key& k : kFields) EXPECT_EQ(buttons[k], 0);
    for (const Key& k : kCropButtons) EXPECT_FALSE(buttons.count(k));
    EXPECT_EQ(buttons[Key(u"Button3", -1)], 60);
    EXPECT_EQ(buttons.size(), 4u + 3 + 3 + 2);
}

TEST(ToolbarAlpha, HiddenControlsKeepTheirValuesButBarsAndFieldsAreSet) {
    std::set<Key> hidden = {{u"Button3", -1}, {u"Button4", -1}, {u"Listbox4", -1}, {u"Button5", 0},
                            {u"Button5", 1}, {u"Text1", -1},    {u"Text2", -1}};
    for (const Key& k : kBars) hidden.insert(k);
    for (const Key& k : kPanels) hidden.insert(k);
    for (bool buttonsOnly : {false, true}) {
        std::map<Key, int> set = Apply(ToolbarAlpha{150, 120}, buttonsOnly, hidden);
        for (const Key& k : kBars) EXPECT_EQ(set[k], 150);
        for (const Key& k : kFields) EXPECT_EQ(set[k], buttonsOnly ? 0 : 120);
        EXPECT_EQ(set.size(), 6u) << buttonsOnly;
    }
}

TEST(ToolbarAlpha, RowsOfBothModesComeBeforeTheCropToolbarIsPainted) {
    bool pastToolbar = false;
    for (const AlphaSetting& s : PlanToolbarAlpha({90, 60}, false, [](auto, auto) { return true; })) {
        if (!s.beforeCropToolbar) pastToolbar = true;
        EXPECT_FALSE(pastToolbar && s.beforeCropToolbar) << "a row of both modes after one of a mode";
    }
    EXPECT_TRUE(pastToolbar);
}
