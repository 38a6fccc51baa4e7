// The GDI side of the animated-GIF player: the 8-bit strip of all frames'
// indices, the 24-bit composition canvas and its 1-bit mask, and the
// drawing of a frame onto the control's surface with the frame's colour
// table, its transparency (an AND pass through a mask table, then an OR
// pass) and the GIF disposal methods on the canvas. A scaled frame goes
// through the area-averaging resampler instead of a halftone StretchBlt,
// which costs Wine 13 ms at 1000 x 667, twice a frame.
#pragma once
#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>

#include "forms/BitmapDC_win.h"
#include "palette/anigif/AniGifFrames.h"
#include "palette/anigif/AniGifIndex.h"
#include "palette/anigif/AniGifPlayback.h"
#include "palette/anigif/AniGifResample.h"

// A top-down DIB section of 1, 8 or 24 bits in a memory DC of its own.
class IndexedDib : public BitmapDC {
public:
    // Pixels 0; a colour table of 2^bpp black entries below 24 bits.
    bool Create(int32_t width, int32_t height, int32_t bitsPerPixel);
    void Destroy() { Release(); plane_ = {}; }
    // The pixels for direct work (GDI's pending drawing flushed first).
    const PixelPlane& Plane() const;

private:
    PixelPlane plane_;
};

// What a paint needs besides the frames.
struct AniPaintState {
    float scaleX = 1.0f, scaleY = 1.0f;
    int32_t offsetX = 0, offsetY = 0;
    bool fillBack = false;  // BackStyle 1
    COLORREF backColor = 0;
    int32_t surfaceWidth = 0, surfaceHeight = 0;
    PixelPlane surfacePixels;  // 32 bits, for scaled frames
};

class AniGifSurfaces {
public:
    // The strip, and the canvas and mask the plan asks for, reusing those of
    // the last GIF that have the same size; false (and nothing kept) when
    // one of them cannot be made.
    bool Create(const AniSurfacePlan& plan, int32_t logicalWidth, int32_t logicalHeight);
    void Release();
    bool HasCanvas() const { return static_cast<bool>(canvas_); }
    bool HasMask() const { return static_cast<bool>(mask_); }

    const PixelPlane& Strip() const { return strip_.Plane(); }
    const PixelPlane& Canvas() const { return canvas_.Plane(); }
    const PixelPlane& Mask() const { return mask_.Plane(); }
    // The strip's table no longer matches any colour table.
    void ForgetLoadedTable() { loadedTable_ = -1; }
    // Mirrors the canvas and the mask with the frames.
    void OrientCanvas(int32_t toggles);

    // Draws frame i of `index` on the surface's DC (frame 0: nothing).
    void PaintFrame(const AniGifIndex& index, int32_t i, HDC surface, const AniPaintState& state);

private:
    struct Target {
        HDC dc;
        bool surface;  // the control's surface, not the canvas
    };
    void DrawStripFrame(const AniGifIndex& index, const AniFrame& f, const Target& t, const AniRect& r,
                        const AniPaintState& state);
    void DrawCanvas(const AniGifIndex& index, const Target& t, const AniRect& r, const AniPaintState& state);
    void FillBackground(const AniGifIndex& index, const Target& t, const AniPaintState& state);
    void ComposeBefore(const AniGifIndex& index, int32_t i, const AniFrame& f);
    void ComposeAfter(const AniFrame& f);
    void LoadTable(const AniGifIndex& index, int32_t table, int32_t blackedIndex);
    void LoadMaskTable(const AniGifIndex& index, const AniFrame& f);

    IndexedDib strip_;
    IndexedDib canvas_;
    IndexedDib mask_;
    std::array<RGBQUAD, 256> maskTable_{};  // all black but while drawn
    int32_t loadedTable_ = -1;
    SavedRect savedCanvas_;
    SavedRect savedMask_;
    AniGifResampler resampler_;
};
