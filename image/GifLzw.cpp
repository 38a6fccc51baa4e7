/*
 * Turns colour indices into GIF's LZW codes and back. Both directions build the same string table
 * as they go, so the table itself is never stored: each new entry is an earlier string plus one
 * index. The decoder keeps entries as prefix and suffix links and unwinds them through a stack,
 * while the encoder finds them through a hash table and sends its codes through the packer. Code
 * widths must change at the same code on both sides, or everything after it is misread.
 */
#include "image/GifLzw.h"

#include <algorithm>
#include <array>

#include "base/DevAssert.h"

namespace {
constexpr int32_t kMaxCodes = 4096;
constexpr int32_t kHashSize = 5003;

// Packs codes least significant bit first into sub-blocks of 254 bytes.
class CodePacker {
public:
    explicit CodePacker(std::vector<uint8_t>& out) : out_(out) {}
    void Put(int32_t code, int32_t width) {
        // At most 7 bits wait here between calls and a code has at most 12, so the 32-bit
        // accumulator cannot overflow.
        accumulator_ |= static_cast<uint32_t>(code) << pending_;
        pending_ += width;
        while (pending_ >= 8) {
            Byte(static_cast<uint8_t>(accumulator_));
            accumulator_ >>= 8;
            pending_ -= 8;
        }
    }
    // Must follow the last code: it pads the last byte with zero bits and writes the short block.
    // An empty block is not written, since a length of 0 would end the image data.
    void Flush() {
        if (pending_ > 0) Byte(static_cast<uint8_t>(accumulator_));
        accumulator_ = 0;
        pending_ = 0;
        if (fill_ > 0) WriteBlock();
    }

private:
    void Byte(uint8_t b) {
        // Counting up first leaves index 0 free for the length byte that WriteBlock fills in.
        block_[static_cast<size_t>(++fill_)] = b;
        if (fill_ == 254) WriteBlock();
    }
    void WriteBlock() {
        block_[0] = static_cast<uint8_t>(fill_);
        out_.insert(out_.end(), block_.begin(), block_.begin() + fill_ + 1);
        fill_ = 0;
    }

    std::vector<uint8_t>& out_;
    std::array<uint8_t, 255> block_{};
    int32_t fill_ = 0;
    uint32_t accumulator_ = 0;
    int32_t pending_ = 0;
};
}  // namespace

ReadRefusal LzwDecode(std::span<const uint8_t> data, int32_t codeSize, size_t pixelCount, std::vector<uint16_t>& out,
                      const LzwTolerance& tolerance) {
    out.clear();
    const ReadRefusal atEnd =
        tolerance.earlyEnd == LzwShortfall::KeepDecoded ? ReadRefusal::None : ReadRefusal::Truncated;
    const ReadRefusal atBrokenCode =
        tolerance.brokenCode == LzwShortfall::KeepDecoded ? ReadRefusal::None : ReadRefusal::BadData;
    if (codeSize < 1 || codeSize > 11) return ReadRefusal::BadHeader;
    // Bounded by the data as well as the header: 10 bytes reserve at most 80 entries, whatever
    // size is claimed.
    out.reserve(std::min<size_t>(pixelCount, data.size() * 8));
    const int32_t clear = 1 << codeSize, end = clear + 1;
    std::vector<uint16_t> prefix(kMaxCodes), suffix(kMaxCodes), stack(kMaxCodes + 1);
    for (int32_t i = 0; i < clear; ++i) suffix[static_cast<size_t>(i)] = static_cast<uint16_t>(i);
    int32_t width = codeSize + 1, next = clear + 2, previous = -1;
    uint16_t firstOfPrevious = 0;
    uint32_t accumulator = 0;
    int32_t bits = 0;
    size_t inPos = 0;
    while (out.size() < pixelCount) {
        while (bits < width && inPos < data.size()) {
            accumulator |= static_cast<uint32_t>(data[inPos++]) << bits;
            bits += 8;
        }
        if (bits < width) return atEnd;  // data ended early
        const int32_t code = static_cast<int32_t>(accumulator & ((1u << width) - 1));
        accumulator >>= width;
        bits -= width;
        if (code == clear) {
            width = codeSize + 1;
            next = clear + 2;
            // With no previous string, the next code must be a plain index and defines no entry.
            previous = -1;
            continue;
        }
        if (code == end) return atEnd;  // before the last pixel
        if (previous < 0) {
            if (code >= clear) return atBrokenCode;  // no string yet to refer to
            out.push_back(static_cast<uint16_t>(code));
            previous = code;
            firstOfPrevious = static_cast<uint16_t>(code);
            continue;
        }
        if (code > next || (code == next && next >= kMaxCodes)) return atBrokenCode;
        // Unwind the string of `code` (for the code being defined, the
        // previous string plus its own first index).
        size_t depth = 0;
        int32_t c = code;
        // For example, with code size 2 the codes 4, 1, 6 reach this with next at 6: the stack
        // takes 1, c becomes 1, and the string 1 1 comes out.
        if (code == next) {
            stack[depth++] = firstOfPrevious;
            c = previous;
        }
        // An entry's prefix is always a lower code than its own, so the walk ends at a plain
        // index. It collects the string last index first, which is why it is popped from the
        // stack.
        while (c >= clear) {
            stack[depth++] = suffix[static_cast<size_t>(c)];
            c = prefix[static_cast<size_t>(c)];
        }
        stack[depth++] = static_cast<uint16_t>(c);
        const uint16_t first = static_cast<uint16_t>(c);
        while (depth > 0 && out.size() < pixelCount) out.push_back(stack[--depth]);
        // A full table stays in use unchanged until a clear code arrives.
        if (next < kMaxCodes) {
            prefix[static_cast<size_t>(next)] = static_cast<uint16_t>(previous);
            suffix[static_cast<size_t>(next)] = first;
            ++next;
            // With code size 2, defining entry 7 brings next to 8, so the following code is read
            // with 4 bits instead of 3.
            if (next == (1 << width) && width < 12) ++width;
        }
        previous = code;
        firstOfPrevious = first;
    }
    return ReadRefusal::None;
}

