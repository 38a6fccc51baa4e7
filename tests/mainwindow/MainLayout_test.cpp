// The main window's layout and the work area's scroll ranges, case by case
// with values worked out by hand from the window's design (status bar 23,
// bars 7 and 8, panels 210, 300 x 168, scheme button 110).
#include "mainwindow/MainLayout.h"

#include <gtest/gtest.h>

#include "compose/WorkAreaSize.h"

namespace {
// A 900 x 600 window in edit mode on a 1280 x 1024 screen, both panels
// closed, a 1000 x 800 picture on a 1280 x 1024 work area.
MainLayoutInputs Window() {
    // Fields not set here keep the defaults of MainLayoutInputs, and the expectations below lean
    // on them: edit mode on, status bar 23, element bar 8, crop toolbar 0. Changing a default
    // therefore shifts expected values in several tests.
    MainLayoutInputs in;
    in.clientWidth = 900;
    in.clientHeight = 600;
    in.screenWidth = 1280;
    in.screenHeight = 1024;
    in.outputWidth = 1000;
    in.outputHeight = 800;
    // The work area is as large as the screen because the picture with its margin of 120 fits:
    // 1000 is below 1280 - 120 = 1160, and 800 is below 1024 - 120 = 904.
    in.workAreaWidth = 1280;
    in.workAreaHeight = 1024;
    return in;
}
}  // namespace

// The button shows only if the width left after the bar of 7 and an open panel of 210 is strictly
// above 310, edit mode is on and the crop view is away. For 400 with the panel open that leaves
// 400 - 210 - 7 = 183.
TEST(MainLayout, SchemeButtonNeedsRoomEditModeAndNoCropView) {
    struct Case {
        const char* what;
        float width;
        bool settingsOpen, editMode, cropView;
        bool shown;
    } cases[] = {
        {"400 wide with the panel open: 183 is not above 310", 400, true, true, false, false},
        {"400 wide, panel closed: 393 > 310", 400, false, true, false, true},
        {"317 wide, panel closed: 310 is not above 310", 317, false, true, false, false},
        {"318 wide, panel closed: 311 > 310", 318, false, true, false, true},
        {"out of edit mode, however wide", 2000, false, false, false, false},
        {"crop view shown", 2000, false, true, true, false},
    };
    for (const Case& c : cases) {
        MainLayoutInputs in = Window();
        in.clientWidth = c.width;
        in.settingsPanelVisible = c.settingsOpen;
        in.editMode = c.editMode;
        in.cropViewShown = c.cropView;
        const MainLayoutResult out = ComputeMainLayout(in);
        EXPECT_EQ(out.schemeButton.visible, c.shown) << c.what;
        // The position is expected in the hidden cases too, so the button is already in place when
        // it is next shown. The 170 is its width of 110 plus a gap of 60: at 400 wide it starts at
        // 230.
        EXPECT_EQ(out.schemeButton.left, c.width - 170) << c.what;
        EXPECT_EQ(out.schemeButton.top, 35) << c.what;
    }
}

TEST(MainLayout, BarsAndPanelsFollowTheClientArea) {
    MainLayoutInputs in = Window();
    in.settingsPanelVisible = true;
    in.settingsPanelLeft = -60;  // caught in the middle of a slide
    in.cropToolbarHeight = 30;
    MainLayoutResult out = ComputeMainLayout(in);
    // The bar overlaps the last column of the panel, here at 149. It follows the panel's position
    // as given, although the same result sends the panel itself home to 0.
    EXPECT_EQ(out.settingsBar.left, -60 + 210 - 1);
    EXPECT_EQ(out.settingsBar.top, 30);
    EXPECT_EQ(out.settingsBar.width, 7);
    EXPECT_EQ(out.settingsBar.height, 600 - 30 - 23);
    EXPECT_EQ(out.settingsPanel.left, 0);  // a layout during the slide puts the panel home
    EXPECT_EQ(out.settingsPanel.top, 30);
    EXPECT_EQ(out.settingsPanel.height, 600 - 30 - 23 + 1);
    // A result field that is unset means the layout leaves that property of the control alone.
    // EXPECT_FALSE on such a field checks that it is unset, which differs from comparing it with
    // false or 0.
    EXPECT_FALSE(out.settingsPanel.width) << "the panel's width is its filler's";
    EXPECT_EQ(out.elementBar.top, 600 - 8 - 23);
    EXPECT_EQ(out.elementBar.width, 900);
    EXPECT_EQ(out.elementBar.height, 8);

    // The same inputs are used again, so the panel's left is still -60. With the panel hidden that
    // value no longer counts and the bar goes to 0.
    in.settingsPanelVisible = false;
    in.elementPanelOpen = true;
    out = ComputeMainLayout(in);
    EXPECT_EQ(out.settingsBar.left, 0);
    // The open panel of 168 pushes the bar up to 403, which is 600 - 23 - 168 - 8 with two pixels
    // of overlap. The editor starts at 410, one row inside the bar's 403 to 411.
    EXPECT_EQ(out.elementBar.top, 600 - 197);
    EXPECT_EQ(out.elementEditor.top, 600 - 190);
    EXPECT_EQ(out.elementEditor.left, 0);
    EXPECT_EQ(out.elementList.top, 600 - 190);
    EXPECT_EQ(out.elementList.left, 299);
    // The list starts on the editor's last column, so it needs the extra pixel to reach the right
    // edge: 299 + 601 = 900.
    EXPECT_EQ(out.elementList.width, 900 - 300 + 1);
}

