// Reading a picture's headers before a pixel is decoded: reads at an offset
// over bytes in memory or an open file (HeaderReader_win.h), and a reader
// that walks them a block at a time. The declared-size walk
// (DeclaredPictureSize.h) reads every format through these.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// Reads `out.size()` bytes at `offset`; false when they cannot be read.
using ReadBytesAt = std::function<bool(int64_t offset, std::span<uint8_t> out)>;
// The reads over bytes in memory (which must outlive it).
ReadBytesAt ReadFromBytes(std::span<const uint8_t> bytes);

// The reads through a block of the bytes at a time: a JPEG's markers and a
// GIF's sub-blocks are walked a few bytes at a time.
class BlockReader {
public:
    BlockReader(int64_t size, const ReadBytesAt& read) : size_(size), read_(read) {}
    int64_t size() const { return size_; }

    // `n` bytes at `at` (any number; a block at a time); false when they
    // are not all there.
    bool Get(int64_t at, uint8_t* out, int64_t n);
    // The byte at `at`, -1 past the end.
    int Byte(int64_t at);
    // Where the next byte `value` lies from `at` on; -1 when none does.
    int64_t Find(int64_t at, uint8_t value);

private:
    // Makes the block hold `at` onwards; false when nothing can be read there.
    bool Load(int64_t at);

    static constexpr int64_t kBlock = 1 << 16;
    int64_t size_;
    const ReadBytesAt& read_;
    std::vector<uint8_t> block_;
    int64_t start_ = 0;
};
