// The Option menu, the background and transparency groups, Refresh and
// Reload on the loaded main window.
#include "mainwindow/menus/OptionMenu_win.h"

#include "CommandFixture_win.h"
#include "app/TempFolder_win.h"
#include "compose/CompositionState.h"
#include "controls/list/ctlListbox_win.h"
#include "mainwindow/FindControlAs_win.h"

namespace {
// Registers the Option menu's commands on the loaded window and replaces two hooks with recorders.
// A test can then dispatch an item by name and index and compare what was called, stored or
// checked. The records start empty each time, because googletest builds a new fixture object per
// test.
class OptionMenu : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        RegisterOptionMenu(Context(), &requests);
        // Each call is kept with its argument, so comparing with a one-element vector checks the
        // number of calls as well as the value.
        Context().hooks.showSettingsBar = [this](bool shown) { settingsBars.push_back(shown); };
        // Only counted: this hook neither fills nor shows the panel, so a test that needs Listbox4
        // visible sets that itself.
        Context().hooks.fillExifPanel = [this] { ++exifFills; };
    }
    bool Checked(OptionMark mark) { return form->Options().Checked(mark); }
    void Mark(OptionMark mark, bool on) { form->Options().SetChecked(mark, on); }
    // A source file that exists.
    void HoldSourceFile() {
        sourcePath = folder / L"photo.png";
        folder.Write(L"photo.png", "png");
        App().SourcePath = ToU16(sourcePath);
    }
    Control& Panel() { return *form->FindControl(u"Listbox4"); }
    TempFolder folder;
    std::wstring sourcePath;
    std::vector<bool> settingsBars;
    int32_t exifFills = 0;
};
}  // namespace

// Switching edit mode on with a source file and the automatic crop view takes another path than
// composing: it ends the open crop view, clears the old region and dispatches entry 11 of
// mnuImageOption.
TEST_F(OptionMenu, EditModeOnOverASourceOpensTheCropViewAfresh) {
    HoldSourceFile();
    Mark(OptionMark::RefreshNow, false);
    Mark(OptionMark::ImageRegionAuto, true);
    // A region other than the empty one, so the later comparison with CropRect{} shows a reset and
    // not just the starting value.
    Context().state.CropRegion = {10, 10, 20, 20};
    EnterCropView();
    Dispatch(u"mnuOption", 1);
    EXPECT_EQ(regionEnds, std::vector<bool>{true});
    EXPECT_TRUE(Checked(OptionMark::RefreshNow));
    EXPECT_EQ(settingsBars, std::vector<bool>{true});
    EXPECT_EQ(Context().state.CropRegion, CropRect{});
    EXPECT_EQ(CallsOf(u"mnuImageOption"), std::vector<int16_t>{11});
    EXPECT_EQ(requests.creates, 0);
}

TEST_F(OptionMenu, EditModeComposesOtherwise) {
    const struct {
        const char* what;
        bool source, autoCrop, wasOn;
    } cases[] = {
        {"off", true, true, true},
        {"on without a source file", false, true, false},
        {"on without the automatic crop view", true, false, false},
    };
    // Each row breaks one of the three conditions of the crop path: edit mode going on, a source
    // file, the automatic crop view. The rows share one window, so the inputs are set again each
    // time and the composition count is taken as a difference.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        App().SourcePath.clear();
        if (c.source) HoldSourceFile();
        Mark(OptionMark::RefreshNow, c.wasOn);
        Mark(OptionMark::ImageRegionAuto, c.autoCrop);
        settingsBars.clear();
        const int32_t creates = requests.creates;
        form->FindControl(u"picDraw")->SetVisible(false);
        Dispatch(u"mnuOption", 1);
        EXPECT_EQ(settingsBars, std::vector<bool>{!c.wasOn});  // off hides the save items and bars
        EXPECT_EQ(requests.creates - creates, 1);
        EXPECT_TRUE(form->FindControl(u"picDraw")->Visible());
    }
    EXPECT_TRUE(CallsOf(u"mnuImageOption").empty());
}

