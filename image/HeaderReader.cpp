/*
 * Gives bounds-checked reads at any offset and a reader that keeps one block of up to 64 KiB. Get,
 * Byte and Find all go through Load, which replaces the block when the offset lies outside it, so
 * walking forward costs few real reads. The reader holds the read function by reference, so that
 * function must outlive it.
 */
#include "image/HeaderReader.h"

#include <algorithm>
#include <cstring>

ReadBytesAt ReadFromBytes(std::span<const uint8_t> bytes) {
    return [bytes](int64_t offset, std::span<uint8_t> out) {
        // The offset is checked first, so the subtraction cannot wrap below zero.
        if (offset < 0 || offset > static_cast<int64_t>(bytes.size()) ||
            out.size() > bytes.size() - static_cast<size_t>(offset))
            return false;
        std::memcpy(out.data(), bytes.data() + offset, out.size());
        return true;
    };
}

bool BlockReader::Load(int64_t at) {
    if (at >= start_ && at < start_ + static_cast<int64_t>(block_.size())) return true;
    if (at < 0 || at >= size_) return false;
    block_.resize(static_cast<size_t>(std::min<int64_t>(kBlock, size_ - at)));
    if (!read_(at, block_)) {
        // Emptied so that a failed read cannot later pass for loaded bytes.
        block_.clear();
        return false;
    }
    start_ = at;
    return true;
}

// May cross blocks: 10 bytes at 65530, with the block starting at 0, come as 6 and then 4. A
// failed read can leave the output partly filled.
bool BlockReader::Get(int64_t at, uint8_t* out, int64_t n) {
    if (at < 0 || n < 0 || n > size_ - at) return false;
    while (n > 0) {
        if (!Load(at)) return false;
        const int64_t from = at - start_;
        const int64_t step = std::min<int64_t>(n, static_cast<int64_t>(block_.size()) - from);
        std::memcpy(out, block_.data() + from, static_cast<size_t>(step));
        out += step;
        at += step;
        n -= step;
    }
    return true;
}

int BlockReader::Byte(int64_t at) {
    uint8_t b = 0;
    return Get(at, &b, 1) ? b : -1;
}

int64_t BlockReader::Find(int64_t at, uint8_t value) {
    for (; at >= 0 && Load(at);) {
        const int64_t from = at - start_;
        const auto* begin = block_.data() + from;
        const auto* hit = static_cast<const uint8_t*>(std::memchr(begin, value, block_.size() - static_cast<size_t>(from)));
        if (hit) return at + (hit - begin);
        at = start_ + static_cast<int64_t>(block_.size());
    }
    return -1;
}
