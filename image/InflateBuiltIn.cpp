#include "image/InflateBuiltIn.h"

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "base/ByteOrder.h"

namespace {
constexpr uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t kDistBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr uint8_t kCodeLengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// A canonical Huffman code as one table indexed by the next `bits` input
// bits (least significant first): each entry holds symbol << 4 | length, or
// 0 where no code of the set begins with those bits.
struct HuffmanTable {
    std::vector<uint16_t> entries;
    uint32_t bits = 0;

    // False for an over-subscribed set; incomplete sets are accepted.
    bool Build(const uint8_t* lengths, size_t count) {
        uint16_t perLength[16] = {};
        uint32_t maxLength = 0;
        for (size_t i = 0; i < count; ++i) {
            ++perLength[lengths[i]];
            if (lengths[i] > maxLength) maxLength = lengths[i];
        }
        perLength[0] = 0;
        int32_t left = 1;
        for (int len = 1; len <= 15; ++len) {
            left = left * 2 - perLength[len];
            if (left < 0) return false;
        }
        bits = maxLength;
        entries.assign(size_t{1} << maxLength, 0);
        uint32_t next[16] = {};
        uint32_t code = 0;
        for (int len = 1; len <= 15; ++len) {
            code = (code + perLength[len - 1]) << 1;
            next[len] = code;
        }
        for (size_t sym = 0; sym < count; ++sym) {
            const uint32_t len = lengths[sym];
            if (len == 0) continue;
            const uint32_t c = next[len]++;
            uint32_t reversed = 0;
            for (uint32_t i = 0; i < len; ++i) reversed |= ((c >> i) & 1u) << (len - 1 - i);
            const uint16_t entry = static_cast<uint16_t>(sym << 4 | len);
            for (uint32_t k = reversed; k < entries.size(); k += 1u << len) entries[k] = entry;
        }
        return true;
    }
};

class Inflater {
public:
    Inflater(std::span<uint8_t> out, std::span<const uint8_t> in) : out_(out), in_(in) {}

    // How many bytes the run wrote.
    size_t Written() const { return outPos_; }
    // Counting how much a stream inflates to: a stored block that does not
    // fit ends the run as a full output, not as a failure, a stream cut
    // short ends where its bytes do, and the rest of the output is left as
    // it is.
    void CountOnly() { countOnly_ = true; }

    bool Run() {
        pos_ = 2;  // the zlib header, not tested
        bool final = false;
        while (!final) {
            final = Bits(1) != 0;
            const uint32_t type = Bits(2);
            Step step = Step::Fail;
            if (type == 0) {
                step = StoredBlock();
            } else if (type == 1) {
                if (!fixedBuilt_ && !BuildFixed()) return false;
                step = CodedBlock(fixedLit_, fixedDist_);
            } else if (type == 2) {
                step = DynamicBlock();
            }
            if (step == Step::Fail) return false;
            if (step == Step::Full) break;
        }
        if (!countOnly_ && outPos_ < out_.size()) std::memset(out_.data() + outPos_, 0, out_.size() - outPos_);
        return true;
    }

private:
    enum class Step { Fail, Done, Full };

    void Refill() {
        while (bitCount_ <= 56) {
            const uint64_t byte = pos_ < in_.size() ? in_[pos_] : 0;
            ++pos_;
            bitBuffer_ |= byte << bitCount_;
            bitCount_ += 8;
        }
    }
    // Whether the bits taken so far reach past the input's last byte (they
    // read as zero from there).
    bool PastTheInput() const { return pos_ * 8 - bitCount_ > in_.size() * 8; }

    uint32_t Bits(uint32_t n) {
        if (n == 0) return 0;
        if (bitCount_ < n) Refill();
        const uint32_t v = static_cast<uint32_t>(bitBuffer_ & ((uint64_t{1} << n) - 1));
        bitBuffer_ >>= n;
        bitCount_ -= n;
        return v;
    }
    // The next symbol of a code, or -1 when the bits begin no code of it.
    int32_t Decode(const HuffmanTable& t) {
        if (bitCount_ < 15) Refill();
        const uint16_t e = t.entries[static_cast<size_t>(bitBuffer_ & ((uint64_t{1} << t.bits) - 1))];
        if (e == 0) return -1;
        const uint32_t len = e & 15u;
        bitBuffer_ >>= len;
        bitCount_ -= len;
        return e >> 4;
    }

    Step StoredBlock() {
        // Back to the byte boundary: whole bytes still buffered return to the
        // input, the rest of the partly used byte is dropped.
        pos_ -= bitCount_ / 8;
        bitBuffer_ = 0;
        bitCount_ = 0;
        if (pos_ > in_.size() || in_.size() - pos_ < 4) return Step::Fail;
        const uint32_t len = ReadLE16(in_.data() + pos_);
        const uint32_t nlen = ReadLE16(in_.data() + pos_ + 2);
        pos_ += 4;
        if ((len ^ 0xFFFFu) != nlen) return Step::Fail;
        if (countOnly_ && out_.size() - outPos_ < len && in_.size() - pos_ >= len) {
            outPos_ = out_.size();
            return Step::Full;
        }
        if (in_.size() - pos_ < len || out_.size() - outPos_ < len) return Step::Fail;
        if (len) std::memcpy(out_.data() + outPos_, in_.data() + pos_, len);
        pos_ += len;
        outPos_ += len;
        return Step::Done;
    }

