/*
 * Recognises a picture by its first bytes and has the reader for that format walk its headers. The
 * reader writes sizes, refusals and unweighed parts into one Found, and Judge turns that into the
 * DeclaredPicture returned. The other entry points run the same walk and hand back one part of its
 * result, except the PNG ones, which call ReadPng directly and skip Judge.
 */
#include "image/DeclaredPictureSize.h"

#include <cstring>

#include "image/DeclaredPictureWalk.h"
#include "image/ImageLimits.h"
#include "image/PngFormat.h"

using namespace declared_walk;

namespace {
// The length is passed because several marks contain NUL bytes; it is tested first so that the
// read stays within `head`.
bool StartsWith(BlockReader& r, const char* magic, int64_t n) {
    uint8_t head[8];
    return n <= 8 && r.Get(0, head, n) && std::memcmp(head, magic, static_cast<size_t>(n)) == 0;
}

DeclaredPicture Judge(const Found& found, bool walked) {
    DeclaredPicture p;
    p.largest = found.largest;
    // A size over the budget replaces whatever the reader itself refused, reason included.
    if (found.largest && !FitsPictureBudget(found.largest->width, found.largest->height)) {
        p.refusal = ReadRefusal::TooLarge;
        p.reason = Say(found.format, ": ", Sides(found.largest->width, found.largest->height),
                       " is over the picture budget of 16384 x 16384");
    } else {
        p.refusal = found.data;
        p.reason = found.reason;
    }
    p.proven = walked && found.largest && p.refusal == ReadRefusal::None && !found.unproven;
    return p;
}
}  // namespace

DeclaredPicture WalkDeclaredPicture(int64_t size, const ReadBytesAt& read) {
    BlockReader r(size, read);
    const auto walk = [&](const char* format, auto&& reader) {
        Found found(format);
        reader(found);
        return Judge(found, true);
    };
    if (StartsWith(r, reinterpret_cast<const char*>(kPngSignature), 8))
        return walk("png", [&](Found& f) { ReadPng(r, 0, size, f); });
    // Decoders take a JPEG by its start marker alone and skip to the next
    // marker from there.
    if (StartsWith(r, "\xFF\xD8", 2)) return walk("jpeg", [&](Found& f) { ReadJpeg(r, f); });
    if (StartsWith(r, "GIF87a", 6) || StartsWith(r, "GIF89a", 6)) return walk("gif", [&](Found& f) { ReadGif(r, f); });
    if (StartsWith(r, "BM", 2)) return walk("bmp", [&](Found& f) { ReadBitmap(r, f); });
    if (StartsWith(r, "II*\0", 4)) return walk("tiff", [&](Found& f) { ReadTiff(r, false, f); });
    if (StartsWith(r, "MM\0*", 4)) return walk("tiff", [&](Found& f) { ReadTiff(r, true, f); });
    if (StartsWith(r, "II+\0", 4) || StartsWith(r, "MM\0+", 4))
        return walk("tiff", [&](Found& f) { f.CannotWeigh(-1, "BigTIFF, a layout the walk does not read,"); });
    if (StartsWith(r, "\0\0\1\0", 4) || StartsWith(r, "\0\0\2\0", 4))
        return walk("icon", [&](Found& f) { ReadIcon(r, f); });
    // These four bytes alone are a weak mark, so the signature at offset 40 must agree; otherwise
    // the bytes fall through as unrecognised.
    if (StartsWith(r, "\1\0\0\0", 4)) {
        uint8_t signature[4];
        if (r.Get(40, signature, 4) && std::memcmp(signature, " EMF", 4) == 0)
            return walk("metafile", [&](Found& f) { ReadEnhancedMetafile(r, f); });
    }
    if (StartsWith(r, "\xD7\xCD\xC6\x9A", 4)) return walk("metafile", [&](Found& f) { ReadPlaceableMetafile(r, f); });
    // Unrecognised bytes give refusal None, no size and proven false, so None alone does not mean
    // that a picture was found.
    return Judge(Found(""), false);
}

DeclaredPicture WalkDeclaredPicture(std::span<const uint8_t> bytes) {
    return WalkDeclaredPicture(static_cast<int64_t>(bytes.size()), ReadFromBytes(bytes));
}

// Empty both for refused bytes and for bytes in which no size was found.
std::optional<DeclaredSize> AcceptedDeclaredSize(std::span<const uint8_t> bytes) {
    const DeclaredPicture walked = WalkDeclaredPicture(bytes);
    if (walked.refusal != ReadRefusal::None) return std::nullopt;
    return walked.largest;
}

ReadRefusal DeclaredSizeRefusal(int64_t size, const ReadBytesAt& read) {
    return WalkDeclaredPicture(size, read).refusal;
}

ReadRefusal DeclaredSizeRefusal(std::span<const uint8_t> bytes) {
    return DeclaredSizeRefusal(static_cast<int64_t>(bytes.size()), ReadFromBytes(bytes));
}

ReadRefusal PngDeclaredSizeRefusal(int64_t size, const ReadBytesAt& read) {
    BlockReader r(size, read);
    Found found("png");
    ReadPng(r, 0, size, found);
    // ReadPng refuses a size over the budget itself. A side above INT32_MAX it only notes, as a
    // broken header, so that gives None here.
    return found.data;
}

ReadRefusal PngDeclaredSizeRefusal(std::span<const uint8_t> bytes) {
    return PngDeclaredSizeRefusal(static_cast<int64_t>(bytes.size()), ReadFromBytes(bytes));
}
