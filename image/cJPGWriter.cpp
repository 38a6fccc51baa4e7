#include "image/cJPGWriter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/ByteOrder.h"
#include "base/Numbers.h"
#include "image/ImageLimits.h"
#include "image/c32bppDIB.h"

namespace {
// Natural position (row * 8 + column) of each zigzag index.
constexpr std::array<uint8_t, 64> kZigzagToNatural = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// The example tables of the JPEG standard (luminance and chrominance), in
// natural order.
constexpr std::array<int16_t, 64> kLuminanceBase = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr std::array<int16_t, 64> kChrominanceBase = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
    99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// 1 / (sqrt(8) * a[k]) with a[0] = 1, a[k] = sqrt(2) cos(k pi / 16): the
// output scaling of the AAN transform, folded into the quantiser.
constexpr std::array<double, 8> kDctScale = {0.353553390593273, 0.25489778955208,  0.270598050073098,
                                             0.300672443467523, 0.353553390593273, 0.449988111568207,
                                             0.653281482438186, 1.28145772387074};

struct QuantTable {
    std::array<uint8_t, 64> values{};   // zigzag order
    std::array<float, 64> multipliers{};  // natural order
};

struct HuffmanTable {
    JpegHuffmanSpec spec;
    std::array<uint16_t, 256> code{};
    std::array<uint8_t, 256> length{};
};

// Number of bits of |v| (0 for 0).
inline int32_t SizeCategory(int32_t v) {
    return static_cast<int32_t>(std::bit_width(static_cast<uint32_t>(v < 0 ? -v : v)));
}

double QualityScale(int32_t q) {
    if (q < 50) return RoundHalfEven(5000.0 / q);
    if (q <= 100) return 200 - 2 * q;
    return 0;
}

void BuildQuantTable(const std::array<int16_t, 64>& base, int32_t quality, QuantTable& t) {
    const double s = QualityScale(quality);
    for (int z = 0; z < 64; ++z) {
        const int n = kZigzagToNatural[z];
        const int32_t v = RoundHalfEven((base[n] * s + 50) / 100.0);
        t.values[z] = static_cast<uint8_t>(v < 1 ? 1 : (v > 255 ? 255 : v));
        const int r = n / 8, c = n % 8;
        t.multipliers[n] = static_cast<float>(kDctScale[c] * kDctScale[r] / t.values[z]);
    }
}

// The AAN forward transform down the eight columns of a block (element
// (r, c) at r * 8 + c), in single precision throughout. Written over whole
// rows so that the compiler does the eight columns side by side; each column
// sees exactly the operations of a one-column transform.
inline void AanColumns(float* d) {
    for (int c = 0; c < 8; ++c) {
        const float t0 = d[c] + d[56 + c], t7 = d[c] - d[56 + c];
        const float t1 = d[8 + c] + d[48 + c], t6 = d[8 + c] - d[48 + c];
        const float t2 = d[16 + c] + d[40 + c], t5 = d[16 + c] - d[40 + c];
        const float t3 = d[24 + c] + d[32 + c], t4 = d[24 + c] - d[32 + c];
        const float e0 = t0 + t3, e3 = t0 - t3, e1 = t1 + t2, e2 = t1 - t2;
        d[c] = e0 + e1;
        d[32 + c] = e0 - e1;
        const float z1 = (e2 + e3) * 0.707106781186548f;
        d[16 + c] = e3 + z1;
        d[48 + c] = e3 - z1;
        const float o0 = t4 + t5, o1 = t5 + t6, o2 = t6 + t7;
        const float z5 = (o0 - o2) * 0.382683432365091f;
        const float z2 = 0.541196100146196f * o0 + z5;
        const float z4 = 1.30656296487638f * o2 + z5;
        const float z3 = o1 * 0.707106781186548f;
        const float z11 = t7 + z3, z13 = t7 - z3;
        d[40 + c] = z13 + z2;
        d[24 + c] = z13 - z2;
        d[8 + c] = z11 + z4;
        d[56 + c] = z11 - z4;
    }
}

inline void Transpose(const float* in, float* out) {
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) out[c * 8 + r] = in[r * 8 + c];
}

// Columns, then rows (as the columns of the transposed block). The result is
// left transposed: coefficient (r, c) at c * 8 + r.
inline void ForwardDctTransposed(float* block, float* result) {
    AanColumns(block);
    Transpose(block, result);
    AanColumns(result);
}

