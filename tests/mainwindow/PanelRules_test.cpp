// The settings panel's slide positions and the splitter bars' hover zones.
#include "mainwindow/PanelRules.h"

#include <gtest/gtest.h>

namespace {
std::vector<int16_t> Lefts(const std::vector<SlideStep>& steps) {
    std::vector<int16_t> out;
    for (const SlideStep& s : steps) out.push_back(s.left);
    return out;
}
}  // namespace

TEST(PanelRules, SlideOfThe210PanelOnGenerationOne) {
    const auto closing = SettingsPanelSlideSteps(true, 0, 210, 1);
    EXPECT_EQ(Lefts(closing), (std::vector<int16_t>{0, -30, -60, -90, -120, -150, -180, -210}));
    for (const SlideStep& s : closing) EXPECT_TRUE(s.pumpMessages) << s.left;
    const auto opening = SettingsPanelSlideSteps(false, -210, 210, 1);
    EXPECT_EQ(Lefts(opening), (std::vector<int16_t>{-210, -180, -150, -120, -90, -60, -30, 0}));
    for (const SlideStep& s : opening) EXPECT_TRUE(s.pumpMessages) << s.left;
}

TEST(PanelRules, OtherSystemsMoveInOneStep) {
    for (int32_t generation : {0, 2}) {
        EXPECT_EQ(Lefts(SettingsPanelSlideSteps(true, 0, 210, generation)), (std::vector<int16_t>{-210}));
        EXPECT_EQ(Lefts(SettingsPanelSlideSteps(false, -210, 210, generation)), (std::vector<int16_t>{0}));
    }
}

TEST(PanelRules, OddStartsAndWidths) {
    // Closing from where a layout left a half-slid panel (-7): the counter
    // runs -7, -37, ... and lets messages run only at multiples of 5.
    const auto from7 = SettingsPanelSlideSteps(true, -7, 100, 1);
    EXPECT_EQ(Lefts(from7), (std::vector<int16_t>{-7, -37, -67, -97}));
    for (const SlideStep& s : from7) EXPECT_FALSE(s.pumpMessages);
    // 100 wide: opening stops at -10, the layout after it puts the panel at 0.
    EXPECT_EQ(Lefts(SettingsPanelSlideSteps(false, -100, 100, 1)), (std::vector<int16_t>{-100, -70, -40, -10}));
    // A closed panel asked to close again ends where it stands.
    EXPECT_EQ(Lefts(SettingsPanelSlideSteps(true, -210, 210, 1)), (std::vector<int16_t>{-210}));
    EXPECT_TRUE(SettingsPanelSlideSteps(true, -300, 210, 1).empty());
}

TEST(PanelRules, HoverZonesExcludeTheirBounds) {
    struct Case {
        float at;
        bool opens;
    } settings[] = {{100, false}, {101, true}, {150, true}, {299, true}, {300, false}, {0, false}, {500, false}},
      elements[] = {{400, false}, {401, true}, {500, true}, {599, true}, {600, false}, {50, false}};
    for (const Case& c : settings) EXPECT_EQ(SettingsBarHoverZone(600, c.at), c.opens) << c.at;
    for (const Case& c : elements) EXPECT_EQ(ElementBarHoverZone(1000, c.at), c.opens) << c.at;
}
