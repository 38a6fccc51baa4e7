#include "mainwindow/MainLayout.h"

#include "base/Numbers.h"
#include "compose/WorkAreaSize.h"

namespace {
constexpr float kSettingsBarWidth = 7;
constexpr float kElementBarHeight = 8;
constexpr float kBarThickness = 17;  // the scroll bars and the corner button

// Edit mode: the work area centred on the whole client area, the bars where
// the picture does not fit, each at the middle of its range.
void PlaceWorkAreaForEditing(const MainLayoutInputs& in, MainLayoutResult& out) {
    const float W = in.clientWidth, H = in.clientHeight;
    const float T = in.cropToolbarHeight, S = in.statusBarHeight;
    out.workArea.left = (W - in.workAreaWidth) / 2;
    out.workArea.top = (H - in.workAreaHeight) / 2;

    const double f = ReflectionHeightFactor(in.reflectionShown, in.reflectionIndex);
    // The bar is needed while the picture and its reflection, drawn in full
    // (twice the reflection's share), do not fit.
    const double g = in.reflectionShown ? 1.0 + 2.0 * (in.reflectionIndex + 1) / 10.0 : 1.0;
    const WorkAreaExtent extent =
        WorkAreaSizeFor(in.outputWidth, in.outputHeight, in.screenWidth, in.screenHeight, f);

    PlacedScrollBar& hb = out.horizontalBar;
    hb.smallChange = 10;
    hb.max = RoundHalfEven(extent.width - static_cast<double>(W));
    hb.value = *hb.max / 2;
    hb.visible = W < in.outputWidth && !in.cropViewShown;

    PlacedScrollBar& vb = out.verticalBar;
    vb.smallChange = 10;
    vb.max = RoundHalfEven(extent.height - static_cast<double>(H));
    vb.value = *vb.max / 2;
    vb.visible = g * in.outputHeight > H && !in.cropViewShown;

    const float elementBarTop = *out.elementBar.top;
    if (*hb.visible) {
        hb.left = *out.settingsBar.left + *out.settingsBar.width;
        hb.top = elementBarTop - kBarThickness;
        hb.width = W - *hb.left - kBarThickness;
    }
    if (*vb.visible) {
        vb.left = W - in.verticalBarWidth;
        vb.top = T;
        vb.height = in.elementPanelOpen
                        ? H - in.elementListHeight - kElementBarHeight - T - S - kBarThickness + 2
                        : H - kElementBarHeight - S - kBarThickness + 1;
    }
    out.cornerButton.left = W - kBarThickness;
    out.cornerButton.top = elementBarTop - kBarThickness;
    out.cornerButton.visible = *hb.visible || *vb.visible;
}

// Out of edit mode: centred above the status bar, no bars; their ranges
// stay as they were.
void PlaceWorkAreaForViewing(const MainLayoutInputs& in, MainLayoutResult& out) {
    out.workArea.left = (in.clientWidth - in.workAreaWidth) / 2;
    out.workArea.top = (in.clientHeight - in.workAreaHeight - in.statusBarHeight) / 2;
    out.horizontalBar.visible = false;
    out.verticalBar.visible = false;
    out.cornerButton.visible = false;
}
}  // namespace

MainLayoutResult ComputeMainLayout(const MainLayoutInputs& in) {
    MainLayoutResult out;
    if (in.minimized) return out;
    out.placed = true;
    const float W = in.clientWidth, H = in.clientHeight;
    const float T = in.cropToolbarHeight, S = in.statusBarHeight;
    const float P1 = in.settingsPanelVisible ? in.settingsPanelWidth : 0;

    out.cropToolbar.left = 0;
    out.cropToolbar.top = 0;
    out.cropToolbar.width = W;
    out.statusBar.left = 0;
    out.statusBar.top = H - S;
    out.statusBar.width = W;

    out.schemeButton.left = W - in.schemeButtonWidth - 60;
    out.schemeButton.top = 35;
    out.schemeButton.visible =
        W - P1 - in.settingsBarWidth > in.schemeButtonWidth + 200 && !in.cropViewShown && in.editMode;

    out.settingsBar.left = in.settingsPanelVisible ? in.settingsPanelLeft + in.settingsPanelWidth - 1 : 0;
    out.settingsBar.top = T;
    out.settingsBar.width = kSettingsBarWidth;
    out.settingsBar.height = H - T - S;

    out.elementBar.left = 0;
    out.elementBar.top = in.elementPanelOpen ? H - in.elementListHeight - in.elementBarHeight - S + 2
                                             : H - in.elementBarHeight - S;
    out.elementBar.width = W;
    out.elementBar.height = kElementBarHeight;

    // The panels are placed whether they are shown or not.
    out.settingsPanel.left = 0;
    out.settingsPanel.top = T;
    out.settingsPanel.height = H - T - S + 1;
    out.elementEditor.left = 0;
    out.elementEditor.top = H - in.elementEditorHeight - S + 1;
    out.elementList.left = in.elementEditorWidth - 1;
    out.elementList.top = *out.elementEditor.top;
    out.elementList.width = W - in.elementEditorWidth + 1;

    // The layout may hide the pop-up panel but never shows it.
    out.popupPanel.left = W - in.popupWidth - 35;
    out.popupPanel.top = 32;
    if (in.popupVisible && !(W - P1 - kSettingsBarWidth > in.popupWidth + 25)) out.popupPanel.visible = false;

    if (in.cropViewShown) {
        out.paintWindowBackground = true;
        out.backgroundWidth = RoundHalfEven(W);
        out.backgroundHeight = RoundHalfEven(H);
        out.cropView.left = (W - in.cropViewWidth) / 2;
        out.cropView.top = (H - kElementBarHeight + T - S - in.cropViewHeight) / 2;
    } else if (in.editMode) {
        PlaceWorkAreaForEditing(in, out);
    } else {
        PlaceWorkAreaForViewing(in, out);
    }
    return out;
}