// Rounds 64 values half to even and saturates them to 16 bits.
inline void RoundToInt16(const float* v, int16_t* out) {
#if defined(__SSE2__)
    // The conversion rounds in the current mode (nearest-even), the pack
    // saturates; the values are far inside the 32-bit range.
    for (int i = 0; i < 64; i += 8) {
        const __m128i lo = _mm_cvtps_epi32(_mm_loadu_ps(v + i));
        const __m128i hi = _mm_cvtps_epi32(_mm_loadu_ps(v + i + 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packs_epi32(lo, hi));
    }
#else
    for (int i = 0; i < 64; ++i) out[i] = static_cast<int16_t>(std::clamp(RoundHalfEven(v[i]), -32768, 32767));
#endif
}

// Bits most significant first, whole codes at a time; FF bytes get a
// stuffed 00.
class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
    // count <= 32; `value` holds no bits above count.
    void Put(uint32_t value, int32_t count) {
        acc_ = (acc_ << count) | value;
        pending_ += count;
        while (pending_ >= 8) {
            pending_ -= 8;
            const auto byte = static_cast<uint8_t>(acc_ >> pending_);
            out_.push_back(byte);
            if (byte == 0xFF) out_.push_back(0);
        }
    }
    // Pads the last byte with ones.
    void Finish() {
        if (pending_) Put((1u << (8 - pending_)) - 1, 8 - pending_);
    }

private:
    std::vector<uint8_t>& out_;
    uint64_t acc_ = 0;
    int32_t pending_ = 0;  // bits of acc_ not yet written, below 8 between calls
};

// Memory of the symbol stores, kept from one encode to the next. Every page
// of fresh memory costs a fault on its first touch, which on these machines
// outweighs the coding itself; the Windows build's heap (Wine's, like
// Windows' own for blocks this large) gives a freed chunk back to the system
// at once, where glibc mostly keeps it for the next request.
class ChunkCache {
public:
    static constexpr size_t kChunkBytes = size_t{1} << 20;

    ChunkCache() { kept_.reserve(kKeptChunks); }
    std::unique_ptr<uint8_t[]> Take() {
        {
            const std::lock_guard lock(mutex_);
            if (!kept_.empty()) {
                std::unique_ptr<uint8_t[]> chunk = std::move(kept_.back());
                kept_.pop_back();
                return chunk;
            }
        }
        return std::unique_ptr<uint8_t[]>(new uint8_t[kChunkBytes]);
    }
    // Keeps the chunk, or frees it when enough are kept.
    void Give(std::unique_ptr<uint8_t[]> chunk) {
        const std::lock_guard lock(mutex_);
        if (kept_.size() < kKeptChunks) kept_.push_back(std::move(chunk));
    }

private:
    // Enough for a noisy 12-megapixel picture at quality 90 (about 10 MB of
    // symbols) or a 24-megapixel photo at 75; kept for the program's life.
    static constexpr size_t kKeptChunks = 16;
    std::mutex mutex_;
    std::vector<std::unique_ptr<uint8_t[]>> kept_;  // capacity reserved: giving back never allocates
};

ChunkCache& SymbolChunks() {
    static ChunkCache cache;
    return cache;
}

// The coded symbols of the whole picture in scan order, kept from the pass
// that makes (and counts) them to the pass that writes their Huffman codes:
// per symbol one byte, then its value bits in one byte (up to 8 bits) or two
// (low byte first). A block takes a few bytes where its 64 coefficients took
// 128. The memory comes in chunks that each hold whole blocks, so none is
// ever copied.
class SymbolStore {
public:
    // The most one block can take: its DC symbol and 63 AC symbols with two
    // value bytes each, and an end-of-block.
    static constexpr size_t kMaxBlockBytes = 3 + 63 * 3 + 1;

    SymbolStore() = default;
    SymbolStore(const SymbolStore&) = delete;
    SymbolStore& operator=(const SymbolStore&) = delete;
    ~SymbolStore() {
        for (Chunk& c : chunks_) SymbolChunks().Give(std::move(c.bytes));
    }

    // Where the next block's bytes go, with room for kMaxBlockBytes.
    uint8_t* BlockStart() {
        if (chunks_.empty() || ChunkCache::kChunkBytes - chunks_.back().used < kMaxBlockBytes)
            chunks_.push_back({SymbolChunks().Take(), 0});
        return chunks_.back().bytes.get() + chunks_.back().used;
    }
    // The block written up to `end`.
    void BlockEnd(const uint8_t* end) { chunks_.back().used = static_cast<size_t>(end - chunks_.back().bytes.get()); }

