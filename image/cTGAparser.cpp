#include "image/cTGAparser.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "base/LocaleFormat.h"
#include "image/ByteFields.h"
#include "image/ImageLimits.h"
#include "image/c32bppDIB.h"
#include "image/c32bppDIBInternal.h"
#include "image/modParsers.h"

namespace {

constexpr int32_t kHeaderSize = 18;
constexpr int32_t kFooterSize = 26;
constexpr int32_t kExtensionSize = 495;
constexpr int32_t kImageTypeTga = 128;
constexpr char kFooterSignature[] = "TRUEVISION-XFILE.";

// 5-bit channel to 8 bits: v * 8 + v mod 8, so 31 becomes 255.
constexpr std::array<uint8_t, 32> kWiden5 = [] {
    std::array<uint8_t, 32> t{};
    for (int v = 0; v < 32; ++v) t[v] = static_cast<uint8_t>(v * 8 + v % 8);
    return t;
}();

bool FooterPresent(const ByteFields& f) {
    if (f.size() < 24) return false;
    const int64_t sigLen = sizeof(kFooterSignature) - 1;
    for (int64_t start = f.size() - 23; start + sigLen <= f.size(); ++start) {
        bool match = true;
        for (int64_t i = 0; i < sigLen && match; ++i) {
            uint8_t c = f.U8(start + i);
            if (c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 'a' + 'A');
            match = c == static_cast<uint8_t>(kFooterSignature[i]);
        }
        if (match) return true;
    }
    return false;
}

// False when the footer names a valid extension area whose attributes type
// says the alpha bits are not alpha (2 or less).
bool ExtensionAllowsAlpha(const ByteFields& f, bool footer) {
    if (!footer) return true;
    const int64_t ext = f.LE32(f.size() - kFooterSize);
    if (ext <= 0 || !f.Has(ext, kExtensionSize) || f.LE16(ext) != kExtensionSize) return true;
    return f.U8(ext + kExtensionSize - 1) > 2;
}

struct TgaHeader {
    int32_t idLength = 0, mapType = 0, type = 0, mapFirst = 0, mapLength = 0, mapEntryBits = 0;
    int32_t width = 0, height = 0, depth = 0, descriptor = 0;
    int32_t bytesPerPixel = 0, mapEntryBytes = 0;
    int64_t mapSize = 0;
    bool compressed() const { return type >= 9; }
    bool colourMapped() const { return type == 1 || type == 9; }
    bool grey() const { return type == 3 || type == 11; }
};

// A TGA has no signature: fields no TGA has mean the bytes are not one.
ReadRefusal ReadHeader(const ByteFields& f, bool footer, TgaHeader& h) {
    if (f.size() <= kHeaderSize) return ReadRefusal::NotMine;
    h.idLength = f.U8(0);
    h.mapType = f.U8(1);
    h.type = f.U8(2);
    h.mapFirst = f.LE16(3);
    h.mapLength = f.LE16(5);
    h.mapEntryBits = f.U8(7);
    h.width = f.LE16(12);
    h.height = f.LE16(14);
    h.depth = f.U8(16);
    h.descriptor = f.U8(17);
    static constexpr int32_t kTypes[] = {1, 2, 3, 9, 10, 11};
    if (std::find(std::begin(kTypes), std::end(kTypes), h.type) == std::end(kTypes)) return ReadRefusal::NotMine;
    if (h.width < 1 || h.height < 1) return ReadRefusal::NotMine;
    switch (h.depth) {
        case 8: h.bytesPerPixel = 1; break;
        case 15: case 16: h.bytesPerPixel = 2; break;
        case 24: case 32: h.bytesPerPixel = h.depth / 8; break;
        default: return ReadRefusal::NotMine;
    }
    if (h.colourMapped() && (h.depth != 8 || h.mapType != 1)) return ReadRefusal::NotMine;
    if (h.mapType == 1) {
        if (h.mapLength < 1) return ReadRefusal::NotMine;
        switch (h.mapEntryBits) {
            case 8: case 24: case 32: h.mapEntryBytes = h.mapEntryBits / 8; break;
            case 15: case 16: h.mapEntryBytes = 2; break;
            default: return ReadRefusal::NotMine;
        }
        h.mapSize = static_cast<int64_t>(h.mapLength) * h.mapEntryBytes;
    }
    int64_t needed = kHeaderSize + h.idLength + h.mapSize + (footer ? kFooterSize : 0);
    const int64_t rowBytes = static_cast<int64_t>(h.width) * h.bytesPerPixel;
    if (h.compressed()) {
        // Every row needs at least one packet per 128 pixels; a file too
        // short for that cannot decode, so refuse it before allocating.
        needed += static_cast<int64_t>(h.height) * ((h.width + 127) / 128) * (1 + h.bytesPerPixel);
    } else {
        needed += rowBytes * h.height;
    }
    if (f.size() < needed) return ReadRefusal::Truncated;
    return FitsPictureBudget(h.width, h.height) ? ReadRefusal::None : ReadRefusal::TooLarge;
}

// One pixel value (1 to 4 bytes) as blue, green, red, alpha. Alpha 0 where
// the value has none; the alpha classification then makes such pictures
// opaque.
void ConvertTrueColour(const uint8_t* v, int32_t depth, bool alpha16, uint8_t* out) {
    switch (depth) {
        case 8:
            out[0] = out[1] = out[2] = v[0];
            out[3] = 0;
            break;
        case 15:
        case 16: {
            const uint32_t w = ReadLE16(v);
            out[0] = kWiden5[w & 31];
            out[1] = kWiden5[(w >> 5) & 31];
            out[2] = kWiden5[(w >> 10) & 31];
            out[3] = (alpha16 && !(w & 0x8000)) ? 255 : 0;
            break;
        }
        case 24:
            out[0] = v[0]; out[1] = v[1]; out[2] = v[2]; out[3] = 0;
            break;
        default:
            std::memcpy(out, v, 4);
            break;
    }
}

// Reads one file row of pixel values (bytesPerPixel each) into `row`.
class RowSource {
public:
    RowSource(const ByteFields& f, int64_t pos, const TgaHeader& h) : f_(f), pos_(pos), h_(h) {}

