#include <gtest/gtest.h>

#include <numeric>

#include "image/InflateBuiltIn.h"
#include "image/PngTestUtil.h"

namespace {
using pngtest::ZlibCompress;

// Text with long and overlapping repeats, and a stretch of noise.
std::vector<uint8_t> SampleData(size_t n) {
    std::vector<uint8_t> d(n);
    uint32_t x = 12345;
    for (size_t i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        if ((i / 4096) % 3 == 0) d[i] = static_cast<uint8_t>(x >> 24);
        else if ((i / 4096) % 3 == 1) d[i] = static_cast<uint8_t>("abcabcabd"[i % 9]);
        else d[i] = static_cast<uint8_t>(i / 7);
    }
    return d;
}

// Deflate bits, least significant first; Huffman codes go most significant
// bit first, as RFC 1951 packs them.
struct BitWriter {
    std::vector<uint8_t> bytes;
    int used = 8;
    BitWriter() {
        bytes.push_back(0x78);  // the zlib header
        bytes.push_back(0x01);
    }
    void Bits(uint32_t value, int n) {
        for (int i = 0; i < n; ++i) {
            if (used == 8) {
                bytes.push_back(0);
                used = 0;
            }
            bytes.back() |= static_cast<uint8_t>(((value >> i) & 1u) << used++);
        }
    }
    void Code(uint32_t code, int n) {
        for (int i = n - 1; i >= 0; --i) Bits((code >> i) & 1u, 1);
    }
};

TEST(BuiltInInflater, RoundTripsZlibAtEveryLevel) {
    const std::vector<uint8_t> data = SampleData(200000);
    for (int level = 0; level <= 9; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::vector<uint8_t> z = ZlibCompress(data, level);
        ASSERT_FALSE(z.empty()) << "zlib not found";
        std::vector<uint8_t> out(data.size() + 10, 0xEE);
        ASSERT_TRUE(InflateBuiltIn(out, z));
        EXPECT_TRUE(std::equal(data.begin(), data.end(), out.begin()));
        EXPECT_EQ(std::count(out.begin() + data.size(), out.end(), 0), 10) << "the rest is zeroed";
    }
}

TEST(BuiltInInflater, ChecksumIsNotRead) {
    const std::vector<uint8_t> data = SampleData(5000);
    std::vector<uint8_t> wrongAdler = ZlibCompress(data, 6);
    wrongAdler.back() ^= 0x5A;
    std::vector<uint8_t> noAdler = ZlibCompress(data, 6);
    noAdler.resize(noAdler.size() - 4);
    for (const auto* z : {&wrongAdler, &noAdler}) {
        std::vector<uint8_t> out(data.size());
        ASSERT_TRUE(InflateBuiltIn(out, *z));
        EXPECT_EQ(out, data);
    }
}

TEST(BuiltInInflater, OutputStopsExactlyAtTheLimit) {
    const std::vector<uint8_t> data = SampleData(20000);
    const std::vector<uint8_t> z = ZlibCompress(data, 9);
    // Limits inside literals and inside long matches of the repeated text.
    for (size_t limit : {size_t{0}, size_t{1}, size_t{4097}, size_t{5000}, size_t{19999}}) {
        SCOPED_TRACE(limit);
        std::vector<uint8_t> out(limit);
        ASSERT_TRUE(InflateBuiltIn(out, z));
        EXPECT_TRUE(std::equal(out.begin(), out.end(), data.begin()));
    }
}

TEST(BuiltInInflater, MalformedStreamsFail) {
    BitWriter btype3;
    btype3.Bits(1, 1);
    btype3.Bits(3, 2);

    std::vector<uint8_t> nlen = {0x78, 0x01, 0x01, 3, 0, 0xFC, 0xFE, 'a', 'b', 'c'};  // NLEN off by one bit

    std::vector<uint8_t> storedPastInput = pngtest::StoredZlib({1, 2, 3, 4, 5, 6});
    storedPastInput.resize(storedPastInput.size() - 6);

    // Dynamic block whose code-length code has 16 and 0 (one bit each) and
    // whose first length symbol is 16: nothing to repeat.
    BitWriter leading16;
    leading16.Bits(1, 1);
    leading16.Bits(2, 2);
    leading16.Bits(0, 5);  // HLIT 257
    leading16.Bits(0, 5);  // HDIST 1
    leading16.Bits(0, 4);  // HCLEN 4: lengths of 16, 17, 18, 0
    for (uint32_t len : {1u, 0u, 0u, 1u}) leading16.Bits(len, 3);
    leading16.Code(1, 1);  // symbol 16 (0 has code 0, 16 has code 1)
    leading16.Bits(0, 2);

    BitWriter oversubscribed;
    oversubscribed.Bits(1, 1);
    oversubscribed.Bits(2, 2);
    oversubscribed.Bits(0, 5);
    oversubscribed.Bits(0, 5);
    oversubscribed.Bits(0, 4);
    for (uint32_t len : {1u, 1u, 1u, 0u}) oversubscribed.Bits(len, 3);

    // Fixed codes: a match of length 3 at distance 1 before any output.
    BitWriter tooFarBack;
    tooFarBack.Bits(1, 1);
    tooFarBack.Bits(1, 2);
    tooFarBack.Code(1, 7);  // symbol 257
    tooFarBack.Code(0, 5);  // distance 1

    struct Case {
        const char* what;
        std::vector<uint8_t> z;
    };
    const Case cases[] = {
        {"block type 3", btype3.bytes},
        {"NLEN not the complement of LEN", nlen},
        {"stored block past the input", storedPastInput},
        {"code length 16 first", leading16.bytes},
        {"over-subscribed code lengths", oversubscribed.bytes},
        {"match before the output start", tooFarBack.bytes},
        {"empty input", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> out(64);
        EXPECT_FALSE(InflateBuiltIn(out, c.z));
    }
}

TEST(BuiltInInflater, StoredBlockPastTheLimitFailsButCodedOutputStops) {
    std::vector<uint8_t> out(3);
    EXPECT_FALSE(InflateBuiltIn(out, pngtest::StoredZlib({1, 2, 3, 4})));
    // Fixed codes: literals 'a' (0x30 + 0x61 = 0x91, 8 bits) four times,
    // then a match of length 10 at distance 4, end of block.
    BitWriter w;
    w.Bits(1, 1);
    w.Bits(1, 2);
    for (int i = 0; i < 4; ++i) w.Code(0x30 + 'a' + i, 8);
    w.Code(264 - 256, 7);  // length 10
    w.Code(3, 5);          // distance 4
    w.Code(0, 7);
    std::vector<uint8_t> full(14), cut(9);
    ASSERT_TRUE(InflateBuiltIn(full, w.bytes));
    EXPECT_EQ(std::string(full.begin(), full.end()), "abcdabcdabcdab");
    ASSERT_TRUE(InflateBuiltIn(cut, w.bytes));
    EXPECT_EQ(std::string(cut.begin(), cut.end()), "abcdabcda");
}

}  // namespace

// How much a stream inflates to, counted to a limit without keeping more:
// zlib's stream of 9 MiB of zeros (9 KB), a stored block, a stream cut in
// the middle of its data.
TEST(BuiltInInflater, InflatedLengthCountsToItsLimit) {
    const std::vector<uint8_t> zeros = ZlibCompress(std::vector<uint8_t>(9 << 20), 9);
    ASSERT_FALSE(zeros.empty());
    EXPECT_LT(zeros.size(), 10000u);
    EXPECT_EQ(InflatedLength(zeros, 16 << 20), 9 << 20);
    EXPECT_EQ(InflatedLength(zeros, 9 << 20), 9 << 20);
    EXPECT_EQ(InflatedLength(zeros, (9 << 20) - 1), 9 << 20);  // over: the limit and one
    EXPECT_EQ(InflatedLength(zeros, 8 << 20), (8 << 20) + 1);
    EXPECT_EQ(InflatedLength(zeros, 0), 1);

    const std::vector<uint8_t> stored = pngtest::StoredZlib(std::vector<uint8_t>(1000, 7));
    EXPECT_EQ(InflatedLength(stored, 5000), 1000);
    EXPECT_EQ(InflatedLength(stored, 999), 1000);  // the block does not fit: over
    EXPECT_EQ(InflatedLength(stored, 10), 11);

    // Cut short: what came before the cut counts, never more than its data
    // could give.
    const std::vector<uint8_t> sample = ZlibCompress(SampleData(200000), 6);
    const std::vector<uint8_t> half(sample.begin(), sample.begin() + static_cast<std::ptrdiff_t>(sample.size() / 2));
    const int64_t counted = InflatedLength(half, 1 << 20);
    EXPECT_GT(counted, 0);
    EXPECT_LT(counted, 200000);
    EXPECT_EQ(InflatedLength(std::vector<uint8_t>{0x78, 0x01, 0xFF}, 100), 0);  // no block at all
}