TEST_F(OptionMenu, CheckItemsLeaveTheViewAndCompose) {
    const struct {
        int16_t index;
        OptionMark mark;
    } cases[] = {{6, OptionMark::OutputInfo},
                 {8, OptionMark::AutoShowTools},
                 {14, OptionMark::ImageOverwrite},
                 {15, OptionMark::OutputToSource}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // The present state is read instead of assumed, so the check holds whatever the mark
        // started as.
        const bool before = Checked(c.mark);
        EnterCropView();
        regionEnds.clear();
        const int32_t creates = requests.creates;
        Dispatch(u"mnuOption", c.index);
        EXPECT_EQ(Checked(c.mark), !before);
        EXPECT_EQ(regionEnds, std::vector<bool>{true});
        EXPECT_EQ(requests.creates - creates, 1);
    }
}

TEST_F(OptionMenu, ExifItemShowsOrHidesThePanel) {
    Mark(OptionMark::ShowExif, false);
    Dispatch(u"mnuOption", 7);
    EXPECT_TRUE(Checked(OptionMark::ShowExif));
    EXPECT_EQ(exifFills, 1);
    // Unchecked, the panel goes whatever it shows (here: the effect list's mode).
    App().ToolMode = 2;
    Panel().SetVisible(true);
    Dispatch(u"mnuOption", 7);
    EXPECT_FALSE(Checked(OptionMark::ShowExif));
    EXPECT_FALSE(Panel().Visible());
    EXPECT_EQ(exifFills, 1);
    EXPECT_EQ(requests.creates, 0);
}

TEST_F(OptionMenu, BackgroundAndTransparencyGroups) {
    Dispatch(u"mnuOptionCheckerBoard", 2);
    EXPECT_EQ(Stored(L"CreateCheckerBoard"), L"2");
    EXPECT_EQ(form->Options().Choice(RadioMenu::CreateCheckerBoard), 2);
    EXPECT_EQ(requests.creates, 1);

    // While a composition runs a background choice is dropped, a
    // transparency choice written, checked and applied.
    App().Window.Set(WindowState::Loading);
    // Both choices are dispatched while the window is Loading and checked once it is Idle again.
    // The stored 2 must outlast the 3, while the opacity becomes 9 at once.
    Dispatch(u"mnuOptionCheckerBoard", 3);
    Dispatch(u"mnuOptionToolbarOpacity", 9);
    App().Window.Set(WindowState::Idle);
    EXPECT_EQ(Stored(L"CreateCheckerBoard"), L"2");
    EXPECT_EQ(form->Options().Choice(RadioMenu::CreateCheckerBoard), 2);
    EXPECT_EQ(Stored(L"ToolbarOpacity"), L"9");
    // The group's choice is also kept as text in the Tag of its item 0, separate from the check
    // mark on item 9.
    EXPECT_EQ(form->Menus().Find(u"mnuOptionToolbarOpacity", 0)->Tag(), u"9");
    EXPECT_TRUE(form->Menus().Find(u"mnuOptionToolbarOpacity", 9)->Checked());
    EXPECT_FALSE(form->Menus().Find(u"mnuOptionToolbarOpacity", 4)->Checked());
    EXPECT_EQ(transparencies, std::vector<bool>{false});
    // Still the one composition from the first background choice: neither choice made while
    // Loading added one.
    EXPECT_EQ(requests.creates, 1);
}

TEST_F(OptionMenu, RefreshAndReload) {
    // Reload without a source file does nothing, the view stays.
    EnterCropView();
    Dispatch(u"mnuReload");
    EXPECT_TRUE(cropShown);
    EXPECT_TRUE(requests.opens.empty());
    // From the view it leaves it and opens the file again with the placement reset.
    HoldSourceFile();
    Dispatch(u"mnuReload");
    EXPECT_FALSE(cropShown);
    EXPECT_EQ(requests.opens, (std::vector<RecordedRequests::Open>{{ToU16(sourcePath), false, true}}));
    EXPECT_TRUE(form->Listbox1()->Refresh());
    // Refresh from the view commits it and composes.
    EnterCropView();
    // Emptied so that only what Refresh does is compared, not the Reload that left the view above.
    regionEnds.clear();
    Dispatch(u"mnuRefresh");
    EXPECT_EQ(regionEnds, std::vector<bool>{true});
    // Counted from the start of the test, so this also shows that neither Reload asked for a
    // composition itself.
    EXPECT_EQ(requests.creates, 1);
}
