/*
 * Walks the segments of a JPEG stream to its EXIF block and turns the TIFF directories inside into
 * property items. The TIFF header must be parsed first, since it sets the byte order that later
 * reads depend on. The main directory then yields the offsets of the EXIF and GPS directories,
 * which are read into the same list without following further pointers. Directory and value
 * offsets count from the start of the TIFF block, not of the JPEG stream.
 */
#include "image/ExifReader.h"

#include <algorithm>

#include "base/ByteOrder.h"

namespace {
constexpr uint16_t kExifIfdTag = 0x8769;
constexpr uint16_t kGpsIfdTag = 0x8825;
constexpr uint32_t kMaxEntries = 4096;  // per directory; real files have a few dozen

class TiffBlock {
public:
    explicit TiffBlock(std::span<const uint8_t> b) : b_(b) {}
    bool Header(uint32_t& firstIfd) {
        if (b_.size() < 8) return false;
        if (b_[0] == 'I' && b_[1] == 'I') big_ = false;
        else if (b_[0] == 'M' && b_[1] == 'M') big_ = true;
        else return false;
        uint16_t magic;
        if (!U16(2, magic) || magic != 42) return false;
        return U32(4, firstIfd);
    }
    bool BigEndian() const { return big_; }
    // The 64-bit position keeps the sum from wrapping: offset 0xFFFFFFFF plus 2 stays past the
    // block's end and is refused.
    bool U16(uint64_t at, uint16_t& v) const {
        if (at + 2 > b_.size()) return false;
        v = big_ ? ReadBE16(b_.data() + at) : ReadLE16(b_.data() + at);
        return true;
    }
    bool U32(uint64_t at, uint32_t& v) const {
        if (at + 4 > b_.size()) return false;
        v = big_ ? ReadBE32(b_.data() + at) : ReadLE32(b_.data() + at);
        return true;
    }
    // Reads one directory; appends its items, returns the sub-directory
    // offsets it points to.
    void Directory(uint32_t offset, std::vector<GDIPPropertyItem>& items, std::vector<uint32_t>* subs) const {
        uint16_t count;
        if (!U16(offset, count) || count > kMaxEntries) return;
        for (uint32_t i = 0; i < count; ++i) {
            // Entries take 12 bytes each after the 2-byte count: in a directory at 8, entry 1
            // starts at 8 + 2 + 12 = 22.
            const uint64_t e = static_cast<uint64_t>(offset) + 2 + 12ull * i;
            uint16_t tag, type;
            uint32_t n, field;
            // A cut-off entry ends the directory, but the items read before it stay in the list.
            if (!U16(e, tag) || !U16(e + 2, type) || !U32(e + 4, n) || !U32(e + 8, field)) return;
            const int32_t unit = PropertyTypeSize(type);
            if (unit == 0) continue;
            const uint64_t size = static_cast<uint64_t>(n) * unit;
            if (size > b_.size() || size > 0x7FFFFFFF) continue;
            // Values of up to 4 bytes sit in the entry: two SHORTs (2 x 2 = 4) are read at e + 8,
            // one RATIONAL (8) at the offset in the field.
            const uint64_t at = size <= 4 ? e + 8 : field;
            if (at + size > b_.size()) continue;
            if (subs && (tag == kExifIfdTag || tag == kGpsIfdTag) && n == 1 && type == kTypeLong)
                subs->push_back(field);
            // The first item of a tag wins, across directories too, because they share the list.
            if (std::any_of(items.begin(), items.end(), [&](const GDIPPropertyItem& it) { return it.ID() == tag; }))
                continue;
            std::vector<uint8_t> value(b_.begin() + static_cast<ptrdiff_t>(at),
                                       b_.begin() + static_cast<ptrdiff_t>(at + size));
            if (big_) ToLittleEndian(value, type);
            items.emplace_back(tag, type, std::move(value));
        }
    }

private:
    // Rationals are reversed 4 bytes at a time; reversing all 8 would also swap numerator and
    // denominator.
    static void ToLittleEndian(std::vector<uint8_t>& v, int32_t type) {
        // Rationals are two 4-byte numbers; the other types one element each.
        const size_t unit = type == kTypeRational || type == kTypeSRational ? 4 : PropertyTypeSize(type);
        if (unit < 2) return;
        for (size_t i = 0; i + unit <= v.size(); i += unit) std::reverse(v.begin() + i, v.begin() + i + unit);
    }
    std::span<const uint8_t> b_;
    bool big_ = false;
};
std::vector<GDIPPropertyItem> ReadTiffItems(std::span<const uint8_t> tiff) {
    std::vector<GDIPPropertyItem> items;
    TiffBlock block(tiff);
    uint32_t first;
    if (!block.Header(first)) return items;
    std::vector<uint32_t> subs;
    block.Directory(first, items, &subs);
    // The EXIF and GPS directories; each offset once, and never back to the
    // main directory.
    std::sort(subs.begin(), subs.end());
    subs.erase(std::unique(subs.begin(), subs.end()), subs.end());
    // The sort sets the reading order, so for a tag in both sub-directories the one at the lower
    // offset wins.
    for (uint32_t s : subs)
        if (s != first) block.Directory(s, items, nullptr);
    return items;
}

// The TIFF block of the first EXIF block (APP1 "Exif\0\0") of a JPEG
// stream; empty when there is none before the picture data.
std::span<const uint8_t> JpegExifBlock(std::span<const uint8_t> f) {
    if (f.size() < 4 || f[0] != 0xFF || f[1] != 0xD8) return {};
    size_t p = 2;
    while (p + 4 <= f.size()) {
        if (f[p] != 0xFF) return {};
        const uint8_t marker = f[p + 1];
        if (marker == 0xFF) {  // fill byte
            ++p;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {  // no length
            p += 2;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return {};  // the picture data: no metadata after it
        const size_t len = ReadBE16(f.data() + p + 2);
        if (len < 2 || p + 2 + len > f.size()) return {};
        // The length counts its own 2 bytes but not the marker: 16 gives a body of 14 bytes and
        // the next marker at p + 18. A length under 2 would make this subtraction wrap.
        const std::span<const uint8_t> body = f.subspan(p + 4, len - 2);
        static const uint8_t kExif[6] = {'E', 'x', 'i', 'f', 0, 0};
        if (marker == 0xE1 && body.size() >= 6 && std::equal(kExif, kExif + 6, body.begin())) return body.subspan(6);
        p += 2 + len;
    }
    return {};
}
}  // namespace

std::vector<GDIPPropertyItem> ReadJpegExifItems(std::span<const uint8_t> f) {
    const std::span<const uint8_t> tiff = JpegExifBlock(f);
    return tiff.empty() ? std::vector<GDIPPropertyItem>{} : ReadTiffItems(tiff);
}

std::optional<bool> MetadataBigEndian(std::span<const uint8_t> file) {
    // A TIFF file is its own block.
    for (const std::span<const uint8_t> tiff : {file, JpegExifBlock(file)}) {
        TiffBlock block(tiff);
        uint32_t first;
        // For bytes that are not a JPEG stream the second block is empty, which the header's size
        // check refuses.
        if (block.Header(first)) return block.BigEndian();
    }
    return std::nullopt;
}
