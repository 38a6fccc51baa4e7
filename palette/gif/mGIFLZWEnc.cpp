/*
 * Compresses an 8-bit image into GIF LZW sub-blocks. Compress pulls pixels one at a time from
 * NextPixel, grows the longest known string through a hash table, and passes a code to OutputCode
 * whenever the string cannot grow. OutputCode packs the bits and hands full bytes to AddBlockByte,
 * which cuts them into length-prefixed blocks. Code widths must change at exactly the point where
 * a decoder changes them, so the order of output and table updates matters. An encoder object
 * serves one frame, since its pixel position is never rewound.
 */
#include "palette/gif/mGIFLZWEnc.h"

#include <array>

#include "palette/dib/cDIB.h"

namespace {
constexpr int32_t kHashSize = 5003;  // prime
constexpr int32_t kMaxCodes = 4096;  // 12-bit codes
constexpr int32_t kHashShift = 4;    // 5003 doubled 4 times reaches 65536
// At most 255 would fit the length byte written by FlushBlock.
constexpr int32_t kBlockBytes = 254;

// One frame's coder. Pixels are read in place through the frame's rows.
class FrameEncoder {
public:
    FrameEncoder(std::vector<uint8_t>& out, const cDIB& dib, int32_t initBits, bool interlaced)
        : out_(out), dib_(dib), initBits_(initBits), interlaced_(interlaced) {
        pixelsLeft_ = static_cast<int64_t>(dib.Width()) * dib.Height();
    }

    void Compress() {
        bits_ = initBits_;
        maxCode_ = (1 << bits_) - 1;
        // For 3-bit first codes, pixel values are 0 to 3, clear is 4, end is 5 and the first new
        // string gets 6.
        clearCode_ = 1 << (initBits_ - 1);
        endCode_ = clearCode_ + 1;
        freeCode_ = clearCode_ + 2;
        clearFlag_ = false;
        hashKeys_.fill(-1);

        OutputCode(clearCode_);
        int32_t prefix = NextPixel();
        for (int32_t p = NextPixel(); p >= 0; p = NextPixel()) {
            // A prefix code stays below 4096, so pixel and prefix occupy separate bits and the key
            // is unique. The starting slot is at most 4095, inside the table.
            const int32_t key = (p << 12) + prefix;
            int32_t slot = (p << kHashShift) ^ prefix;
            if (hashKeys_[slot] == key) {
                prefix = hashCodes_[slot];
                continue;
            }
            if (hashKeys_[slot] >= 0) {
                // The table size is prime, so stepping by any fixed distance visits every slot
                // before repeating. On a miss, slot is left where the new string goes.
                const int32_t step = slot == 0 ? 1 : kHashSize - slot;
                bool found = false;
                do {
                    slot -= step;
                    if (slot < 0) slot += kHashSize;
                    if (hashKeys_[slot] == key) {
                        found = true;
                        break;
                    }
                } while (hashKeys_[slot] > 0);
                if (found) {
                    prefix = hashCodes_[slot];
                    continue;
                }
            }
            // The prefix goes out before its extension is stored, because OutputCode compares
            // freeCode_ with the width limit and a decoder learns each string one code later.
            OutputCode(prefix);
            if (freeCode_ < kMaxCodes) {
                hashCodes_[slot] = freeCode_++;
                hashKeys_[slot] = key;
            } else {
                ClearBlock();
            }
            // The pixel that broke the match was not part of the code just written, so it starts
            // the next string.
            prefix = p;
        }
        OutputCode(prefix);
        OutputCode(endCode_);
    }

private:
    int32_t NextPixel() {
        if (pixelsLeft_ <= 0) return -1;
        --pixelsLeft_;
        const int32_t index = dib_.Row(row_)[column_];
        if (++column_ == dib_.Width()) {
            column_ = 0;
            AdvanceRow();
        }
        return index;
    }

    void AdvanceRow() {
        if (!interlaced_) {
            ++row_;
            return;
        }
        static constexpr int32_t kStep[4] = {8, 8, 4, 2};
        static constexpr int32_t kStart[4] = {0, 4, 2, 1};
        row_ += kStep[pass_];
        // Passes whose first row lies past the bottom are skipped.
        while (row_ >= dib_.Height() && pass_ < 3) {
            ++pass_;
            row_ = kStart[pass_];
        }
    }

    void ClearBlock() {
        // Keys alone mark a slot as used; old values in hashCodes_ do no harm.
        hashKeys_.fill(-1);
        freeCode_ = clearCode_ + 2;
        clearFlag_ = true;
        // The clear code still goes out at the current width; clearFlag_ makes OutputCode return
        // to the initial width only after it.
        OutputCode(clearCode_);
    }

    void OutputCode(int32_t code) {
        // Fewer than 8 bits are pending here, so a 12-bit code brings the total to 19 at most,
        // well within 32 bits.
        accumulator_ &= (uint32_t{1} << validBits_) - 1;
        accumulator_ |= static_cast<uint32_t>(code) << validBits_;
        validBits_ += bits_;
        while (validBits_ >= 8) {
            AddBlockByte(static_cast<uint8_t>(accumulator_));
            accumulator_ >>= 8;
            validBits_ -= 8;
        }
        if (freeCode_ > maxCode_ || clearFlag_) {
            if (clearFlag_) {
                bits_ = initBits_;
                maxCode_ = (1 << bits_) - 1;
                clearFlag_ = false;
            } else {
                ++bits_;
                // At 12 bits the limit becomes 4096, which freeCode_ never exceeds, so the width
                // cannot reach 13.
                maxCode_ = bits_ == 12 ? kMaxCodes : (1 << bits_) - 1;
            }
        }
        if (code == endCode_) {
            // The last partial byte is padded with zero bits and the unfinished block is written
            // out.
            while (validBits_ > 0) {
                AddBlockByte(static_cast<uint8_t>(accumulator_));
                accumulator_ >>= 8;
                validBits_ -= 8;
            }
            FlushBlock();
        }
    }

    void AddBlockByte(uint8_t byte) {
        block_[blockCount_++] = byte;
        if (blockCount_ >= kBlockBytes) FlushBlock();
    }

    void FlushBlock() {
        if (blockCount_ == 0) return;
        out_.push_back(static_cast<uint8_t>(blockCount_));
        out_.insert(out_.end(), block_.begin(), block_.begin() + blockCount_);
        blockCount_ = 0;
    }

    std::vector<uint8_t>& out_;
    const cDIB& dib_;
    const int32_t initBits_;
    const bool interlaced_;

    int32_t bits_ = 0, maxCode_ = 0, clearCode_ = 0, endCode_ = 0, freeCode_ = 0;
    bool clearFlag_ = false;
    uint32_t accumulator_ = 0;
    int32_t validBits_ = 0;
    std::array<uint8_t, kBlockBytes> block_{};
    int32_t blockCount_ = 0;
    int32_t column_ = 0, row_ = 0, pass_ = 0;
    int64_t pixelsLeft_ = 0;
    std::array<int32_t, kHashSize> hashKeys_{};
    std::array<int32_t, kHashSize> hashCodes_{};
};
}  // namespace

void EncodeFrameLZW(std::vector<uint8_t>& out, const cDIB& Dib, uint8_t InitBits, bool Interlaced) {
    if (!Dib.HasImage() || Dib.BPP() != 8 || InitBits < 3 || InitBits > 9) return;
    FrameEncoder encoder(out, Dib, InitBits, Interlaced);
    encoder.Compress();
}