void LzwEncode(std::span<const uint8_t> indices, int32_t codeSize, std::vector<uint8_t>& out) {
    QM_DEV_ASSERT(codeSize >= 2 && codeSize <= 8);
    CodePacker packer(out);
    const int32_t clear = 1 << codeSize, end = clear + 1;
    int32_t width = codeSize + 1, highest = (1 << width) - 1, next = clear + 2;
    std::vector<int32_t> keys(kHashSize, -1), codes(kHashSize, 0);
    packer.Put(clear, width);
    if (indices.empty()) {
        packer.Put(end, width);
        packer.Flush();
        return;
    }
    int32_t p = indices[0];
    for (size_t i = 1; i < indices.size(); ++i) {
        const int32_t k = indices[i];
        // Joins index and prefix code without collisions, as p stays below 4096: k = 2 and p = 5
        // give 8197.
        const int32_t key = k * kMaxCodes + p;
        // Both parts are below 4096, so the first slot lies within the 5003 entries without a
        // modulo.
        int32_t slot = p ^ (k << 4);
        bool found = keys[static_cast<size_t>(slot)] == key;
        if (!found && keys[static_cast<size_t>(slot)] >= 0) {
            // The table size is prime, so this fixed step can reach every slot. Clearing at 4096
            // codes keeps some slots free, so the search ends.
            const int32_t step = slot == 0 ? 1 : kHashSize - slot;
            for (;;) {
                slot -= step;
                if (slot < 0) slot += kHashSize;
                const int32_t held = keys[static_cast<size_t>(slot)];
                if (held == key) {
                    found = true;
                    break;
                }
                if (held <= 0) break;
            }
        }
        if (found) {
            p = codes[static_cast<size_t>(slot)];
            continue;
        }
        packer.Put(p, width);
        const int32_t n = next;
        keys[static_cast<size_t>(slot)] = key;
        codes[static_cast<size_t>(slot)] = n;
        // Code 4096 would not fit in 12 bits. The clear code goes out at the old width, and only
        // then do table and width start again.
        if (n == kMaxCodes) {
            packer.Put(clear, width);
            keys.assign(kHashSize, -1);
            next = clear + 2;
            width = codeSize + 1;
            highest = (1 << width) - 1;
        } else {
            // The encoder defines an entry one code earlier than the decoder can, so it widens
            // when n passes the highest value, not when next does. With code size 2 that is at
            // entry 8, after the third code, just where the decoder widens.
            if (n > highest) {
                ++width;
                highest = (1 << width) - 1;
            }
            next = n + 1;
        }
        p = k;
    }
    packer.Put(p, width);
    packer.Put(end, width);
    packer.Flush();
}
