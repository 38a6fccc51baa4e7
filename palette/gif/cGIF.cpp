/*
 * Turns GIF bytes into editable frames and frames back into GIF bytes. LoadFromStream empties the
 * picture, walks the blocks in file order, holds graphic control fields until the next image takes
 * them, and decodes that image's pixels before FrameMask derives the transparency mask from them.
 * The edit methods then work on frames_, whose positions are one below the frame numbers callers
 * use. SaveToBytes recomputes flag bytes, table sizes and code sizes from the fields. A frame's
 * real colours stay in localPalette, while the colour table of its image is a display copy with
 * the transparent entry black.
 */
#include "palette/gif/cGIF.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/Numbers.h"
#include "base/ProgressSink.h"
#include "base/BinaryFile.h"
#include "base/ByteOrder.h"
#include "image/DataCapacity.h"
#include "image/GifLzw.h"
#include "palette/gif/mGIFLZWEnc.h"

namespace {
// Same blue, green, red, 0 layout as GifPalette, for a 1-bit image: bit 0 shows black and bit 1
// white, which the SRCAND step of FrameDraw depends on.
constexpr uint8_t kMaskTable[8] = {0, 0, 0, 0, 255, 255, 255, 0};

// Reads the payloads of a sub-block series starting at the length byte at
// `pos`; `pos` ends on the zero terminator (or past the end when cut short).
void ReadSubBlocks(std::span<const uint8_t> s, size_t& pos, std::vector<uint8_t>* out) {
    // Only the copy is clamped to the end of the data. `pos` still moves by the full stated
    // length, so a length byte of 200 with 10 bytes left copies those 10 and ends the loop. A null
    // `out` just skips the series.
    while (pos < s.size()) {
        const size_t n = s[pos];
        if (n == 0) return;
        const size_t begin = pos + 1;
        const size_t end = std::min(begin + n, s.size());
        if (out) out->insert(out->end(), s.begin() + static_cast<ptrdiff_t>(begin), s.begin() + static_cast<ptrdiff_t>(end));
        pos = begin + n;
    }
}

// The caller must have checked that 3 * entries bytes exist from `at`. The file stores red, green,
// blue and the palette blue, green, red, hence the reversed offsets; entries past the table stay
// 0.
void ReadPalette(std::span<const uint8_t> s, size_t at, int32_t entries, GifPalette& palette) {
    palette.fill(0);
    for (int32_t i = 0; i < entries; ++i) {
        palette[i * 4] = s[at + i * 3 + 2];
        palette[i * 4 + 1] = s[at + i * 3 + 1];
        palette[i * 4 + 2] = s[at + i * 3];
    }
}

// Smallest n from 1 up with 2^n >= entries.
int32_t SizeCode(int32_t entries) {
    // Five entries give 3 (2^3 = 8). Zero or one entry still gives 1, and the result stops at 8,
    // so the size field, which holds n - 1, fits three bits.
    int32_t n = 1;
    while (n < 8 && (1 << n) < entries) ++n;
    return n;
}

void PutTable(std::vector<uint8_t>& out, const GifPalette& palette, int32_t entries, int32_t sizeCode) {
    // The size field can only express powers of two, so the table is padded with black: 5 entries
    // at size code 3 write 5 colours and 3 black ones, 24 bytes in total.
    for (int32_t i = 0; i < (1 << sizeCode); ++i) {
        const bool used = i < entries;
        out.push_back(used ? palette[i * 4 + 2] : 0);
        out.push_back(used ? palette[i * 4 + 1] : 0);
        out.push_back(used ? palette[i * 4] : 0);
    }
}

// The LZW code size of a frame: enough bits for its table and for every
// index its pixels hold (a decoder reads indices beyond the table, so a
// valid file may carry them), at least 2.
int32_t FrameCodeSize(const cDIB& image, int32_t tableSizeCode) {
    uint8_t largest = 0;
    for (int32_t y = 0; y < image.Height(); ++y) {
        const uint8_t* row = image.Row(y);
        for (int32_t x = 0; x < image.Width(); ++x) largest = std::max(largest, row[x]);
    }
    // With a largest index of 5, two bits reach only 3, so the loop goes on to 3 bits. A frame
    // with a 16-colour table still gets 4 through the max below.
    int32_t bits = 2;
    while (bits < 8 && (1 << bits) <= largest) ++bits;
    return std::max(bits, tableSizeCode);
}

int32_t ColorOf(const GifPalette& p, uint8_t i) { return p[i * 4 + 2] | (p[i * 4 + 1] << 8) | (p[i * 4] << 16); }
}  // namespace

