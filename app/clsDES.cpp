/*
 * Enciphers and deciphers byte arrays, files and strings with DES in cipher block chaining mode.
 * DesKeySchedule turns eight key bytes into sixteen subkeys and runs single blocks through them;
 * the CBC functions chain such blocks over a buffer in place. clsDES puts the data in a frame of
 * two random words, the data length and zero padding, and on the way back checks the stored length
 * before it takes the data out. The file and string methods go through EncryptByte or DecryptByte,
 * which share the current key.
 */
#include "app/clsDES.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>

#include "base/AnsiCodePage.h"
#include "base/BinaryFile.h"
#include "base/ByteOrder.h"
#include "base/Numbers.h"

namespace {

// FIPS 46-3 tables; entries are 1-based bit numbers, bit 1 the most
// significant.
constexpr uint8_t kInitialPermutation[64] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
    62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
    57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};
constexpr uint8_t kFinalPermutation[64] = {
    40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
    38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
    36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
    34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25};
constexpr uint8_t kExpansion[48] = {
    32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11,
    12, 13, 12, 13, 14, 15, 16, 17, 16, 17, 18, 19, 20, 21, 20, 21,
    22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};
constexpr uint8_t kPermutationP[32] = {
    16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
    2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};
// No multiple of 8 is listed, so the lowest bit of each key byte does not affect the subkeys. The
// first 28 entries fill the half c, the rest fill d.
constexpr uint8_t kPermutedChoice1[56] = {
    57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
    10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
    63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
    14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};
constexpr uint8_t kPermutedChoice2[48] = {
    14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
    26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
    51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};
// The steps add up to 28, the width of a half, so both halves are back at their start after the
// last round.
constexpr uint8_t kLeftShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};
constexpr uint8_t kSBoxes[8][64] = {
    {14, 4,  13, 1,  2,  15, 11, 8,  3,  10, 6,  12, 5,  9,  0,  7,
     0,  15, 7,  4,  14, 2,  13, 1,  10, 6,  12, 11, 9,  5,  3,  8,
     4,  1,  14, 8,  13, 6,  2,  11, 15, 12, 9,  7,  3,  10, 5,  0,
     15, 12, 8,  2,  4,  9,  1,  7,  5,  11, 3,  14, 10, 0,  6,  13},
    {15, 1,  8,  14, 6,  11, 3,  4,  9,  7,  2,  13, 12, 0,  5,  10,
     3,  13, 4,  7,  15, 2,  8,  14, 12, 0,  1,  10, 6,  9,  11, 5,
     0,  14, 7,  11, 10, 4,  13, 1,  5,  8,  12, 6,  9,  3,  2,  15,
     13, 8,  10, 1,  3,  15, 4,  2,  11, 6,  7,  12, 0,  5,  14, 9},
    {10, 0,  9,  14, 6,  3,  15, 5,  1,  13, 12, 7,  11, 4,  2,  8,
     13, 7,  0,  9,  3,  4,  6,  10, 2,  8,  5,  14, 12, 11, 15, 1,
     13, 6,  4,  9,  8,  15, 3,  0,  11, 1,  2,  12, 5,  10, 14, 7,
     1,  10, 13, 0,  6,  9,  8,  7,  4,  15, 14, 3,  11, 5,  2,  12},
    {7,  13, 14, 3,  0,  6,  9,  10, 1,  2,  8,  5,  11, 12, 4,  15,
     13, 8,  11, 5,  6,  15, 0,  3,  4,  7,  2,  12, 1,  10, 14, 9,
     10, 6,  9,  0,  12, 11, 7,  13, 15, 1,  3,  14, 5,  2,  8,  4,
     3,  15, 0,  6,  10, 1,  13, 8,  9,  4,  5,  11, 12, 7,  2,  14},
    {2,  12, 4,  1,  7,  10, 11, 6,  8,  5,  3,  15, 13, 0,  14, 9,
     14, 11, 2,  12, 4,  7,  13, 1,  5,  0,  15, 10, 3,  9,  8,  6,
     4,  2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,  6,  3,  0,  14,
     11, 8,  12, 7,  1,  14, 2,  13, 6,  15, 0,  9,  10, 4,  5,  3},
    {12, 1,  10, 15, 9,  2,  6,  8,  0,  13, 3,  4,  14, 7,  5,  11,
     10, 15, 4,  2,  7,  12, 9,  5,  6,  1,  13, 14, 0,  11, 3,  8,
     9,  14, 15, 5,  2,  8,  12, 3,  7,  0,  4,  10, 1,  13, 11, 6,
     4,  3,  2,  12, 9,  5,  15, 10, 11, 14, 1,  7,  6,  0,  8,  13},
    {4,  11, 2,  14, 15, 0,  8,  13, 3,  12, 9,  7,  5,  10, 6,  1,
     13, 0,  11, 7,  4,  9,  1,  10, 14, 3,  5,  12, 2,  15, 8,  6,
     1,  4,  11, 13, 12, 3,  7,  14, 10, 15, 6,  8,  0,  5,  9,  2,
     6,  11, 13, 8,  1,  4,  10, 7,  9,  5,  0,  15, 14, 2,  3,  12},
    {13, 2,  8,  4,  6,  15, 11, 1,  10, 9,  3,  14, 5,  0,  12, 7,
     1,  15, 13, 8,  10, 3,  7,  4,  12, 5,  6,  11, 0,  14, 9,  2,
     7,  11, 4,  1,  9,  12, 14, 2,  0,  6,  10, 13, 15, 3,  5,  8,
     2,  1,  14, 7,  4,  10, 8,  13, 15, 12, 9,  0,  3,  5,  6,  11}};

