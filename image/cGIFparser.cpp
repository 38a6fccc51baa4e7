/*
 * Reads the first picture of a GIF into a 32-bit container and writes a container as a GIF89a with
 * one picture. Loading walks the blocks to the first image descriptor, joins its data, decodes
 * every index, and only then allocates the container and looks the indices up in the local or
 * global colour table. Saving turns the pixels into a grid of opaque colours and -1 marks, builds
 * a palette from it, maps the grid to indices and appends the file's blocks in order. The two
 * directions share the convention that container rows run from the bottom up while GIF rows run
 * from the top down.
 */
#include "image/cGIFparser.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "base/Numbers.h"
#include "image/ByteFields.h"
#include "image/GifLzw.h"
#include "image/OctreeQuantiser.h"
#include "image/ImageLimits.h"
#include "image/c32bppDIB.h"
#include "image/c32bppDIBInternal.h"
#include "image/modParsers.h"

namespace {

constexpr int32_t kImageTypeGif = 9;
// Greater than any 0x00BBGGRR colour, so appending it keeps an exact palette in ascending order.
// Its low three bytes put white into the file's table.
constexpr int32_t kTransparentSlot = 0x7FFFFFFF;

// Moves past data sub-blocks and their 0 terminator; -1 when they run past
// the end of the bytes.
int64_t SkipSubBlocks(const ByteFields& f, int64_t pos) {
    for (;;) {
        if (!f.Has(pos, 1)) return -1;
        const int32_t n = f.U8(pos);
        // For a block of three bytes and the terminator starting at position 10, pos becomes 14
        // and then 15, which is returned. A block that overshoots the end is caught by the next
        // Has.
        pos += 1 + n;
        if (n == 0) return pos;
    }
}

// The sub-block contents joined; false when they run past the end.
bool JoinSubBlocks(const ByteFields& f, int64_t pos, std::vector<uint8_t>& data) {
    for (;;) {
        if (!f.Has(pos, 1)) return false;
        const int32_t n = f.U8(pos++);
        if (n == 0) return true;
        const std::span<const uint8_t> block = f.Sub(pos, n);
        // n is at least 1 here, so an empty span means that the block does not fit.
        if (block.empty()) return false;
        data.insert(data.end(), block.begin(), block.end());
        pos += n;
    }
}

bool SignatureMatches(const ByteFields& f) {
    if (!f.Has(0, 6)) return false;
    // The seventh character stays 0 and ends the string for strcmp; letters are lowered first, so
    // the case of the signature does not matter.
    char sig[7] = {};
    for (int i = 0; i < 6; ++i) {
        char c = static_cast<char>(f.U8(i));
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        sig[i] = c;
    }
    return std::strcmp(sig, "gif89a") == 0 || std::strcmp(sig, "gif87a") == 0;
}

// Display row of the n-th stored row of an interlaced image.
std::vector<int32_t> InterlacedRows(int32_t height) {
    std::vector<int32_t> rows;
    rows.reserve(static_cast<size_t>(height));
    // For a height of 10 the passes give 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9, so each row
    // appears once.
    static constexpr int32_t kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int32_t y = kStart[pass]; y < height; y += kStep[pass]) rows.push_back(y);
    return rows;
}

// --- writer palettes

struct Rgb {
    int32_t r, g, b;
};
Rgb Split(int32_t colour) { return {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF}; }

// The entry of least squared RGB distance, the first on ties.
int32_t NearestEntry(const std::vector<int32_t>& palette, size_t count, int32_t colour) {
    const Rgb c = Split(colour);
    int64_t best = INT64_MAX;
    int32_t bestIndex = 0;
    // `count` may be less than the palette's size: the writer leaves out the transparent entry, so
    // an opaque colour cannot land on it.
    for (size_t i = 0; i < count; ++i) {
        const Rgb p = Split(palette[i]);
        const int64_t d = static_cast<int64_t>(c.r - p.r) * (c.r - p.r) + static_cast<int64_t>(c.g - p.g) * (c.g - p.g) +
                          static_cast<int64_t>(c.b - p.b) * (c.b - p.b);
        if (d < best) {
            best = d;
            bestIndex = static_cast<int32_t>(i);
        }
    }
    return bestIndex;
}

