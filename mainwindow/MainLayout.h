// The main window's layout as one function: from the client size and the
// state of the panels, bars and views to the place and visibility of every
// piece it positions (the splitter bars, the panels, the scheme button, the
// crop view, the work area with its scroll bars and corner button). The
// window's part (MainLayout_win.cpp) reads the inputs off the controls and
// applies what comes back.
//
// Every value is a pixel of the client area. Centred positions keep their
// half pixel here; the window brings them to the nearest pixel, halves to
// even, when it moves the control (199.5 lands on 200).
#pragma once
#include <cstdint>
#include <optional>

struct MainLayoutInputs {
    float clientWidth = 0;   // W
    float clientHeight = 0;  // H
    bool minimized = false;
    bool editMode = true;
    bool cropViewShown = false;
    float cropToolbarHeight = 0;  // T: picTop's height while it is shown, else 0
    float statusBarHeight = 23;   // S: Text1's height

    bool settingsPanelVisible = false;  // Listbox1
    float settingsPanelLeft = 0;
    float settingsPanelWidth = 210;
    float settingsBarWidth = 7;     // Button1, as the last layout left it
    float elementBarHeight = 8;     // Button2, as the last layout left it
    bool elementPanelOpen = false;  // Listbox2.Visible
    float elementListHeight = 168;  // Listbox2
    float elementEditorWidth = 300;  // Listbox3
    float elementEditorHeight = 168;
    bool popupVisible = false;  // Listbox4
    float popupWidth = 0;
    float schemeButtonWidth = 110;  // Button3

    float cropViewWidth = 0;  // picRegion
    float cropViewHeight = 0;
    float workAreaWidth = 0;  // picDraw
    float workAreaHeight = 0;
    float verticalBarWidth = 17;  // ctlScrollbar2

    int32_t outputWidth = 0;
    int32_t outputHeight = 0;
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    bool reflectionShown = false;
    int32_t reflectionIndex = 0;  // 0 to 9: 10% to 100%
};

// What the layout sets on one control; an empty field is left as it is.
struct PlacedControl {
    std::optional<float> left, top, width, height;
    std::optional<bool> visible;
};

struct PlacedScrollBar : PlacedControl {
    std::optional<int32_t> max, value, smallChange;
};

struct MainLayoutResult {
    // False for a minimised window: nothing is placed.
    bool placed = false;
    // The two bars aligned to the window's edges, as the window system
    // keeps them: the crop toolbar along the top, the status bar along the
    // bottom, both the full width at their own heights.
    PlacedControl cropToolbar;     // picTop
    PlacedControl statusBar;       // Text1
    PlacedControl schemeButton;    // Button3
    PlacedControl settingsBar;     // Button1
    PlacedControl elementBar;      // Button2
    PlacedControl settingsPanel;   // Listbox1
    PlacedControl elementEditor;   // Listbox3
    PlacedControl elementList;     // Listbox2
    PlacedControl popupPanel;      // Listbox4
    PlacedControl cropView;        // picRegion
    PlacedControl workArea;        // picDraw
    PlacedScrollBar horizontalBar;  // ctlScrollbar1
    PlacedScrollBar verticalBar;    // ctlScrollbar2
    PlacedControl cornerButton;    // Button4
    // The crop view's branch paints the window's background (the
    // checkerboard over the whole client area, in whole pixels).
    bool paintWindowBackground = false;
    int32_t backgroundWidth = 0;
    int32_t backgroundHeight = 0;
};

MainLayoutResult ComputeMainLayout(const MainLayoutInputs& in);
