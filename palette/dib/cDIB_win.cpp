// The Windows part of cDIB: DIB sections in their own memory DC, GDI copies,
// the clipboard and picture objects.
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <cstring>
#include <vector>

#include "base/WinHandles_win.h"
#include "image/GdiPlusDecode_win.h"
#include "palette/dib/DibGdipBridge_win.h"
#include "palette/dib/cDIB.h"
#include "palette/dib/cDIB_win.h"

namespace {
// Makes each image a DIB section that stays selected in its own memory DC, so GDI calls and direct
// writes through the bits pointer reach the same pixels.
class DibSectionFactory final : public IDibMemoryFactory {
public:
    DibMemory Create(int32_t width, int32_t height, int32_t bpp, int64_t) override {
        DibMemory m;
        // Space for 256 colours follows the header because CreateDIBSection reads a full colour
        // table for depths of 8 bits or fewer. Zeroing it gives a black table, matching the one
        // Create assigns, and leaves the compression field at uncompressed.
        struct {
            BITMAPINFOHEADER header;
            RGBQUAD colors[256];
        } info{};
        info.header.biSize = sizeof(BITMAPINFOHEADER);
        info.header.biWidth = width;
        info.header.biHeight = -height;  // top-down
        info.header.biPlanes = 1;
        info.header.biBitCount = static_cast<WORD>(bpp);
        WindowDC screen(nullptr);
        HDC dc = CreateCompatibleDC(screen.get());
        if (!dc) return m;
        void* bits = nullptr;
        HBITMAP section =
            CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!section || !bits) {
            // Either result may be missing on its own, so the section is deleted only if it
            // exists; the returned memory then has null bits, which Create takes as failure.
            if (section) DeleteObject(section);
            DeleteDC(dc);
            return m;
        }
        m.bits = static_cast<uint8_t*>(bits);
        m.section = section;
        m.dc = dc;
        // The DC's original bitmap is kept because Release has to put it back.
        m.previous = SelectObject(dc, section);
        return m;
    }
    void Release(DibMemory& m) override {
        if (m.dc) {
            // GDI does not delete a bitmap that is still selected into a DC, so the section is
            // swapped out before the DC and the section are deleted.
            if (m.section) SelectObject(static_cast<HDC>(m.dc), static_cast<HGDIOBJ>(m.previous));
            DeleteDC(static_cast<HDC>(m.dc));
        }
        if (m.section) DeleteObject(static_cast<HGDIOBJ>(m.section));
        m = DibMemory{};
    }
    void WriteColorTable(const DibMemory& m, std::span<const uint8_t> table) override {
        // The table is set through the DC and applies to the section selected in it. Images above
        // 8 bits arrive with an empty table and stop here.
        if (!m.dc || table.empty()) return;
        SetDIBColorTable(static_cast<HDC>(m.dc), 0, static_cast<UINT>(table.size() / 4),
                         reinterpret_cast<const RGBQUAD*>(table.data()));
    }
};
}  // namespace

IDibMemoryFactory& DibSectionMemory() {
    static DibSectionFactory factory;
    return factory;
}

void InstallDibSectionMemory() { SetDefaultDibMemory(&DibSectionMemory()); }

uint8_t cDIB::CreateFromStdPicture(IPicture* Image, bool Force32bpp) {
    if (!Image) return 0;
    OLE_HANDLE handle = 0;
    short type = 0;
    if (Image->get_Type(&type) != S_OK || type != PICTYPE_BITMAP) return 0;
    if (Image->get_Handle(&handle) != S_OK) return 0;
    HBITMAP bitmap = reinterpret_cast<HBITMAP>(static_cast<uintptr_t>(handle));
    // The handle comes from another object, so its type is confirmed before it is used as a
    // bitmap.
    if (GetObjectType(bitmap) != OBJ_BITMAP) return 0;
    BITMAP info{};
    if (!GetObject(bitmap, sizeof(info), &info)) return 0;
    // Planar bitmaps spread a pixel over several planes: 4 planes of 1 bit count as 4 bits. This
    // source depth is also what is returned, even when Force32bpp makes the image 32 bits deep.
    const int32_t bits = info.bmBitsPixel * info.bmPlanes;
    // From here on the previous image is gone; the earlier returns leave it in place.
    if (!Create(info.bmWidth, info.bmHeight, Force32bpp ? 32 : bits)) return 0;
    UniqueMemoryDC temp(CreateCompatibleDC(hdc()));
    if (!temp) {
        Destroy();
        return 0;
    }
    HGDIOBJ old = SelectObject(temp.get(), bitmap);
    // The table has to be in place before the blit, since GDI matches colours against the
    // destination's table, and that is all black after Create. A 32-bit destination has no table
    // to fill.
    if (bits <= 8 && !Force32bpp) {
        std::vector<uint8_t> table((size_t{1} << bits) * 4, 0);
        GetDIBColorTable(temp.get(), 0, 1u << bits, reinterpret_cast<RGBQUAD*>(table.data()));
        SetPalette(table);
    }
    BitBlt(hdc(), 0, 0, width_, height_, temp.get(), 0, 0, SRCCOPY);
    // Deselects the picture's bitmap, which still belongs to the picture, before the temporary DC
    // goes away.
    SelectObject(temp.get(), old);
    return static_cast<uint8_t>(bits);
}

