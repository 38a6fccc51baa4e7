/*
 * Builds GDI regions from rectangle lists, and OLE streams and pictures from bytes or handles.
 * RegionFromAlpha gets its list from RegionRectsFromAlpha, tries a single region and falls back to
 * joined chunks. PictureFromBytes goes through BytesToStream, so OLE reads from a copy. Failure
 * shows as a null result, and much of the code is about who frees a handle at which point.
 */
#include "image/modParsers_win.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "image/c32bppDIB.h"

// Header and rectangles must lie in one block, as ExtCreateRegion expects. The bounds take their
// top from the first rectangle and their bottom from the last, so the list must run from top to
// bottom.
HRGN RegionFromRects(std::span<const RegionRect> rects, int32_t left, int32_t width) {
    if (rects.empty()) return nullptr;
    const size_t bytes = sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT);
    std::vector<uint8_t> data(bytes);
    auto* rgn = reinterpret_cast<RGNDATA*>(data.data());
    rgn->rdh.dwSize = sizeof(RGNDATAHEADER);
    rgn->rdh.iType = RDH_RECTANGLES;
    rgn->rdh.nCount = static_cast<DWORD>(rects.size());
    rgn->rdh.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
    rgn->rdh.rcBound = RECT{left, rects.front().top, left + width, rects.back().bottom};
    RECT* out = reinterpret_cast<RECT*>(rgn->Buffer);
    for (size_t i = 0; i < rects.size(); ++i)
        out[i] = RECT{rects[i].left, rects[i].top, rects[i].right, rects[i].bottom};
    return ExtCreateRegion(nullptr, static_cast<DWORD>(bytes), rgn);
}

HRGN RegionFromRectsChunked(std::span<const RegionRect> rects, int32_t left, int32_t width) {
    constexpr size_t kChunk = 2000;
    HRGN result = nullptr;
    for (size_t start = 0; start < rects.size(); start += kChunk) {
        // Neighbouring chunks share one rectangle; the union absorbs it.
        const size_t end = std::min(start + kChunk, rects.size() - 1);
        // The end index is inclusive, hence the + 1: 4500 rectangles are taken as 0 to 2000, 2000
        // to 4000 and 4000 to 4499.
        HRGN part = RegionFromRects(rects.subspan(start, end - start + 1), left, width);
        if (!part) {
            // One refused chunk gives up the whole region, so the caller never gets a partial one.
            if (result) DeleteObject(result);
            return nullptr;
        }
        if (!result) {
            result = part;
        } else {
            // The union is written back into result, after which the part is no longer needed and
            // must be deleted here.
            CombineRgn(result, result, part, RGN_OR);
            DeleteObject(part);
        }
    }
    return result;
}

HRGN RegionFromAlpha(const c32bppDIB& image, int32_t style) {
    const std::vector<RegionRect> rects = RegionRectsFromAlpha(image, style);
    if (rects.empty()) return nullptr;
    HRGN rgn = RegionFromRects(rects, 0, image.Width());
    // A shorter list would be a single chunk with the same data, so trying again would change
    // nothing.
    if (!rgn && rects.size() > 2000) rgn = RegionFromRectsChunked(rects, 0, image.Width());
    return rgn;
}

bool DllExportExists(const wchar_t* library, const char* exportName) {
    UniqueModule module(LoadLibraryExW(library, nullptr,
                                       LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32));
    return module && GetProcAddress(module.get(), exportName) != nullptr;
}

ComPtr<IStream> BytesToStream(std::span<const uint8_t> bytes, size_t start) {
    bytes = start < bytes.size() ? bytes.subspan(start) : std::span<const uint8_t>();
    ComPtr<IStream> stream;
    // A movable block of 0 bytes would be created as discarded, so an empty stream gets 1 byte and
    // SetSize brings its length back to 0.
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, bytes.empty() ? 1 : bytes.size());
    if (!mem) return stream;
    if (!bytes.empty()) {
        void* p = GlobalLock(mem);
        if (!p) {
            GlobalFree(mem);
            return stream;
        }
        std::memcpy(p, bytes.data(), bytes.size());
        GlobalUnlock(mem);
    }
    // TRUE hands the block to the stream. Until this call succeeds the block belongs to this
    // function, which is why each earlier failure frees it.
    if (FAILED(CreateStreamOnHGlobal(mem, TRUE, stream.put()))) {
        GlobalFree(mem);
        return stream;
    }
    ULARGE_INTEGER size;
    size.QuadPart = bytes.size();
    stream->SetSize(size);  // the block may be larger than the bytes
    return stream;
}

ComPtr<IPicture> PictureFromBytes(std::span<const uint8_t> bytes, size_t start, size_t count) {
    ComPtr<IPicture> picture;
    // Comparing with the remainder avoids an overflow of start + count; a range reaching past the
    // end is refused, not shortened.
    if (start > bytes.size() || count == 0 || count > bytes.size() - start) return picture;
    ComPtr<IStream> stream = BytesToStream(bytes.subspan(start, count));
    if (!stream) return picture;
    OleLoadPicture(stream.get(), static_cast<LONG>(count), FALSE, IID_IPicture,
                   reinterpret_cast<void**>(picture.put()));
    return picture;
}

// The picture destroys the handle when it is released, so the caller must not delete it after
// success. An unlisted kind returns before OLE sees the handle, which then stays the caller's.
ComPtr<IPicture> PictureFromHandle(HANDLE handle, int32_t pictureKind) {
    ComPtr<IPicture> picture;
    if (!handle) return picture;
    PICTDESC desc{};
    desc.cbSizeofstruct = sizeof(desc);
    desc.picType = static_cast<UINT>(pictureKind);
    switch (pictureKind) {
        case PICTYPE_BITMAP: desc.bmp.hbitmap = static_cast<HBITMAP>(handle); break;
        case PICTYPE_ICON: desc.icon.hicon = static_cast<HICON>(handle); break;
        case PICTYPE_METAFILE: desc.wmf.hmeta = static_cast<HMETAFILE>(handle); break;
        case PICTYPE_ENHMETAFILE: desc.emf.hemf = static_cast<HENHMETAFILE>(handle); break;
        default: return picture;
    }
    OleCreatePictureIndirect(&desc, IID_IPicture, TRUE, reinterpret_cast<void**>(picture.put()));
    return picture;
}