// Output bit i (from the left) of a width-`outBits` result is input bit
// table[i] of a width-`inBits` value.
uint64_t Permute(uint64_t in, int inBits, const uint8_t* table, int outBits) {
    // Table entries count from the left and shifts from the right, hence inBits - table[i]: bit 58
    // of a 64-bit value is reached by shifting right by 6.
    uint64_t out = 0;
    for (int i = 0; i < outBits; ++i) out = (out << 1) | ((in >> (inBits - table[i])) & 1u);
    return out;
}

// The S-boxes followed by P, one 32-bit word per box and 6-bit input.
struct SpTables {
    uint32_t sp[8][64];
    SpTables() {
        for (int box = 0; box < 8; ++box) {
            for (int v = 0; v < 64; ++v) {
                // The outer two bits of the input give the row and the middle four the column. For
                // box 0 and v 0x2B (101011) that is row 3, column 5, value 9. Shifted to the box's
                // place it is 0x90000000, and P moves its two set bits to places 9 and 31, which
                // gives 0x00800002.
                const int row = ((v & 0x20) >> 4) | (v & 1);
                const int col = (v >> 1) & 0xF;
                const uint64_t nibble = kSBoxes[box][row * 16 + col];
                const uint64_t placed = nibble << (28 - 4 * box);
                sp[box][v] = static_cast<uint32_t>(Permute(placed, 32, kPermutationP, 32));
            }
        }
    }
};

const SpTables& Sp() {
    static const SpTables tables;
    return tables;
}

uint64_t LoadBigEndian(const uint8_t* p) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | p[i];
    return v;
}
void StoreBigEndian(uint64_t v, uint8_t* p) {
    for (int i = 7; i >= 0; --i, v >>= 8) p[i] = static_cast<uint8_t>(v);
}

// The progress rule of the cipher: each percentage once, 0 first, 100 last.
class ProgressCounter {
public:
    ProgressCounter(const clsDES::ProgressHandler& handler, size_t total) : handler_(handler), total_(total) {}
    void AfterBlock(size_t offset) {
        // With a total of 1000, offset 0 reports 0 and puts the next threshold near 11, so offset
        // 8 is passed over and 16 reports 1. Short data skips percentages: 24 bytes report 0, 33
        // and 66 from here.
        if (!handler_ || static_cast<double>(offset) < threshold_) return;
        const auto percent = static_cast<int32_t>(static_cast<double>(offset) / static_cast<double>(total_) * 100.0);
        threshold_ = NearestEven(static_cast<double>(total_) * (percent + 1) / 100.0 + 1.0);
        last_ = percent;
        handler_(percent);
    }
    void Finish() {
        // The last block starts at total - 8, so AfterBlock ends below 100 and the closing 100
        // comes from here.
        if (handler_ && last_ != 100) handler_(100);
    }

private:
    const clsDES::ProgressHandler& handler_;
    size_t total_;
    double threshold_ = 0;
    int32_t last_ = -1;
};

}  // namespace

DesKeySchedule::DesKeySchedule() : DesKeySchedule(std::array<uint8_t, 8>{}) {}