uint8_t cDIB::CreateFromBitmapFile(std::wstring_view FileName) {
    // The view need not end in a null character, which the file call requires.
    const std::wstring name(FileName);
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (!GetFileAttributesExW(name.c_str(), GetFileExInfoStandard, &attributes)) return 0;
    // A missing or empty file returns before Destroy, so the current image survives; later
    // failures leave the instance empty.
    if (attributes.nFileSizeHigh == 0 && attributes.nFileSizeLow == 0) return 0;
    Destroy();
    const UniqueGdiObject loaded = DecodeBitmapFile(name);
    if (!loaded) return 0;
    DIBSECTION section{};
    // GetObject fills a whole DIBSECTION only for a bitmap that is a DIB section; for any other it
    // returns the smaller BITMAP size, and there would be no bits to copy.
    if (GetObject(loaded.get(), sizeof(section), &section) != sizeof(section) || !section.dsBm.bmBits) return 0;
    const BITMAPINFOHEADER& h = section.dsBmih;
    // A negative height only marks top-down storage, while Create needs a positive one.
    const int32_t height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    if (!Create(h.biWidth, height, h.biBitCount)) return 0;
    if (bpp_ <= 8) {
        UniqueMemoryDC temp(CreateCompatibleDC(hdc()));
        if (temp) {
            // A section's colour table can only be read through a DC that has it selected, hence
            // the temporary DC and the restore afterwards.
            HGDIOBJ old = SelectObject(temp.get(), loaded.get());
            std::vector<uint8_t> table(colorTable_.size(), 0);
            GetDIBColorTable(temp.get(), 0, static_cast<UINT>(table.size() / 4),
                             reinterpret_cast<RGBQUAD*>(table.data()));
            SelectObject(temp.get(), old);
            SetPalette(table);
        }
    }
    // The rows as the section stores them: bottom-up for an ordinary file.
    if (section.dsBm.bmWidthBytes == rowBytes_) std::memcpy(lpBits(), section.dsBm.bmBits, static_cast<size_t>(size_));
    return static_cast<uint8_t>(bpp_);
}

bool cDIB::CreateFromClipboard() {
    if (!OpenClipboard(nullptr)) return false;
    bool ok = false;
    // The handle stays the clipboard's property: it is locked for reading and unlocked, never
    // freed here.
    if (HANDLE data = GetClipboardData(CF_DIB)) {
        const SIZE_T size = GlobalSize(data);
        if (const void* p = GlobalLock(data)) {
            cDIB read;
            ok = DibFromPackedBytes(std::span<const uint8_t>(static_cast<const uint8_t*>(p), size), read);
            GlobalUnlock(data);
            // CloneTo reports nothing, so HasImage tells whether the copy was made. Cloning,
            // unlike a move, keeps this image's own factory. Data that cannot be parsed leaves the
            // image unchanged.
            if (ok) ok = (read.CloneTo(*this), HasImage());
        }
    }
    CloseClipboard();
    return ok;
}