    // Calls read(begin, end) for each chunk in order.
    template <class Read>
    void ForEachChunk(Read&& read) const {
        for (const Chunk& c : chunks_) read(c.bytes.get(), c.bytes.get() + c.used);
    }

private:
    struct Chunk {
        std::unique_ptr<uint8_t[]> bytes;
        size_t used;
    };
    std::vector<Chunk> chunks_;
};

// A symbol and its value bits (negative values as v - 1, the low `size`
// bits), as the store keeps them.
inline uint8_t* PutSymbol(uint8_t* p, int32_t symbol, int32_t value, int32_t size) {
    *p++ = static_cast<uint8_t>(symbol);
    if (size) {
        const uint32_t bits = static_cast<uint32_t>(value < 0 ? value - 1 : value) & ((1u << size) - 1);
        *p++ = static_cast<uint8_t>(bits);
        if (size > 8) *p++ = static_cast<uint8_t>(bits >> 8);
    }
    return p;
}

struct Component {
    uint8_t id;
    int table;  // quantisation and Huffman slot
    int32_t predictor = 0;  // the previous block's DC value
};

class Encoder {
public:
    Encoder(const c32bppDIB& image, int32_t quality, int32_t fill, JfifDensity density)
        : image_(image), quality_(quality), fill_(fill), density_(density) {}
    bool Run(std::vector<uint8_t>& out);

private:
    void PixelPass();
    void FetchBlock(int32_t bx, int32_t by, float (&planes)[3][64]) const;
    uint8_t* StoreBlock(const int16_t* k, Component& c, uint8_t* p);
    void BuildHuffman(int slot);
    void EntropyPass(BitWriter& w) const;
    void WriteHeaders(std::vector<uint8_t>& s) const;

    const c32bppDIB& image_;
    int32_t quality_;
    int32_t fill_;
    JfifDensity density_;
    int32_t width_ = 0, height_ = 0, blocksX_ = 0, blocksY_ = 0;
    QuantTable quant_[2];
    HuffmanTable dc_[2], ac_[2];
    Component comps_[3] = {{1, 0}, {2, 1}, {3, 1}};
    SymbolStore symbols_;
    std::array<int64_t, 256> dcCounts_[2]{}, acCounts_[2]{};  // per Huffman slot
    uint64_t entropyBits_ = 0;
};

// The block's pixels over the fill colour, as Y, Cb and Cr (the level shift
// included) in natural order.
void Encoder::FetchBlock(int32_t bx, int32_t by, float (&planes)[3][64]) const {
    const int32_t fb = (fill_ >> 16) & 0xFF;
    const int32_t fg = (fill_ >> 8) & 0xFF;
    const int32_t fr = fill_ & 0xFF;
    const uint8_t* bits = image_.BitsPointer();
    const int64_t stride = image_.scanWidth();
    uint8_t bgr[3][64];
    for (int r = 0; r < 8; ++r) {
        int32_t y = by * 8 + r;
        if (y >= height_) y = height_ - 1;
        const uint8_t* row = bits + static_cast<int64_t>(height_ - 1 - y) * stride;
        for (int c = 0; c < 8; ++c) {
            int32_t x = bx * 8 + c;
            if (x >= width_) x = width_ - 1;
            const uint8_t* p = row + static_cast<int64_t>(x) * 4;
            const int i = r * 8 + c;
            const int32_t a = p[3];
            if (a == 255) {
                bgr[0][i] = p[0];
                bgr[1][i] = p[1];
                bgr[2][i] = p[2];
            } else if (a == 0) {
                bgr[0][i] = static_cast<uint8_t>(fb);
                bgr[1][i] = static_cast<uint8_t>(fg);
                bgr[2][i] = static_cast<uint8_t>(fr);
            } else {
                // Stored values are premultiplied, so they never exceed a.
                bgr[0][i] = static_cast<uint8_t>(std::min(255, p[0] + fb * (255 - a) / 255));
                bgr[1][i] = static_cast<uint8_t>(std::min(255, p[1] + fg * (255 - a) / 255));
                bgr[2][i] = static_cast<uint8_t>(std::min(255, p[2] + fr * (255 - a) / 255));
            }
        }
    }
    for (int i = 0; i < 64; ++i) {
        const float b = bgr[0][i], g = bgr[1][i], r = bgr[2][i];
        planes[0][i] = 0.299f * r + 0.587f * g + 0.114f * b - 128.0f;
        planes[1][i] = -0.16874f * r - 0.33126f * g + 0.5f * b;
        planes[2][i] = 0.5f * r - 0.41869f * g - 0.08131f * b;
    }
}

