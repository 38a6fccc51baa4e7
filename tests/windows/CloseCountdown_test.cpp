#include "windows/CloseCountdown.h"

#include <gtest/gtest.h>

#include "app/ProgramValuesGuard.h"
#include "app/modLanguage.h"

TEST(WelcomeCountdown, SecondsHalveToEvenAtTheEdges) {
    // (3100 - t) / 100: 30.5 at 50 and 29.5 at 150 both go to 30.
    const struct {
        int32_t ticks, seconds;
    } cases[] = {{0, 31}, {49, 31}, {50, 30}, {150, 30}, {151, 29}, {249, 29}, {250, 28},
                 {2949, 2}, {2950, 2}, {2951, 1}, {3000, 1}};
    for (const auto& c : cases) EXPECT_EQ(WelcomeSecondsLeft(c.ticks), c.seconds) << c.ticks;
}

TEST(WelcomeCountdown, CaptionAndAboutLineUseTheTextsInForce) {
    ProgramValuesGuard keep;
    FillLanguageTexts(Language(), nullptr, u"Quillmara 1.0 beta", u"Quillmara");
    EXPECT_EQ(WelcomeCountdownCaption(0), u"31s 自动关闭窗口 (Esc)");
    EXPECT_EQ(WelcomeCountdownCaption(3000), u"1s 自动关闭窗口 (Esc)");
    EXPECT_EQ(AboutCountdownLine(0), u"30s 自动关闭窗口");
    EXPECT_EQ(AboutCountdownLine(30), u"0s 自动关闭窗口");
}

TEST(WelcomeTickCount, CountsTensOfMillisecondsAndLeavesHeldTimeOut) {
    WelcomeTickCount count;
    count.Start(1000);
    EXPECT_EQ(count.At(1000), 0);
    EXPECT_EQ(count.At(1509), 50);
    count.Hold(true, 2000);
    count.Hold(true, 2500);  // a second hold keeps the first one's start
    EXPECT_TRUE(count.Held());
    EXPECT_EQ(count.At(9000), 100);  // frozen while held
    count.Hold(false, 12000);
    count.Hold(false, 13000);  // resuming twice adds nothing
    EXPECT_EQ(count.At(12000), 100);
    EXPECT_EQ(count.At(13000), 200);
    // A clock that steps back before the start counts as no time.
    EXPECT_EQ(count.At(0), 0);
    count.Start(5000);
    EXPECT_EQ(count.At(5100), 10);
}
