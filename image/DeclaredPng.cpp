// The header walk's PNG reader: its chunks, weighed against what
// their data can hold (DeclaredPictureSize.h).
#include "image/DeclaredPictureWalk.h"

#include <cstring>
#include <span>
#include <vector>

#include "base/ByteOrder.h"
#include "image/ImageLimits.h"
#include "image/InflateBuiltIn.h"
#include "image/PngFormat.h"

namespace declared_walk {
namespace {
bool ChunkIs(const uint8_t* head, const char* type) { return std::memcmp(head + 4, type, 4) == 0; }

// Where the zlib stream of a zTXt, compressed iTXt or iCCP chunk's data
// starts; -1 when it holds none.
int64_t TextStreamStart(std::span<const uint8_t> data, bool itxt) {
    const auto nul = [&](size_t from) -> int64_t {
        for (size_t i = from; i < data.size(); ++i)
            if (data[i] == 0) return static_cast<int64_t>(i);
        return -1;
    };
    const int64_t keyword = nul(0);
    if (keyword < 0) return -1;
    if (!itxt) return keyword + 2;  // the compression method, then the stream
    // iTXt: the compression flag and method, the language and the
    // translated keyword, each ended by a NUL.
    if (keyword + 2 >= static_cast<int64_t>(data.size()) || data[static_cast<size_t>(keyword + 1)] == 0) return -1;
    const int64_t language = nul(static_cast<size_t>(keyword + 3));
    const int64_t translated = language < 0 ? -1 : nul(static_cast<size_t>(language + 1));
    return translated < 0 ? -1 : translated + 1;
}

}  // namespace

// The PNG of `size` bytes at `start` (its signature): the size its first
// header declares, noted; refused when that is over the budget, when its
// image data cannot hold the inflated rows at deflate's largest expansion,
// or for more ancillary or text chunks, or more inflated text, than
// DataCapacity.h allows. A broken header, or one without image data, is
// let be: no decoder makes a picture of it.
void ReadPng(BlockReader& r, int64_t start, int64_t size, Found& found) {
    uint8_t signature[8];
    if (size < 8 || !r.Get(start, signature, 8) || std::memcmp(signature, kPngSignature, 8) != 0) return;
    int64_t inflated = -1;  // from the first header
    int64_t imageData = 0, ancillary = 0, texts = 0, compressedText = 0;
    bool ended = false, cut = false;
    std::vector<std::pair<int64_t, int64_t>> textChunks;  // zTXt, iTXt, iCCP: where their data lie, how long
    for (int64_t at = 8; at + 8 <= size;) {
        uint8_t head[8];
        if (!r.Get(start + at, head, 8)) break;
        const int64_t length = ReadBE32(head);
        const int64_t there = std::min(length, size - at - 8);  // a chunk cut short holds what is there
        cut = cut || there < length;
        if (ChunkIs(head, "IEND")) {
            ended = true;
            break;
        }
        if (ChunkIs(head, "IHDR") && inflated < 0) {
            uint8_t data[13];
            if (length < 13 || at + 8 + 13 > size || !r.Get(start + at + 8, data, 13)) return;
            const int64_t w = ReadBE32(data), h = ReadBE32(data + 4);
            found.Note(w, h);
            if (w < 1 || h < 1 || w > INT32_MAX || h > INT32_MAX) return;  // a broken header
            if (!FitsPictureBudget(w, h)) {
                found.Refuse(ReadRefusal::TooLarge, Say(Sides(w, h), " is over the picture budget"));
                return;
            }
            inflated = PngInflatedSize(static_cast<int32_t>(w), static_cast<int32_t>(h),
                                       data[8] * PngChannels(data[9]), data[12] != 0);
        } else if (ChunkIs(head, "IDAT")) {
            imageData += there;
        } else if (head[4] & 0x20) {
            ++ancillary;
            const bool ztxt = ChunkIs(head, "zTXt"), itxt = ChunkIs(head, "iTXt");
            if (ztxt || itxt || ChunkIs(head, "tEXt")) ++texts;
            if (ztxt || itxt || ChunkIs(head, "iCCP")) {
                textChunks.emplace_back(start + at + 8, there);
                compressedText += there;
            }
        }
        at += 12 + length;
    }
    if (ancillary > kMostPngAncillaryChunks)
        found.Refuse(ReadRefusal::TooLarge, Say(ancillary, " ancillary chunks, more than ", kMostPngAncillaryChunks));
    if (texts > kMostPngTextChunks)
        found.Refuse(ReadRefusal::TooLarge, Say(texts, " text chunks, more than ", kMostPngTextChunks));
    // Text that might inflate past the bound is inflated to see, never
    // further than the bound.
    if (Times(compressedText, kDeflateMaxExpansion) > kMostPngInflatedText) {
        int64_t text = 0;
        for (const auto& [at, length] : textChunks) {
            std::vector<uint8_t> data(static_cast<size_t>(length));
            if (!r.Get(at, data.data(), length)) continue;
            uint8_t type[4];
            const bool itxt = r.Get(at - 4, type, 4) && std::memcmp(type, "iTXt", 4) == 0;
            const int64_t stream = TextStreamStart(data, itxt);
            if (stream < 0 || stream >= length) continue;
            text += InflatedLength(std::span(data).subspan(static_cast<size_t>(stream)), kMostPngInflatedText - text);
            if (text > kMostPngInflatedText) {
                found.Refuse(ReadRefusal::TooLarge, Say("compressed text inflating to more than ",
                                                        kMostPngInflatedText >> 20, " MiB"));
                break;
            }
        }
    }
    if (inflated < 0 || imageData == 0) {
        found.unproven = true;
        return;
    }
    if (inflated > Times(kDeflateMaxExpansion, imageData)) {
        found.Refuse(ReadRefusal::TooLarge, Say(imageData, " bytes of image data for ", inflated,
                                                " bytes of rows (deflate gives 1032 a byte at the most)"));
    }
    if (!ended || cut) found.unproven = true;
}

}  // namespace declared_walk