void Encoder::PixelPass() {
    // The quantiser's multipliers in the transposed order the transform
    // leaves, and where each transposed position goes in zigzag order.
    float multipliers[2][64];
    for (int t = 0; t < 2; ++t)
        for (int n = 0; n < 64; ++n) multipliers[t][(n % 8) * 8 + n / 8] = quant_[t].multipliers[n];
    uint8_t zigzagSource[64];
    for (int z = 0; z < 64; ++z) {
        const int n = kZigzagToNatural[z];
        zigzagSource[z] = static_cast<uint8_t>((n % 8) * 8 + n / 8);
    }
    float planes[3][64];
    float coefficients[64];
    int16_t rounded[64], zigzag[64];
    for (int32_t by = 0; by < blocksY_; ++by) {
        for (int32_t bx = 0; bx < blocksX_; ++bx) {
            FetchBlock(bx, by, planes);
            for (int ci = 0; ci < 3; ++ci) {
                Component& c = comps_[ci];
                ForwardDctTransposed(planes[ci], coefficients);
                const float* m = multipliers[c.table];
                for (int i = 0; i < 64; ++i) coefficients[i] *= m[i];
                RoundToInt16(coefficients, rounded);
                for (int z = 0; z < 64; ++z) zigzag[z] = rounded[zigzagSource[z]];
                symbols_.BlockEnd(StoreBlock(zigzag, c, symbols_.BlockStart()));
            }
        }
    }
}

// Stores and counts a block's symbols (coefficients in zigzag order): the DC
// difference's size category, then the run-length walk of the AC
// coefficients: 0xF0 per sixteen zeros, run * 16 + size for a coefficient
// after `run` zeros, and 0x00 when zeros end the block (the two markers
// carry no value bits).
uint8_t* Encoder::StoreBlock(const int16_t* k, Component& c, uint8_t* p) {
    std::array<int64_t, 256>& dc = dcCounts_[c.table];
    std::array<int64_t, 256>& ac = acCounts_[c.table];
    const int32_t d = k[0] - c.predictor;
    c.predictor = k[0];
    const int32_t dcSize = SizeCategory(d);
    ++dc[dcSize];
    p = PutSymbol(p, dcSize, d, dcSize);
    int32_t run = 0;
    for (int z = 1; z < 64; ++z) {
        if (!k[z]) {
            ++run;
            continue;
        }
        for (; run >= 16; run -= 16) {
            ++ac[0xF0];
            *p++ = 0xF0;
        }
        const int32_t size = SizeCategory(k[z]);
        ++ac[run * 16 + size];
        p = PutSymbol(p, run * 16 + size, k[z], size);
        run = 0;
    }
    if (run) {
        ++ac[0x00];
        *p++ = 0x00;
    }
    return p;
}

void Encoder::BuildHuffman(int slot) {
    HuffmanTable* tables[2] = {&dc_[slot], &ac_[slot]};
    const std::array<int64_t, 256>* counts[2] = {&dcCounts_[slot], &acCounts_[slot]};
    for (int t = 0; t < 2; ++t) {
        HuffmanTable& h = *tables[t];
        h.spec = JpegHuffmanFromCounts(*counts[t]);
        // Canonical codes in HUFFVAL order.
        uint32_t code = 0;
        size_t k = 0;
        for (int len = 1; len <= 16; ++len) {
            for (int i = 0; i < h.spec.bits[len - 1]; ++i, ++k) {
                const uint8_t sym = h.spec.values[k];
                h.code[sym] = static_cast<uint16_t>(code++);
                h.length[sym] = static_cast<uint8_t>(len);
            }
            code <<= 1;
        }
        // Exact size of the coded data: each symbol's code plus its value bits.
        for (int s = 0; s < 256; ++s) {
            if (!(*counts[t])[s]) continue;
            const int32_t valueBits = t == 0 ? s : (s & 0x0F);
            entropyBits_ += static_cast<uint64_t>((*counts[t])[s]) * (h.length[s] + valueBits);
        }
    }
}

