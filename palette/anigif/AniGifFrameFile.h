// One frame of the player's strip written as a GIF89a file of its own: the
// frame's size as the screen, its colour table as the global table, a
// graphic control block only for a transparent frame.
#pragma once
#include <cstdint>
#include <vector>

#include "palette/anigif/AniGifFrames.h"
#include "palette/anigif/AniGifIndex.h"

// Empty when the frame is not in the strip.
std::vector<uint8_t> WriteFrameGif(const AniGifIndex& index, int32_t frame, const PixelPlane& strip);