    ReadRefusal Next(std::vector<uint8_t>& row) {
        const int32_t bpp = h_.bytesPerPixel;
        const int64_t rowBytes = static_cast<int64_t>(h_.width) * bpp;
        row.resize(static_cast<size_t>(rowBytes));
        if (!h_.compressed()) {
            const std::span<const uint8_t> src = f_.Sub(pos_, rowBytes);
            if (src.empty()) return ReadRefusal::Truncated;
            std::memcpy(row.data(), src.data(), src.size());
            pos_ += rowBytes;
            return ReadRefusal::None;
        }
        int32_t x = 0;
        while (x < h_.width) {
            if (!f_.Has(pos_, 1)) return ReadRefusal::Truncated;
            const uint8_t header = f_.U8(pos_++);
            const int32_t count = (header & 0x7F) + 1;
            if (count > h_.width - x) return ReadRefusal::BadData;  // a packet never crosses a row end
            if (header & 0x80) {
                const std::span<const uint8_t> v = f_.Sub(pos_, bpp);
                if (v.empty()) return ReadRefusal::Truncated;
                for (int32_t i = 0; i < count; ++i) std::memcpy(&row[static_cast<size_t>(x + i) * bpp], v.data(), bpp);
                pos_ += bpp;
            } else {
                const std::span<const uint8_t> v = f_.Sub(pos_, static_cast<int64_t>(count) * bpp);
                if (v.empty()) return ReadRefusal::Truncated;
                std::memcpy(&row[static_cast<size_t>(x) * bpp], v.data(), v.size());
                pos_ += static_cast<int64_t>(count) * bpp;
            }
            x += count;
        }
        return ReadRefusal::None;
    }

private:
    const ByteFields& f_;
    int64_t pos_;
    const TgaHeader& h_;
};

// Colour-map entries as blue, green, red, alpha; max(256, length) entries,
// zero where the map stores nothing.
std::vector<uint8_t> ReadColourMap(const ByteFields& f, const TgaHeader& h, bool alphaAllowed) {
    std::vector<uint8_t> table(static_cast<size_t>(std::max(256, h.mapLength)) * 4, 0);
    const int64_t start = kHeaderSize + h.idLength;
    for (int32_t i = 0; i < h.mapLength; ++i) {
        const std::span<const uint8_t> e = f.Sub(start + static_cast<int64_t>(i) * h.mapEntryBytes, h.mapEntryBytes);
        if (e.empty()) break;
        uint8_t* out = &table[static_cast<size_t>(i) * 4];
        if (h.mapEntryBits == 32) {
            out[0] = e[0]; out[1] = e[1]; out[2] = e[2];
            out[3] = alphaAllowed ? e[3] : 0;
        } else {
            ConvertTrueColour(e.data(), h.mapEntryBits, alphaAllowed, out);
        }
    }
    return table;
}

ReadRefusal Decode(const ByteFields& f, const TgaHeader& h, bool footer, c32bppDIB& cHost) {
    const bool alphaAllowed = ExtensionAllowsAlpha(f, footer);
    // Grey at 16 bits is 8 bits of grey and 8 of alpha (TGA 2.0), not 5-5-5.
    const bool greyAlpha = h.grey() && h.depth == 16;
    const bool alpha16 = h.depth == 16 && (h.descriptor & 0x0F) != 0 && alphaAllowed;
    std::vector<uint8_t> colourMap;
    if (h.colourMapped()) colourMap = ReadColourMap(f, h, alphaAllowed);

    if (!cHost.InitializeDIB(h.width, h.height)) return ReadRefusal::TooLarge;
    const bool rightToLeft = (h.descriptor & 0x10) != 0;
    const bool topDown = (h.descriptor & 0x20) != 0;
    // 24-bit true colour cannot carry alpha: opaque without a look at the
    // pixels.
    const bool opaque = h.depth == 24 && !h.colourMapped();
    const PixelView view = cHost.View();
    RowSource source(f, kHeaderSize + h.idLength + h.mapSize, h);
    std::vector<uint8_t> row;
    for (int32_t r = 0; r < h.height; ++r) {
        if (const ReadRefusal why = source.Next(row); why != ReadRefusal::None) {
            cHost.DestroyDIB();
            return why;
        }
        uint8_t* dst = view.row(topDown ? h.height - 1 - r : r);
        for (int32_t x = 0; x < h.width; ++x) {
            uint8_t* out = dst + static_cast<size_t>(rightToLeft ? h.width - 1 - x : x) * 4;
            const uint8_t* v = &row[static_cast<size_t>(x) * h.bytesPerPixel];
            if (h.colourMapped()) {
                const int32_t index = v[0] - h.mapFirst;
                if (index >= 0) std::memcpy(out, &colourMap[static_cast<size_t>(index) * 4], 4);
            } else if (greyAlpha) {
                out[0] = out[1] = out[2] = v[0];
                out[3] = alphaAllowed ? v[1] : 0;
            } else {
                ConvertTrueColour(v, h.depth, alpha16, out);
                if (opaque) out[3] = 255;
            }
        }
    }
    int32_t alphaState = kAlphaNone, kind = 0;
    if (!opaque) ValidateAlphaChannel(view, true, alphaState, kind);
    cHost.SetAlpha(alphaState);
    c32bppDIBInternal::SetImageType(cHost, kImageTypeTga);
    return ReadRefusal::None;
}

// Run-length encodes one row of `count` values of `bpp` bytes. Two equal
// neighbours always start a run; packets hold at most 128 pixels and never
// continue into the next row.
void EncodeRow(const uint8_t* px, int32_t count, int32_t bpp, std::vector<uint8_t>& out) {
    enum class State { None, Run, Raw };
    auto at = [&](int32_t i) { return px + static_cast<size_t>(i) * bpp; };
    auto same = [&](int32_t a, int32_t b) { return std::memcmp(at(a), at(b), bpp) == 0; };
    auto writeRun = [&](int32_t n, int32_t i) {
        out.push_back(static_cast<uint8_t>(0x80 | (n - 1)));
        out.insert(out.end(), at(i), at(i) + bpp);
    };
    auto writeRaw = [&](int32_t start, int32_t n) {
        if (n <= 0) return;
        out.push_back(static_cast<uint8_t>(n - 1));
        out.insert(out.end(), at(start), at(start) + static_cast<size_t>(n) * bpp);
    };
    int32_t start = 0, last = 0;
    State state = State::None;
    for (int32_t i = 1; i < count; ++i) {
        if (i - start == 128) {
            if (state == State::Run) writeRun(128, start);
            else writeRaw(start, 128);
            start = last = i;
            state = State::None;
            continue;
        }
        if (same(i, last)) {
            if (state == State::Raw) {
                writeRaw(start, i - 1 - start);
                start = i - 1;
                state = State::Run;
            } else if (state == State::None) {
                state = State::Run;
            }
        } else {
            if (state == State::Run) {
                writeRun(i - start, start);
                start = i;
                state = State::Raw;
            } else if (state == State::None) {
                state = State::Raw;
            }
            last = i;
        }
    }
    if (state == State::Run) writeRun(count - start, start);
    else writeRaw(start, count - start);
}

void PutExtensionArea(std::vector<uint8_t>& out) {
    const size_t base = out.size();
    out.resize(base + kExtensionSize, 0);
    uint8_t* e = out.data() + base;
    auto put16 = [&](int32_t at, int32_t v) { WriteLE16(e + at, static_cast<uint16_t>(v)); };
    put16(0, kExtensionSize);
    const DateTimeValue t = LocalNow();
    const int32_t stamp[] = {t.month, t.day, t.year, t.hour, t.minute, t.second};
    for (int32_t i = 0; i < 6; ++i) put16(367 + i * 2, stamp[i]);
    static constexpr char kSoftware[] = "Quenrik c32bppDIB Suite";
    std::memcpy(e + 426, kSoftware, sizeof(kSoftware) - 1);
    put16(467, 3);
    e[469] = 1;
    std::memset(e + 470, 0xFF, 4);
    e[494] = 4;  // premultiplied alpha
}

}  // namespace

