// The frame index of an animated GIF as the player keeps it: where each
// frame lies in the file, its placement, delay, disposal and transparency,
// and every colour table, read in one walk over the bytes without decoding
// any pixels (ParseGIF).
//
// Tolerated on purpose: bytes that end early (the walk stops and keeps the
// frames read, a frame whose data are cut off still counts), disposal
// values 4 to 7 (taken as 0), a signature in any letter case. Refused (no
// frames): a signature other than GIF87a / GIF89a, a frame with neither a
// local nor a global colour table, a GIF that the header walk finds too
// large (image/DeclaredPictureSize.h: frames beyond their data above 4096 x
// 4096, frames together over the picture budget, or a frame placed far off
// its screen), so that the strip and canvas of all frames are never made
// for it.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

struct AniFrame {
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    int32_t Delay = 0;       // milliseconds
    int32_t TableIndex = 0;  // 0 the global table, else the local table's number
    // While parsing: the 1-based position of the frame's graphic control
    // block, or of its image descriptor when it has none. Once the frame is
    // in the strip: its left column there.
    int32_t DataPos = 0;
    uint8_t TransIndex = 0;
    uint8_t Transparent = 0;
    uint8_t Disposal = 0;
    bool operator==(const AniFrame&) const = default;
};

// The image block of one frame: from its 0x2C byte (1-based) up to and
// including the 0x00 that ends its data.
struct AniBlock {
    int32_t start = 0;
    int32_t length = 0;
};

// Entries as 0x00RRGGBB; a table holds 2 to 256 of them (an absent global
// table holds none).
using AniColorTable = std::vector<int32_t>;

struct AniGifIndex {
    std::vector<AniFrame> frames;  // frame i is frames[i - 1]
    std::vector<AniBlock> blocks;  // one per frame
    std::vector<AniColorTable> tables;  // table 0 the global one
    int32_t logicalWidth = 0;   // the largest right edge of any frame
    int32_t logicalHeight = 0;  // the largest bottom edge
    int32_t loops = 0;          // NETSCAPE2.0 count, 0 without one

    int32_t FrameCount() const { return static_cast<int32_t>(frames.size()); }
    bool HasTable(int32_t number) const {
        return number >= 0 && number < static_cast<int32_t>(tables.size()) && !tables[number].empty();
    }
};

// The index of the GIF in `bytes`; no frames when it is not a GIF or a
// frame has no colour table.
AniGifIndex ParseGIF(std::span<const uint8_t> bytes);
