/*
 * Plans the surfaces for a parsed GIF, fills the strip with decoded indices and mirrors or saves
 * parts of the pixel planes. PlanSurfaces works from sizes and disposal alone, so it can run
 * before memory is set aside. DecodeFramesIntoStrip then turns each DataPos from a file position
 * into a strip column, which OrientStripFrames relies on. The plane functions further down use no
 * index and take their layout from the PixelPlane they are given.
 */
#include "palette/anigif/AniGifFrames.h"

#include <algorithm>
#include <cstring>

#include "image/ByteFields.h"
#include "image/ImageLimits.h"
#include "palette/dib/cDIB.h"
#include "palette/gif/cGIF.h"

int64_t MaxSurfacePixels() { return cGIF::kMaxTotalPixels; }

std::optional<AniSurfacePlan> PlanSurfaces(const AniGifIndex& index, bool firstFrameOnly) {
    const std::vector<AniFrame>& frames = index.frames;
    if (frames.empty()) return std::nullopt;
    const AniFrame& f1 = frames.front();
    AniSurfacePlan plan;
    bool anyTransparent = false, allDisposeToBack = true, needMask = false;
    // Summed in 64 bits, since frames up to 65535 wide could overflow 32 bits before the limit is
    // checked.
    int64_t widths = 0, height = 0;
    for (const AniFrame& f : frames) {
        widths += f.Width;
        height = std::max<int64_t>(height, f.Height);
        anyTransparent = anyTransparent || f.Transparent;
        allDisposeToBack = allDisposeToBack && f.Disposal == 2;
        needMask = needMask || f.Disposal == 2 || f.Disposal == 3;
    }
    if (frames.size() == 1 || firstFrameOnly) {
        widths = f1.Width;
        height = f1.Height;
        plan.stripFrames = 1;
        needMask = false;
    } else {
        plan.stripFrames = static_cast<int32_t>(frames.size());
        if (allDisposeToBack) {
            needMask = false;
        } else {
            plan.canvas = true;
            // When frame 1 leaves part of the screen uncovered, a transparent frame anywhere asks
            // for the mask: a 90 x 100 frame 1 on a 100 x 100 screen with frame 3 transparent gets
            // one.
            needMask = needMask || f1.Transparent ||
                       (anyTransparent && (f1.Height != index.logicalHeight || f1.Width != index.logicalWidth));
        }
    }
    // Pixels, one "byte" each against the pixel limit.
    const int64_t limit = MaxSurfacePixels();
    if (!FitsByteLimit(widths, height, 1, limit)) return std::nullopt;
    if (plan.canvas && !FitsByteLimit(index.logicalWidth, index.logicalHeight, 1, limit)) return std::nullopt;
    plan.stripWidth = static_cast<int32_t>(widths);
    plan.stripHeight = static_cast<int32_t>(height);
    plan.mask = needMask;
    plan.maskPalette = needMask || anyTransparent;
    return plan;
}

namespace {
// The frame's LZW data: the payloads of its sub-blocks joined, read within
// the frame's block and the bytes.
struct FrameData {
    int32_t minCodeSize = 0;
    bool interlaced = false;
};

FrameData GatherFrameData(const ByteFields& gif, const AniBlock& block, std::vector<uint8_t>& data) {
    data.clear();
    FrameData result;
    // Block positions are 1-based, while ByteFields counts from 0.
    const int64_t start = int64_t{block.start} - 1;  // the 0x2C byte
    // The end is exclusive and cut to the bytes present, so a file that breaks off still yields
    // the data it has.
    const int64_t end = std::min<int64_t>(start + block.length, gif.size());
    const uint8_t packed = gif.U8(start + 9);
    result.interlaced = (packed & 0x40) != 0;
    // The descriptor takes 10 bytes, with its flags at offset 9. Flags of 0x82 add a local table
    // of 8 colours, 24 bytes, so the code size lies at start + 34.
    int64_t pos = start + 10 + ((packed & 0x80) ? 3 * (int64_t{1} << ((packed & 7) + 1)) : 0);
    if (pos >= end) return result;
    result.minCodeSize = gif.U8(pos++);
    while (pos < end) {
        const int64_t length = gif.U8(pos++);
        if (length == 0) break;
        // A sub-block that runs past the end gives the bytes that are left; pos then passes end
        // and the loop stops.
        const std::span<const uint8_t> payload = gif.Sub(pos, std::min(length, end - pos));
        data.insert(data.end(), payload.begin(), payload.end());
        pos += length;
    }
    return result;
}
}  // namespace