bool cTGAparser::LoadStream(std::span<const uint8_t> inStream, c32bppDIB& cHost, int64_t streamOffset,
                            int64_t streamLength) {
    const ByteFields f{StreamPart(inStream, streamOffset, streamLength)};
    const bool footer = FooterPresent(f);
    StartLoad();
    TgaHeader h;
    if (const ReadRefusal why = ReadHeader(f, footer, h); why != ReadRefusal::None) return Refuse(why);
    if (const ReadRefusal why = Decode(f, h, footer, cHost); why != ReadRefusal::None) return Refuse(why);
    return cHost.HasImage();
}

bool cTGAparser::SaveAsTGA(const c32bppDIB& cHost, bool AllowPreMultipliedPixels, bool Compress,
                           bool ReduceBitDepth, std::vector<uint8_t>& out) {
    out.clear();
    if (!cHost.HasImage()) return false;
    const int32_t w = cHost.Width(), h = cHost.Height();
    if (w > kMaxTgaSide || h > kMaxTgaSide) return false;
    if (w < 3) Compress = false;
    const PixelView view = cHost.View();
    int32_t alphaKind = 0, unused = 0;
    ValidateAlphaChannel(view, false, alphaKind, unused);

    int32_t type = 2, depth = 24, bpp = 3;
    std::vector<int32_t> colours;  // sorted distinct pixel values (colour-mapped or grey)
    bool reduced = false, grey = true;
    if (ReduceBitDepth && alphaKind == kAlphaNone) {
        int32_t previous = 0;
        bool first = true;
        for (int32_t r = 0; r < h && colours.size() <= 256; ++r) {
            const uint8_t* p = view.row(r);
            for (int32_t x = 0; x < w; ++x, p += 4) {
                int32_t v;
                std::memcpy(&v, p, 4);
                if (!first && v == previous) continue;
                first = false;
                previous = v;
                const SortedPosition pos = FindSorted(colours, v);
                if (!pos.notFound) continue;
                colours.insert(colours.begin() + (pos.position - 1), v);
                if (p[0] != p[1] || p[1] != p[2]) grey = false;
                if (colours.size() > 256) break;
            }
        }
        reduced = colours.size() <= 256;
    }
    const bool colourMapped = reduced && !grey;
    if (reduced) {
        type = grey ? 3 : 1;
        depth = 8;
        bpp = 1;
    } else if (alphaKind != kAlphaNone) {
        depth = 32;
        bpp = 4;
    }

    std::vector<uint8_t> plain(static_cast<size_t>(w) * h * bpp);
    uint8_t* d = plain.data();
    for (int32_t r = 0; r < h; ++r) {
        const uint8_t* p = view.row(r);
        for (int32_t x = 0; x < w; ++x, p += 4) {
            if (reduced) {
                if (grey) {
                    *d++ = p[0];
                } else {
                    int32_t v;
                    std::memcpy(&v, p, 4);
                    *d++ = static_cast<uint8_t>(FindSorted(colours, v).position - 1);
                }
            } else if (bpp == 4) {
                const uint32_t a = p[3];
                if (AllowPreMultipliedPixels || a == 255) {
                    std::memcpy(d, p, 4);
                } else if (a == 0) {
                    std::memset(d, 0, 4);
                } else {
                    for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(std::min<uint32_t>(255, p[c] * 255u / a));
                    d[3] = static_cast<uint8_t>(a);
                }
                d += 4;
            } else {
                d[0] = p[0]; d[1] = p[1]; d[2] = p[2];
                d += 3;
            }
        }
    }
    const std::vector<uint8_t>* pixels = &plain;
    std::vector<uint8_t> packed;
    if (Compress) {
        for (int32_t r = 0; r < h; ++r) EncodeRow(plain.data() + static_cast<size_t>(r) * w * bpp, w, bpp, packed);
        if (packed.size() < plain.size()) {
            pixels = &packed;
            type += 8;
        }
    }

    const bool extension = alphaKind != kAlphaNone && AllowPreMultipliedPixels && !reduced;
    out.reserve(kHeaderSize + colours.size() * 3 + pixels->size() + kExtensionSize + kFooterSize);
    out.push_back(0);
    out.push_back(colourMapped ? 1 : 0);
    out.push_back(static_cast<uint8_t>(type));
    AppendLE16(out, 0);
    AppendLE16(out, colourMapped ? static_cast<uint32_t>(colours.size()) : 0);
    out.push_back(24);
    AppendLE16(out, 0);
    AppendLE16(out, 0);
    AppendLE16(out, static_cast<uint32_t>(w));
    AppendLE16(out, static_cast<uint32_t>(h));
    out.push_back(static_cast<uint8_t>(depth));
    out.push_back(alphaKind != kAlphaNone ? 8 : 0);
    if (colourMapped) {
        for (int32_t v : colours) {
            const uint32_t u = static_cast<uint32_t>(v);
            out.push_back(static_cast<uint8_t>(u));
            out.push_back(static_cast<uint8_t>(u >> 8));
            out.push_back(static_cast<uint8_t>(u >> 16));
        }
    }
    out.insert(out.end(), pixels->begin(), pixels->end());
    const uint32_t extensionOffset = extension ? static_cast<uint32_t>(out.size()) : 0;
    if (extension) PutExtensionArea(out);
    AppendLE32(out, extensionOffset);
    AppendLE32(out, 0);
    out.insert(out.end(), kFooterSignature, kFooterSignature + sizeof(kFooterSignature));  // with its zero byte
    return true;
}