void DecodeFrameLZW(cDIB& image, bool interlaced, int32_t m, std::span<const uint8_t> data) {
    if (!image.HasImage() || image.BPP() != 8) return;
    const int32_t width = image.Width(), height = image.Height();
    static constexpr int32_t kStep[4] = {8, 8, 4, 2};
    static constexpr int32_t kStart[4] = {0, 4, 2, 1};
    int32_t y = 0, pass = 0;  // the picture row of the next data row
    LzwDecodeRows(
        data, m, width, height,
        [&](int32_t, std::span<const uint16_t> indices) {
            // Once the last row is filled, y stays at or past the height, so surplus data rows are
            // dropped instead of written outside the image.
            if (y >= height) return;
            uint8_t* row = image.Row(y);
            for (size_t x = 0; x < indices.size(); ++x) row[x] = static_cast<uint8_t>(indices[x]);  // the low byte
            if (!interlaced) {
                ++y;
                return;
            }
            // A pass that runs off the bottom moves on to the next start row, skipping passes that
            // have no rows. For height 3 the rows come as 0, 2, 1: start row 4 of the second pass
            // lies outside and is passed over.
            y += kStep[pass];
            while (y >= height && pass < 3) y = kStart[++pass];
        },
        kLzwKeepPartialFrames);
}

cGIF::cGIF() = default;

// Loading calls this first, so a refused or cut-short file cannot leave parts of the previous
// picture behind.
void cGIF::Destroy() {
    screenWidth_ = screenHeight_ = 0;
    screenFlags_ = background_ = aspect_ = 0;
    loops_ = 0;
    globalExists_ = globalSorted_ = false;
    globalEntries_ = 0;
    globalPalette_.fill(0);
    frames_.clear();
}

// The pointer aims into frames_, so inserting or removing frames, or loading again, can leave it
// dangling; fetch it anew after such calls.
GifFrame* cGIF::Frame(int16_t n) { return n >= 1 && n <= FramesCount() ? &frames_[n - 1] : nullptr; }
const GifFrame* cGIF::Frame(int16_t n) const { return n >= 1 && n <= FramesCount() ? &frames_[n - 1] : nullptr; }

bool cGIF::SetScreenPixelAspectRatio(float value) {
    // A ratio of 1.0 gives 64 - 15 = 49, which the getter turns back into (49 + 15) / 64 = 1.0. A
    // ratio of 0 gives -15 and is refused.
    const int32_t byte = RoundHalfEven(static_cast<double>(value) * 64 - 15);
    if (byte < 0 || byte > 255) return false;
    aspect_ = static_cast<uint8_t>(byte);
    return true;
}

int32_t cGIF::GlobalPaletteRGBEntry(uint8_t nEntry) const {
    // nEntry is not compared with globalEntries_: index 255 still lies inside the 1024 bytes, and
    // entries beyond a table read from a file are 0.
    return globalExists_ ? ColorOf(globalPalette_, nEntry) : 0;
}

int32_t cGIF::LocalPaletteRGBEntry(int16_t nFrame, uint8_t nEntry) const {
    const GifFrame* f = Frame(nFrame);
    return f ? ColorOf(f->localPalette, nEntry) : 0;
}

