// What adding elements and the element list's handlers both ask of the main
// window: the crop view, composing, the work area's picture origin and the
// handles, the Enable item, the element panel, and measuring texts.
#pragma once
#include <cstdint>

#include "mainwindow/canvas/SelectionGeometry.h"

class ILineMeasurer;

class IElementWindow {
public:
    virtual ~IElementWindow() = default;
    virtual bool CropViewShown() const = 0;
    virtual void EndRegionSelect(bool showWorkArea) = 0;
    // CreateImage with an empty path and no saving.
    virtual void CreateImage() = 0;
    virtual WorkAreaPoint PictureOrigin() const = 0;
    // The selected element's handles on the work area.
    virtual void DrawSelection(const SelectionBox& box) = 0;
    // The element menu's Enable item (mnuAction(11)).
    virtual bool ElementsEnabled() const = 0;
    virtual void SetElementsEnabled(bool on) = 0;
    // The element list's visibility, and the splitter bar's click that
    // shows or hides the element list and editor.
    virtual bool ElementListVisible() const = 0;
    virtual void ToggleElementPanel() = 0;
    virtual ILineMeasurer& Measurer() = 0;
    virtual int32_t TwipsPerPixel() const = 0;
};
