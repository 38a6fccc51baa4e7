// Builds small PNG files and zlib streams by hand for the codec tests: chunk
// CRCs and Adler-32 are computed here, independently of the program's code,
// image data goes into stored deflate blocks, and compressed streams come
// from the system's zlib.
#pragma once
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/ByteOrder.h"
#include "image/ZlibBinding.h"
#include "image/cCDECL.h"

namespace pngtest {

inline uint32_t Crc32(const uint8_t* p, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}

inline uint32_t Adler32(const std::vector<uint8_t>& d) {
    uint32_t a = 1, b = 0;
    for (uint8_t v : d) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

// A zlib stream of stored blocks (at most 65535 bytes each) with a correct
// Adler-32 trailer.
inline std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& data) {
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    do {
        const size_t n = std::min<size_t>(65535, data.size() - pos);
        z.push_back(pos + n == data.size() ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), data.begin() + pos, data.begin() + pos + n);
        pos += n;
    } while (pos < data.size());
    AppendBE32(z, Adler32(data));
    return z;
}

// zlib's compress2 at a level, called through the run-time binding; empty
// when there is no zlib.
inline std::vector<uint8_t> ZlibCompress(const std::vector<uint8_t>& data, int level) {
    cCDECL call;
    unsigned long length = static_cast<unsigned long>(data.size() + data.size() / 100 + 64);
    std::vector<uint8_t> out(length);
    const intptr_t args[] = {reinterpret_cast<intptr_t>(out.data()), reinterpret_cast<intptr_t>(&length),
                             reinterpret_cast<intptr_t>(data.data()), static_cast<intptr_t>(data.size()), level};
    const CallResult r = call.CallFunc(ZlibLibraryNames().front(), kReturnInt32, "compress2", args);
    if (!r.ok() || r.integer != 0) return {};
    out.resize(length);
    return out;
}

inline std::vector<uint8_t> Chunk(const char* type, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> c;
    AppendBE32(c, static_cast<uint32_t>(data.size()));
    c.insert(c.end(), type, type + 4);
    c.insert(c.end(), data.begin(), data.end());
    AppendBE32(c, Crc32(c.data() + 4, data.size() + 4));
    return c;
}

inline std::vector<uint8_t> Header(uint32_t w, uint32_t h, uint8_t depth, uint8_t colorType, uint8_t interlace = 0) {
    std::vector<uint8_t> d;
    AppendBE32(d, w);
    AppendBE32(d, h);
    d.insert(d.end(), {depth, colorType, 0, 0, interlace});
    return d;
}

// A PNG file assembled chunk by chunk.
struct PngFile {
    std::vector<uint8_t> bytes = {137, 80, 78, 71, 13, 10, 26, 10};
    PngFile& Add(const char* type, const std::vector<uint8_t>& data) {
        const std::vector<uint8_t> c = Chunk(type, data);
        bytes.insert(bytes.end(), c.begin(), c.end());
        return *this;
    }
    PngFile& End() { return Add("IEND", {}); }
};

// Header, optional extra chunks, the filtered rows as one IDAT, IEND.
inline std::vector<uint8_t> SimplePng(const std::vector<uint8_t>& ihdr, const std::vector<uint8_t>& filteredRows,
                                      const std::vector<std::pair<const char*, std::vector<uint8_t>>>& extra = {}) {
    PngFile f;
    f.Add("IHDR", ihdr);
    for (const auto& [type, data] : extra) f.Add(type, data);
    f.Add("IDAT", StoredZlib(filteredRows));
    return f.End().bytes;
}

inline std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

// 64-bit FNV-1a over the stored bytes (blue, green, red, alpha), rows top-down.
template <typename Image>
uint64_t PixelHash(const Image& image) {
    uint64_t h = 14695981039346656037ull;
    for (int32_t y = 0; y < image.Height(); ++y) {
        const uint8_t* p = image.BitsPointer() + image.PixelOffset(0, y);
        for (int32_t i = 0; i < image.Width() * 4; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    return h;
}

}  // namespace pngtest
