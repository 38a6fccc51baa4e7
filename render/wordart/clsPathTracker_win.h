// clsPathTracker: quick feedback while a word-art path is moved or sized
// with the mouse. The path's filled shape is drawn once into a one-bit
// square mask, which is then inverted onto the screen (SRCINVERT) stretched
// to the rectangle being dragged; inverting it again removes it. The
// rectangle arithmetic is RubberBand.h; modes are the word-art handle
// numbers.
#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>

#include "base/WinHandles_win.h"
#include "render/wordart/RubberBand.h"

class clsWApath;

class clsPathTracker {
public:
    clsPathTracker() = default;
    // A mask still held is released; nothing is drawn.
    ~clsPathTracker();
    clsPathTracker(const clsPathTracker&) = delete;
    clsPathTracker& operator=(const clsPathTracker&) = delete;

    // Builds the mask from the path as it is shown, inverts it onto hdc at
    // the path's place and remembers where the mouse holds it. Nothing
    // happens for a path without size or when the mask cannot be made.
    void InitializeSizeMove(HDC hdc, float MouseX, float MouseY, clsWApath& SourcePath);
    // Removes the last drawing, changes the rectangle by mode, draws again.
    void UpdateSizeMove(HDC hdc, float X, float Y, int32_t Mode);
    // Removes the drawing and releases the mask; unless cancelled, where
    // the path's box lands and its scales. None when cancelled or when no
    // mask was made.
    std::optional<RubberBandResult> TerminateSizeMove(HDC hdc, bool Cancel);
    bool Active() const { return mask_.get() != nullptr; }

private:
    void Invert(HDC hdc) const;
    void ReleaseMask();

    UniqueMemoryDC maskDC_;
    UniqueGdiObject mask_;
    HGDIOBJ previous_ = nullptr;
    RubberBand band_;
};