void DecodeFramesIntoStrip(std::span<const uint8_t> gif, AniGifIndex& index, int32_t first, int32_t last,
                           const PixelPlane& strip) {
    const ByteFields fields{gif};
    std::vector<uint8_t> data;
    cDIB frameImage(HeapDibMemory());
    for (int32_t i = std::max(first, 1); i <= std::min(last, index.FrameCount()); ++i) {
        AniFrame& f = index.frames[static_cast<size_t>(i - 1)];
        // Set before the checks that skip a frame, so the columns after it stay right: widths 40,
        // 30 and 20 start at 0, 40 and 70. Starting with a later frame needs the one before it to
        // be placed already.
        f.DataPos = i == 1 ? 0 : index.frames[static_cast<size_t>(i - 2)].DataPos + index.frames[static_cast<size_t>(i - 2)].Width;
        if (f.Width < 1 || f.Height < 1) continue;
        if (f.DataPos + f.Width > strip.width || f.Height > strip.height) continue;
        const FrameData info = GatherFrameData(fields, index.blocks[static_cast<size_t>(i - 1)], data);
        if (!frameImage.Create(f.Width, f.Height, 8)) continue;
        // The decoder leaves pixels it does not reach as they are: 0 here.
        DecodeFrameLZW(frameImage, info.interlaced, info.minCodeSize, data);
        for (int32_t y = 0; y < f.Height; ++y)
            std::memcpy(strip.Row(y) + f.DataPos, frameImage.Row(y), static_cast<size_t>(f.Width));
    }
}

void OrientStripFrames(AniGifIndex& index, int32_t first, int32_t last, int32_t toggles, const PixelPlane& strip) {
    if ((toggles & 3) == 0) return;
    for (int32_t i = std::max(first, 1); i <= std::min(last, index.FrameCount()); ++i) {
        AniFrame& f = index.frames[static_cast<size_t>(i - 1)];
        // A frame that does not fit the strip keeps its Left and Top as well as its pixels.
        if (f.Width < 1 || f.Height < 1 || f.DataPos + f.Width > strip.width || f.Height > strip.height) continue;
        if (toggles & 1) {
            for (int32_t y = 0; y < f.Height; ++y) std::reverse(strip.Row(y) + f.DataPos, strip.Row(y) + f.DataPos + f.Width);
            // On a screen 100 wide, a frame 30 wide at Left 10 moves to 60; mirroring again brings
            // it back to 10.
            f.Left = index.logicalWidth - f.Width - f.Left;
        }
        if (toggles & 2) {
            // With an odd height the middle row stays where it is.
            for (int32_t y = 0; y < f.Height / 2; ++y)
                std::swap_ranges(strip.Row(y) + f.DataPos, strip.Row(y) + f.DataPos + f.Width,
                                 strip.Row(f.Height - 1 - y) + f.DataPos);
            f.Top = index.logicalHeight - f.Height - f.Top;
        }
    }
}

