/*
 * Runs the mask menu's commands by name through the form's command table and checks what they
 * leave behind: the stored setting, the mask kind, the placement rows, the crop region and the
 * number of compose requests. Each test starts with rows and crop region moved away from their
 * reset values, so that a reset can be told from no change. Hooks stand for the template picker
 * and the crop view, and small files made in the mask folder are the candidates for a random pick.
 */
#include "mainwindow/menus/MaskMenu_win.h"

#include "ConcernFixture_win.h"
#include "base/Text.h"
#include "forms/CommandTable.h"

namespace {
class MaskMenuTest : public ConcernTest {
protected:
    void SetUp() override {
        // The base set-up comes first, because the commands are registered on the context it
        // prepares.
        ConcernTest::SetUp();
        RegisterMaskMenu(context, random);
        pickerShown = 0;
        // The hooks are set after the commands are registered, and tests replace them again later,
        // so the commands must use the hook in force when they run.
        hooks.showTemplatePicker = [this] { ++pickerShown; };
        // Placement rows moved away from their reset values.
        rows.SetListFromKey(u"ImagePos", u"5x6");
        rows.SetListFromKey(u"ImageSize2", u"50x60");
        rows.SetListFromKey(u"ImageRotate", u"30");
        rows.SetListFromKey(u"ImageCanvasRotate", u"10");
        rows.SetListFromKey(u"ImageFlip", u"水平");
        state.CropRegion = {1, 2, 3, 4};
    }
    // The file only has to exist; its content is not a real picture, and the random pick goes by
    // the extension.
    void Touch(const char* name) { std::ofstream(std::filesystem::path(MaskPath(name))) << "x"; }
    // True only if all five rows are back at their reset values. The flip row resets to a text of
    // the current language, the others to numbers.
    bool PlacementReset() const {
        return rows.ListFromKey(u"ImagePos") == u"0x0" && rows.ListFromKey(u"ImageSize2") == u"0x0" &&
               rows.ListFromKey(u"ImageRotate") == u"0" && rows.ListFromKey(u"ImageCanvasRotate") == u"0" &&
               rows.ListFromKey(u"ImageFlip") == UiText(249);
    }
    // A fixed seed makes the picks the same in each run.
    RandomSource random{7};
    int32_t pickerShown = 0;
};
}  // namespace

TEST_F(MaskMenuTest, NoMaskResetsThePlacementAndComposesOnceWithoutRepainting) {
    host.settings[u"ImageMask"] = u"round.png";
    App().MaskKind = 0;
    ASSERT_TRUE(form.Commands().Dispatch(u"mnuImageMaskFile", 0));
    EXPECT_EQ(host.settings[u"ImageMask"], u"");
    EXPECT_EQ(App().MaskKind, -1);
    EXPECT_TRUE(PlacementReset());
    // One entry means one composition, and false means the rows' refreshing was switched off
    // during it. The next check makes sure it is switched on again afterwards.
    EXPECT_EQ(host.composedWhileRefresh, std::vector<bool>{false});
    EXPECT_TRUE(rows.Refresh());
    EXPECT_EQ(state.CropRegion, CropRect{});
    EXPECT_EQ(pickerShown, 0);
}

TEST_F(MaskMenuTest, EachKindOpensThePickerOnItsKindAfterLeavingTheCropView) {
    bool cropShown = true;
    std::vector<bool> ended;
    hooks.cropViewShown = [&] { return cropShown; };
    hooks.endRegionSelect = [&](bool show) {
        ended.push_back(show);
        cropShown = false;
    };
    for (int16_t index = 1; index <= 3; ++index) {
        state.CropRegion = {1, 2, 3, 4};
        // Starts at a number that is no expected kind, so a picker that never opens fails the
        // check below.
        int32_t kindSeen = -5;
        hooks.showTemplatePicker = [&] { kindSeen = App().MaskKind; };
        ASSERT_TRUE(form.Commands().Dispatch(u"mnuImageMaskFile", index));
        // The kind is the index less one and must be set before the picker opens: items 1, 2 and 3
        // give kinds 0, 1 and 2.
        EXPECT_EQ(kindSeen, index - 1);
        EXPECT_EQ(state.CropRegion, CropRect{});
    }
    // The hook marks the crop view as closed, so only the first of the three passes has a view to
    // leave.
    EXPECT_EQ(ended, std::vector<bool>{true});
    EXPECT_TRUE(host.composedWhileRefresh.empty());  // the picker composes, not the menu
    App().Window.Set(WindowState::Loading);
    EXPECT_FALSE(form.Commands().Dispatch(u"mnuImageMaskFile", 1));
}

