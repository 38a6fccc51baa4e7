// The header walk's TIFF reader: its pages, weighed against what
// their data can hold (DeclaredPictureSize.h).
#include "image/DeclaredPictureWalk.h"

#include <set>
#include <vector>

#include "base/ByteOrder.h"
#include "image/ImageLimits.h"

namespace declared_walk {
namespace {
// A TIFF page's directory, read for its size and where its data lie.
class TiffPage {
public:
    TiffPage(BlockReader& r, bool bigEndian) : r_(r), bigEndian_(bigEndian) {}

    // Reads the directory at `ifd`, keeping the entries the walk reads;
    // the next page's offset (0: none) into `next`. False, and the reason
    // noted, when the directory lies past the end of the file; an entry
    // whose table does is kept as such (Outside).
    bool Read(int64_t ifd, int64_t& entriesRead, int64_t& next, Found& found) {
        uint8_t b[12];
        next = 0;
        if (!r_.Get(ifd, b, 2)) return Fail(found, Say("a directory at ", ifd, " past the end"));
        const int64_t count = U16(b);
        entriesRead += count;
        if (count > (r_.size() - ifd - 2) / 12)
            return Fail(found, Say("a directory of ", count, " entries at ", ifd, " running past the end"));
        for (int64_t i = 0; i < count; ++i) {
            const int64_t at = ifd + 2 + 12 * i;
            if (!r_.Get(at, b, 12)) return Fail(found, "a directory cut short");
            const uint16_t tag = U16(b), type = U16(b + 2);
            // The first of a tag is the one read: a directory that repeats
            // one keeps the entries few, and every look-up short.
            if (!Kept(tag) || Has(tag)) continue;
            const int64_t n = U32(b + 4), bytes = TypeBytes(type);
            Entry e{tag, type, n, at + 8, false};
            if (bytes > 0 && Times(n, bytes) > 4) {
                e.at = U32(b + 8);
                e.outside = n > (r_.size() - std::min(e.at, r_.size())) / bytes;
            }
            entries_.push_back(e);
        }
        if (r_.Get(ifd + 2 + 12 * count, b, 4)) next = U32(b);
        return true;
    }
    bool Has(uint16_t tag) const { return FindEntry(tag) != nullptr; }
    // Why the tag's table cannot be read, when it lies past the end.
    std::optional<std::string> Outside(uint16_t tag) const {
        const Entry* e = FindEntry(tag);
        if (!e || !e->outside) return std::nullopt;
        return Say("tag ", tag, ": a table of ", e->count, " values at ", e->at, " past the end");
    }
    int64_t Count(uint16_t tag) const {
        const Entry* e = FindEntry(tag);
        return e ? e->count : 0;
    }
    // The tag's value number `k` (a count's table lies in the file, Read
    // saw to it): `fallback` when it has none, -1 when its type holds no
    // whole number or the value is negative.
    int64_t Value(uint16_t tag, int64_t k = 0, int64_t fallback = 0) const {
        const Entry* e = FindEntry(tag);
        if (!e || k >= e->count) return fallback;
        const int64_t bytes = TypeBytes(e->type);
        if (e->outside) return -1;
        uint8_t v[8];
        if (bytes <= 0 || !r_.Get(e->at + k * bytes, v, bytes)) return -1;
        switch (e->type) {
            case 1: return v[0];
            case 6: return static_cast<int8_t>(v[0]) < 0 ? -1 : v[0];
            case 3: return U16(v);
            case 8: return static_cast<int16_t>(U16(v)) < 0 ? -1 : U16(v);
            case 4:
            case 13: return U32(v);
            case 9: return static_cast<int32_t>(U32(v)) < 0 ? -1 : U32(v);
            default: {  // LONG8, SLONG8, IFD8
                const uint64_t hi = U32(bigEndian_ ? v : v + 4), lo = U32(bigEndian_ ? v + 4 : v);
                return hi >= (uint64_t{1} << 30) ? -1 : static_cast<int64_t>(hi << 32 | lo);
            }
        }
    }

private:
    struct Entry {
        uint16_t tag, type;
        int64_t count, at;
        bool outside;  // its table lies past the end of the file
    };
    // ImageWidth, ImageLength, BitsPerSample, Compression, StripOffsets,
    // SamplesPerPixel, RowsPerStrip, StripByteCounts, PlanarConfiguration,
    // TileWidth, TileLength, TileOffsets, TileByteCounts.
    static bool Kept(uint16_t tag) {
        return (tag >= 256 && tag <= 259) || tag == 273 || (tag >= 277 && tag <= 279) || tag == 284 ||
               (tag >= 322 && tag <= 325);
    }
    // The bytes of one value of the whole-number types; 0 for the others.
    static int64_t TypeBytes(uint16_t type) {
        switch (type) {
            case 1: case 6: return 1;
            case 3: case 8: return 2;
            case 4: case 9: case 13: return 4;
            case 16: case 17: case 18: return 8;
            default: return 0;
        }
    }
    static bool Fail(Found& found, const std::string& what) {
        found.Refuse(ReadRefusal::Truncated, what);
        return false;
    }
    const Entry* FindEntry(uint16_t tag) const {
        for (const Entry& e : entries_)
            if (e.tag == tag) return &e;
        return nullptr;
    }
    int64_t U16(const uint8_t* p) const { return bigEndian_ ? ReadBE16(p) : ReadLE16(p); }
    int64_t U32(const uint8_t* p) const { return bigEndian_ ? ReadBE32(p) : ReadLE32(p); }