bool cGIF::FrameInsert(int16_t nFrame, int16_t Width, int16_t Height) {
    // Frame numbers are int16_t, so the count must never pass 32767, or FramesCount would turn
    // negative.
    if (frames_.size() >= 0x7FFF) return false;
    GifFrame frame;
    frame.xorImage.Create(Width, Height, 8);
    frame.andImage.Create(Width, Height, 1);
    frame.andImage.SetPalette(kMaskTable);
    // Frame 1 inserts at index 0, before the current first frame. Zero and negative numbers append
    // just as numbers past the count do.
    const size_t at = (nFrame >= 1 && nFrame <= FramesCount()) ? static_cast<size_t>(nFrame - 1) : frames_.size();
    frames_.insert(frames_.begin() + static_cast<ptrdiff_t>(at), std::move(frame));
    // The only frame of a picture defines the logical screen. Later inserts leave the screen size
    // alone, even when the new frame is larger.
    if (frames_.size() == 1) {
        screenWidth_ = static_cast<uint16_t>(Width);
        screenHeight_ = static_cast<uint16_t>(Height);
    }
    return true;
}

bool cGIF::FrameRemove(int16_t nFrame) {
    if (!Frame(nFrame)) return false;
    frames_.erase(frames_.begin() + (nFrame - 1));
    return true;
}

bool cGIF::FrameMoveUp(int16_t nFrame) {
    if (nFrame < 2 || !Frame(nFrame)) return false;
    // Frame nFrame sits at index nFrame - 1, so its upper neighbour is at nFrame - 2; the test for
    // 2 above keeps that index from going negative.
    std::swap(frames_[nFrame - 2], frames_[nFrame - 1]);
    return true;
}

bool cGIF::FrameMoveDown(int16_t nFrame) {
    if (!Frame(nFrame) || nFrame >= FramesCount()) return false;
    std::swap(frames_[nFrame - 1], frames_[nFrame]);
    return true;
}

bool cGIF::FrameMask(int16_t nFrame, uint8_t index) {
    GifFrame* f = Frame(nFrame);
    if (!f) return false;
    // Work on a copy: localPalette must keep the true colour of the transparent entry, because
    // SaveToBytes writes that table to the file.
    GifPalette shown = f->localPalette;
    cDIB& mask = f->andImage;
    if (mask.HasImage()) mask.Reset();
    if (f->useTransparentColor) {
        shown[index * 4] = shown[index * 4 + 1] = shown[index * 4 + 2] = 0;
        const cDIB& x = f->xorImage;
        if (x.HasImage() && mask.HasImage() && x.BPP() == 8 && mask.Width() == x.Width() &&
            mask.Height() == x.Height()) {
            // Mask bits run from the high bit down: pixel 10 is bit 0x80 >> 2 = 0x20 of byte 1.
            // Bits are only ever set here, so the mask has to be cleared beforehand.
            for (int32_t y = 0; y < x.Height(); ++y) {
                const uint8_t* s = x.Row(y);
                uint8_t* d = mask.Row(y);
                for (int32_t px = 0; px < x.Width(); ++px)
                    if (s[px] == index) d[px >> 3] |= static_cast<uint8_t>(0x80u >> (px & 7));
            }
        }
    }
    f->xorImage.SetPalette(shown);
    return true;
}

// Expects both images to be created already. It sets the colour tables and fills the pixels but
// not the mask bits, which LoadFromStream has FrameMask build afterwards.
void cGIF::DecodeFrame(GifFrame& frame, int32_t codeSize, std::span<const uint8_t> data) {
    GifPalette shown = frame.localPalette;
    if (frame.useTransparentColor) {
        const int i = frame.transparentColorIndex;
        shown[i * 4] = shown[i * 4 + 1] = shown[i * 4 + 2] = 0;
    }
    frame.xorImage.SetPalette(shown);
    frame.andImage.SetPalette(kMaskTable);
    DecodeFrameLZW(frame.xorImage, frame.interlaced, codeSize, data);
}

