// The GIF size optimiser: passes that make an animation held in a cGIF
// smaller before it is written, all changing it in place. Normalisation of
// transparency and disposal, compaction of the global and local colour
// tables, merging of local tables into the global one, frame differencing
// (mode 1: pixels that repeat the previous frame become transparent; mode 0:
// frames are cut down to the rectangle that changed, and frames that change
// nothing are dropped) and cropping of transparent borders.
//
// The passes rely on every frame's localPalette holding the palette its
// pixels index (its own table, or a copy of the global one), as the reader
// and the border builder leave it, and keep that so. Frames whose pixels use
// indices past their table's entry count are outside what they handle.
// Progress goes to the sink: each pass sets the maximum, the value as it goes
// and 0 when it ends, letting window messages run every second frame.
#pragma once
#include <cstdint>
#include <string_view>

class cGIF;
class IProgressSink;

// A rectangle in a frame's own pixels; right and bottom exclusive.
struct GifArea {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
    bool operator==(const GifArea&) const = default;
};

// Runs the passes in order (normalise, compact, merge, difference, crop, and
// with Repack compact and merge again), clears the interlace flags when
// asked, then writes the file; the result is that of the write.
bool OptimizeAndSaveGIF(cGIF& oGIF, std::u16string_view FileName, int32_t DiffMode, bool Repack,
                        bool ClearInterlace, IProgressSink* progress = nullptr);
// The same passes without the write.
void OptimizeGIF(cGIF& oGIF, int32_t DiffMode, bool Repack, bool ClearInterlace, IProgressSink* progress = nullptr);

// Drops transparency that no pixel uses, disposal that a following opaque
// frame covers anyway and the last frame's disposal, and grows entry counts
// that a background or transparent index lies beyond.
bool NormalizeFrames(cGIF& oGIF, IProgressSink* progress = nullptr);
// Drops the global entries no frame on the global table uses (the whole
// table when every frame has its own); the entries removed.
int16_t PackGlobalPalette(cGIF& oGIF, IProgressSink* progress = nullptr);
// The same for one frame's own table; 0 for a frame without one, -1 for a
// frame number out of range.
int16_t PackLocalPalette(cGIF& oGIF, int16_t nFrame);
// Moves local tables into the global one where their new colours fit; the
// number of frames merged.
int16_t MergeLocalPalettes(cGIF& oGIF, IProgressSink* progress = nullptr);
// Frame differencing in mode 0 or 1 (other modes: False, nothing changed).
bool DiffFrames(cGIF& oGIF, int32_t DiffMode, IProgressSink* progress = nullptr);
// Cuts frames with transparency down to their opaque pixels and drops
// wholly transparent frames after the first.
bool CropTransparentBorders(cGIF& oGIF, IProgressSink* progress = nullptr);
// Keeps only the area of the frame's image and moves the frame by its
// corner; False (nothing changed) for an empty area, one outside the image
// or a frame number out of range.
bool CropFrame(cGIF& oGIF, int16_t nFrame, GifArea area);