    BlockReader& r_;
    bool bigEndian_;
    std::vector<Entry> entries_;
};

// One page: ImageWidth (256) and ImageLength (257), and its strips or
// tiles against what their coding can hold. Data outside the file are a
// picture cut short; uncompressed data must be all there, PackBits, LZW
// and deflate hold what their largest expansion gives, other coding (fax,
// JPEG) bounds no size.
void WeighTiffPage(BlockReader& r, const TiffPage& page, int64_t number, Found& found) {
    const std::string what = Say("page ", number);
    if (!page.Has(256) || !page.Has(257)) return;  // no size: no decoder makes a picture of it
    const int64_t w = page.Value(256), h = page.Value(257);
    if (w < 0 || h < 0) {
        found.CannotWeigh(-1, Say(what, ": a size of a type the walk does not read"));
        return;
    }
    found.Note(w, h);
    if (w < 1 || h < 1) return;
    if (!FitsPictureBudget(w, h)) return;  // refused by its size
    const int64_t pixels = w * h;
    const int64_t samples = page.Value(277, 0, 1);
    if (samples < 1 || samples > 64) {
        found.CannotWeigh(pixels, Say(what, " of ", samples, " samples a pixel"));
        return;
    }
    int64_t bits = 0;  // per pixel
    if (page.Count(258) <= 1) {
        bits = Times(page.Value(258, 0, 1), samples);
    } else {
        for (int64_t k = 0; k < samples; ++k) bits = Plus(bits, page.Value(258, std::min(k, page.Count(258) - 1), 1));
    }
    const bool tiled = page.Has(322) || page.Has(323) || page.Has(324);
    const uint16_t offsetsTag = tiled ? 324 : 273, countsTag = tiled ? 325 : 279;
    const int64_t pieces = page.Count(offsetsTag), compression = page.Value(259, 0, 1);
    if (bits < 1 || bits > 256) {
        found.CannotWeigh(pixels, Say(what, " of ", bits, " bits a pixel"));
        return;
    }
    for (const uint16_t tag : {offsetsTag, countsTag}) {
        if (const std::optional<std::string> why = page.Outside(tag)) {
            found.Refuse(ReadRefusal::Truncated, Say(what, ", ", *why));
            return;
        }
    }
    if (pieces == 0) {
        found.CannotWeigh(pixels, Say(what, " of ", Sides(w, h), " without ", tiled ? "tile" : "strip", " offsets"));
        return;
    }
    if (page.Count(countsTag) < pieces) {
        found.CannotWeigh(pixels, Say(what, " of ", Sides(w, h), " with ", page.Count(countsTag), " ",
                                      tiled ? "TileByteCounts" : "StripByteCounts", " for ", pieces,
                                      tiled ? " tiles" : " strips"));
        return;
    }
    // The rows padded to a byte, a tiled page's tiles padded to whole tiles.
    int64_t unpacked = Times((Times(w, bits) + 7) / 8, h);
    if (tiled) {
        const int64_t tw = page.Value(322), tl = page.Value(323);
        if (tw < 1 || tl < 1) {
            found.CannotWeigh(pixels, Say(what, " of tiles of ", Sides(tw, tl)));
            return;
        }
        unpacked = Times(Times((Times(tw, bits) + 7) / 8, tl), Times((w + tw - 1) / tw, (h + tl - 1) / tl));
    }
    int64_t held = 0;
    for (int64_t i = 0; i < pieces; ++i) {
        const int64_t at = page.Value(offsetsTag, i), n = page.Value(countsTag, i);
        if (at < 0 || n < 0) {
            found.CannotWeigh(pixels, Say(what, ": offsets or byte counts of a type the walk does not read"));
            return;
        }
        if (at >= r.size() || n > r.size() - at) {
            found.Refuse(ReadRefusal::Truncated, Say(what, ": ", tiled ? "tile " : "strip ", i + 1, " of ", pieces,
                                                     " lies past the end"));
            return;
        }
        switch (compression) {
            case 1: held = Plus(held, n); break;
            case 5: held = Plus(held, LzwMostValues(n, 8)); break;
            case 8:
            case 32946: held = Plus(held, Times(n, kDeflateMaxExpansion)); break;
            case 32773: held = Plus(held, Times(n, kPackBitsMaxExpansion)); break;
            default: held = -1; break;
        }
        if (held < 0) break;
    }
    if (held < 0) {
        found.CannotWeigh(pixels, Say(what, " of ", Sides(w, h), " in compression ", compression));
    } else if (held < unpacked) {
        found.Refuse(compression == 1 ? ReadRefusal::Truncated : ReadRefusal::TooLarge,
                     Say(what, " of ", Sides(w, h), ": its data hold ", held, " bytes of ", unpacked));
    }
}

}  // namespace

// Every page, as far as their directories are in the file.
void ReadTiff(BlockReader& r, bool bigEndian, Found& found) {
    uint8_t b[4];
    if (!r.Get(4, b, 4)) return;
    int64_t ifd = bigEndian ? ReadBE32(b) : ReadLE32(b), entries = 0;
    std::set<int64_t> seen;
    for (int64_t number = 1; ifd != 0; ++number) {
        if (number > kMostTiffPages || entries > kMostTiffEntries) {
            found.CannotWeigh(-1, Say("more than ", number - 1, " pages or ", entries, " directory entries"));
            return;
        }
        if (!seen.insert(ifd).second) return;  // pages in a loop: the decoders stop there too
        if (number > 1 && ifd >= r.size()) return;  // no further page
        TiffPage page(r, bigEndian);
        int64_t next = 0;
        if (!page.Read(ifd, entries, next, found)) return;
        WeighTiffPage(r, page, number, found);
        ifd = next;
    }
}

}  // namespace declared_walk
