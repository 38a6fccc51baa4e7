// The header walk's GIF reader: its screen and frames, weighed against what
// their data can hold (DeclaredPictureSize.h).
#include "image/DeclaredPictureWalk.h"

#include "base/ByteOrder.h"
#include "image/ImageLimits.h"

namespace declared_walk {
namespace {
int64_t ColourTableBytes(int flags) { return (flags & 0x80) ? 3 * (int64_t{2} << (flags & 7)) : 0; }

// The bytes of the sub-blocks from `at` into `data`; the position after
// the terminator, -1 when the data end first.
int64_t SubBlockData(BlockReader& r, int64_t at, int64_t& data) {
    data = 0;
    for (;;) {
        const int n = r.Byte(at);
        if (n < 0) return -1;
        data += n;
        at += 1 + n;
        if (n == 0) return at;
    }
}

}  // namespace

// The screen and every frame: each frame's LZW data must hold its pixels,
// the frames together no more than the picture budget (a decoder that
// keeps every frame holds them all), and the area they are placed in (the
// screen, or farther where a frame lies beyond it) holds nothing of its
// own.
void ReadGif(BlockReader& r, Found& found) {
    uint8_t screen[7];
    if (!r.Get(6, screen, 7)) return;
    const int64_t screenWidth = ReadLE16(screen), screenHeight = ReadLE16(screen + 2);
    found.Note(screenWidth, screenHeight);
    int64_t framePixels = 0, frames = 0, extentWidth = screenWidth, extentHeight = screenHeight;
    bool ended = false;
    for (int64_t at = 13 + ColourTableBytes(screen[4]); at >= 0;) {
        const int kind = r.Byte(at);
        if (kind == 0x2C) {
            uint8_t d[9];
            if (!r.Get(at + 1, d, 9)) {
                found.Refuse(ReadRefusal::Truncated, "the data end inside a frame's header");
                break;
            }
            ++frames;
            const int64_t left = ReadLE16(d), top = ReadLE16(d + 2), w = ReadLE16(d + 4), h = ReadLE16(d + 6);
            found.Note(w, h);
            extentWidth = std::max(extentWidth, left + w);
            extentHeight = std::max(extentHeight, top + h);
            const int64_t codeSizeAt = at + 10 + ColourTableBytes(d[8]);
            const int codeSize = r.Byte(codeSizeAt);
            int64_t data = 0;
            at = SubBlockData(r, codeSizeAt + 1, data);
            if (at < 0) {
                found.Refuse(ReadRefusal::Truncated, Say("the data end inside frame ", frames));
                return;
            }
            if (codeSize < 1 || codeSize > 11) {
                found.CannotWeigh(w * h, Say("frame ", frames, " of ", Sides(w, h), " with LZW code size ", codeSize));
            } else if (LzwMostValues(data, codeSize) < w * h) {
                found.Refuse(ReadRefusal::TooLarge, Say("frame ", frames, " of ", Sides(w, h), " in ", data,
                                                        " bytes of LZW data, which give ",
                                                        LzwMostValues(data, codeSize), " pixels at the most"));
            }
            framePixels = Plus(framePixels, w * h);
        } else if (kind == 0x21) {
            int64_t extensionData = 0;
            at = SubBlockData(r, at + 2, extensionData);
            if (at < 0) found.Refuse(ReadRefusal::Truncated, "the data end inside an extension");
        } else if (kind == 0x00) {
            ++at;  // padding between blocks, which the readers skip
        } else {
            ended = kind == 0x3B;
            break;  // the trailer, or not a block (a missing trailer ends the frames too)
        }
    }
    if (framePixels > kMaxPicturePixels)
        found.Refuse(ReadRefusal::TooLarge, Say(frames, " frames of ", framePixels,
                                                " pixels together, over the picture budget"));
    if (extentWidth > screenWidth || extentHeight > screenHeight) found.Note(extentWidth, extentHeight);
    if (!MayDeclareBeyondData(Found::Pixels(extentWidth, extentHeight), framePixels))
        found.Refuse(ReadRefusal::TooLarge, Say("frames of ", framePixels, " pixels placed in ",
                                                Sides(extentWidth, extentHeight),
                                                ", more than 4096 x 4096 around them"));
    if (frames == 0 || !ended) found.unproven = true;
}

}  // namespace declared_walk