bool cDIB::CopyToClipboard() const {
    if (!HasImage()) return false;
    const std::vector<uint8_t> packed = DibToPackedBytes(*this);
    // The clipboard requires movable global memory. The block is filled before the clipboard is
    // opened, so running out of memory does not cost the user its present contents.
    UniqueGlobal memory(GlobalAlloc(GMEM_MOVEABLE, packed.size()));
    if (!memory) return false;
    void* p = GlobalLock(memory.get());
    if (!p) return false;
    std::memcpy(p, packed.data(), packed.size());
    GlobalUnlock(memory.get());
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    const bool set = SetClipboardData(CF_DIB, memory.get()) != nullptr;
    // Only a successful call passes ownership on; otherwise the block is still held by `memory`.
    if (set) memory.release();  // the clipboard owns it now
    CloseClipboard();
    return set;
}

// Needs an image made over a DIB section, since heap memory has no DC to draw into. X and Y are
// the source position.
int32_t cDIB::LoadBlt(HDC hSrcDC, int32_t X, int32_t Y, int32_t nWidth, int32_t nHeight) {
    if (!HasImage()) return 0;
    if (nWidth < 1) nWidth = width_;
    if (nHeight < 1) nHeight = height_;
    return BitBlt(hdc(), 0, 0, nWidth, nHeight, hSrcDC, X, Y, SRCCOPY);
}

int32_t cDIB::Stretch(HDC hDstDC, int32_t X, int32_t Y, int32_t nWidth, int32_t nHeight, int32_t xSrc, int32_t ySrc,
                      int32_t nSrcWidth, int32_t nSrcHeight, uint32_t lROP) const {
    if (!HasImage()) return 0;
    if (nSrcWidth < 1) nSrcWidth = width_;
    if (nSrcHeight < 1) nSrcHeight = height_;
    // COLORONCOLOR drops surplus rows and columns when shrinking instead of combining them, so no
    // mixed colours appear.
    const int previous = SetStretchBltMode(hDstDC, COLORONCOLOR);
    const int32_t result =
        StretchBlt(hDstDC, X, Y, nWidth, nHeight, hdc(), xSrc, ySrc, nSrcWidth, nSrcHeight, lROP);
    // A previous mode of 0 means the mode could not be set, so there is nothing to restore.
    if (previous) SetStretchBltMode(hDstDC, previous);
    return result;
}

// The parameter `hdc` is the destination and hides the member function of that name; the image
// passes itself as the source.
int32_t cDIB::Stretch32(HDC hdc, int32_t X, int32_t Y, int32_t nWidth, int32_t nHeight, int32_t xSrc, int32_t ySrc,
                        int32_t nSrcWidth, int32_t nSrcHeight, uint8_t Alpha, bool Blend, bool Interpolate) const {
    return DrawDIBAlpha(*this, hdc, X, Y, nWidth, nHeight, xSrc, ySrc, nSrcWidth, nSrcHeight, Alpha, Blend,
                        Interpolate)
               ? 1
               : 0;
}

// Draws the image into a screen-compatible bitmap and wraps that in a picture object, so the
// result has the screen's format and shares no memory with `dib`. An empty picture is returned on
// failure.
ComPtr<IPicture> DibToPicture(const cDIB& dib) {
    ComPtr<IPicture> picture;
    if (!dib.HasImage()) return picture;
    WindowDC screen(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen.get(), dib.Width(), dib.Height());
    if (!bitmap) return picture;
    {
        UniqueMemoryDC dc(CreateCompatibleDC(screen.get()));
        if (!dc) {
            DeleteObject(bitmap);
            return picture;
        }
        HGDIOBJ old = SelectObject(dc.get(), bitmap);
        dib.Stretch(dc.get(), 0, 0, dib.Width(), dib.Height());
        // The bitmap must be out of the DC before the picture takes it over, as a bitmap can be
        // selected into only one DC at a time.
        SelectObject(dc.get(), old);
    }
    PICTDESC desc{};
    desc.cbSizeofstruct = sizeof(desc);
    desc.picType = PICTYPE_BITMAP;
    desc.bmp.hbitmap = bitmap;
    // TRUE makes the picture the owner of the bitmap, which it deletes when released. If the call
    // fails, ownership has not moved and the bitmap is deleted here.
    if (OleCreatePictureIndirect(&desc, IID_IPicture, TRUE, reinterpret_cast<void**>(picture.put())) != S_OK) {
        DeleteObject(bitmap);
        picture.reset();
    }
    return picture;
}
