/*
 * Measures a batch of lines with a temporary font in the window's DC and returns one extent per
 * line, in the order given.
 */
#include "mainwindow/elements/WindowLineMeasurer_win.h"

#include "base/WideText_win.h"
#include "base/WinHandles_win.h"

std::vector<LineExtent> WindowLineMeasurer::MeasureLines(const ElementLogFont& f,
                                                    const std::vector<std::u16string>& lines) {
    // Zeroed, so the fields not copied below, such as the width, keep their defaults.
    LOGFONTW lf{};
    lf.lfHeight = f.lfHeight;
    lf.lfWeight = f.lfWeight;
    lf.lfItalic = f.lfItalic;
    lf.lfUnderline = f.lfUnderline;
    lf.lfStrikeOut = f.lfStrikeOut;
    lf.lfCharSet = f.lfCharSet;
    lf.lfQuality = f.lfQuality;
    // Records come from files: the face ends within the field.
    const std::wstring face = ToWide(f.lfFaceName).substr(0, LF_FACESIZE - 1);
    // copy writes no terminator; the zeroed field supplies it after at most LF_FACESIZE - 1
    // characters.
    face.copy(lf.lfFaceName, face.size());
    std::vector<LineExtent> extents(lines.size());
    WindowDC dc(window_);
    UniqueGdiObject font(CreateFontIndirectW(&lf));
    // Still one entry per line, so the caller's indexes hold.
    if (!dc.get() || !font) return extents;
    const HGDIOBJ previous = SelectObject(dc.get(), font.get());
    // An empty line is one line high; not every system's extent says so.
    TEXTMETRICW metrics{};
    const LONG lineHeight = GetTextMetricsW(dc.get(), &metrics) ? metrics.tmHeight : 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::wstring line = ToWide(lines[i]);
        SIZE size{};
        if (GetTextExtentPoint32W(dc.get(), line.c_str(), static_cast<int>(line.size()), &size))
            extents[i] = {size.cx, line.empty() ? lineHeight : size.cy};
    }
    // The font must leave the DC before it is deleted, and it is destroyed ahead of the DC at the
    // end of this method.
    SelectObject(dc.get(), previous);
    return extents;
}