TEST(MainLayout, StatusBarAndCropToolbarKeepToTheirEdges) {
    MainLayoutInputs in = Window();
    in.statusBarHeight = 23;
    const MainLayoutResult out = ComputeMainLayout(in);
    EXPECT_EQ(out.statusBar.left, 0);
    EXPECT_EQ(out.statusBar.top, 600 - 23);
    EXPECT_EQ(out.statusBar.width, 900);
    EXPECT_FALSE(out.statusBar.height);
    EXPECT_EQ(out.cropToolbar.top, 0);
    EXPECT_EQ(out.cropToolbar.width, 900);
    EXPECT_FALSE(out.cropToolbar.height || out.cropToolbar.visible);
}

TEST(MainLayout, TheElementBarsOwnHeightComesFromBeforeTheStep) {
    // A first layout finds the bar at its design height; the next one at 8.
    MainLayoutInputs in = Window();
    // The top is worked out from the height handed in, not from the 8 the layout assigns: 600 - 12
    // - 23 = 565, where a bar already at 8 would give 569.
    in.elementBarHeight = 12;
    EXPECT_EQ(ComputeMainLayout(in).elementBar.top, 600 - 12 - 23);
}

TEST(MainLayout, PopUpPanelIsHiddenWhenTheWindowNarrowsAndNeverShown) {
    for (float width : {900.f, 700.f, 353.f, 352.f, 300.f}) {
        MainLayoutInputs in = Window();
        in.clientWidth = width;
        in.popupVisible = true;
        in.popupWidth = 320;
        const MainLayoutResult out = ComputeMainLayout(in);
        // The left is set whether or not the panel fits, and it may be negative: at 300 wide it is
        // 300 - 320 - 35 = -55. Only the visibility depends on the room, and it has two outcomes:
        // unset keeps the panel as it is, false hides it.
        EXPECT_EQ(out.popupPanel.left, width - 320 - 35);
        EXPECT_EQ(out.popupPanel.top, 32);
        // 353 - 7 = 346 > 345 keeps it; 352 - 7 = 345 does not.
        if (width >= 353) EXPECT_FALSE(out.popupPanel.visible) << width << ": left as it is";
        else EXPECT_EQ(out.popupPanel.visible, false) << width;

        in.popupVisible = false;  // hidden and then widened: stays hidden
        in.clientWidth = 2000;
        EXPECT_FALSE(ComputeMainLayout(in).popupPanel.visible) << "the layout never shows the panel";
    }
    MainLayoutInputs in = Window();
    in.popupVisible = true;
    in.popupWidth = 320;
    in.settingsPanelVisible = true;  // 900 - 210 - 7 = 683 > 345
    EXPECT_FALSE(ComputeMainLayout(in).popupPanel.visible);
    in.clientWidth = 562;  // 562 - 210 - 7 = 345
    EXPECT_EQ(ComputeMainLayout(in).popupPanel.visible, false);
}

TEST(MainLayout, CropViewIsCentredInTheBandAndTheBackgroundPainted) {
    MainLayoutInputs in = Window();
    // An odd width makes the centred left a half, (901 - 400) / 2 = 250.5. The layout must hand on
    // such halves unrounded, since whole pixels are settled where the values are applied to the
    // window.
    in.clientWidth = 901;
    in.cropViewShown = true;
    in.cropToolbarHeight = 30;
    in.cropViewWidth = 400;
    in.cropViewHeight = 200;
    const MainLayoutResult out = ComputeMainLayout(in);
    EXPECT_EQ(out.cropView.top, 199.5f);  // (600 - 8 + 30 - 23 - 200) / 2
    EXPECT_EQ(out.cropView.left, 250.5f);
    EXPECT_TRUE(out.paintWindowBackground);
    EXPECT_EQ(out.backgroundWidth, 901);
    EXPECT_EQ(out.backgroundHeight, 600);
    // The work area, its bars and the corner button are the crop view's
    // business while it is shown.
    EXPECT_FALSE(out.workArea.left || out.workArea.visible);
    EXPECT_FALSE(out.horizontalBar.visible || out.horizontalBar.max || out.verticalBar.visible);
    EXPECT_FALSE(out.cornerButton.visible || out.cornerButton.left);
}