DesKeySchedule::DesKeySchedule(const std::array<uint8_t, 8>& key) {
    const uint64_t cd = Permute(LoadBigEndian(key.data()), 64, kPermutedChoice1, 56);
    uint32_t c = static_cast<uint32_t>(cd >> 28) & 0x0FFFFFFF;
    uint32_t d = static_cast<uint32_t>(cd) & 0x0FFFFFFF;
    for (int round = 0; round < 16; ++round) {
        for (int s = 0; s < kLeftShifts[round]; ++s) {
            c = ((c << 1) | (c >> 27)) & 0x0FFFFFFF;
            d = ((d << 1) | (d >> 27)) & 0x0FFFFFFF;
        }
        subkeys_[round] = Permute((static_cast<uint64_t>(c) << 28) | d, 56, kPermutedChoice2, 48);
    }
}

uint64_t DesKeySchedule::Crypt(uint64_t block, bool decipher) const {
    const SpTables& sp = Sp();
    const uint64_t ip = Permute(block, 64, kInitialPermutation, 64);
    uint32_t left = static_cast<uint32_t>(ip >> 32);
    uint32_t right = static_cast<uint32_t>(ip);
    for (int round = 0; round < 16; ++round) {
        // Deciphering runs the same rounds with the subkeys in reverse order: round 0 uses subkey
        // 15.
        const uint64_t k = subkeys_[decipher ? 15 - round : round];
        const uint64_t x = Permute(right, 32, kExpansion, 48) ^ k;
        uint32_t f = 0;
        // Box 0 takes the top six of the 48 bits (shift 42), box 7 the lowest six (shift 0). The
        // words of different boxes occupy separate bits, so OR joins them without loss.
        for (int box = 0; box < 8; ++box) f |= sp.sp[box][(x >> (42 - 6 * box)) & 0x3F];
        const uint32_t next = left ^ f;
        left = right;
        right = next;
    }
    // The halves are not swapped back after the last round.
    const uint64_t preoutput = (static_cast<uint64_t>(right) << 32) | left;
    return Permute(preoutput, 64, kFinalPermutation, 64);
}

void DesKeySchedule::EncipherBlock(uint8_t* block) const { StoreBigEndian(Crypt(LoadBigEndian(block), false), block); }
void DesKeySchedule::DecipherBlock(uint8_t* block) const { StoreBigEndian(Crypt(LoadBigEndian(block), true), block); }

void DesCbcEncipher(const DesKeySchedule& keys, std::span<uint8_t> data, std::array<uint8_t, 8> iv,
                    const std::function<void(size_t)>& afterBlock) {
    // A tail shorter than 8 bytes is left as it is, so callers must pass whole blocks; clsDES pads
    // or checks beforehand. The by-value iv doubles as the chaining register and holds the
    // previous cipher block from the second block on.
    for (size_t off = 0; off + 8 <= data.size(); off += 8) {
        uint8_t* block = data.data() + off;
        for (int i = 0; i < 8; ++i) block[i] ^= iv[i];
        keys.EncipherBlock(block);
        std::memcpy(iv.data(), block, 8);
        if (afterBlock) afterBlock(off);
    }
}

void DesCbcDecipher(const DesKeySchedule& keys, std::span<uint8_t> data, std::array<uint8_t, 8> iv,
                    const std::function<void(size_t)>& afterBlock) {
    for (size_t off = 0; off + 8 <= data.size(); off += 8) {
        uint8_t* block = data.data() + off;
        // The cipher block is needed to unmask the next one, but DecipherBlock overwrites it in
        // place, so it is copied first.
        std::array<uint8_t, 8> cipher;
        std::memcpy(cipher.data(), block, 8);
        keys.DecipherBlock(block);
        for (int i = 0; i < 8; ++i) block[i] ^= iv[i];
        iv = cipher;
        if (afterBlock) afterBlock(off);
    }
}

