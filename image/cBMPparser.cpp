/*
 * Turns the bytes of a bitmap file into a 32-bit image and an image back into such bytes. Loading
 * checks the signature and header, then tries a direct copy for uncompressed 32-bit rows, which
 * keeps alpha; whatever that path declines goes through the general decoder and ends up opaque.
 * Saving first looks at the pixels to see whether they carry alpha, picks 24 or 32 bits, and
 * leaves headers and size checks to BmpFileFromRows. Both directions keep rows bottom-up, as the
 * file format normally does.
 */
#include "image/cBMPparser.h"

#include <cstring>

#include "image/ByteFields.h"
#include "image/DibDecoder.h"
#include "image/c32bppDIB.h"
#include "image/c32bppDIBInternal.h"
#include "image/modParsers.h"

namespace {
constexpr int32_t kFileHeaderSize = 14;
constexpr int32_t kImageTypeOpaque = 1;

// 32-bit uncompressed rows keep their alpha: classified and premultiplied
// where it is straight; all 0 or all 255 means no alpha.
bool Decode32(const ByteFields& f, const DibInfo& info, int64_t bitsPos, c32bppDIB& cHost) {
    const int32_t rows = info.rows();
    const int64_t rowBytes = static_cast<int64_t>(info.width) * 4;
    // The whole pixel block must be present before the image is created. False is not final:
    // LoadStream goes on with the general decoder.
    if (!f.Has(bitsPos, rowBytes * rows) || !cHost.InitializeDIB(info.width, rows)) return false;
    const PixelView view = cHost.View();
    // A positive height means bottom-up rows, the image's own order, so one copy does. A negative
    // height means top-down rows, copied in reverse: of 3 rows, image row 0 comes from file row 2.
    if (info.height > 0) {
        std::memcpy(view.data, f.bytes.data() + bitsPos, static_cast<size_t>(rowBytes * rows));
    } else {
        for (int32_t i = 0; i < rows; ++i)
            std::memcpy(view.row(i), f.bytes.data() + bitsPos + rowBytes * (rows - 1 - i), static_cast<size_t>(rowBytes));
    }
    int32_t alphaState = 0, kind = 0;
    ValidateAlphaChannel(view, true, alphaState, kind);
    cHost.SetAlpha(alphaState);
    c32bppDIBInternal::SetImageType(cHost, kind);
    return true;
}
}  // namespace

bool cBMPparser::LoadStream(std::span<const uint8_t> inStream, c32bppDIB& cHost, int64_t streamOffset,
                            int64_t streamLength) {
    const ByteFields f{StreamPart(inStream, streamOffset, streamLength)};
    StartLoad();
    if (f.U8(0) != 'B' || f.U8(1) != 'M') return Refuse(ReadRefusal::NotMine);
    DibInfo info;
    if (const ReadRefusal why = ReadDibInfo(f, kFileHeaderSize, info); why != ReadRefusal::None) return Refuse(why);
    // Byte 10 of the file header holds the position of the pixels, counted from the start of the
    // file.
    const int64_t bitsPos = f.LE32(10);
    if (!info.core() && info.bitCount == 32 && info.compression == 0 && Decode32(f, info, bitsPos, cHost))
        return true;

    // Every other kind (and a 32-bit file whose rows do not fit) is decoded
    // as the system decodes bitmaps: opaque.
    if (!cHost.InitializeDIB(info.width, info.rows())) return Refuse(ReadRefusal::TooLarge);
    if (const ReadRefusal why = DecodeDibPixels(f, info, info.PalettePos(), info.PaletteEntries(), bitsPos, cHost);
        why != ReadRefusal::None) {
        // Drops the half-decoded picture, so that a refused file leaves no image.
        cHost.DestroyDIB();
        return Refuse(why);
    }
    cHost.SetAlpha(kAlphaNone);
    c32bppDIBInternal::SetImageType(cHost, kImageTypeOpaque);
    return true;
}

bool cBMPparser::SaveAsBMP(const c32bppDIB& cHost, bool Keep32bppFormat, int32_t TransparentFillColor,
                           std::vector<uint8_t>& out) {
    out.clear();
    if (!cHost.HasImage()) return false;
    int32_t alphaKind = 0, unused = 0;
    // Judges by the pixels themselves, not by the alpha state recorded in the image.
    ValidateAlphaChannel(cHost.View(), false, alphaKind, unused);
    const int32_t w = cHost.Width(), h = cHost.Height();
    std::vector<uint8_t> pixels;
    int32_t bits = 24;
    if (alphaKind == kAlphaNone) {
        PixelLayout layout;
        layout.bits32 = false;
        if (!cHost.GetDIBbits(pixels, layout)) return false;
    } else if (!Keep32bppFormat) {
        BlendToMatte(cHost, TransparentFillColor, pixels, true);
    } else {
        bits = 32;
        const PixelView view = cHost.View();
        // The premultiplied pixels are written as they are; 32-bit rows need no padding.
        pixels.assign(view.data, view.data + view.byteSize());
    }
    return BmpFileFromRows(w, h, bits, pixels, out);
}

bool BmpFileFromRows(int32_t width, int32_t height, int32_t bits, std::span<const uint8_t> rows,
                     std::vector<uint8_t>& out) {
    out.clear();
    // Rows are padded to four bytes: 5 pixels of 24 bits take 15 bytes, stored as 16.
    const int64_t imageSize = static_cast<int64_t>(ScanWidth(bits, width)) * height;
    // The upper limit keeps the file size, headers included, within a signed 32-bit number.
    if (width <= 0 || height <= 0 || static_cast<int64_t>(rows.size()) != imageSize || imageSize > 0x7FFFFFFF - 54)
        return false;
    out.reserve(static_cast<size_t>(54 + imageSize));
    out.push_back('B');
    out.push_back('M');
    AppendLE32(out, static_cast<uint32_t>(54 + imageSize));
    AppendLE32(out, 0);
    // The pixels start right after the 14-byte file header and the 40-byte info header.
    AppendLE32(out, 54);
    AppendLE32(out, 40);
    AppendLE32(out, static_cast<uint32_t>(width));
    // A positive height declares the rows as bottom-up.
    AppendLE32(out, static_cast<uint32_t>(height));
    AppendLE16(out, 1);
    AppendLE16(out, static_cast<uint32_t>(bits));
    AppendLE32(out, 0);
    AppendLE32(out, static_cast<uint32_t>(imageSize));
    // Horizontal and vertical resolution, colours used and colours important: all left at 0.
    for (int i = 0; i < 4; ++i) AppendLE32(out, 0);
    out.insert(out.end(), rows.begin(), rows.end());
    return true;
}