// The stored symbols' codes and value bits. A block ends after its
// end-of-block or after the coefficient at zigzag position 63; the blocks
// of the three components take turns.
void Encoder::EntropyPass(BitWriter& w) const {
    size_t ci = 0;
    symbols_.ForEachChunk([&](const uint8_t* p, const uint8_t* end) {
        // A symbol's code and its value bits in one go.
        auto put = [&](const HuffmanTable& h, uint8_t symbol, int32_t size) {
            uint32_t bits = 0;
            if (size) {
                bits = *p++;
                if (size > 8) bits |= static_cast<uint32_t>(*p++) << 8;
            }
            w.Put((static_cast<uint32_t>(h.code[symbol]) << size) | bits, h.length[symbol] + size);
        };
        while (p < end) {
            const int slot = comps_[ci].table;
            ci = ci == 2 ? 0 : ci + 1;
            const uint8_t dcSize = *p++;
            put(dc_[slot], dcSize, dcSize);
            for (int z = 1; z < 64;) {
                const uint8_t symbol = *p++;
                put(ac_[slot], symbol, symbol & 0x0F);
                if (symbol == 0x00) break;
                z += symbol == 0xF0 ? 16 : (symbol >> 4) + 1;
            }
        }
    });
}

void Encoder::WriteHeaders(std::vector<uint8_t>& s) const {
    auto put16 = [&](int32_t v) { AppendBE16(s, static_cast<uint16_t>(v)); };
    static const uint8_t kHead[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01, 0x01};
    s.insert(s.end(), std::begin(kHead), std::end(kHead));
    s.push_back(density_.units);
    put16(density_.x);
    put16(density_.y);
    s.insert(s.end(), {0x00, 0x00});  // no thumbnail
    for (int t = 0; t < 2; ++t) {
        s.insert(s.end(), {0xFF, 0xDB, 0x00, 0x43, static_cast<uint8_t>(t)});
        s.insert(s.end(), quant_[t].values.begin(), quant_[t].values.end());
    }
    s.insert(s.end(), {0xFF, 0xC0, 0x00, 0x11, 0x08});
    put16(height_);
    put16(width_);
    s.push_back(3);
    for (const Component& c : comps_) s.insert(s.end(), {c.id, 0x11, static_cast<uint8_t>(c.table)});
    const struct {
        const HuffmanTable* table;
        uint8_t classSlot;
    } order[] = {{&dc_[0], 0x00}, {&ac_[0], 0x10}, {&dc_[1], 0x01}, {&ac_[1], 0x11}};
    for (const auto& o : order) {
        s.insert(s.end(), {0xFF, 0xC4});
        put16(static_cast<int32_t>(2 + 1 + 16 + o.table->spec.values.size()));
        s.push_back(o.classSlot);
        s.insert(s.end(), o.table->spec.bits.begin(), o.table->spec.bits.end());
        s.insert(s.end(), o.table->spec.values.begin(), o.table->spec.values.end());
    }
    static const uint8_t kSos[] = {0xFF, 0xDA, 0x00, 0x0C, 0x03, 0x01, 0x00, 0x02,
                                   0x11, 0x03, 0x11, 0x00, 0x3F, 0x00};
    s.insert(s.end(), std::begin(kSos), std::end(kSos));
}

bool Encoder::Run(std::vector<uint8_t>& out) {
    JpegQuantTables tables;
    if (!JpegQuantTablesFor(quality_, tables)) return false;
    BuildQuantTable(kLuminanceBase, quality_, quant_[0]);
    BuildQuantTable(kChrominanceBase, quality_, quant_[1]);
    width_ = image_.Width();
    height_ = image_.Height();
    blocksX_ = (width_ + 7) / 8;
    blocksY_ = (height_ + 7) / 8;
    PixelPass();
    for (int slot = 0; slot < 2; ++slot) BuildHuffman(slot);

    // Written straight into the caller's buffer: one that is used again
    // keeps its memory, which fresh memory would cost a fault per page.
    out.clear();
    const uint64_t entropyBytes = (entropyBits_ + 7) / 8;
    out.reserve(static_cast<size_t>(std::llround(1.3 * static_cast<double>(entropyBytes)) + 1000));
    WriteHeaders(out);
    BitWriter w(out);
    EntropyPass(w);
    w.Finish();
    out.push_back(0xFF);
    out.push_back(0xD9);
    return true;
}
}  // namespace