clsDES::clsDES() {
    auto engine = std::make_shared<std::mt19937>(
        static_cast<uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    random_ = [engine] { return std::uniform_int_distribution<int32_t>(0, 2147483647)(*engine); };
}

void clsDES::Key(std::u16string_view newValue) {
    if (newValue == lastKey_) return;
    lastKey_ = std::u16string(newValue);
    const std::vector<uint8_t> bytes = ToAnsiBytes(newValue);
    // The count comes from the characters, the bytes from the converted form.
    const size_t count = std::min<size_t>({newValue.size(), 8, bytes.size()});
    std::array<uint8_t, 8> key{};
    std::copy_n(bytes.begin(), count, key.begin());
    keys_ = DesKeySchedule(key);
}

void clsDES::ApplyKeyArgument(std::u16string_view key) {
    // An empty argument keeps the current key; any other replaces it for later calls as well, even
    // if this call then fails.
    if (!key.empty()) Key(key);
}

bool clsDES::EncryptByte(std::vector<uint8_t>& bytes, std::u16string_view key) {
    ApplyKeyArgument(key);
    const uint64_t n = bytes.size();
    // The 12-byte header and the data are rounded up to whole blocks: 4 bytes make a frame of 16,
    // 5 bytes one of 24. The sum is 64-bit so that it cannot wrap before the size test. No data
    // gives a frame with a stored length of 0, which DecryptByte refuses.
    const uint64_t frameLength = (n + 12 + 7) / 8 * 8;
    if (frameLength > kMaxFormatFileSize) return false;
    std::vector<uint8_t> frame(static_cast<size_t>(frameLength), 0);
    // The random words fill the first block. With the iv fixed at zero, they are what makes two
    // runs over the same data and key give different output.
    WriteLE32(frame.data(), random_());
    WriteLE32(frame.data() + 4, random_());
    WriteLE32(frame.data() + 8, static_cast<int32_t>(n));
    std::copy(bytes.begin(), bytes.end(), frame.begin() + 12);
    ProgressCounter counter(progress_, frame.size());
    DesCbcEncipher(keys_, frame, {}, [&](size_t off) { counter.AfterBlock(off); });
    counter.Finish();
    bytes = std::move(frame);
    return true;
}

bool clsDES::DecryptByte(std::vector<uint8_t>& bytes, std::u16string_view key) {
    ApplyKeyArgument(key);
    // EncryptByte makes no frame under 16 bytes and none that ends in a part block. The lower
    // bound also keeps frame.size() - 12 below from wrapping.
    if (bytes.size() < 16 || bytes.size() % 8 != 0 || bytes.size() > kMaxFormatFileSize) return false;
    // Works on a copy, so bytes keeps the cipher text when the length check fails.
    std::vector<uint8_t> frame = bytes;
    ProgressCounter counter(progress_, frame.size());
    DesCbcDecipher(keys_, frame, {}, [&](size_t off) { counter.AfterBlock(off); });
    // The length follows the two random words. It is read as signed, so a wrong key can make it
    // negative; a 24-byte frame accepts 1 to 12.
    const int32_t n = ReadSignedLE32(frame.data() + 8);
    // A stored length of 0 is refused as well: the program never enciphers
    // nothing, and such a frame is far more likely deciphered under a wrong key.
    if (n <= 0 || static_cast<uint64_t>(n) > frame.size() - 12) return false;
    counter.Finish();
    bytes.assign(frame.begin() + 12, frame.begin() + 12 + n);
    return true;
}

bool clsDES::CryptFile(std::u16string_view sourceFile, std::u16string_view destFile, std::u16string_view key,
                       bool encipher) {
    std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(PathFromText(sourceFile));
    if (!bytes || bytes->empty()) return false;
    if (!(encipher ? EncryptByte(*bytes, key) : DecryptByte(*bytes, key))) return false;
    // The source has been read and worked through in memory before this write, so both paths may
    // name the same file, and a failure above leaves the destination untouched.
    return ReplaceWholeFile(PathFromText(destFile), *bytes);
}

bool clsDES::EncryptFile(std::u16string_view sourceFile, std::u16string_view destFile, std::u16string_view key) {
    return CryptFile(sourceFile, destFile, key, true);
}

bool clsDES::DecryptFile(std::u16string_view sourceFile, std::u16string_view destFile, std::u16string_view key) {
    return CryptFile(sourceFile, destFile, key, false);
}

std::optional<std::u16string> clsDES::DecryptFileToString(std::u16string_view sourceFile, std::u16string_view key) {
    std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(PathFromText(sourceFile));
    if (!bytes || bytes->empty() || !DecryptByte(*bytes, key)) return std::nullopt;
    return FromAnsiBytes(*bytes);
}

// The frame is returned as characters and turned back into bytes by DecryptString. Both must run
// under the same code page, or the bytes differ and no longer decipher.
std::optional<std::u16string> clsDES::EncryptString(std::u16string_view text, std::u16string_view key) {
    std::vector<uint8_t> bytes = ToAnsiBytes(text);
    if (!EncryptByte(bytes, key)) return std::nullopt;
    return FromAnsiBytes(bytes);
}

std::optional<std::u16string> clsDES::DecryptString(std::u16string_view text, std::u16string_view key) {
    std::vector<uint8_t> bytes = ToAnsiBytes(text);
    if (!DecryptByte(bytes, key)) return std::nullopt;
    return FromAnsiBytes(bytes);
}
