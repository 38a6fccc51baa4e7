// The composed picture under an animated GIF border, saved as an animated
// GIF: every frame is the picture on the background colour with the border
// laid over it as a viewer shows that frame, reduced to 8 bits on one
// palette made from all frames, with the border frame's timing.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

class c32bppDIB;
class cGIF;
class IProgressSink;

struct GifBorderJob {
    std::span<const uint8_t> GifBytes;  // the border's GIF file
    const c32bppDIB* Picture = nullptr; // the composed picture: the frame size
    // The border covers this much of the picture from its top-left corner
    // (the output size; a reflection makes the picture taller).
    int32_t BorderWidth = 0;
    int32_t BorderHeight = 0;
    int32_t BackColor = 0;      // 0x00BBGGRR under transparent pixels
    bool Transparent = true;    // run the size optimiser
};

// Builds the animation into `result` (emptied first). False, `result` empty,
// when the border gives no frames, the picture is empty or larger than a
// GIF frame can be, or the border size is not positive.
bool BuildGifBorderFrames(const GifBorderJob& job, cGIF& result, IProgressSink* progress = nullptr);

// Builds the animation and writes it to FileName, which an old file keeps
// until the new one is complete. False, nothing written, as above or when
// the write fails.
bool BuildGifBorderAnimation(const GifBorderJob& job, std::u16string_view FileName,
                             IProgressSink* progress = nullptr);