bool JpegQuantTablesFor(int32_t Quality, JpegQuantTables& tables) {
    if (Quality < 1 || Quality > 255) return false;
    QuantTable t;
    BuildQuantTable(kLuminanceBase, Quality, t);
    tables.luminance = t.values;
    BuildQuantTable(kChrominanceBase, Quality, t);
    tables.chrominance = t.values;
    return true;
}

JpegHuffmanSpec JpegHuffmanFromCounts(const std::array<int64_t, 256>& counts) {
    // Code lengths by repeated merging of the two rarest symbols; symbol 256
    // is reserved (count 1) so that no code is all ones.
    std::array<int64_t, 257> freq{};
    std::copy(counts.begin(), counts.end(), freq.begin());
    freq[256] = 1;
    std::array<int32_t, 257> codesize{};
    std::array<int32_t, 257> others;
    others.fill(-1);
    for (;;) {
        int32_t c1 = -1, c2 = -1;
        int64_t v = std::numeric_limits<int64_t>::max();
        for (int32_t i = 0; i <= 256; ++i)
            if (freq[i] && freq[i] <= v) {
                v = freq[i];
                c1 = i;
            }
        v = std::numeric_limits<int64_t>::max();
        for (int32_t i = 0; i <= 256; ++i)
            if (freq[i] && freq[i] <= v && i != c1) {
                v = freq[i];
                c2 = i;
            }
        if (c2 < 0) break;
        freq[c1] += freq[c2];
        freq[c2] = 0;
        ++codesize[c1];
        while (others[c1] >= 0) {
            c1 = others[c1];
            ++codesize[c1];
        }
        others[c1] = c2;
        ++codesize[c2];
        while (others[c2] >= 0) {
            c2 = others[c2];
            ++codesize[c2];
        }
    }
    // Longest possible chain is 256 merges deep.
    std::array<int32_t, 258> bits{};
    for (int32_t i = 0; i <= 256; ++i)
        if (codesize[i]) ++bits[codesize[i]];
    // Lengths above 16: move pairs up the tree (the standard's adjustment).
    for (int32_t i = 257; i > 16; --i) {
        while (bits[i] > 0) {
            int32_t j = i - 2;
            while (bits[j] == 0) --j;
            bits[i] -= 2;
            bits[i - 1] += 1;
            bits[j + 1] += 2;
            bits[j] -= 1;
        }
    }
    int32_t i = 16;
    while (i > 0 && bits[i] == 0) --i;
    if (i > 0) --bits[i];  // the reserved code
    JpegHuffmanSpec spec;
    for (int32_t len = 1; len <= 16; ++len) spec.bits[len - 1] = static_cast<uint8_t>(bits[len]);
    for (int32_t len = 1; len <= 256; ++len)
        for (int32_t s = 0; s < 256; ++s)
            if (codesize[s] == len) spec.values.push_back(static_cast<uint8_t>(s));
    return spec;
}

JfifDensity JfifDensityFor(float xDPI, float yDPI) {
    // Only a resolution on both axes is written, as the GDI+ encoder does.
    if (!(xDPI > 0) || !(yDPI > 0)) return {};
    auto field = [](float dpi) {
        if (dpi >= 65535) return uint16_t{65535};
        const int32_t v = RoundHalfEven(static_cast<double>(dpi));
        return static_cast<uint16_t>(v < 1 ? 1 : v);
    };
    return {1, field(xDPI), field(yDPI)};
}

bool EncodeJpeg(const c32bppDIB& image, int32_t Quality, int32_t TransparentFillColor, std::vector<uint8_t>& out) {
    return EncodeJpeg(image, Quality, TransparentFillColor, 0, 0, out);
}

bool EncodeJpeg(const c32bppDIB& image, int32_t Quality, int32_t TransparentFillColor, float xDPI, float yDPI,
                std::vector<uint8_t>& out) {
    if (!image.HasImage() || image.Width() < 1 || image.Height() < 1) return false;
    if (image.Width() > kMaxJpegSide || image.Height() > kMaxJpegSide) return false;
    try {
        Encoder e(image, Quality, TransparentFillColor, JfifDensityFor(xDPI, yDPI));
        return e.Run(out);
    } catch (const std::bad_alloc&) {
        out.clear();  // never half a file
        return false;
    }
}
