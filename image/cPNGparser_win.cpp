// cPNGparser's file mode: chunks are read one at a time from an open file.
#include <windows.h>

#include <cstring>
#include <vector>

#include "image/DeclaredPictureSize.h"
#include "image/HeaderReader_win.h"
#include "image/PngFormat.h"
#include "image/cPNGparser.h"

namespace {
// Hands out the open file piece by piece and counts down what is left. It does not close the
// handle, and the span from Take points into buffer_, so the next Take overwrites it.
class FileSource final : public cPNGparser::ByteSource {
public:
    FileSource(HANDLE file, int64_t remaining) : file_(file), remaining_(remaining) {}
    int64_t Remaining() const override { return remaining_; }
    bool Take(size_t n, std::span<const uint8_t>& out) override {
        if (static_cast<int64_t>(n) > remaining_) return false;
        buffer_.resize(n);
        size_t done = 0;
        while (done < n) {
            DWORD got = 0;
            // ReadFile takes a 32-bit count, so a large chunk is read in pieces of at most 1 GiB;
            // a read of 0 bytes means the file ended early.
            const DWORD ask = static_cast<DWORD>(std::min<size_t>(n - done, 1u << 30));
            if (!ReadFile(file_, buffer_.data() + done, ask, &got, nullptr) || got == 0) return false;
            done += got;
        }
        remaining_ -= static_cast<int64_t>(n);
        out = std::span<const uint8_t>(buffer_.data(), n);
        return true;
    }

private:
    HANDLE file_;
    int64_t remaining_;
    std::vector<uint8_t> buffer_;  // the chunk being read
};
}  // namespace

// The limit of 56 bytes is one short of the smallest layout: signature 8, IHDR 25, an empty IDAT
// 12 and IEND 12 make 57.
bool cPNGparser::LoadFile(void* FileHandle, std::u16string_view FileName, c32bppDIB& dibClass,
                          uintptr_t GlobalToken) {
    HANDLE file = static_cast<HANDLE>(FileHandle);
    TransparentKey = -1;
    StartLoad();
    LARGE_INTEGER zero{}, size{};
    if (!file || file == INVALID_HANDLE_VALUE || !SetFilePointerEx(file, zero, nullptr, FILE_BEGIN) ||
        !GetFileSizeEx(file, &size))
        return Refuse(ReadRefusal::Truncated);
    // Too short for any PNG image: only GDI+ may make something of it.
    if (size.QuadPart <= 56) return GdiPlusDecodes(FileName, {}, dibClass, GlobalToken) || Refuse(ReadRefusal::NotMine);
    uint8_t head[8] = {};
    DWORD got = 0;
    if (!ReadFile(file, head, 8, &got, nullptr) || got != 8 || std::memcmp(head, kPngSignature, 8) != 0)
        return Refuse(ReadRefusal::NotMine);
    // The declared size is checked before either decoder runs, so an oversized picture is turned
    // away undecoded.
    if (PngDeclaredSizeRefusal(size.QuadPart, ReadFromFile(file)) != ReadRefusal::None) {
        NoteRefusal(ReadRefusal::TooLarge);
        return true;
    }
    if (GdiPlusDecodes(FileName, {}, dibClass, GlobalToken)) return true;
    // Reading the signature moved the file position, so it is set explicitly to byte 8, where
    // DecodeOwn expects to start.
    LARGE_INTEGER eight{};
    eight.QuadPart = 8;
    if (!SetFilePointerEx(file, eight, nullptr, FILE_BEGIN)) {
        NoteRefusal(ReadRefusal::Truncated);
        return true;
    }
    FileSource source(file, size.QuadPart - 8);
    DecodeOwn(source, size.QuadPart, dibClass);
    return true;
}
