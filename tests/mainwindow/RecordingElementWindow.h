// The main window as the element handlers' tests see it: the answers to
// IElementWindow kept as words in `calls` (the crop view ended, a
// composition, the handles drawn, the Enable item, the element panel), and
// texts measured 147 x 24 a line. A test's host derives from it and adds
// the members of its own interface.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "mainwindow/canvas/CanvasState.h"
#include "mainwindow/elements/ElementTextSize.h"
#include "mainwindow/elements/IElementWindow.h"

template <class Host>
struct RecordingElementWindow : Host, ILineMeasurer {
    std::vector<std::string> calls;
    bool cropShown = false;
    bool enabled = false;
    bool listVisible = false;
    WorkAreaPoint origin{80, 75};
    std::vector<SelectionBox> drawn;
    std::function<void()> onCompose;  // what the composition sees when it runs

    bool CropViewShown() const override { return cropShown; }
    void EndRegionSelect(bool show) override {
        calls.push_back(show ? "end crop (show)" : "end crop");
        cropShown = false;
    }
    void CreateImage() override {
        calls.push_back("compose");
        if (onCompose) onCompose();
    }
    WorkAreaPoint PictureOrigin() const override { return origin; }
    void DrawSelection(const SelectionBox& box) override {
        calls.push_back("draw");
        drawn.push_back(box);
    }
    bool ElementsEnabled() const override { return enabled; }
    void SetElementsEnabled(bool on) override {
        calls.push_back(on ? "enable" : "disable");
        enabled = on;
    }
    bool ElementListVisible() const override { return listVisible; }
    void ToggleElementPanel() override {
        calls.push_back("toggle");
        listVisible = !listVisible;
    }
    ILineMeasurer& Measurer() override { return *this; }
    int32_t TwipsPerPixel() const override { return 15; }
    std::vector<std::u16string> measuredLines;  // of the last measuring
    std::vector<LineExtent> MeasureLines(const ElementLogFont&, const std::vector<std::u16string>& lines) override {
        measuredLines = lines;
        return std::vector<LineExtent>(lines.size(), {147, 24});
    }
};
