#include "palette/anigif/AniGifIndex.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "image/ByteFields.h"
#include "image/DeclaredPictureSize.h"

namespace {
// Reads the GIF bytes at a 1-based position. A byte, word or colour table
// that lies past the end marks the reader as ended; the walk then stops and
// keeps the frames it has counted.
class GifReader {
public:
    explicit GifReader(std::span<const uint8_t> bytes) : fields_{bytes} {}

    int64_t pos = 1;
    bool ended = false;

    int64_t Size() const { return fields_.size(); }
    uint8_t Byte() {
        if (!fields_.Has(pos - 1, 1)) return End();
        return fields_.U8(pos++ - 1);
    }
    uint16_t Word() {
        if (!fields_.Has(pos - 1, 2)) return End();
        const uint16_t v = fields_.LE16(pos - 1);
        pos += 2;
        return v;
    }
    // n bytes, or none (and the position kept) when they do not fit.
    std::span<const uint8_t> Bytes(int64_t n) {
        const std::span<const uint8_t> s = fields_.Sub(pos - 1, n);
        if (s.size() == static_cast<size_t>(n)) pos += n;
        return s;
    }
    // `count` entries of red, green, blue.
    bool Table(AniColorTable& table, int32_t count) {
        const std::span<const uint8_t> s = fields_.Sub(pos - 1, int64_t{count} * 3);
        if (s.size() != static_cast<size_t>(count) * 3) {
            End();
            return false;
        }
        table.resize(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i)
            table[static_cast<size_t>(i)] = s[static_cast<size_t>(i) * 3] << 16 | s[static_cast<size_t>(i) * 3 + 1] << 8 |
                                            s[static_cast<size_t>(i) * 3 + 2];
        pos += int64_t{count} * 3;
        return true;
    }
    // A series of data sub-blocks and the 0 that ends it; stops at the end.
    void SkipBlocks() {
        while (fields_.Has(pos - 1, 1) && fields_.U8(pos - 1) != 0) pos += fields_.U8(pos - 1) + 1;
        pos += 1;
    }

private:
    uint8_t End() {
        ended = true;
        return 0;
    }
    ByteFields fields_;
};

// Whether the header walk refuses the GIF as more than it can hold: over
// the picture budget, frames beyond their data or together over the budget,
// an area around them past what any data may leave uncoded. The walk reads
// the signature as GIF87a or GIF89a, in whatever case it is written here.
bool WalkedTooLarge(std::span<const uint8_t> bytes) {
    const ReadBytesAt asGif = [bytes](int64_t at, std::span<uint8_t> out) {
        if (!ReadFromBytes(bytes)(at, out)) return false;
        for (int64_t i = at; i < 6 && i < at + static_cast<int64_t>(out.size()); ++i)
            out[static_cast<size_t>(i - at)] = static_cast<uint8_t>(i == 5 ? ::tolower(bytes[5]) : ::toupper(bytes[i]));
        return true;
    };
    return DeclaredSizeRefusal(static_cast<int64_t>(bytes.size()), asGif) == ReadRefusal::TooLarge;
}

bool EqualsFolded(std::span<const uint8_t> bytes, const char* text, int (*fold)(int)) {
    size_t i = 0;
    for (; text[i]; ++i)
        if (i >= bytes.size() || fold(bytes[i]) != text[i]) return false;
    return i == bytes.size();
}
}  // namespace

AniGifIndex ParseGIF(std::span<const uint8_t> bytes) {
    AniGifIndex index;
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) return index;  // positions are 32-bit
    index.tables.resize(1);
    GifReader r(bytes);
    const std::span<const uint8_t> signature = r.Bytes(6);
    if (!EqualsFolded(signature, "gif89a", ::tolower) && !EqualsFolded(signature, "gif87a", ::tolower)) return {};
    if (WalkedTooLarge(bytes)) return {};

    r.pos = 11;
    const uint8_t screenFlags = r.Byte();
    if (r.ended) return {};
    r.pos = 14;
    if (screenFlags & 0x80) {
        if (!r.Table(index.tables[0], 1 << ((screenFlags & 7) + 1))) return {};
    }

    int32_t lastTable = 0;
    AniFrame record;
    while (true) {
        const int64_t at = r.pos;
        const uint8_t b = r.Byte();
        if (r.ended) break;
        if (b == 0x00) continue;
        if (b == 0x21) {
            const uint8_t label = r.Byte();
            if (r.ended) break;
            if (label == 0xFF) {
                const uint8_t n = r.Byte();
                if (r.ended) break;
                const std::span<const uint8_t> id = r.Bytes(n);
                if (EqualsFolded(id, "NETSCAPE2.0", ::toupper)) {
                    const uint8_t length = r.Byte();
                    if (r.ended) break;
                    if (length == 3) {
                        r.pos += 1;
                        const uint16_t loops = r.Word();
                        if (r.ended) break;
                        index.loops = loops;
                    } else {
                        r.pos -= 1;
                    }
                }
                r.SkipBlocks();
            } else if (label == 0xF9) {
                record = AniFrame{};
                record.DataPos = static_cast<int32_t>(at);
                r.pos += 1;
                const uint8_t packed = r.Byte();
                if (r.ended) break;
                record.Disposal = static_cast<uint8_t>((packed >> 2) & 7);
                if (record.Disposal > 3 || (record.Disposal == 3 && index.frames.empty())) record.Disposal = 0;
                const uint16_t delay = r.Word();
                if (r.ended) break;
                record.Delay = delay * 10;
                record.Transparent = packed & 1;
                if (record.Transparent) {
                    record.TransIndex = r.Byte();
                    if (r.ended) break;
                } else {
                    r.pos = at + 7;
                }
                r.SkipBlocks();
            } else {
                r.SkipBlocks();
            }
            continue;
        }
        if (b != 0x2C) break;

        AniBlock block{static_cast<int32_t>(at), 0};
        if (record.DataPos == 0) record.DataPos = block.start;
        record.Left = r.Word();
        record.Top = r.Word();
        record.Width = r.Word();
        record.Height = r.Word();
        const uint8_t packed = r.Byte();
        if (r.ended) break;
        if (packed & 0x80) {
            record.TableIndex = lastTable + 1;
            index.tables.resize(static_cast<size_t>(record.TableIndex) + 1);
            if (!r.Table(index.tables.back(), 1 << ((packed & 7) + 1))) break;
            lastTable = record.TableIndex;
        } else if (index.tables[0].empty()) {
            return {};
        }
        r.Byte();  // LZW minimum code size
        if (r.ended) break;
        r.SkipBlocks();
        // Positions stay within 31 bits: the file is read whole into memory.
        block.length = static_cast<int32_t>(std::min<int64_t>(r.pos - block.start, INT32_MAX));
        index.frames.push_back(record);
        index.blocks.push_back(block);
        index.logicalWidth = std::max(index.logicalWidth, record.Left + record.Width);
        index.logicalHeight = std::max(index.logicalHeight, record.Top + record.Height);
        record = AniFrame{};
    }
    if (index.frames.empty()) return {};
    return index;
}
