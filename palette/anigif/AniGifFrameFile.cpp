/*
 * Builds a complete one-image GIF in memory from a frame's colour indices. The pixels are copied
 * out of the strip first, because the highest index found helps to set the colour table's size,
 * which the header, the table and the LZW code size then share.
 */
#include "palette/anigif/AniGifFrameFile.h"

#include <algorithm>
#include <cstring>

#include "base/ByteOrder.h"
#include "image/GifLzw.h"

std::vector<uint8_t> WriteFrameGif(const AniGifIndex& index, int32_t frame, const PixelPlane& strip) {
    if (frame < 1 || frame > index.FrameCount() || !strip) return {};
    const AniFrame& f = index.frames[static_cast<size_t>(frame - 1)];
    // DataPos must already be the strip column set by DecodeFramesIntoStrip; after ParseGIF alone
    // it is still a file position.
    if (f.Width < 1 || f.Height < 1 || f.DataPos < 0 || f.DataPos + f.Width > strip.width || f.Height > strip.height)
        return {};
    const AniColorTable empty;
    const AniColorTable& table = index.HasTable(f.TableIndex) ? index.tables[static_cast<size_t>(f.TableIndex)] : empty;

    std::vector<uint8_t> pixels(static_cast<size_t>(f.Width) * f.Height);
    uint8_t highest = 0;
    for (int32_t y = 0; y < f.Height; ++y) {
        const uint8_t* row = strip.Row(y) + f.DataPos;
        std::memcpy(pixels.data() + static_cast<size_t>(y) * f.Width, row, static_cast<size_t>(f.Width));
        highest = std::max(highest, *std::max_element(row, row + f.Width));
    }
    // Table bits (1..8) wide enough for the table and for every index, so
    // that the codes stay valid whatever the strip holds.
    int32_t bits = 1;
    while (bits < 8 && ((1 << bits) < static_cast<int32_t>(table.size()) || (1 << bits) <= highest)) ++bits;

    std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    AppendLE16(out, static_cast<uint16_t>(f.Width));
    AppendLE16(out, static_cast<uint16_t>(f.Height));
    // Marks a global table and stores bits - 1 as both colour resolution and table size: 4 bits
    // give 0xB3.
    out.push_back(static_cast<uint8_t>(0x80 | (bits - 1) << 4 | (bits - 1)));
    out.push_back(0);  // background index
    out.push_back(0);  // aspect
    for (int32_t i = 0; i < (1 << bits); ++i) {
        // Entries past the frame's own colours are filled with black.
        const int32_t c = i < static_cast<int32_t>(table.size()) ? table[static_cast<size_t>(i)] : 0;
        out.push_back(static_cast<uint8_t>(c >> 16));
        out.push_back(static_cast<uint8_t>(c >> 8));
        out.push_back(static_cast<uint8_t>(c));
    }
    if (f.Transparent) {
        out.insert(out.end(), {0x21, 0xF9, 4, 1});
        // ParseGIF multiplied the delay by 10, so 100 goes back to 10 hundredths of a second.
        AppendLE16(out, static_cast<uint16_t>(f.Delay / 10));
        out.insert(out.end(), {f.TransIndex, 0});
    }
    out.push_back(0x2C);
    AppendLE16(out, 0);
    AppendLE16(out, 0);
    AppendLE16(out, static_cast<uint16_t>(f.Width));
    AppendLE16(out, static_cast<uint16_t>(f.Height));
    out.push_back(0);  // no local table, not interlaced
    // GIF allows no LZW code size below 2, so a two-colour image still states 2.
    const int32_t codeSize = std::max(bits, 2);
    out.push_back(static_cast<uint8_t>(codeSize));
    LzwEncode(pixels, codeSize, out);
    out.push_back(0);
    out.push_back(0x3B);
    return out;
}