TEST_F(MaskMenuTest, RandomPickWithoutAKindTellsSoAndChangesNothing) {
    Touch("a.png");
    App().MaskKind = -1;
    ASSERT_TRUE(form.Commands().Dispatch(u"mnuImageMaskRndSelect", kNoIndex));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, ToWide(UiText(506)));
    EXPECT_EQ(dialogs.messages[0].style, static_cast<UINT>(MB_OK));
    // Asked with count, because reading through the brackets would create the entry.
    EXPECT_EQ(host.settings.count(u"ImageMask"), 0u);
    EXPECT_TRUE(host.composedWhileRefresh.empty());
}

TEST_F(MaskMenuTest, RandomPickOfTheOnlyFileThatIsTheMaskAlreadyDoesNothing) {
    Touch("only.png");
    Touch("other.gif");  // another kind is not searched
    host.settings[u"ImageMask"] = u"only.png";
    App().MaskKind = 0;
    ASSERT_TRUE(form.Commands().Dispatch(u"mnuImageMaskRndSelect", kNoIndex));
    EXPECT_EQ(host.settings[u"ImageMask"], u"only.png");
    // The moved rows are still in place, so the command gave up before the reset and not just
    // before composing.
    EXPECT_FALSE(PlacementReset());
    EXPECT_TRUE(host.composedWhileRefresh.empty());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(MaskMenuTest, RandomPickTakesAFileOfTheKindAndResetsThePlacement) {
    for (const char* name : {"a.spz", "b.spz", "c.spz"}) Touch(name);
    Touch("d.png");
    // Kind 2 takes the .spz files, so d.png must not be picked. Any of the three is accepted,
    // which keeps the test independent of the random sequence.
    App().MaskKind = 2;
    bool cropShown = true;
    hooks.cropViewShown = [&] { return cropShown; };
    hooks.endRegionSelect = [&](bool) { cropShown = false; };
    ASSERT_TRUE(form.Commands().Dispatch(u"mnuImageMaskRndSelect", kNoIndex));
    const std::u16string chosen = host.settings[u"ImageMask"];
    EXPECT_TRUE(chosen == u"a.spz" || chosen == u"b.spz" || chosen == u"c.spz") << U16ToUtf8(chosen);
    EXPECT_EQ(App().MaskKind, 2);
    EXPECT_TRUE(PlacementReset());
    EXPECT_EQ(host.composedWhileRefresh, std::vector<bool>{false});
    EXPECT_TRUE(cropShown);  // this command stays in crop-region mode
    // An empty folder of the kind: nothing.
    App().MaskKind = 1;
    host.settings[u"ImageMask"] = u"keep";
    ASSERT_TRUE(form.Commands().Dispatch(u"mnuImageMaskRndSelect", kNoIndex));
    EXPECT_EQ(host.settings[u"ImageMask"], u"keep");
}

TEST_F(MaskMenuTest, SizeRuleChecksItsItemKeepsItInTheTagAndComposesWhenReady) {
    MenuItem* first = form.Menus().Find(u"mnuOptionImageSizeControl", 0);
    MenuItem* second = form.Menus().Find(u"mnuOptionImageSizeControl", 1);
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(form.Commands().Dispatch(u"mnuOptionImageSizeControl", 1));
    EXPECT_EQ(host.settings[u"ImageSizeControl"], u"1");
    EXPECT_FALSE(first->Checked());
    EXPECT_TRUE(second->Checked());
    // The rule is kept in the tag of element 0 even though element 1 has the check.
    EXPECT_EQ(first->Tag(), u"1");
    EXPECT_EQ(host.composedWhileRefresh.size(), 1u);

    // Restored at load while not ready: the rule is kept, nothing composes;
    // a rule outside 0 and 1 checks nothing and keeps its number.
    App().Window.Set(WindowState::Loading);
    bool cropShown = true;
    hooks.cropViewShown = [&] { return cropShown; };
    hooks.endRegionSelect = [&](bool) { cropShown = false; };
    ASSERT_TRUE(form.Commands().Dispatch(u"mnuOptionImageSizeControl", 5));
    EXPECT_EQ(host.settings[u"ImageSizeControl"], u"5");
    EXPECT_FALSE(first->Checked());
    EXPECT_FALSE(second->Checked());
    EXPECT_EQ(first->Tag(), u"5");
    // The crop view is left even while the window is loading; only the composing depends on the
    // window being ready.
    EXPECT_FALSE(cropShown);
    EXPECT_EQ(host.composedWhileRefresh.size(), 1u);
}
