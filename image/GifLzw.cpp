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
        accumulator_ |= static_cast<uint32_t>(code) << pending_;
        pending_ += width;
        while (pending_ >= 8) {
            Byte(static_cast<uint8_t>(accumulator_));
            accumulator_ >>= 8;
            pending_ -= 8;
        }
    }
    void Flush() {
        if (pending_ > 0) Byte(static_cast<uint8_t>(accumulator_));
        accumulator_ = 0;
        pending_ = 0;
        if (fill_ > 0) WriteBlock();
    }

private:
    void Byte(uint8_t b) {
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

ReadRefusal LzwDecodeRows(std::span<const uint8_t> data, int32_t codeSize, int32_t width, int32_t height,
                          const LzwRowSink& sink, const LzwTolerance& tolerance) {
    if (codeSize < 1 || codeSize > 11 || width < 1 || height < 1) return ReadRefusal::BadHeader;
    std::vector<uint16_t> row(static_cast<size_t>(width));
    int32_t rowNumber = 0, column = 0;
    // The kept part of a short last row goes out too.
    auto shortfall = [&](LzwShortfall keep, ReadRefusal refusal) {
        if (keep != LzwShortfall::KeepDecoded) return refusal;
        if (column > 0) sink(rowNumber, std::span<const uint16_t>(row.data(), static_cast<size_t>(column)));
        return ReadRefusal::None;
    };
    auto put = [&](uint16_t index) {
        row[static_cast<size_t>(column)] = index;
        if (++column < width) return;
        sink(rowNumber++, row);
        column = 0;
    };
    const int32_t clear = 1 << codeSize, end = clear + 1;
    std::vector<uint16_t> prefix(kMaxCodes), suffix(kMaxCodes), stack(kMaxCodes + 1);
    for (int32_t i = 0; i < clear; ++i) suffix[static_cast<size_t>(i)] = static_cast<uint16_t>(i);
    int32_t codeWidth = codeSize + 1, next = clear + 2, previous = -1;
    uint16_t firstOfPrevious = 0;
    uint32_t accumulator = 0;
    int32_t bits = 0;
    size_t inPos = 0;
    while (rowNumber < height) {
        while (bits < codeWidth && inPos < data.size()) {
            accumulator |= static_cast<uint32_t>(data[inPos++]) << bits;
            bits += 8;
        }
        if (bits < codeWidth) return shortfall(tolerance.earlyEnd, ReadRefusal::Truncated);  // data ended early
        const int32_t code = static_cast<int32_t>(accumulator & ((1u << codeWidth) - 1));
        accumulator >>= codeWidth;
        bits -= codeWidth;
        if (code == clear) {
            codeWidth = codeSize + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        if (code == end) return shortfall(tolerance.earlyEnd, ReadRefusal::Truncated);  // before the last pixel
        if (previous < 0) {
            if (code >= clear) return shortfall(tolerance.brokenCode, ReadRefusal::BadData);  // no string yet
            put(static_cast<uint16_t>(code));
            previous = code;
            firstOfPrevious = static_cast<uint16_t>(code);
            continue;
        }
        if (code > next || (code == next && next >= kMaxCodes))
            return shortfall(tolerance.brokenCode, ReadRefusal::BadData);
        // Unwind the string of `code` (for the code being defined, the
        // previous string plus its own first index).
        size_t depth = 0;
        int32_t c = code;
        if (code == next) {
            stack[depth++] = firstOfPrevious;
            c = previous;
        }
        while (c >= clear) {
            stack[depth++] = suffix[static_cast<size_t>(c)];
            c = prefix[static_cast<size_t>(c)];
        }
        stack[depth++] = static_cast<uint16_t>(c);
        const uint16_t first = static_cast<uint16_t>(c);
        while (depth > 0 && rowNumber < height) put(stack[--depth]);
        if (next < kMaxCodes) {
            prefix[static_cast<size_t>(next)] = static_cast<uint16_t>(previous);
            suffix[static_cast<size_t>(next)] = first;
            ++next;
            if (next == (1 << codeWidth) && codeWidth < 12) ++codeWidth;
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
        const int32_t key = k * kMaxCodes + p;
        int32_t slot = p ^ (k << 4);
        bool found = keys[static_cast<size_t>(slot)] == key;
        if (!found && keys[static_cast<size_t>(slot)] >= 0) {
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
        if (n == kMaxCodes) {
            packer.Put(clear, width);
            keys.assign(kHashSize, -1);
            next = clear + 2;
            width = codeSize + 1;
            highest = (1 << width) - 1;
        } else {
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
