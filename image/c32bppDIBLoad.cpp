// The loading chain over bytes: what the picture declares checked first,
// then the own readers in their fixed order, then GDI+, then the TGA
// reader.
#include <algorithm>

#include "image/ByteFields.h"
#include "image/DeclaredPictureSize.h"
#include "image/c32bppDIB.h"
#include "image/c32bppDIBInternal.h"
#include "image/PictureReaders.h"

bool c32bppDIB::LoadPictureDispatcher(const OpenPictureFile* file, std::span<const uint8_t> bytes, int32_t iconCx,
                                      int32_t iconCy, int64_t streamStart, int64_t streamLength, bool SaveFormat,
                                      int32_t iconBitDepth) {
    DestroyDIB();
    // What a picture declares beyond the budget or beyond what its data
    // hold is refused here, before any reader: every reader and GDI+ then
    // refuse the same files, and nothing is allocated for them. (A file is
    // read for it as it is opened, LoadPicture_File.)
    bool proven = file && file->proven;
    if (!file) {
        const DeclaredPicture walked = WalkDeclaredPicture(StreamPart(bytes, streamStart, streamLength));
        if (walked.refusal != ReadRefusal::None) return false;
        proven = walked.proven;
    }
    iconCx = std::max(iconCx, 0);
    iconCy = std::max(iconCy, 0);
    if (iconBitDepth < 0 || iconBitDepth > 32) iconBitDepth = 32;
    const PictureReaderSet& r = PictureReaders();
    const uintptr_t token = gdiToken_;

    // The bytes the readers see; a file is read whole only when the PNG
    // reader declines it or when GDI+ re-encodes it.
    std::vector<uint8_t> owned;
    bool haveFile = file != nullptr;

    bool claimed = false;
    if (haveFile) {
        if (r.pngFile) claimed = r.pngFile(file->handle, file->name, *this, token);
    } else if (r.png) {
        claimed = r.png(bytes, *this, streamStart, streamLength, token);
    }
    if (!claimed) {
        if (haveFile) {
            if (!file->readAll || !file->readAll(file->handle, owned)) owned.clear();
            bytes = owned;
            streamStart = 0;
            streamLength = static_cast<int64_t>(owned.size());
        }
        if (r.gif && r.gif(bytes, *this, streamStart, streamLength)) claimed = true;
        else if (r.ico && r.ico(bytes, iconCx, iconCy, *this, streamStart, streamLength, iconBitDepth, token)) claimed = true;
        else if (r.bmp && r.bmp(bytes, *this, streamStart, streamLength)) claimed = true;
    }

    if (!HasImage()) {
        bool viaGdiPlus = false;
        // A file an own reader took for its own and found damaged goes to
        // GDI+ only when the walk found every part of its data there and
        // weighed it: GDI+ must not be left to read what the own reader
        // could not (a table or rows past the end, a coding nothing weighed).
        if ((!claimed || proven) && isGDIplusEnabled() && r.gdiplus) {
            const std::u16string_view name = haveFile ? std::u16string_view(file->name) : std::u16string_view();
            if (r.gdiplus(name, bytes, *this, token) && HasImage()) {
                viaGdiPlus = true;
                if (SaveFormat) {
                    // The kept bytes of a GDI+ picture are that picture as PNG.
                    owned.clear();
                    if (r.gdiplusPng) r.gdiplusPng(*this, owned, token);
                    bytes = owned;
                    haveFile = false;
                }
                imageType_ = 10;
            }
        }
        if (!viaGdiPlus && !claimed && r.tga) r.tga(bytes, *this, streamStart, streamLength);
        if (!HasImage()) return false;
    }
    if (!SaveFormat) return true;
    if (!bytes.empty() || !haveFile) {
        originalFormat_.assign(bytes.begin(), bytes.end());
    } else {
        std::vector<uint8_t> whole;
        if (file->readAll && file->readAll(file->handle, whole)) originalFormat_ = std::move(whole);
    }
    return true;
}

bool c32bppDIB::LoadPicture_Stream(std::span<const uint8_t> inStream, int32_t iconCx, int32_t iconCy,
                                   int64_t streamStart, int64_t streamLength, bool SaveFormat,
                                   int32_t iconBitDepth) {
    const int64_t size = static_cast<int64_t>(inStream.size());
    if (size <= 0) return false;
    if (streamStart < 0) streamStart = 0;
    if (streamLength == 0) streamLength = size - streamStart;
    // A range outside the array would make every reader read past it.
    if (streamStart >= size || streamLength < 0 || streamLength > size - streamStart) return false;
    if (streamLength < 20) return false;
    return LoadPictureDispatcher(nullptr, inStream, iconCx, iconCy, streamStart, streamLength, SaveFormat,
                                 iconBitDepth);
}

bool c32bppDIB::LoadPicture_FromOrignalFormat(int32_t iconCx, int32_t iconCy, int32_t iconBitDepth) {
    if (originalFormat_.empty()) return false;
    const std::vector<uint8_t> copy = originalFormat_;  // the load destroys the kept bytes
    return LoadPicture_Stream(copy, iconCx, iconCy, 0, 0, true, iconBitDepth);
}
