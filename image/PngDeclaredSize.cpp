/*
 * Walks a PNG chunk by chunk through a caller's read function and weighs the row bytes its first
 * header calls for against the compressed bytes present. Of each chunk it reads the 8-byte head,
 * and of that header 13 bytes more; image data is counted, not read. The in-memory form wraps its
 * bytes in such a function and runs the same walk.
 */
#include "image/PngDeclaredSize.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "image/ImageLimits.h"
#include "image/PngFormat.h"

ReadRefusal PngDeclaredSizeRefusal(int64_t size, const ReadBytesAt& read) {
    uint8_t signature[8];
    if (size < 8 || !read(0, signature) || std::memcmp(signature, kPngSignature, 8) != 0) return ReadRefusal::None;
    int64_t inflated = -1;  // from the first header
    int64_t imageData = 0;
    for (int64_t at = 8; at + 8 <= size;) {
        uint8_t head[8];
        if (!read(at, head)) break;
        const int64_t length = ReadBE32(head);
        if (std::memcmp(head + 4, "IEND", 4) == 0) break;
        if (std::memcmp(head + 4, "IHDR", 4) == 0 && inflated < 0) {
            uint8_t data[13];
            if (length < 13 || at + 8 + 13 > size || !read(at + 8, data)) return ReadRefusal::None;
            const int64_t w = ReadBE32(data), h = ReadBE32(data + 4);
            if (w < 1 || h < 1 || w > INT32_MAX || h > INT32_MAX) return ReadRefusal::None;  // a broken header
            if (!FitsPictureBudget(w, h)) return ReadRefusal::TooLarge;
            inflated = PngInflatedSize(static_cast<int32_t>(w), static_cast<int32_t>(h),
                                       data[8] * PngChannels(data[9]), data[12] != 0);
        } else if (std::memcmp(head + 4, "IDAT", 4) == 0) {
            imageData += std::min(length, size - at - 8);  // a chunk cut short holds what is there
        }
        // Length, type and CRC take 12 bytes around the data: a 13-byte IHDR at 8 puts the next
        // chunk at 33.
        at += 12 + length;
    }
    // No header or no image data: the decoders say which.
    if (inflated < 0 || imageData == 0) return ReadRefusal::None;
    // 100 bytes of image data allow 103200 inflated bytes; a header that needs 103201 is refused.
    return inflated > kDeflateMaxExpansion * imageData ? ReadRefusal::TooLarge : ReadRefusal::None;
}

ReadBytesAt ReadFromBytes(std::span<const uint8_t> bytes) {
    return [bytes](int64_t offset, std::span<uint8_t> out) {
        // The offset is checked first, so the subtraction cannot wrap.
        if (offset < 0 || offset > static_cast<int64_t>(bytes.size()) ||
            out.size() > bytes.size() - static_cast<size_t>(offset))
            return false;
        std::memcpy(out.data(), bytes.data() + offset, out.size());
        return true;
    };
}

ReadRefusal PngDeclaredSizeRefusal(std::span<const uint8_t> bytes) {
    return PngDeclaredSizeRefusal(static_cast<int64_t>(bytes.size()), ReadFromBytes(bytes));
}
