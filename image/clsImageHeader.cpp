/*
 * Recognises a TIFF, JPEG or PNG by its first bytes and walks its header structure just far enough
 * to fill the fields. Both entry points wrap their source in a Reader and hand it to Probe, which
 * uses up two bytes and passes the same Reader on, so a format probe starts at offset 2. The
 * probes write into the fields as they go and stop at the first range or value that does not fit.
 * The Reader checks each range against the size, so the probes need no end-of-data tests of their
 * own.
 */
#include "image/clsImageHeader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "base/ByteOrder.h"
#include "base/Numbers.h"

// Reads byte ranges of the open file; a range past the end is a failure.
class clsImageHeader::Reader {
public:
    explicit Reader(const std::filesystem::path& path) : f_(path, std::ios::binary) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(path, ec);
        // A size that cannot be found counts as 0, so Probe's first read fails.
        size_ = ec ? 0 : static_cast<uint64_t>(size);
    }
    // The span is only referred to, so the caller's bytes must outlive the Reader.
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes), inMemory_(true), size_(bytes.size()) {}
    bool Open() const { return inMemory_ || f_.is_open(); }
    uint64_t Size() const { return size_; }
    uint64_t Position() const { return pos_; }
    bool Read(uint64_t at, uint64_t count, std::vector<uint8_t>& out) {
        // Subtracting instead of adding at and count keeps huge offsets from wrapping: with size
        // 100 and at 96, a count of 4 passes and 5 fails.
        if (at > size_ || count > size_ - at) return false;
        out.resize(static_cast<size_t>(count));
        if (inMemory_) {
            std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at), static_cast<size_t>(count), out.begin());
            pos_ = at + count;
            return true;
        }
        // A short read leaves the stream in a failed state in which later reads would fail too.
        f_.clear();
        f_.seekg(static_cast<std::streamoff>(at));
        f_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count));
        if (static_cast<uint64_t>(f_.gcount()) != count) return false;
        pos_ = at + count;
        return true;
    }
    bool Next(uint64_t count, std::vector<uint8_t>& out) { return Read(pos_, count, out); }
    // Moves the position without touching the stream, since a file read seeks to its own offset.
    // The position never passes size_, so the subtraction cannot wrap.
    bool Skip(uint64_t count) {
        if (count > size_ - pos_) return false;
        pos_ += count;
        return true;
    }

private:
    std::ifstream f_;
    std::span<const uint8_t> bytes_;
    bool inMemory_ = false;
    uint64_t size_ = 0;
    uint64_t pos_ = 0;
};

namespace {
// Stores a value in a 16-bit field; a value that does not fit is a failure.
bool Fit16(int64_t v, int16_t& field) {
    // On failure the field keeps its earlier value.
    if (v < -32768 || v > 32767) return false;
    field = static_cast<int16_t>(v);
    return true;
}
}  // namespace

