// cPNGparser: reads a PNG into a c32bppDIB (premultiplied BGRA, rows
// bottom-up). Once the bytes show the PNG signature, GDI+ is asked first; the
// own decoder runs when GDI+ cannot decode them. It inflates through zlib
// when a zlib library is found (and then checks the IHDR, PLTE, IDAT and tRNS
// CRCs), row by row straight into the picture, else (or where zlib gives up
// on the data) through the built-in inflater without CRC checks.
//
// The result says whether the reader claims the bytes (they are PNG, or GDI+
// decoded them), not whether a picture was made: the caller looks at the
// container. A claimed but undecodable file leaves the container empty.
//
// Tolerated on purpose: chunks of unknown types (critical ones too), a tRNS
// with a bad CRC (ignored), zero-length chunks other than IEND, data after
// IEND, a wrong Adler-32 checksum, image data beyond the last row (zlib
// leaves it unread; the built-in inflater refuses a stored block that runs
// past the image), a filter type above 4 in a non-interlaced image (the row
// is taken as unfiltered), palette indices beyond the PLTE entries (black).
// Refused: a chunk running past the data, no IEND, a length of 2^31 or more,
// IHDR/PLTE/IDAT CRC mismatches (with zlib only), a broken IHDR, a colour type
// and bit depth pairing the PNG standard does not allow, a PLTE length that is
// not a multiple of 3, a second IHDR, image data before IHDR, no image data, a failed
// inflate, an interlaced row with a filter type above 4, images of more than
// 2^31 - 1 bits at 32 bits per pixel.
// Refusal() tells why a load gave no picture (ReadRefusal.h).
// A new cPNGparser is made for each load.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "image/ReadRefusal.h"
#include "image/ZlibBinding.h"

class c32bppDIB;

class cPNGparser : public RefusalRecord {
public:
    // Decodes Stream[streamOffset, streamOffset + streamLength). A range
    // outside `Stream` is not claimed. `GlobalToken` is handed to GDI+.
    bool LoadStream(std::span<const uint8_t> Stream, c32bppDIB& dibClass, int64_t streamOffset, int64_t streamLength,
                    uintptr_t GlobalToken);
#ifdef _WIN32
    // Decodes the file behind an open, readable handle (HANDLE), read from
    // position 0; GDI+ opens `FileName`.
    bool LoadFile(void* FileHandle, std::u16string_view FileName, c32bppDIB& dibClass, uintptr_t GlobalToken);
#endif

    // Tests: leave GDI+ out so the own decoder runs on Windows too.
    void SetSkipGdiPlus(bool skip) { skipGdiPlus_ = skip; }

    // Sequential reading of the chunks, from memory or from a file.
    class ByteSource {
    public:
        virtual ~ByteSource() = default;
        virtual int64_t Remaining() const = 0;
        // The next `n` bytes (n <= Remaining()), valid until the next call;
        // false when they cannot be read.
        virtual bool Take(size_t n, std::span<const uint8_t>& bytes) = 0;
    };
    class RowFeed;

private:
    bool GdiPlusDecodes(std::u16string_view fileName, std::span<const uint8_t> bytes, c32bppDIB& dib,
                        uintptr_t token);
    // The own decoder, from just after the signature; `dataSize` is the size
    // of the whole file or stream.
    bool DecodeOwn(ByteSource& source, int64_t dataSize, c32bppDIB& dib);
    bool ReadChunks(ByteSource& source);
    bool ReadHeaderChunk(std::span<const uint8_t> data, uint32_t crcValue, std::span<const uint8_t> typeAndData);
    bool ReadPaletteChunk(std::span<const uint8_t> data, uint32_t crcValue, std::span<const uint8_t> typeAndData);
    void ReadTransparencyChunk(std::span<const uint8_t> data, uint32_t crcValue,
                               std::span<const uint8_t> typeAndData);
    bool ChunkCrcMatches(uint32_t crcValue, std::span<const uint8_t> typeAndData);
    bool DecodeImageData(c32bppDIB& dib);
    void BuildDefaultPalette();
    enum class PassOutcome { Decoded, NoData, NoMemory, BadFilter };
    // The built-in inflater (after zlib's one-call inflate, with `tryZlib`)
    // over the whole image, then its rows.
    PassOutcome DecodeWholeImage(c32bppDIB& dib, bool tryZlib);
    PassOutcome DecodePasses(RowFeed& rows, c32bppDIB& dib);
    PassOutcome DecodePass(RowFeed& rows, int32_t pass, int32_t columns, int32_t passRows, c32bppDIB& dib);

    bool skipGdiPlus_ = false;
    bool headerSeen_ = false;
    int32_t width_ = 0, height_ = 0;
    uint8_t bitDepth_ = 0, colorType_ = 0, interlace_ = 0;
    int64_t inflatedSize_ = 0;
    std::vector<uint8_t> Palette;
    bool paletteStored_ = false;
    std::vector<uint8_t> TransparencyTable;
    int32_t TransparentKey = -1;
    uint16_t transparent16_[3] = {};  // 16-bit key samples (grey, or red, green, blue)
    std::vector<uint8_t> imageData_;
    std::optional<ZlibBinding> zlib_;
};