    bool BuildFixed() {
        uint8_t lengths[288 + 32];
        for (int i = 0; i < 144; ++i) lengths[i] = 8;
        for (int i = 144; i < 256; ++i) lengths[i] = 9;
        for (int i = 256; i < 280; ++i) lengths[i] = 7;
        for (int i = 280; i < 288; ++i) lengths[i] = 8;
        for (int i = 288; i < 320; ++i) lengths[i] = 5;
        fixedBuilt_ = fixedLit_.Build(lengths, 288) && fixedDist_.Build(lengths + 288, 32);
        return fixedBuilt_;
    }

    Step DynamicBlock() {
        const uint32_t hlit = Bits(5) + 257;
        const uint32_t hdist = Bits(5) + 1;
        const uint32_t hclen = Bits(4) + 4;
        uint8_t codeLengths[19] = {};
        for (uint32_t i = 0; i < hclen; ++i) codeLengths[kCodeLengthOrder[i]] = static_cast<uint8_t>(Bits(3));
        HuffmanTable lengthCode;
        if (!lengthCode.Build(codeLengths, 19)) return Step::Fail;
        uint8_t lengths[288 + 32] = {};
        const uint32_t total = hlit + hdist;
        uint32_t n = 0;
        while (n < total) {
            const int32_t sym = Decode(lengthCode);
            if (sym < 0) return Step::Fail;
            if (sym < 16) {
                lengths[n++] = static_cast<uint8_t>(sym);
                continue;
            }
            uint8_t value = 0;
            uint32_t repeat = 0;
            if (sym == 16) {
                if (n == 0) return Step::Fail;
                value = lengths[n - 1];
                repeat = 3 + Bits(2);
            } else if (sym == 17) {
                repeat = 3 + Bits(3);
            } else {
                repeat = 11 + Bits(7);
            }
            if (repeat > total - n) return Step::Fail;
            std::memset(lengths + n, value, repeat);
            n += repeat;
        }
        HuffmanTable lit, dist;
        if (!lit.Build(lengths, hlit) || !dist.Build(lengths + hlit, hdist)) return Step::Fail;
        return CodedBlock(lit, dist);
    }

    Step CodedBlock(const HuffmanTable& lit, const HuffmanTable& dist) {
        uint8_t* const out = out_.data();
        const size_t limit = out_.size();
        for (;;) {
            const int32_t sym = Decode(lit);
            if (sym < 0) return Step::Fail;
            if (countOnly_ && PastTheInput()) return Step::Fail;  // a count stops where the stream's bytes end
            if (sym < 256) {
                if (outPos_ == limit) return Step::Full;
                out[outPos_++] = static_cast<uint8_t>(sym);
                continue;
            }
            if (sym == 256) return Step::Done;
            const int32_t li = sym - 257;
            if (li >= 29) return Step::Fail;
            const uint32_t length = kLengthBase[li] + Bits(kLengthExtra[li]);
            const int32_t ds = Decode(dist);
            if (ds < 0 || ds >= 30) return Step::Fail;
            const uint32_t distance = kDistBase[ds] + Bits(kDistExtra[ds]);
            if (distance > outPos_) return Step::Fail;
            const size_t room = limit - outPos_;
            const size_t count = length < room ? length : room;
            const uint8_t* from = out + outPos_ - distance;
            uint8_t* to = out + outPos_;
            if (distance >= count) {
                std::memcpy(to, from, count);
            } else {
                for (size_t i = 0; i < count; ++i) to[i] = from[i];  // overlapping: repeats the pattern
            }
            outPos_ += count;
            if (count < length) return Step::Full;
        }
    }

    std::span<uint8_t> out_;
    std::span<const uint8_t> in_;
    size_t pos_ = 0;
    size_t outPos_ = 0;
    uint64_t bitBuffer_ = 0;
    uint32_t bitCount_ = 0;
    bool fixedBuilt_ = false;
    bool countOnly_ = false;
    HuffmanTable fixedLit_, fixedDist_;
};
}  // namespace

bool InflateBuiltIn(std::span<uint8_t> output, std::span<const uint8_t> input) {
    Inflater inflater(output, input);
    return inflater.Run();
}

int64_t InflatedLength(std::span<const uint8_t> input, int64_t limit) {
    if (limit < 0) return 0;
    // Written as it goes and never read before it is written: no need to
    // clear it first.
    const size_t size = static_cast<size_t>(limit) + 1;
    std::unique_ptr<uint8_t[]> output(new uint8_t[size]);
    Inflater inflater(std::span<uint8_t>(output.get(), size), input);
    inflater.CountOnly();
    inflater.Run();
    return static_cast<int64_t>(inflater.Written());
}
