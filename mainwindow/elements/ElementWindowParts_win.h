// What the element handlers share on the main window: composing so that
// the work area keeps the composition as its picture (clearing it for the
// handles then brings the picture back), the selected element's handles,
// the screen's twips per pixel for the text-size rule, and the main
// window's answers to IElementWindow, which adding and the element list ask
// alike.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "mainwindow/canvas/CanvasState.h"
#include "mainwindow/elements/IElementWindow.h"

struct MainContext;
class ctlListbox;
class WindowLineMeasurer;

// CreateImage with an empty path and no saving (or the test's stand-in).
void ComposeForElements(MainContext& context, const std::function<void()>& createImage);
void DrawElementHandles(MainContext& context, const SelectionBox& box);
int32_t ScreenTwipsPerPixel();

// IElementWindow over the main window's controls and hooks.
class ElementWindow {
public:
    ElementWindow(MainContext& context, std::function<void()> createImage);
    ~ElementWindow();
    ElementWindow(const ElementWindow&) = delete;
    ElementWindow& operator=(const ElementWindow&) = delete;

    MainContext& Context() const { return context_; }
    ctlListbox* List(std::u16string_view name) const;
    bool CropViewShown() const;
    void EndRegionSelect(bool showWorkArea);
    void CreateImage();
    WorkAreaPoint PictureOrigin() const;
    void DrawSelection(const SelectionBox& box);
    bool ElementsEnabled() const;
    void SetElementsEnabled(bool on);
    bool ElementListVisible() const;
    void ToggleElementPanel();
    ILineMeasurer& Measurer();

private:
    MainContext& context_;
    std::function<void()> createImage_;
    std::unique_ptr<WindowLineMeasurer> measurer_;
};

// A host of adding or of the element list whose IElementWindow part is the
// main window's; the host adds the members of its own.
template <class Host>
class ElementWindowHost : public Host {
public:
    ElementWindowHost(MainContext& context, std::function<void()> createImage)
        : window_(context, std::move(createImage)) {}

    bool CropViewShown() const override { return window_.CropViewShown(); }
    void EndRegionSelect(bool showWorkArea) override { window_.EndRegionSelect(showWorkArea); }
    void CreateImage() override { window_.CreateImage(); }
    WorkAreaPoint PictureOrigin() const override { return window_.PictureOrigin(); }
    void DrawSelection(const SelectionBox& box) override { window_.DrawSelection(box); }
    bool ElementsEnabled() const override { return window_.ElementsEnabled(); }
    void SetElementsEnabled(bool on) override { window_.SetElementsEnabled(on); }
    bool ElementListVisible() const override { return window_.ElementListVisible(); }
    void ToggleElementPanel() override { window_.ToggleElementPanel(); }
    ILineMeasurer& Measurer() override { return window_.Measurer(); }
    int32_t TwipsPerPixel() const override { return ScreenTwipsPerPixel(); }

    ctlListbox* List(std::u16string_view name) const { return window_.List(name); }

protected:
    ElementWindow window_;
};