// A 6 x 6 x 6 colour cube and 31 greys make 247 entries, which leaves room for a transparent one.
// They are not in ascending order, so they suit NearestEntry but not FindSorted.
std::vector<int32_t> FixedPalette() {
    std::vector<int32_t> p;
    for (int32_t r = 0; r < 6; ++r)
        for (int32_t g = 0; g < 6; ++g)
            for (int32_t b = 0; b < 6; ++b) p.push_back(r * 51 + 256 * (g * 51) + 65536 * (b * 51));
    for (int32_t v = 8; v <= 248; v += 8) p.push_back(v + 256 * v + 65536 * v);
    return p;
}

// The smallest power of two that holds `count`, within 2 to 8 bits: 5 entries need 3 bits, 200
// need 8. The lower limit is the least code size GIF's LZW allows.
int32_t TableBits(size_t count) {
    int32_t bits = 2;
    for (size_t limit = 4; bits < 8 && count > limit; limit *= 2) ++bits;
    return bits;
}

}  // namespace

bool cGIFparser::LoadStream(std::span<const uint8_t> inStream, c32bppDIB& cHost, int64_t streamOffset,
                            int64_t streamLength) {
    const ByteFields f{StreamPart(inStream, streamOffset, streamLength)};
    StartLoad();
    if (!SignatureMatches(f)) return Refuse(ReadRefusal::NotMine);
    if (!f.Has(0, 13)) return Refuse(ReadRefusal::Truncated);
    const uint8_t screenFlags = f.U8(10);
    // The low three bits n stand for 2 << n entries: 7 gives 256 entries, or 768 bytes, so the
    // blocks begin at 13 + 768 = 781.
    int64_t globalEntries = (screenFlags & 0x80) ? (int64_t{2} << (screenFlags & 7)) : 0;
    const int64_t globalTable = 13;
    int64_t pos = 13 + 3 * globalEntries;

    // Set by control blocks ahead of the descriptor. A later block replaces an earlier one, and
    // one with the flag clear switches transparency off again.
    bool transparent = false;
    int32_t transparentIndex = -1;
    for (;;) {
        if (!f.Has(pos, 1)) return Refuse(ReadRefusal::Truncated);
        const uint8_t b = f.U8(pos);
        if (b == 0x00) {
            ++pos;
        } else if (b == 0x21) {
            const uint8_t label = f.U8(pos + 1);
            if (label == 0xFF) {
                // An application block has a length byte and that many identifying bytes before
                // its sub-blocks; the usual 11 puts them at pos + 14.
                pos = SkipSubBlocks(f, pos + 3 + f.U8(pos + 2));
            } else if (label == 0xF9) {
                // The control block is taken as eight bytes: two of introducer, a size, flags, two
                // of delay, the transparent index and a terminator.
                if (!f.Has(pos, 8)) return Refuse(ReadRefusal::Truncated);
                transparent = (f.U8(pos + 3) & 1) != 0;
                if (transparent) transparentIndex = f.U8(pos + 6);
                pos += 8;
            } else {
                // The other extensions are length-prefixed right after their label, so their
                // header is skipped as if it were a sub-block.
                pos = SkipSubBlocks(f, pos + 2);
            }
            if (pos < 0) return Refuse(ReadRefusal::Truncated);
        } else {
            break;
        }
    }
    if (f.U8(pos) != 0x2C) return Refuse(ReadRefusal::BadData);  // no image descriptor
    // Ten bytes of descriptor and at least one more, the code size when there is no local table.
    if (!f.Has(pos, 11)) return Refuse(ReadRefusal::Truncated);
    // These are the image's own sides. The logical screen size and the image's offset on it are
    // not used.
    const int32_t width = f.LE16(pos + 5), height = f.LE16(pos + 7);
    const uint8_t imageFlags = f.U8(pos + 9);
    int64_t table = globalTable, entries = globalEntries;
    int64_t codeSizePos = pos + 10;
    // A local table replaces the global one entirely and pushes the code size byte behind it.
    if (imageFlags & 0x80) {
        entries = int64_t{2} << (imageFlags & 7);
        table = codeSizePos;
        codeSizePos += 3 * entries;
    }
    if (entries == 0 || width == 0 || height == 0) return Refuse(ReadRefusal::BadHeader);
    if (!f.Has(table, 3 * entries)) return Refuse(ReadRefusal::Truncated);
    std::vector<uint8_t> data;
    if (!JoinSubBlocks(f, codeSizePos + 1, data)) return Refuse(ReadRefusal::Truncated);
    // Checked before decoding, so that a huge stated size does not make the index buffer grow.
    if (!FitsPictureBudget(width, height)) {
        NoteRefusal(ReadRefusal::TooLarge);
        return true;  // claimed, but beyond the picture budget
    }

    // The rows are kept as they come, so the picture is allocated only for
    // data that decode.
    std::vector<uint16_t> indices;
    if (const ReadRefusal why = LzwDecodeRows(data, f.U8(codeSizePos), width, height,
                                              [&](int32_t, std::span<const uint16_t> row) {
                                                  indices.insert(indices.end(), row.begin(), row.end());
                                              });
        why != ReadRefusal::None)
        return Refuse(why);
    // No index can equal -1, so without transparency the test in the pixel loop never matches.
    if (!transparent) transparentIndex = -1;

    if (!cHost.InitializeDIB(width, height)) {
        NoteRefusal(ReadRefusal::TooLarge);
        return true;  // claimed, but no room for the picture
    }
    const std::vector<int32_t> rowOrder = (imageFlags & 0x40) ? InterlacedRows(height) : std::vector<int32_t>{};
    const PixelView view = cHost.View();
    for (int32_t i = 0; i < height; ++i) {
        // i counts rows as they are stored in the file, y is the row's place on screen.
        const int32_t y = rowOrder.empty() ? i : rowOrder[static_cast<size_t>(i)];
        // The container's row 0 is the bottom one: in a picture 10 high, display row 0 goes to row
        // 9.
        uint8_t* dst = view.row(height - 1 - y);
        const uint16_t* src = indices.data() + static_cast<size_t>(i) * width;
        for (int32_t x = 0; x < width; ++x, dst += 4) {
            const int32_t index = src[x];
            if (index == transparentIndex) continue;  // stays 0,0,0,0
            // An index beyond the table keeps the colour bytes at 0 and becomes opaque black.
            if (index < entries) {
                const int64_t e = table + 3 * index;
                // The table holds red, green, blue; the container wants blue first.
                dst[0] = f.U8(e + 2);
                dst[1] = f.U8(e + 1);
                dst[2] = f.U8(e);
            }
            dst[3] = 255;
        }
    }
    cHost.SetAlpha(transparent ? kAlphaSimple : kAlphaNone);
    c32bppDIBInternal::SetImageType(cHost, kImageTypeGif);
    return true;
}

