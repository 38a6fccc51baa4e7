/*
 * Turns a PNG stream into a premultiplied 32-bit picture, through GDI+ first and otherwise with
 * its own decoder. The own decoder first walks the chunks: the header sets the geometry fields,
 * PLTE and tRNS give the colour tables, and the IDAT bytes are gathered in imageData_. It then
 * takes inflated rows one at a time, undoes their filters and stores the pixels, pass by pass for
 * interlaced pictures. Rows reach DecodePass only through RowFeed, so the same pixel code serves
 * zlib's streamed output and a fully inflated image. The header must come before the image data,
 * because row lengths and pixel layout follow from it.
 */
#include "image/cPNGparser.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "image/InflateBuiltIn.h"
#include "image/DeclaredPictureSize.h"
#include "image/PngFormat.h"
#include "image/Premultiply.h"
#include "image/c32bppDIB.h"
#include "image/c32bppDIBInternal.h"
#include "image/ImagePlatform.h"
#include "image/ImageLimits.h"

namespace {
// Compares four bytes without a length test, so the span must start with a complete chunk type.
// ReadChunks ensures this by cutting it to length + 4 bytes.
bool IsType(std::span<const uint8_t> typeAndData, const char* type) {
    return std::memcmp(typeAndData.data(), type, 4) == 0;
}


// Expects a depth of 1, 2, 4, 8 or 16 and a colour type that ReadHeaderChunk let through. Grey
// takes every such depth, palette pictures stop at 8 bits, and the types with several channels
// start at 8, so RGB with 4 bits is refused.
bool PairingAllowed(uint8_t colorType, uint8_t depth) {
    switch (colorType) {
        case 0: return true;
        case 3: return depth <= 8;
        default: return depth >= 8;
    }
}

// Hands out views into the caller's bytes without copying, so those bytes must outlive the source
// and the spans taken from it.
class MemorySource final : public cPNGparser::ByteSource {
public:
    explicit MemorySource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    int64_t Remaining() const override { return static_cast<int64_t>(bytes_.size() - pos_); }
    bool Take(size_t n, std::span<const uint8_t>& out) override {
        // Compared with what is left rather than as pos_ + n, which could wrap around. A request
        // that cannot be met in full changes neither pos_ nor out.
        if (n > bytes_.size() - pos_) return false;
        out = bytes_.subspan(pos_, n);
        pos_ += n;
        return true;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

// Takes the channels in PNG order, red first, and stores them blue first with alpha last, as the
// picture holds them. The multiplication by alpha then works in place on the four stored bytes.
inline void StorePremultiplied(uint8_t* p, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    p[0] = static_cast<uint8_t>(b);
    p[1] = static_cast<uint8_t>(g);
    p[2] = static_cast<uint8_t>(r);
    p[3] = static_cast<uint8_t>(a);
    PremultiplyPixelTruncated(p);
}

// The Average and Paeth filters undone from predict(left, above, upper
// left), the left neighbours of a row's first pixel being 0. Rows of 8-bit
// RGB and RGBA go a whole pixel at a time: the channels of one pixel do not
// depend on each other, so the compiler works on them side by side (a byte
// at a time, each waits for the one before).
template <size_t Dist, typename Predict>
void UnfilterPixels(uint8_t* d, const uint8_t* prior, size_t n, Predict predict) {
    for (size_t i = 0; i < Dist && i < n; ++i) d[i] = static_cast<uint8_t>(d[i] + predict(0, prior[i], 0));
    // Handles whole pixels only: bytes left over after the last full group of Dist would stay
    // filtered. UnfilterFromLeft therefore comes here only when n is a multiple of Dist.
    for (size_t i = Dist; i + Dist <= n; i += Dist)
        for (size_t c = 0; c < Dist; ++c)
            d[i + c] = static_cast<uint8_t>(d[i + c] + predict(d[i + c - Dist], prior[i + c], prior[i + c - Dist]));
}

template <typename Predict>
void UnfilterFromLeft(uint8_t* d, const uint8_t* prior, size_t n, size_t dist, Predict predict) {
    // The choice goes by bytes per pixel, not by colour type: a distance of 4 is also that of
    // 16-bit grey with alpha. The result is the same as that of the byte loops below, which serve
    // the other distances.
    if (dist == 3 && n % 3 == 0) return UnfilterPixels<3>(d, prior, n, predict);
    if (dist == 4 && n % 4 == 0) return UnfilterPixels<4>(d, prior, n, predict);
    for (size_t i = 0; i < dist && i < n; ++i) d[i] = static_cast<uint8_t>(d[i] + predict(0, prior[i], 0));
    for (size_t i = dist; i < n; ++i) d[i] = static_cast<uint8_t>(d[i] + predict(d[i - dist], prior[i], prior[i - dist]));
}

// Undoes one row's filter in place; `prior` is the unfiltered row above (zeros
// for the first row of an image or pass).
void Unfilter(uint8_t filter, uint8_t* d, const uint8_t* prior, size_t n, size_t dist) {
    switch (filter) {
        case 1:
            // The first pixel has no left neighbour and counts it as 0, so its bytes are already
            // right. The loop must run upwards, since each byte adds the finished one dist places
            // before it: with dist 1 the bytes 10, 5, 5 become 10, 15, 20.
            for (size_t i = dist; i < n; ++i) d[i] = static_cast<uint8_t>(d[i] + d[i - dist]);
            break;
        case 2:
            for (size_t i = 0; i < n; ++i) d[i] = static_cast<uint8_t>(d[i] + prior[i]);
            break;
        case 3:
            // The sum is formed in 32 bits, because in a byte it would lose its carry: 200 and 100
            // give 300 >> 1 = 150.
            UnfilterFromLeft(d, prior, n, dist, [](int32_t left, int32_t above, int32_t) { return (left + above) >> 1; });
            break;
        case 4:
            UnfilterFromLeft(d, prior, n, dist, [](int32_t left, int32_t above, int32_t upperLeft) {
                return PaethPredictor(left, above, upperLeft);
            });
            break;
        // Filter 0 stores the bytes as they are. DecodePass lets no type above 4 through to here.
        default:
            break;
    }
}
}  // namespace

// False sends LoadStream on to the own decoder, either because GDI+ is switched off by
// skipGdiPlus_ or because its decode did not succeed.
bool cPNGparser::GdiPlusDecodes(std::u16string_view fileName, std::span<const uint8_t> bytes, c32bppDIB& dib,
                                uintptr_t token) {
    if (skipGdiPlus_) return false;
    return ImagePlatform().GdiPlusDecode(fileName, bytes, dib, token);
}

// The result tells whether the bytes are a PNG, not whether a picture came out: once the signature
// matches it is true, even for an oversized picture or a failed DecodeOwn. False means a range
// outside the stream or another format.
bool cPNGparser::LoadStream(std::span<const uint8_t> Stream, c32bppDIB& dibClass, int64_t streamOffset,
                            int64_t streamLength, uintptr_t GlobalToken) {
    const int64_t size = static_cast<int64_t>(Stream.size());
    StartLoad();
    // The length is compared with size - streamOffset, because the sum of two large values could
    // overflow. The order matters: the subtraction is reached only with an offset between 0 and
    // size.
    if (streamOffset < 0 || streamLength < 0 || streamOffset > size || streamLength > size - streamOffset)
        return Refuse(ReadRefusal::NotMine);
    const std::span<const uint8_t> view =
        Stream.subspan(static_cast<size_t>(streamOffset), static_cast<size_t>(streamLength));
    // -1 stands for no transparency. Samples and packed colours are never negative, so it cannot
    // match one in DecodePass.
    TransparentKey = -1;
    if (view.size() < 8 || std::memcmp(view.data(), kPngSignature, 8) != 0) return Refuse(ReadRefusal::NotMine);
    // The declared size is judged before either decoder runs, so an oversized picture does not
    // reach GDI+ either.
    if (PngDeclaredSizeRefusal(view) != ReadRefusal::None) {
        NoteRefusal(ReadRefusal::TooLarge);
        return true;
    }
    if (GdiPlusDecodes(u"", view, dibClass, GlobalToken)) return true;
    MemorySource source(view.subspan(8));
    DecodeOwn(source, streamLength, dibClass);
    return true;
}

bool cPNGparser::DecodeOwn(ByteSource& source, int64_t dataSize, c32bppDIB& dib) {
    // The image data cannot outgrow the data it comes in: one allocation
    // holds every IDAT chunk.
    imageData_.reserve(static_cast<size_t>(dataSize));
    headerSeen_ = false;
    // May yield no zlib. The chunk checksums then go unchecked and the built-in inflater does the
    // work.
    zlib_ = ZlibBinding::BindZlibForReading();
    const bool chunksRead = ReadChunks(source);
    if (!chunksRead || imageData_.empty()) {
        imageData_ = {};
        // ReadChunks has already given its own reason when it fails; only a chunk list that is
        // complete but holds no image data needs one here.
        return chunksRead ? Refuse(ReadRefusal::BadData) : false;  // no image data
    }
    return DecodeImageData(dib);
}

// Walks the chunks up to IEND, which alone ends the loop with success; data that stops earlier is
// refused as truncated. Chunk types not named here are skipped, since Take has already moved past
// them.
bool cPNGparser::ReadChunks(ByteSource& source) {
    const int64_t dataSize = source.Remaining();
    for (;;) {
        std::span<const uint8_t> lengthBytes, chunk;
        // 12 bytes are the smallest chunk: length, type and checksum at 4 bytes each.
        if (source.Remaining() < 12 || !source.Take(4, lengthBytes)) return Refuse(ReadRefusal::Truncated);  // no IEND
        const uint32_t length = ReadBE32(lengthBytes.data());
        if (length >= 0x80000000u) return Refuse(ReadRefusal::BadData);
        if (source.Remaining() < static_cast<int64_t>(length) + 8) return Refuse(ReadRefusal::Truncated);
        // Takes type, data and checksum together. For an IHDR of length 13 that is 21 bytes: the
        // checksum covers the first 17, and its stored value starts at offset 4 + 13 = 17.
        if (!source.Take(static_cast<size_t>(length) + 8, chunk)) return Refuse(ReadRefusal::Truncated);
        const std::span<const uint8_t> typeAndData = chunk.first(length + 4);
        const std::span<const uint8_t> data = typeAndData.subspan(4);
        // A value of 0 makes the chunk readers skip the comparison, which is how reading goes on
        // without zlib.
        const uint32_t crcValue = zlib_ ? ReadBE32(chunk.data() + 4 + length) : 0;
        // Must stand before the test for empty chunks, because IEND has no data and would
        // otherwise be skipped.
        if (IsType(typeAndData, "IEND")) return true;
        if (length == 0) continue;
        if (IsType(typeAndData, "IHDR")) {
            if (!ReadHeaderChunk(data, crcValue, typeAndData)) return false;
        } else if (IsType(typeAndData, "PLTE")) {
            if (!ReadPaletteChunk(data, crcValue, typeAndData)) return false;
        } else if (IsType(typeAndData, "tRNS")) {
            ReadTransparencyChunk(data, crcValue, typeAndData);
        } else if (IsType(typeAndData, "IDAT")) {
            if (!headerSeen_) return Refuse(ReadRefusal::BadHeader);  // image data before IHDR
            if (crcValue != 0 && !ChunkCrcMatches(crcValue, typeAndData)) return Refuse(ReadRefusal::BadChecksum);
            // DecodeOwn has reserved the full data size, so this is a fallback. The extra quarter
            // keeps a long run of small IDAT chunks from reallocating each time.
            if (imageData_.capacity() - imageData_.size() < data.size())
                imageData_.reserve(imageData_.size() + data.size() + static_cast<size_t>(dataSize / 4) + 1);
            imageData_.insert(imageData_.end(), data.begin(), data.end());
        }
    }
}

bool cPNGparser::ChunkCrcMatches(uint32_t crcValue, std::span<const uint8_t> typeAndData) {
    if (!zlib_) return true;
    const uint32_t crc = zlib_->Crc32(typeAndData);
    return crc != 0 && crc == crcValue;
}

bool cPNGparser::ReadHeaderChunk(std::span<const uint8_t> data, uint32_t crcValue,
                                 std::span<const uint8_t> typeAndData) {
    // A second header could change the size the first one set up.
    if (headerSeen_) return Refuse(ReadRefusal::BadHeader);
    if (crcValue != 0 && !ChunkCrcMatches(crcValue, typeAndData)) return Refuse(ReadRefusal::BadChecksum);
    if (data.size() < 13) return Refuse(ReadRefusal::BadHeader);
    // A size of 0x80000000 or more turns negative here and fails the test for w < 1 or h < 1.
    const int32_t w = static_cast<int32_t>(ReadBE32(data.data()));
    const int32_t h = static_cast<int32_t>(ReadBE32(data.data() + 4));
    const uint8_t depth = data[8], colorType = data[9];
    if (w < 1 || h < 1) return Refuse(ReadRefusal::BadHeader);
    // PNG defines only method 0 for compression and for filtering. The byte after them, tested
    // further down, is 0 for plain rows or 1 for interlacing.
    if (data[10] != 0 || data[11] != 0) return Refuse(ReadRefusal::BadHeader);
    if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16) return Refuse(ReadRefusal::BadHeader);
    if (colorType != 0 && colorType != 2 && colorType != 3 && colorType != 4 && colorType != 6)
        return Refuse(ReadRefusal::BadHeader);
    if (data[12] > 1) return Refuse(ReadRefusal::BadHeader);
    // w x h fits in 62 bits; times 32 it would not, so the limit is divided instead.
    if (static_cast<int64_t>(w) * h > kMaxPngImageBits / 32) return Refuse(ReadRefusal::TooLarge);
    // The fields are set only after all tests have passed, and headerSeen_ last, so a refused
    // header leaves none of its values behind.
    width_ = w;
    height_ = h;
    bitDepth_ = depth;
    colorType_ = colorType;
    interlace_ = data[12];
    inflatedSize_ = PngInflatedSize(w, h, depth * PngChannels(colorType), interlace_ != 0);
    headerSeen_ = true;
    return true;
}

bool cPNGparser::ReadPaletteChunk(std::span<const uint8_t> data, uint32_t crcValue,
                                  std::span<const uint8_t> typeAndData) {
    // The grey types take their colours from the samples, so a palette chunk is passed over
    // without being checked.
    if (colorType_ == 0 || colorType_ == 4) return true;
    if (crcValue != 0 && !ChunkCrcMatches(crcValue, typeAndData)) return Refuse(ReadRefusal::BadChecksum);
    if (data.size() % 3 != 0) return Refuse(ReadRefusal::BadData);
    Palette.assign(data.begin(), data.end());
    paletteStored_ = true;
    return true;
}

// Returns nothing because transparency is optional: a chunk that is too short, damaged or out of
// place is ignored and the picture is still decoded.
void cPNGparser::ReadTransparencyChunk(std::span<const uint8_t> data, uint32_t crcValue,
                                       std::span<const uint8_t> typeAndData) {
    if (!headerSeen_ || colorType_ == 4 || colorType_ == 6) return;
    if (crcValue != 0 && !ChunkCrcMatches(crcValue, typeAndData)) return;
    if (colorType_ == 0) {
        if (data.size() < 2) return;
        transparent16_[0] = ReadBE16(data.data());
        // Samples narrower than 8 bits are compared before scaling, so only the bits of the depth
        // count: at depth 2 a stored 0x07 gives 3. At 16 bits this value only marks that a key
        // exists, and the comparison uses transparent16_.
        TransparentKey = bitDepth_ == 16 ? data[1] : (((1 << bitDepth_) - 1) & data[1]);
    } else if (colorType_ == 2) {
        if (data.size() < 6) return;
        for (int i = 0; i < 3; ++i) transparent16_[i] = ReadBE16(data.data() + 2 * i);
        // Packs the low bytes of the three 16-bit values as red, green, blue, matching the packing
        // in DecodePass: 00 FF, 00 80, 00 10 gives 0xFF8010.
        TransparentKey = data[1] << 16 | data[3] << 8 | data[5];
    } else {
        TransparencyTable.assign(data.begin(), data.end());
        // Palette entries beyond the end of the chunk are opaque. The full 256 entries also let
        // DecodePass index the table without a range test.
        TransparencyTable.resize(256, 255);
        // Palette pictures are not matched against the key; any value other than -1 tells
        // DecodeImageData that transparency is present.
        TransparentKey = 0;
    }
}

void cPNGparser::BuildDefaultPalette() {
    Palette.assign(256 * 3, 0);
    if (colorType_ == 0) {
        // Spreads the grey levels evenly over 0..255: at depth 2, top is 3 and the levels become
        // 0, 85, 170 and 255. Depth 16 is capped at 8 to stay within 256 entries, and its samples
        // bypass the palette.
        const int32_t top = (1 << std::min<int32_t>(bitDepth_, 8)) - 1;
        for (int32_t i = 1; i <= top; ++i)
            std::memset(&Palette[i * 3], (255 / top) * i, 3);
    } else if (bitDepth_ == 1) {
        std::memset(&Palette[3], 255, 3);
    }
}

// A pass's rows, each with its filter byte first, from wherever the inflated
// data is.
class cPNGparser::RowFeed {
public:
    virtual ~RowFeed() = default;
    // The next row of `bytes` bytes, writable until the next call, and in
    // `above` where the row returned before it is now; null when the data
    // cannot give the row.
    virtual uint8_t* NextRow(size_t bytes, const uint8_t*& above) = 0;
};

namespace {
// Rows out of the whole inflated image.
class BufferRows final : public cPNGparser::RowFeed {
public:
    explicit BufferRows(std::span<uint8_t> raw) : raw_(raw) {}
    uint8_t* NextRow(size_t bytes, const uint8_t*& above) override {
        // Before the first row last_ is 0, so `above` points at the row itself. DecodePass does
        // not use it for the first row of a pass.
        above = raw_.data() + pos_ - last_;
        uint8_t* row = raw_.data() + pos_;
        // There is no end test: the buffer must hold all the rows the passes ask for, filter bytes
        // included.
        pos_ += bytes;
        last_ = bytes;
        return row;
    }

private:
    std::span<uint8_t> raw_;
    size_t pos_ = 0, last_ = 0;
};

// Rows inflated a stretch of rows at a time into a small buffer (a call into
// zlib per row costs more than a small picture's rows), the row above kept
// in front. Data that ends early decodes as zeros, as the whole-image
// inflate gives it.
class StreamRows final : public cPNGparser::RowFeed {
public:
    // Left uninitialised: only inflated bytes and the zeros put after them
    // are read.
    StreamRows(ZlibInflater& inflater, size_t maxRowBytes, size_t inflatedSize)
        : inflater_(inflater),
          size_(std::min(kStretch, inflatedSize) + 2 * maxRowBytes),
          buffer_(new uint8_t[size_]) {}
    uint8_t* NextRow(size_t bytes, const uint8_t*& above) override {
        // Refills only when the buffer lacks a complete row. Pointers from earlier calls are stale
        // after that, because the bytes move.
        if (end_ - next_ < bytes && !Refill(bytes)) return nullptr;
        above = buffer_.get() + next_ - last_;
        uint8_t* row = buffer_.get() + next_;
        next_ += bytes;
        last_ = bytes;
        return row;
    }

private:
    static constexpr size_t kStretch = 64 * 1024;