bool cGIF::LoadFromStream(std::span<const uint8_t> s) {
    Destroy();
    if (s.size() < 6 || std::memcmp(s.data(), "GIF", 3) != 0 ||
        (std::memcmp(s.data() + 3, "87a", 3) != 0 && std::memcmp(s.data() + 3, "89a", 3) != 0))
        return false;
    // A valid signature is enough for success, so a file that ends inside the screen descriptor
    // yields an empty picture and True.
    if (s.size() < 13) return true;
    screenWidth_ = ReadLE16(s.data() + 6);
    screenHeight_ = ReadLE16(s.data() + 8);
    screenFlags_ = s[10];
    background_ = s[11];
    aspect_ = s[12];
    size_t pos = 13;
    globalExists_ = (screenFlags_ & 0x80) != 0;
    if (globalExists_) {
        globalSorted_ = (screenFlags_ & 0x08) != 0;
        // The three size bits hold the exponent less one: 7 means 1 << 8 = 256 entries, 0 means 2.
        globalEntries_ = static_cast<int16_t>(1 << ((screenFlags_ & 7) + 1));
        if (pos + 3u * globalEntries_ > s.size()) return true;  // cut short
        ReadPalette(s, pos, globalEntries_, globalPalette_);
        pos += 3u * globalEntries_;
    }
    GifFrame pending;  // the graphic control fields for the next image
    int64_t totalPixels = 0;
    // 64-bit because a 16-bit offset plus a 16-bit size can reach 131070, and the product of two
    // such extents overflows 32 bits.
    int64_t extentWidth = screenWidth_, extentHeight = screenHeight_;  // what holds the screen and every frame
    std::vector<uint8_t> data;
    // Each block handler leaves pos on the last byte of its block, normally the zero terminator,
    // and the loop's increment steps to the next block. Bytes that start no known block are
    // skipped one by one.
    for (; pos < s.size(); ++pos) {
        const uint8_t b = s[pos];
        if (b == 0x3B) break;
        if (b == 0x21) {
            if (pos + 1 >= s.size()) break;
            const uint8_t label = s[pos + 1];
            if (label == 0xF9) {
                // From the 0x21 at pos, the packed byte is at +3, the delay at +4 and +5, the
                // transparent index at +6 and the terminator at +7, so all eight bytes must be
                // present.
                if (pos + 7 >= s.size()) break;
                const uint8_t packed = s[pos + 3];
                pending.delay = ReadLE16(s.data() + pos + 4);
                pending.disposalMethod = static_cast<uint8_t>((packed & 0x1C) >> 2);
                pending.userInput = (packed & 0x02) != 0;
                pending.useTransparentColor = (packed & 0x01) != 0;
                if (pending.useTransparentColor) pending.transparentColorIndex = s[pos + 6];
                pos += 7;  // on the terminator
            } else if (label == 0xFF) {
                if (pos + 14 >= s.size()) break;
                const bool netscape = std::memcmp(s.data() + pos + 3, "NETSCAPE2.0", 11) == 0;
                // The 11 identifier bytes fill +3 to +13, which puts the first sub-block's length
                // byte at +14.
                pos += 14;
                data.clear();
                ReadSubBlocks(s, pos, &data);
                // The first payload byte is the sub-block's id, so the loop count starts at the
                // second.
                if (netscape && data.size() >= 3) loops_ = ReadLE16(data.data() + 1);
            } else {
                pos += 2;
                ReadSubBlocks(s, pos, nullptr);
            }
        } else if (b == 0x2C) {
            if (pos + 10 >= s.size() || frames_.size() >= 0x7FFF) break;
            const uint16_t width = ReadLE16(s.data() + pos + 5), height = ReadLE16(s.data() + pos + 7);
            const uint8_t packed = s[pos + 9];
            const int64_t pixels = int64_t{width} * height;
            if (pixels > kMaxFramePixels || totalPixels + pixels > kMaxTotalPixels) break;
            // Kept unsigned for the extent check, since the int16_t fields turn a position of
            // 40000 into -25536.
            const int64_t left = ReadLE16(s.data() + pos + 1), top = ReadLE16(s.data() + pos + 3);
            // Control fields apply to one image only. Without the reset below, an image lacking
            // its own control block would inherit the delay and transparency of the one before.
            GifFrame frame = std::move(pending);
            pending = GifFrame{};
            frame.left = static_cast<int16_t>(ReadLE16(s.data() + pos + 1));
            frame.top = static_cast<int16_t>(ReadLE16(s.data() + pos + 3));
            frame.interlaced = (packed & 0x40) != 0;
            frame.localPaletteUsed = (packed & 0x80) != 0;
            pos += 10;
            if (frame.localPaletteUsed) {
                frame.localPaletteSorted = (packed & 0x20) != 0;
                frame.localPaletteEntries = static_cast<int16_t>(1 << ((packed & 7) + 1));
                if (pos + 3u * frame.localPaletteEntries > s.size()) break;
                ReadPalette(s, pos, frame.localPaletteEntries, frame.localPalette);
                pos += 3u * frame.localPaletteEntries;
            } else {
                // Copying the global table lets FrameMask and colour lookups use localPalette for
                // any frame; localPaletteUsed stays false, so saving does not write the copy as a
                // local table.
                frame.localPaletteSorted = globalSorted_;
                frame.localPaletteEntries = globalEntries_;
                frame.localPalette = globalPalette_;
            }
            if (pos >= s.size()) break;
            const int32_t codeSize = s[pos];
            ++pos;
            data.clear();
            ReadSubBlocks(s, pos, &data);
            // Every frame is kept: the read stops before a frame whose data
            // cannot hold its pixels (or that no decoder reads), before
            // anything is made for it.
            if (codeSize < 1 || codeSize > 11 || LzwMostValues(static_cast<int64_t>(data.size()), codeSize) < pixels)
                break;
            totalPixels += pixels;
            extentWidth = std::max(extentWidth, left + width);
            extentHeight = std::max(extentHeight, top + height);
            frame.xorImage.Create(width, height, 8);
            frame.andImage.Create(width, height, 1);
            frames_.push_back(std::move(frame));
            // The reference holds because nothing is added to frames_ before the next image.
            // FrameMask has to follow DecodeFrame, as it compares decoded pixels, and
            // FramesCount() is the number of the frame just added.
            GifFrame& added = frames_.back();
            DecodeFrame(added, codeSize, data);
            if (added.useTransparentColor) FrameMask(FramesCount(), added.transparentColorIndex);
        }
    }
    // A screen or frame placement far beyond what the frames' pixels fill
    // (what shows them is made that large): nothing is kept.
    if (!MayDeclareBeyondData(extentWidth * extentHeight, totalPixels)) Destroy();
    // True even if everything was just dropped; callers that need a picture must look at
    // FramesCount.
    return true;
}