namespace {
// The leftmost pixel is the highest bit of its byte: x = 10 is bit 5 of byte 1.
bool GetBit(const uint8_t* row, int32_t x) { return (row[x >> 3] >> (7 - (x & 7))) & 1; }
void SetBit(uint8_t* row, int32_t x, bool on) {
    const uint8_t bit = static_cast<uint8_t>(0x80u >> (x & 7));
    row[x >> 3] = static_cast<uint8_t>(on ? row[x >> 3] | bit : row[x >> 3] & ~bit);
}

void MirrorRow(uint8_t* row, int32_t width, int32_t bitsPerPixel) {
    if (bitsPerPixel == 8) {
        std::reverse(row, row + width);
    } else if (bitsPerPixel == 24) {
        // Swaps the three bytes of a pixel as a group, so the order of its colours is kept.
        for (int32_t a = 0, b = width - 1; a < b; ++a, --b)
            std::swap_ranges(row + a * 3, row + a * 3 + 3, row + b * 3);
    } else if (bitsPerPixel == 1) {
        // Goes pixel by pixel, because reversing whole bytes would carry the unused bits of the
        // last byte into the picture when the width is not a multiple of 8.
        for (int32_t a = 0, b = width - 1; a < b; ++a, --b) {
            const bool left = GetBit(row, a);
            SetBit(row, a, GetBit(row, b));
            SetBit(row, b, left);
        }
    }
}

// The byte columns of pixel columns x..x+w-1.
std::pair<int64_t, int64_t> ByteSpan(int32_t bitsPerPixel, int32_t x, int32_t w) {
    // Counts from the first byte touched to the last: x = 6 and w = 4 cover columns 6 to 9, so
    // bytes 0 and 1.
    if (bitsPerPixel == 1) return {x >> 3, ((x + w - 1) >> 3) - (x >> 3) + 1};
    const int64_t bytes = bitsPerPixel / 8;
    return {x * bytes, w * bytes};
}

bool RectInside(const PixelPlane& plane, int32_t x, int32_t y, int32_t w, int32_t h) {
    // Subtracting on the plane's side avoids the overflow that x + w could have with large values.
    return plane && x >= 0 && y >= 0 && w > 0 && h > 0 && x <= plane.width - w && y <= plane.height - h;
}
}  // namespace

void OrientPlane(const PixelPlane& plane, int32_t toggles) {
    if (!plane) return;
    if (toggles & 1)
        for (int32_t y = 0; y < plane.height; ++y) MirrorRow(plane.Row(y), plane.width, plane.bitsPerPixel);
    if (toggles & 2) {
        // Covers the padding too: 5 pixels of 24 bits take 15 bytes, and the row has 16.
        const size_t rowBytes = static_cast<size_t>(DibRowBytes(plane.width, plane.bitsPerPixel));
        for (int32_t y = 0; y < plane.height / 2; ++y)
            std::swap_ranges(plane.Row(y), plane.Row(y) + rowBytes, plane.Row(plane.height - 1 - y));
    }
}

SavedRect SaveRect(const PixelPlane& plane, int32_t x, int32_t y, int32_t w, int32_t h) {
    SavedRect saved{x, y, w, h, {}};
    // A rectangle not wholly inside the plane is returned without bytes, which RestoreRect then
    // ignores.
    if (!RectInside(plane, x, y, w, h)) return saved;
    const auto [from, count] = ByteSpan(plane.bitsPerPixel, x, w);
    saved.bytes.resize(static_cast<size_t>(count * h));
    for (int32_t r = 0; r < h; ++r)
        std::memcpy(saved.bytes.data() + r * count, plane.Row(y + r) + from, static_cast<size_t>(count));
    return saved;
}

void RestoreRect(const PixelPlane& plane, const SavedRect& saved) {
    if (!RectInside(plane, saved.x, saved.y, saved.w, saved.h)) return;
    // For 1 bit the span is whole bytes, so restoring also puts back neighbouring pixels that
    // share the first or last byte, undoing any change made to them since SaveRect.
    const auto [from, count] = ByteSpan(plane.bitsPerPixel, saved.x, saved.w);
    // Rejects an empty save and one whose byte count does not match this plane's depth, before
    // anything is copied.
    if (saved.bytes.size() != static_cast<size_t>(count * saved.h)) return;
    for (int32_t r = 0; r < saved.h; ++r)
        std::memcpy(plane.Row(saved.y + r) + from, saved.bytes.data() + r * count, static_cast<size_t>(count));
}