bool cGIFparser::SaveAsGIF(const c32bppDIB& cHost, bool AdaptivePalette, uint8_t OpaquenessTolerance,
                           std::vector<uint8_t>& out, bool* reducedPalette) {
    out.clear();
    if (!cHost.HasImage()) return false;
    const int32_t w = cHost.Width(), h = cHost.Height();
    if (w > kMaxGifSide || h > kMaxGifSide) return false;
    const PixelView view = cHost.View();
    int32_t alphaKind = 0, unused = 0;
    ValidateAlphaChannel(view, false, alphaKind, unused);

    // Colour grid in memory row order: 0x00BBGGRR, or -1 for transparent.
    std::vector<int32_t> grid(static_cast<size_t>(w) * h);
    bool anyTransparent = false;
    for (int32_t r = 0; r < h; ++r) {
        const uint8_t* p = view.row(r);
        for (int32_t x = 0; x < w; ++x, p += 4) {
            const uint32_t a = p[3];
            int32_t v = -1;
            if (a == 255) {
                v = p[2] | p[1] << 8 | p[0] << 16;
            } else if (a > 0 && a >= OpaquenessTolerance) {
                // Undoes the premultiplication: a stored 64 at alpha 128 gives 64 * 255 / 128 =
                // 127. The limit of 255 holds off colour bytes larger than their alpha. Alpha 0
                // does not get here, so nothing is divided by zero, even with a tolerance of 0.
                auto un = [a](uint32_t c) { return static_cast<int32_t>(std::min<uint32_t>(255, c * 255 / a)); };
                v = un(p[2]) | un(p[1]) << 8 | un(p[0]) << 16;
            }
            anyTransparent |= v < 0;
            grid[static_cast<size_t>(r) * w + x] = v;
        }
    }
    // A picture whose alpha is 0 everywhere counts as having none, yet every
    // pixel is transparent: give it the transparent entry too, so that no
    // index falls outside the table.
    const bool hasAlpha = alphaKind != kAlphaNone || anyTransparent;
    // An index is one byte, so the transparent entry takes one of the 256 places from the colours.
    const size_t maxColours = hasAlpha ? 255 : 256;

    std::vector<int32_t> palette;
    bool exact = true;
    {
        int32_t previous = -1;
        for (int32_t v : grid) {
            // Runs of one colour skip the search; -1 is a harmless start value because transparent
            // pixels are passed over first.
            if (v < 0 || v == previous) continue;
            previous = v;
            const SortedPosition pos = FindSorted(palette, v);
            if (!pos.notFound) continue;
            if (palette.size() >= maxColours) {
                exact = false;
                break;
            }
            // FindSorted counts from 1 and gives the insertion place of a missing colour.
            // Inserting there keeps the palette ascending, which the later searches rely on.
            palette.insert(palette.begin() + (pos.position - 1), v);
        }
    }
    if (!exact) {
        palette.clear();
        if (AdaptivePalette) {
            OctreeQuantiser tree;
            tree.Reset(6);
            for (int32_t v : grid) {
                if (v < 0) continue;
                const Rgb c = Split(v);
                tree.AddColor(static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b),
                              static_cast<int32_t>(maxColours));
            }
            for (const OctreeColor& c : tree.LeafColors(OctreeMean::Truncate))
                palette.push_back(c.red + 256 * c.green + 65536 * c.blue);
        }
        // Reached both when no adaptive palette is wanted and when the tree yields no colours.
        if (palette.empty()) palette = FixedPalette();
    }
    if (reducedPalette) *reducedPalette = !exact;
    // Taken before the transparent entry is added, so searches over this many entries see only
    // real colours.
    const size_t opaqueCount = palette.size();
    if (hasAlpha) palette.push_back(kTransparentSlot);
    const int32_t count = static_cast<int32_t>(palette.size());
    const int32_t bits = TableBits(palette.size());

    // Indices, top row first.
    std::vector<uint8_t> indices(static_cast<size_t>(w) * h);
    // Remembers each colour's match, so the palette is scanned once per distinct colour instead of
    // once per pixel.
    std::unordered_map<int32_t, uint8_t> nearest;
    uint8_t* d = indices.data();
    // The grid keeps the container's bottom-up order, so going from the last row down gives GIF's
    // top-first order.
    for (int32_t r = h - 1; r >= 0; --r) {
        const int32_t* row = grid.data() + static_cast<size_t>(r) * w;
        for (int32_t x = 0; x < w; ++x) {
            const int32_t v = row[x];
            if (v < 0) {
                *d++ = static_cast<uint8_t>(count - 1);
            } else if (exact) {
                *d++ = static_cast<uint8_t>(FindSorted(std::span<const int32_t>(palette.data(), opaqueCount), v).position - 1);
            } else {
                auto it = nearest.find(v);
                if (it == nearest.end())
                    it = nearest.emplace(v, static_cast<uint8_t>(NearestEntry(palette, opaqueCount, v))).first;
                *d++ = it->second;
            }
        }
    }

    out.reserve(static_cast<size_t>(w) * h + 800);
    const char sig[] = "GIF89a";
    out.insert(out.end(), sig, sig + 6);
    AppendLE16(out, static_cast<uint32_t>(w));
    AppendLE16(out, static_cast<uint32_t>(h));
    // The flag for a global table, with its size as bits - 1: 3 bits give 0x82, which a reader
    // takes as 2 << 2 = 8 entries.
    out.push_back(static_cast<uint8_t>(0x80 | (bits - 1)));
    out.push_back(0);
    out.push_back(0);
    // The table must have exactly 1 << bits entries, so unused ones are written as black: 5
    // colours are followed by 3 fillers.
    for (int32_t i = 0; i < (1 << bits); ++i) {
        const uint32_t v = i < count ? static_cast<uint32_t>(palette[static_cast<size_t>(i)]) : 0;
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
        out.push_back(static_cast<uint8_t>(v >> 16));
    }
    // Has to stand before the descriptor it applies to. It sets the transparency flag, no delay,
    // and the palette's last entry as the transparent index.
    if (hasAlpha) {
        const uint8_t gce[] = {0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, static_cast<uint8_t>(count - 1), 0x00};
        out.insert(out.end(), gce, gce + sizeof(gce));
    }
    out.push_back(0x2C);
    AppendLE16(out, 0);
    AppendLE16(out, 0);
    AppendLE16(out, static_cast<uint32_t>(w));
    AppendLE16(out, static_cast<uint32_t>(h));
    // No local table and no interlacing, in keeping with the plain top-down order of the indices.
    out.push_back(0x00);
    out.push_back(static_cast<uint8_t>(bits));
    // The same `bits` sets the table size, the code size byte and the encoder; a decoder would
    // misread the codes if they differed.
    LzwEncode(indices, bits, out);
    // An empty sub-block closes the image data, then the trailer byte closes the file.
    out.push_back(0x00);
    out.push_back(0x3B);
    return true;
}
