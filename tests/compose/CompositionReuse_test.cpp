// The work area's background and rulers kept between compositions: drawn
// once, put back while everything that shapes them stays, drawn anew when
// any of it changes, never kept without a background, and counted in the
// composition's budget. (That the put-back work area is the drawn one, byte
// for byte, the Windows test of the same name shows.)
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CompositionFixtures.h"
#include "compose/CompositionBudget.h"

namespace {
class WorkAreaReuseTest : public CompositionTest {
protected:
    void SetUp() override {
        CompositionTest::SetUp();
        Set(u"ImageSize", u"300x200");
        host->options[ComposeOption::OutputInfo] = true;
        Source(u"D:\\a.jpg", "70x46");
        composition->OpenImage(u"D:\\a.jpg");
    }
    // What the last composition did on the work area.
    Lines WorkArea() const { return toolkit.Only({"work area", "show"}); }
    void Compose() {
        toolkit.log.clear();
        toolkit.rulerLabels.clear();
        composition->CreateImage();
    }
};

TEST_F(WorkAreaReuseTest, TheBackgroundAndRulersArePutBackWhileWhatShapesThemStays) {
    EXPECT_EQ(WorkArea(), (Lines{"work area 0 1280x1024", "work area kept 1280x1024", "show output at 491,390"}));
    EXPECT_FALSE(toolkit.rulerLabels.empty());
    Compose();
    EXPECT_EQ(WorkArea(), (Lines{"work area put back 1280x1024", "show output at 491,390"}));
    EXPECT_TRUE(toolkit.rulerLabels.empty()) << "no ruler drawn again";
    // A drag's composition puts it back too.
    App().DragInProgress = true;
    Compose();
    App().DragInProgress = false;
    EXPECT_EQ(WorkArea(), (Lines{"work area put back 1280x1024", "show output at 491,390"}));

    struct Edit {
        const char* what;
        std::function<void()> apply;
        Lines drawn;  // the work area's calls of the composition after it
    };
    const Edit edits[] = {
        {"another background", [&] { host->radios[ComposeRadio::CreateCheckerBoard] = 2; },
         {"work area 2 1280x1024", "work area kept 1280x1024", "show output at 491,390"}},
        {"the frame colour under background 1",
         [&] {
             host->radios[ComposeRadio::CreateCheckerBoard] = 1;
             Compose();
             Set(u"ImageFrameColor", u"123456");
         },
         {"work area 1 1280x1024", "work area kept 1280x1024", "show output at 491,390"}},
        {"the rulers off", [&] { host->options[ComposeOption::OutputInfo] = false; },
         {"work area 1 1280x1024", "work area kept 1280x1024", "show output at 491,390"}},
        {"another quality", [&] { host->options[ComposeOption::HighQuality] = false; },
         {"work area 1 1280x1024", "work area kept 1280x1024", "show output at 491,390"}},
        {"another output size", [&] { Set(u"ImageSize", u"320x200"); },
         {"work area 1 1280x1024", "work area kept 1280x1024", "show output at 481,390"}},
        {"a work area of another size", [&] { Set(u"ImageSize", u"1300x200"); },
         {"work area 1 1420x1024", "work area kept 1420x1024", "show output at 61,390"}},
        {"the status bar's height", [&] { host->statusBarHeight = 40; },
         {"work area 1 1420x1024", "work area kept 1420x1024", "show output at 61,381"}},
        // Without a background the work area keeps what it shows: the
        // picture and the rulers go over it, nothing is kept.
        {"no background", [&] { host->radios[ComposeRadio::CreateCheckerBoard] = 9; }, {"show output at 61,381"}},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        e.apply();
        Compose();
        EXPECT_EQ(WorkArea(), e.drawn);
        Compose();
        if (e.drawn.size() == 3)
            EXPECT_EQ(WorkArea(), (Lines{"work area put back " + e.drawn[0].substr(12), e.drawn[2]}));
        else
            EXPECT_EQ(WorkArea(), e.drawn);
    }
}

TEST_F(WorkAreaReuseTest, WithoutReuseEveryCompositionDrawsThem) {
    composition->SetReuse(false);
    for (int i = 0; i < 2; ++i) {
        Compose();
        EXPECT_EQ(WorkArea(), (Lines{"work area 0 1280x1024", "show output at 491,390"}));
        EXPECT_FALSE(toolkit.rulerLabels.empty());
    }
}

TEST(CompositionBudgetReuse, AKeptWorkAreaCountsOnceMore) {
    CompositionSizes s;
    s.output = {800, 600};
    s.screen = {1280, 1024};
    EXPECT_EQ(CompositionBytes(s), 4LL * (6 * 800 * 600 + 1280 * 1024));
    s.workAreaKept = true;
    EXPECT_EQ(CompositionBytes(s), 4LL * (6 * 800 * 600 + 2 * 1280 * 1024));
}
}  // namespace
