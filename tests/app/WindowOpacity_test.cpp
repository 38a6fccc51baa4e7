/*
 * Pins the opacity steps: main window choices 0 to 3 rise by 15 from 195 and choice 4 yields no
 * value, whereas a secondary window gets 255 for 4.
 */
#include "app/WindowOpacity.h"

#include <gtest/gtest.h>

TEST(WindowOpacity, MainAndSecondaryRules) {
    const int16_t main[] = {195, 210, 225, 240};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(MainWindowOpacityAlpha(i), main[i]);
    EXPECT_EQ(MainWindowOpacityAlpha(4), std::nullopt);
    EXPECT_EQ(SecondaryWindowAlpha(5), 270);  // the default: out of range, not layered
    EXPECT_EQ(SecondaryWindowAlpha(4), 255);
    EXPECT_EQ(SecondaryWindowAlpha(0), 195);
}