TEST(MainLayout, ScrollRangesOfALargePictureInEditMode) {
    MainLayoutInputs in = Window();
    MainLayoutResult out = ComputeMainLayout(in);
    // The range is the work area less the client width, 1280 - 900 = 380, and the bar starts in
    // its middle at 190. That matches the centred work area further down, whose left is -190: a
    // bar's value is the negated position.
    EXPECT_EQ(out.horizontalBar.max, 380);
    EXPECT_EQ(out.horizontalBar.value, 190);
    EXPECT_EQ(out.horizontalBar.smallChange, 10);
    EXPECT_EQ(out.horizontalBar.visible, true);
    EXPECT_EQ(out.horizontalBar.left, 0 + 7);
    EXPECT_EQ(out.horizontalBar.top, 600 - 8 - 23 - 17);
    EXPECT_EQ(out.horizontalBar.width, 900 - 7 - 17);
    // Range and visibility use different sizes. The range comes from the work area of 1024, while
    // the bar is shown because the picture's 800 exceeds the client height of 600.
    EXPECT_EQ(out.verticalBar.max, 1024 - 600);  // the work area is 1024 high: 800 < 904
    EXPECT_EQ(out.verticalBar.value, 212);
    EXPECT_EQ(out.verticalBar.visible, true);
    EXPECT_EQ(out.verticalBar.left, 900 - 17);
    EXPECT_EQ(out.verticalBar.top, 0);
    EXPECT_EQ(out.verticalBar.height, 600 - 8 - 23 - 17 + 1);
    EXPECT_EQ(out.cornerButton.left, 883);
    EXPECT_EQ(out.cornerButton.top, 600 - 8 - 23 - 17);
    EXPECT_EQ(out.cornerButton.visible, true);
    EXPECT_EQ(out.workArea.left, (900 - 1280) / 2.f);
    EXPECT_EQ(out.workArea.top, (600 - 1024) / 2.f);

    // The picture is compared with the full client height, status bar included, so exactly 800 is
    // already enough to hide the bar.
    for (float height : {799.f, 800.f, 1000.f}) {
        in.clientHeight = height;
        EXPECT_EQ(ComputeMainLayout(in).verticalBar.visible, height < 800) << height;
    }
    // The height is still 1000 from the last pass of the loop, so the vertical bar is hidden as
    // well. The horizontal range is computed all the same, 1280 - 1000 = 280, although its bar is
    // hidden.
    in.clientWidth = 1000;  // as wide as the picture: no horizontal bar, no corner button
    out = ComputeMainLayout(in);
    EXPECT_EQ(out.horizontalBar.visible, false);
    EXPECT_EQ(out.cornerButton.visible, false);
    EXPECT_FALSE(out.horizontalBar.left) << "a hidden bar is not moved";
    EXPECT_EQ(out.horizontalBar.max, 280);
}

TEST(MainLayout, VerticalBarBesideAnOpenElementPanelAndUnderTheCropToolbar) {
    MainLayoutInputs in = Window();
    in.elementPanelOpen = true;
    in.cropToolbarHeight = 30;
    const MainLayoutResult out = ComputeMainLayout(in);
    EXPECT_EQ(out.verticalBar.top, 30);
    // The sum is 356, so the bar runs from 30 to 386, exactly where the horizontal bar begins (600
    // - 197 - 17).
    EXPECT_EQ(out.verticalBar.height, 600 - 168 - 8 - 30 - 23 - 17 + 2);
    EXPECT_EQ(out.horizontalBar.top, 600 - 197 - 17);
}

TEST(MainLayout, ReflectionWidensTheNeedAndTheRangeDifferently) {
    // Index 2 (30%): the bar is shown until 400 x 1.6 = 640 fits; the range
    // counts 400 x 1.3 = 520, which fits the screen less 120.
    MainLayoutInputs in = Window();
    in.outputWidth = 400;
    in.outputHeight = 400;
    in.reflectionShown = true;
    in.reflectionIndex = 2;
    for (float height : {600.f, 639.f, 640.f, 700.f}) {
        in.clientHeight = height;
        const MainLayoutResult out = ComputeMainLayout(in);
        EXPECT_EQ(out.verticalBar.visible, height < 640) << height;
        // The range ignores the reflection as long as the work area stays at the screen's height:
        // at 600 it is 1024 - 600 = 424, and at 640 it is still 384 although the bar is hidden.
        EXPECT_EQ(out.verticalBar.max, 1024 - static_cast<int32_t>(height)) << height;
    }
    // The work area becomes 520 + 120 = 640 high, and 640 - 500 = 140. The input's own work area
    // height is still 1024 and would give 524, so the range must come from the picture and the
    // screen.
    in.screenHeight = 600;  // 520 is not below 480: the work area grows to 640
    in.clientHeight = 500;
    EXPECT_EQ(ComputeMainLayout(in).verticalBar.max, 140);
    EXPECT_EQ(ComputeMainLayout(in).verticalBar.value, 70);
}