    // Moves the row above and the rows not yet taken to the front and
    // inflates behind them.
    bool Refill(size_t bytes) {
        // Starts the kept part at the row above, which the next unfilter step still reads. That
        // row and the incomplete one behind it fit in the two maxRowBytes of the size, which
        // leaves room for a full stretch.
        const size_t keep = next_ - last_;
        std::memmove(buffer_.get(), buffer_.get() + keep, end_ - keep);
        next_ -= keep;
        end_ -= keep;
        end_ += inflater_.Read(std::span<uint8_t>(buffer_.get() + end_, size_ - end_));
        if (end_ - next_ >= bytes) return true;
        // A stream that has not ended but gives too little is an error, and the caller then tries
        // the whole-image route. One that has ended is filled up with zeros for the row asked for.
        if (!inflater_.Ended()) return false;
        std::memset(buffer_.get() + end_, 0, next_ + bytes - end_);
        end_ = next_ + bytes;
        return true;
    }

    ZlibInflater& inflater_;
    const size_t size_;
    const std::unique_ptr<uint8_t[]> buffer_;
    size_t next_ = 0, end_ = 0, last_ = 0;
};
}  // namespace

// Creates the picture, then tries up to three ways to inflate: streamed zlib, zlib in one call,
// and the built-in inflater. A retry starts again at the first row and overwrites what an earlier
// try has drawn.
bool cPNGparser::DecodeImageData(c32bppDIB& dib) {
    if (!PairingAllowed(colorType_, bitDepth_)) return Refuse(ReadRefusal::BadHeader);
    if ((colorType_ == 0 || colorType_ == 3) && !paletteStored_) BuildDefaultPalette();
    Palette.resize(256 * 3, 0);  // indices beyond a short PLTE are black
    if (!dib.InitializeDIB(width_, height_)) return Refuse(ReadRefusal::TooLarge);
    // zlib's rows go straight into the picture. Where zlib cannot read the
    // stream, the built-in inflater takes the whole image.
    PassOutcome outcome = PassOutcome::NoData;
    bool zlibRefused = false;
    if (zlib_) {
        if (const std::unique_ptr<ZlibInflater> inflater = zlib_->StartInflate(imageData_)) {
            // One byte more for the filter type. A full-width row is the longest there can be,
            // since a pass never has more columns than the picture.
            const size_t maxRowBytes = static_cast<size_t>(PngRowBytes(bitDepth_ * PngChannels(colorType_), width_)) + 1;
            StreamRows rows(*inflater, maxRowBytes, static_cast<size_t>(inflatedSize_));
            outcome = DecodePasses(rows, dib);
            // Set only when zlib started and then failed. If it gave no inflater at all,
            // DecodeWholeImage may still try its one-call form.
            zlibRefused = outcome == PassOutcome::NoData;
        }
    }
    if (outcome == PassOutcome::NoData) outcome = DecodeWholeImage(dib, !zlibRefused);
    // Emptied only after the last attempt, because each of them reads the same compressed bytes.
    imageData_ = {};
    if (outcome != PassOutcome::Decoded) {
        // The picture was created before decoding and may be partly drawn, so it must not be left
        // to the caller.
        dib.DestroyDIB();
        // no memory for the inflated image, data no inflater reads, or an
        // interlaced row's filter type above 4
        return Refuse(outcome == PassOutcome::NoMemory ? ReadRefusal::TooLarge : ReadRefusal::BadData);
    }
    // Types 4 and 6 carry alpha in each pixel. For the others the key decides, which is why every
    // accepted tRNS chunk sets it.
    if (colorType_ == 4 || colorType_ == 6) dib.SetAlpha(2);
    else dib.SetAlpha(TransparentKey == -1 ? 0 : 1);
    c32bppDIBInternal::SetImageType(dib, 10);
    return true;
}

cPNGparser::PassOutcome cPNGparser::DecodeWholeImage(c32bppDIB& dib, bool tryZlib) {
    // Left uninitialised: whichever inflater succeeds zeroes what it did not
    // fill, so short image data decodes as zeros.
    const size_t rawSize = static_cast<size_t>(inflatedSize_);
    std::unique_ptr<uint8_t[]> rawBuffer(new (std::nothrow) uint8_t[rawSize]);
    if (!rawBuffer) return PassOutcome::NoMemory;
    const std::span<uint8_t> raw(rawBuffer.get(), rawSize);
    bool inflated = false;
    if (zlib_ && tryZlib) {
        size_t length = 0;
        inflated = zlib_->Uncompress(raw, length, imageData_) == 0;
        if (inflated && length < rawSize) std::memset(raw.data() + length, 0, rawSize - length);
    }
    if (!inflated) inflated = InflateBuiltIn(raw, imageData_);
    if (!inflated) return PassOutcome::NoData;
    BufferRows rows(raw);
    return DecodePasses(rows, dib);
}

// A picture without interlacing runs as one pass with the geometry at index 7. The seven
// interlaced passes follow each other in the data, so they must draw from the same feed in this
// order.
cPNGparser::PassOutcome cPNGparser::DecodePasses(RowFeed& rows, c32bppDIB& dib) {
    if (interlace_ == 0) return DecodePass(rows, 7, width_, height_, dib);
    for (int p = 0; p < 7; ++p) {
        const int32_t cols = PassExtent(width_, kPasses[p].startColumn, kPasses[p].columnStep);
        const int32_t passRows = PassExtent(height_, kPasses[p].startRow, kPasses[p].rowStep);
        // An empty pass has no rows in the data, not even filter bytes; asking for one would shift
        // all later passes. A picture 4 pixels wide, for example, has no second pass, which starts
        // at column 4.
        if (cols == 0 || passRows == 0) continue;
        const PassOutcome outcome = DecodePass(rows, p, cols, passRows, dib);
        if (outcome != PassOutcome::Decoded) return outcome;
    }
    return PassOutcome::Decoded;
}

// Decodes one pass: each row is unfiltered in place, then its pixels are spread over the picture
// at the pass's start and step.
cPNGparser::PassOutcome cPNGparser::DecodePass(RowFeed& rows, int32_t pass, int32_t columns, int32_t passRows,
                                               c32bppDIB& dib) {
    const PassGeometry& g = kPasses[pass];
    const int32_t depth = bitDepth_;
    const int32_t bpp = depth * PngChannels(colorType_);
    const size_t rowBytes = static_cast<size_t>(PngRowBytes(bpp, columns));
    // The filters look back one whole pixel, but at least one byte: 1-bit grey gives 1 / 8 = 0,
    // raised to 1, and 16-bit RGBA gives 64 / 8 = 8.
    const size_t dist = static_cast<size_t>(std::max(1, bpp / 8));
    const std::vector<uint8_t> zeros(rowBytes, 0);
    const uint8_t* prior = zeros.data();
    const bool keyed = TransparentKey != -1;
    const int32_t key = TransparentKey;
    const uint8_t* pal = Palette.data();
    const uint8_t* table = TransparencyTable.empty() ? nullptr : TransparencyTable.data();
    const int32_t mask = (1 << std::min(depth, 8)) - 1;
    uint8_t* const bits = dib.BitsPointer();
    const size_t dibStride = static_cast<size_t>(dib.Width()) * 4;
    for (int32_t i = 0; i < passRows; ++i) {
        const uint8_t* above = nullptr;
        uint8_t* const line = rows.NextRow(rowBytes + 1, above);
        if (!line) return PassOutcome::NoData;
        // Asked anew for each row, since the feed may have moved it; + 1 skips its filter byte.
        // The first row of a pass keeps the zeros, as filters do not reach back into the pass
        // before.
        if (i > 0) prior = above + 1;
        uint8_t filter = line[0];
        uint8_t* d = line + 1;
        if (filter > 4) {
            if (pass != 7) return PassOutcome::BadFilter;
            // In a picture without interlacing, an unknown filter type is read as unfiltered
            // instead of ending the decode.
            filter = 0;
        }
        Unfilter(filter, d, prior, rowBytes, dist);
        const int32_t y = g.startRow + i * g.rowStep;
        uint8_t* out = bits + static_cast<size_t>(height_ - 1 - y) * dibStride + static_cast<size_t>(g.startColumn) * 4;
        const size_t step = static_cast<size_t>(g.columnStep) * 4;
        switch (colorType_) {
            case 0:
                if (depth == 16) {
                    for (int32_t x = 0; x < columns; ++x, out += step) {
                        const uint8_t* s = d + 2 * x;
                        // The key is compared in all 16 bits although only the high byte is drawn:
                        // 0x1234 and 0x1235 look alike, but only the one equal to the key becomes
                        // clear.
                        if (keyed && ReadBE16(s) == transparent16_[0]) std::memset(out, 0, 4);
                        else StorePremultiplied(out, s[0], s[0], s[0], 255);
                    }
                } else {
                    for (int32_t x = 0; x < columns; ++x, out += step) {
                        const int32_t bit = x * depth;
                        // Samples are packed from the high bits down. At depth 2, x = 5 gives bit
                        // 10: byte 1, shifted right by 8 - 2 - 2 = 4, then masked with 3. At depth
                        // 8 the shift is 0.
                        const int32_t sample = (d[bit >> 3] >> (8 - depth - (bit & 7))) & mask;
                        if (sample == key) std::memset(out, 0, 4);
                        else StorePremultiplied(out, pal[sample * 3], pal[sample * 3], pal[sample * 3], 255);
                    }
                }
                break;
            case 3:
                for (int32_t x = 0; x < columns; ++x, out += step) {
                    const int32_t bit = x * depth;
                    const int32_t index = (d[bit >> 3] >> (8 - depth - (bit & 7))) & mask;
                    const uint8_t* c = pal + index * 3;
                    // An index is at most 255, and DecodeImageData has brought the palette to 256
                    // entries, so neither lookup needs a range test.
                    StorePremultiplied(out, c[0], c[1], c[2], table ? table[index] : 255);
                }
                break;
            case 2:
                if (depth == 16) {
                    for (int32_t x = 0; x < columns; ++x, out += step) {
                        const uint8_t* s = d + 6 * x;
                        const bool clear = keyed && ReadBE16(s) == transparent16_[0] &&
                                           ReadBE16(s + 2) == transparent16_[1] &&
                                           ReadBE16(s + 4) == transparent16_[2];
                        StorePremultiplied(out, s[0], s[2], s[4], clear ? 0 : 255);
                    }
                } else {
                    for (int32_t x = 0; x < columns; ++x, out += step) {
                        const uint8_t* s = d + 3 * x;
                        const bool clear = keyed && (s[0] << 16 | s[1] << 8 | s[2]) == key;
                        StorePremultiplied(out, s[0], s[1], s[2], clear ? 0 : 255);
                    }
                }
                break;
            case 4: {
                // At 16 bits each sample starts with its high byte, the only one used, so grey is
                // at 0 and alpha at 2 of 4 bytes.
                const int32_t n = depth == 16 ? 4 : 2, alphaAt = depth == 16 ? 2 : 1;
                for (int32_t x = 0; x < columns; ++x, out += step) {
                    const uint8_t* s = d + n * x;
                    StorePremultiplied(out, s[0], s[0], s[0], s[alphaAt]);
                }
                break;
            }
            default: {
                // w is the width of a sample in bytes: 16-bit pixels take their channels from
                // offsets 0, 2, 4 and 6, 8-bit ones from 0 to 3.
                const int32_t n = depth == 16 ? 8 : 4, w = depth == 16 ? 2 : 1;
                for (int32_t x = 0; x < columns; ++x, out += step) {
                    const uint8_t* s = d + n * x;
                    StorePremultiplied(out, s[0], s[w], s[2 * w], s[3 * w]);
                }
                break;
            }
        }
    }
    return PassOutcome::Decoded;
}