bool cGIF::LoadFromFile(std::u16string_view FileName) {
    const auto bytes = ReadWholeFile(PathFromText(FileName));
    // An unreadable or empty file also clears the current picture, matching what LoadFromStream
    // does with a wrong signature.
    if (!bytes || bytes->empty()) {
        Destroy();
        return false;
    }
    return LoadFromStream(*bytes);
}

std::optional<std::vector<uint8_t>> cGIF::SaveToBytes(IProgressSink* progress) const {
    std::vector<uint8_t> out = {'G', 'I', 'F', '8', frames_.empty() ? uint8_t{'7'} : uint8_t{'9'}, 'a'};
    const int32_t n = globalExists_ ? SizeCode(globalEntries_) : 0;
    AppendLE16(out, screenWidth_);
    AppendLE16(out, screenHeight_);
    // The exponent less one goes into both the colour resolution bits and the table size bits: an
    // unsorted 256-entry table has n = 8 and gives 0x80 | 0x70 | 0x07 = 0xF7.
    out.push_back(globalExists_ ? static_cast<uint8_t>(0x80 | ((n - 1) << 4) | (globalSorted_ ? 0x08 : 0) | (n - 1))
                                : uint8_t{0});
    out.push_back(background_);
    out.push_back(aspect_);
    if (globalExists_) PutTable(out, globalPalette_, globalEntries_, n);
    if (!frames_.empty()) {
        static constexpr uint8_t kLoop[] = {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 0x03, 0x01};
        out.insert(out.end(), kLoop, kLoop + sizeof kLoop);
        AppendLE16(out, loops_);
        out.push_back(0);
    }
    if (progress) progress->SetMax(FramesCount());
    for (size_t i = 0; i < frames_.size(); ++i) {
        const GifFrame& f = frames_[i];
        if (progress) {
            if ((i + 1) % 2 == 0) progress->PumpMessages();
            progress->Value(static_cast<int32_t>(i + 1));
        }
        // Such a frame would have no colours in the file, so the whole save is given up and
        // progress is set back to 0. The test also ensures that m below is at least 1.
        if (!f.localPaletteUsed && !globalExists_) {
            if (progress) progress->Value(0);
            return std::nullopt;
        }
        out.insert(out.end(), {0x21, 0xF9, 0x04});
        // Mirrors the masks in LoadFromStream: disposal 2 with transparency gives 1 | 8 = 9, and
        // reading takes (9 & 0x1C) >> 2 = 2.
        out.push_back(static_cast<uint8_t>((f.useTransparentColor ? 1 : 0) | (f.userInput ? 2 : 0) |
                                           ((f.disposalMethod & 7) << 2)));
        AppendLE16(out, f.delay);
        out.push_back(f.useTransparentColor ? f.transparentColorIndex : 0);
        out.push_back(0);
        const int32_t m = f.localPaletteUsed ? SizeCode(f.localPaletteEntries) : n;
        out.push_back(0x2C);
        // The cast undoes the signed storage: -25536 is written as 40000 again.
        AppendLE16(out, static_cast<uint16_t>(f.left));
        AppendLE16(out, static_cast<uint16_t>(f.top));
        AppendLE16(out, static_cast<uint32_t>(f.xorImage.Width()));
        AppendLE16(out, static_cast<uint32_t>(f.xorImage.Height()));
        out.push_back(static_cast<uint8_t>((m - 1) | (f.localPaletteSorted ? 0x20 : 0) | (f.interlaced ? 0x40 : 0) |
                                           (f.localPaletteUsed ? 0x80 : 0)));
        if (f.localPaletteUsed) PutTable(out, f.localPalette, f.localPaletteEntries, m);
        const int32_t codeSize = FrameCodeSize(f.xorImage, m);
        out.push_back(static_cast<uint8_t>(codeSize));
        // The encoder takes the width of its first codes, one bit more than the code size, to make
        // room for the clear and end codes. Sizes 2 to 8 thus become 3 to 9, the range it accepts.
        EncodeFrameLZW(out, f.xorImage, static_cast<uint8_t>(codeSize + 1), f.interlaced);
        out.push_back(0);
    }
    out.push_back(0x3B);
    if (progress) {
        progress->PumpMessages();
        progress->Value(0);
    }
    return out;
}

bool cGIF::Save(std::u16string_view FileName, IProgressSink* progress) const {
    const std::optional<std::vector<uint8_t>> bytes = SaveToBytes(progress);
    // The target file is touched only once all bytes exist, so a refused save leaves an existing
    // file as it was.
    return bytes && ReplaceWholeFile(PathFromText(FileName), *bytes);
}