bool clsImageHeader::Load(std::u16string_view FileName) {
    const std::filesystem::path path{std::u16string(FileName)};
    std::error_code ec;
    // These tests come before the reset, so an unusable name returns with the fields as they were.
    if (FileName.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
    height_ = width_ = dpi_ = 0;
    bitsPerPixel_ = 0;
    isGray_ = false;
    Reader r(path);
    return Probe(r);
}

bool clsImageHeader::LoadFromBytes(std::span<const uint8_t> bytes) {
    height_ = width_ = dpi_ = 0;
    bitsPerPixel_ = 0;
    isGray_ = false;
    Reader r(bytes);
    return Probe(r);
}

bool clsImageHeader::Probe(Reader& r) {
    std::vector<uint8_t> b;
    if (!r.Open() || !r.Next(2, b)) return false;
    if (b[0] == 0x49 && b[1] == 0x49) return ProbeTiff(r);
    if (b[0] == 0xFF && b[1] == 0xD8) return ProbeJpeg(r);
    if (b[0] == 0x89 && b[1] == 0x50) return ProbePng(r);
    return false;
}

bool clsImageHeader::ProbeTiff(Reader& r) {
    std::vector<uint8_t> b;
    // After the two order marks come the number 42 in two bytes and the 4-byte offset of the
    // directory.
    if (!r.Next(6, b) || b[0] != 42) return false;
    const uint32_t ifd = ReadLE32(&b[2]);
    if (!r.Read(ifd, 2, b)) return false;
    const uint32_t count = ReadLE16(&b[0]);
    double resolution = 0;
    bool haveUnit = false;
    uint32_t unit = 0;
    for (uint32_t i = 0; i < count; ++i) {
        // Entries are 12 bytes each after a 2-byte count: with the directory at 8, entry 2 starts
        // at 8 + 2 + 24 = 34. The sum is made in 64 bits so that an offset near 4 GB fails the
        // range check instead of wrapping.
        if (!r.Read(ifd + 2ull + 12ull * i, 12, b)) return false;
        const uint32_t tag = ReadLE16(&b[0]);
        const uint32_t value = ReadLE32(&b[8]);
        switch (tag) {
        case 256:
            if (!Fit16(value, width_)) return false;
            break;
        case 257:
            if (!Fit16(value, height_)) return false;
            break;
        case 282: {
            std::vector<uint8_t> rational;
            // Here the entry holds an offset, not the value: the 8 bytes there are numerator and
            // denominator.
            if (!r.Read(value, 8, rational)) return false;
            const uint32_t den = ReadLE32(&rational[4]);
            if (den == 0) return false;
            resolution = static_cast<double>(ReadLE32(&rational[0])) / den;
            break;
        }
        case 296:
            haveUnit = true;
            unit = value;
            break;
        default: break;
        }
    }
    // Inches (or no unit given): rounded; anything else is taken as
    // centimetres and truncated.
    const double dpi = !haveUnit || unit == 2 ? NearestEven(resolution) : std::trunc(resolution * 2.54);
    // For example 1181/10 per centimetre gives 299.974 and is stored as 299. Without a resolution
    // tag the result is 0.
    if (!Fit16(static_cast<int64_t>(dpi), dpi_)) return false;
    bitsPerPixel_ = 1;
    return true;
}

bool clsImageHeader::ProbeJpeg(Reader& r) {
    std::vector<uint8_t> head, body;
    // The walk ends at the first 4 bytes that do not start a segment (the
    // scan data) or at the end of the file.
    while (r.Next(4, head) && head[0] == 0xFF) {
        // The length counts its own two bytes but not the marker: a length of 16 leaves a body of
        // 14. Below 2 the subtraction would go negative.
        const int64_t length = ReadBE16(&head[2]);
        if (length < 2 || !r.Next(static_cast<uint64_t>(length - 2), body)) return false;
        if (head[1] == 0xE0) {
            if (body.size() < 10) return false;
            const uint8_t units = body[7];
            const int32_t x = ReadBE16(&body[8]);
            // With units 2 the density is per centimetre: 118 gives 299.72, stored as 300. Other
            // units leave dpi_ alone.
            if (units == 1 && !Fit16(x, dpi_)) return false;
            if (units == 2 && !Fit16(RoundHalfEven(x * 2.54), dpi_)) return false;
        } else if (head[1] == 0xC0) {
            if (body.size() < 6) return false;
            // Byte 0 is the sample precision; height comes before width, and byte 5 is the number
            // of components.
            if (!Fit16(ReadBE16(&body[1]), height_) || !Fit16(ReadBE16(&body[3]), width_)) return false;
            isGray_ = body[5] == 1;
        }
    }
    // A JPEG without a usable density reports 1, so a successful probe never gives 0 here.
    if (dpi_ == 0) dpi_ = 1;
    bitsPerPixel_ = 24;
    return true;
}

bool clsImageHeader::ProbePng(Reader& r) {
    std::vector<uint8_t> b;
    static const uint8_t kRest[6] = {0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    if (!r.Next(6, b) || !std::equal(b.begin(), b.end(), kRest)) return false;
    for (;;) {
        if (!r.Next(8, b)) return false;
        const uint32_t length = ReadBE32(&b[0]);
        const std::string type(b.begin() + 4, b.end());
        // This also covers IDAT, whose data is not read, so a file cut off inside its first IDAT
        // fails.
        if (length == 0 || length > r.Size() - r.Position()) return false;
        if (type == "IDAT" || type == "IEND") return true;
        std::vector<uint8_t> data;
        if (!r.Next(length, data)) return false;
        if (type == "IHDR") {
            if (length < 10) return false;
            if (!Fit16(ReadBE32(&data[0]), width_) || !Fit16(ReadBE32(&data[4]), height_)) return false;
            // The depth is per sample, so 8-bit colour (types 2 and 6) becomes 24, with or without
            // alpha. An 8-bit palette picture (type 3) stays 8 and is not marked grey.
            bitsPerPixel_ = data[8];
            if (data[8] == 8 && (data[9] == 0 || data[9] == 4)) isGray_ = true;
            if (data[8] == 8 && (data[9] == 2 || data[9] == 6)) bitsPerPixel_ = 24;
        } else if (type == "pHYs") {
            if (length < 9) return false;
            // Unit 1 is the metre: 3780 pixels per metre give 96.012, stored as 96. With another
            // unit, or no such chunk, dpi_ stays 0.
            if (data[8] == 1 && !Fit16(RoundHalfEven(ReadBE32(&data[0]) * 0.0254), dpi_)) return false;
        }
        if (!r.Skip(4)) return false;  // the CRC is not checked
    }
}