TEST(MainLayout, WindowLargerThanTheScreenGivesNegativeRangesForTheBarToClamp) {
    MainLayoutInputs in = Window();
    in.clientWidth = 1285;
    in.outputWidth = 300;
    const MainLayoutResult out = ComputeMainLayout(in);
    // 1280 - 1285 = -5 is passed on without a clamp. Half of it is -2.5, and rounding down instead
    // of truncating would give -3.
    EXPECT_EQ(out.horizontalBar.max, -5);
    EXPECT_EQ(out.horizontalBar.value, -2);  // the remainder dropped toward zero
}

TEST(MainLayout, OutOfEditModeCentredAboveTheStatusBarWithoutBars) {
    MainLayoutInputs in = Window();
    in.editMode = false;
    in.clientHeight = 601;
    const MainLayoutResult out = ComputeMainLayout(in);
    EXPECT_EQ(out.workArea.left, -190);
    // Unlike in edit mode, the status bar's 23 is taken off before centring: (601 - 1024 - 23) / 2
    // = -223.
    EXPECT_EQ(out.workArea.top, (601 - 1024 - 23) / 2.f);
    EXPECT_EQ(out.horizontalBar.visible, false);
    EXPECT_EQ(out.verticalBar.visible, false);
    EXPECT_EQ(out.cornerButton.visible, false);
    EXPECT_EQ(out.schemeButton.visible, false);
    // The bars are explicitly hidden, yet their ranges stay unset rather than 0, so the earlier
    // range and value are not overwritten.
    EXPECT_FALSE(out.horizontalBar.max || out.horizontalBar.value || out.verticalBar.max);
}

TEST(MainLayout, MinimisedWindowChangesNothing) {
    MainLayoutInputs in = Window();
    in.minimized = true;
    const MainLayoutResult out = ComputeMainLayout(in);
    EXPECT_FALSE(out.placed);
    // Every field checked here must be unset. A false or a 0 would count as a change and would be
    // applied to the controls.
    EXPECT_FALSE(out.settingsBar.left || out.schemeButton.visible || out.workArea.left || out.horizontalBar.max);
}

TEST(WorkAreaSize, ScreenUntilThePictureAndItsMarginOutgrowIt) {
    struct Case {
        int32_t w, h;
        double f;
        int32_t width, height;
    } cases[] = {
        {1000, 800, 1.0, 1280, 1024},
        {1160, 904, 1.0, 1280, 1024},  // 1280 - 120 = 1160 is not above 1160
        {1159, 903, 1.0, 1280, 1024},
        {1600, 1200, 1.0, 1720, 1320},
        {700, 700, 1.3, 1280, 1030},   // 910 is not below 904: 910 + 120
        {700, 701, 1.3, 1280, 1031},   // 911.3 + 120 rounded
        // Sizes that leave the 32-bit range with their margins saturate.
        {2147483647, 1, 1.0, 2147483647, 1024},
        {2147483600, 1, 1.0, 2147483647, 1024},
        {1, 2147483647, 2.0, 1280, 2147483647},
    };
    for (const Case& c : cases) {
        // The factor acts on the height only, as the last case shows: a factor of 2 leaves the
        // width at the screen's 1280. For 700 x 1.3 = 910 the limit of 904 is passed, so the
        // height becomes 1030. Adding 120 to 2147483600 would overflow, so it stops at 2147483647.
        const WorkAreaExtent e = WorkAreaSizeFor(c.w, c.h, 1280, 1024, c.f);
        EXPECT_EQ(e.width, c.width) << c.w;
        EXPECT_EQ(e.height, c.height) << c.h;
    }
    // With the reflection off the index has no effect. With it on, each step adds a tenth,
    // starting from one tenth at index 0: index 2 gives 1.3 and index 9 gives 2.0, the picture's
    // height doubled.
    EXPECT_EQ(ReflectionHeightFactor(false, 5), 1.0);
    EXPECT_DOUBLE_EQ(ReflectionHeightFactor(true, 2), 1.3);
    EXPECT_DOUBLE_EQ(ReflectionHeightFactor(true, 9), 2.0);
}
