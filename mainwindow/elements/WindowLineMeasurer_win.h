// The text-size rule's measurer on a window: each line in the element's
// font on the window's DC, which gets its own font back; the created font is
// released after the call.
#pragma once
#include <windows.h>

#include "mainwindow/elements/ElementTextSize.h"

class WindowLineMeasurer : public ILineMeasurer {
public:
    explicit WindowLineMeasurer(HWND window) : window_(window) {}
    std::vector<LineExtent> MeasureLines(const ElementLogFont& font, const std::vector<std::u16string>& lines) override;

private:
    HWND window_;
};
