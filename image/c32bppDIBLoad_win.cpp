// Loading from files, resources, picture objects, handles, the clipboard and
// dropped or pasted file lists. Everything ends in the byte chain or in the
// picture conversions of the BMP and ICO readers.
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>
#include <shellapi.h>

#include <algorithm>
#include <string>

#include "base/WideText_win.h"
#include "base/WinHandles_win.h"
#include "image/DeclaredPictureSize.h"
#include "image/HeaderReader_win.h"
#include "image/PictureConverters_win.h"
#include "image/c32bppDIB.h"
#include "image/modParsers_win.h"

namespace {
// Fills out with the whole file, whatever was read from the handle before. On failure out is
// empty; an empty file succeeds with an empty result. Files above 0x7FFFFFFF bytes are refused
// before anything is allocated.
bool ReadAllFromHandle(void* handle, std::vector<uint8_t>& out) {
    out.clear();
    HANDLE f = static_cast<HANDLE>(handle);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(f, &size) || size.QuadPart < 0 || size.QuadPart > 0x7FFFFFFF) return false;
    LARGE_INTEGER zero{};
    // Earlier reads of the same handle have moved the file position, so it goes back to the start.
    if (!SetFilePointerEx(f, zero, nullptr, FILE_BEGIN)) return false;
    out.resize(static_cast<size_t>(size.QuadPart));
    size_t done = 0;
    while (done < out.size()) {
        DWORD got = 0;
        // Reads at most 1 MiB per call. ReadFile may deliver less than asked for, so progress is
        // counted by what it reports.
        const DWORD want = static_cast<DWORD>(std::min<size_t>(out.size() - done, 1u << 20));
        // A successful read of 0 bytes means the end came before the measured size. Without this
        // test the loop would not end.
        if (!ReadFile(f, out.data() + done, want, &got, nullptr) || got == 0) {
            out.clear();
            return false;
        }
        done += got;
    }
    return true;
}
}  // namespace

bool c32bppDIB::LoadPicture_File(std::wstring_view FileName, int32_t iconCx, int32_t iconCy, bool SaveFormat,
                                 int32_t iconBitDepth) {
    // A string view need not end in a zero, which a C string for opening the file does.
    const std::wstring name(FileName);
    UniqueFile file = OpenFileUnicode(name.c_str(), true, (systemCaps_ & kCapsWideFiles) != 0);
    if (!file) return false;
    LARGE_INTEGER size{};
    // Too short for any picture the program reads: the current one stays.
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart <= 56) return false;
    // Refused by what it declares, as the chain refuses bytes: no picture.
    const DeclaredPicture walked = WalkDeclaredPicture(size.QuadPart, ReadFromFile(file.get()));
    if (walked.refusal != ReadRefusal::None) {
        DestroyDIB();
        return false;
    }
    // The chain borrows the handle; file still owns it and closes it when this method returns,
    // after the chain is done.
    OpenPictureFile source;
    // Passes on the result of the walk, because the chain does not walk an opened file again. It
    // decides whether GDI+ may try a file that one of the own readers claimed but could not load.
    source.proven = walked.proven;
    source.handle = file.get();
    source.name = ToU16(FileName);
    source.readAll = ReadAllFromHandle;
    // The byte span is empty because the chain reads from the handle, and calls readAll when it
    // needs the whole file.
    return LoadPictureDispatcher(&source, {}, iconCx, iconCy, 0, 0, SaveFormat, iconBitDepth);
}

bool c32bppDIB::LoadPicture_Resource(std::wstring_view ResIndex, std::wstring_view ResSection, int32_t iconCx,
                                     int32_t iconCy, int64_t streamStart, int64_t streamLength,
                                     int32_t iconBitDepth) {
    const std::wstring index(ResIndex), type(ResSection);
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC res = FindResourceW(module, index.c_str(), type.c_str());
    if (!res) return false;
    HGLOBAL data = LoadResource(module, res);
    const DWORD size = SizeofResource(module, res);
    // LockResource gives a pointer into the loaded module, so there is nothing to unlock or free
    // afterwards.
    const void* p = data ? LockResource(data) : nullptr;
    if (!p || size == 0) return false;
    const std::vector<uint8_t> bytes(static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + size);
    // SaveFormat is false here, so this load does not keep the resource's bytes for a later reload
    // at another icon size.
    LoadPicture_Stream(bytes, iconCx, iconCy, streamStart, streamLength, false, iconBitDepth);
    return HasImage();
}

// Lets Windows load the resource and converts the handle through a picture object. Every kind
// other than IMAGE_BITMAP is handled as an icon.
bool c32bppDIB::LoadPicture_Resource(std::wstring_view ResIndex, uint32_t resourceKind) {
    const std::wstring index(ResIndex);
    HANDLE h = LoadImageW(GetModuleHandleW(nullptr), index.c_str(), resourceKind, 0, 0, LR_DEFAULTCOLOR);
    if (!h) return false;
    const int32_t kind = resourceKind == IMAGE_BITMAP ? PICTYPE_BITMAP : PICTYPE_ICON;
    ComPtr<IPicture> picture = PictureFromHandle(h, kind);
    // Without a picture object nobody else owns the handle, so it is freed here by the call that
    // fits its kind.
    if (!picture) {
        if (kind == PICTYPE_BITMAP) DeleteObject(h);
        else DestroyIcon(static_cast<HICON>(h));
        return false;
    }
    LoadPicture_StdPicture(picture.get());
    return HasImage();
}

// Drops the current image first, so a null or unreadable picture leaves this object empty. The
// picture's type then selects the converter; a converter that is not set leaves the image empty as
// well, and the result is false.
bool c32bppDIB::LoadPicture_StdPicture(IPicture* Picture) {
    DestroyDIB();
    if (!Picture) return false;
    SHORT type = PICTYPE_NONE;
    OLE_HANDLE handle = 0;
    if (FAILED(Picture->get_Type(&type)) || FAILED(Picture->get_Handle(&handle))) return false;
    const PictureConverterSet& c = PictureConverters();
    // OLE_HANDLE is an unsigned 32-bit number, so it is widened to pointer size before the cast.
    void* h = reinterpret_cast<void*>(static_cast<uintptr_t>(handle));
    switch (type) {
        case PICTYPE_ICON:
            if (c.icon) c.icon(static_cast<HICON>(h), *this);
            break;
        case PICTYPE_BITMAP:
            if (c.bitmap) c.bitmap(nullptr, static_cast<HBITMAP>(h), *this, 0);
            break;
        case PICTYPE_METAFILE:
        case PICTYPE_ENHMETAFILE:
            // A metafile has no bitmap handle to pass, so the converter gets the picture object
            // itself.
            if (c.bitmap) c.bitmap(Picture, nullptr, *this, 0);
            break;
        default:  // an empty picture
            break;
    }
    return HasImage();
}

// Finds out what the handle is by elimination: GetObjectType recognises bitmaps and metafiles, but
// icons and cursors are not GDI objects and are tested last with GetIconInfo. Once a picture
// object has been made from a metafile, the caller must no longer use or delete that handle.
bool c32bppDIB::LoadPicture_ByHandle(void* handle) {
    DestroyDIB();
    if (!handle) return false;
    const PictureConverterSet& c = PictureConverters();
    const DWORD objType = GetObjectType(static_cast<HGDIOBJ>(handle));
    if (objType == OBJ_BITMAP) return c.bitmap && c.bitmap(nullptr, static_cast<HBITMAP>(handle), *this, 0) && HasImage();
    if (objType == OBJ_METAFILE || objType == OBJ_ENHMETAFILE) {
        // The picture object owns (and finally deletes) the metafile.
        ComPtr<IPicture> picture =
            PictureFromHandle(handle, objType == OBJ_METAFILE ? PICTYPE_METAFILE : PICTYPE_ENHMETAFILE);
        return picture && LoadPicture_StdPicture(picture.get());
    }
    ICONINFO info{};
    if (!GetIconInfo(static_cast<HICON>(handle), &info)) return false;
    // GetIconInfo creates new bitmaps for mask and colour, which would leak if not deleted. The
    // colour bitmap is null for a black and white icon.
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    return c.icon && c.icon(static_cast<HICON>(handle), *this) && HasImage();
}

bool c32bppDIB::LoadPicture_ClipBoard() {
    // Four formats are tested but two are fetched below: Windows itself converts CF_DIB to
    // CF_BITMAP and CF_METAFILEPICT to CF_ENHMETAFILE on request.
    const bool hasPicture = IsClipboardFormatAvailable(CF_BITMAP) || IsClipboardFormatAvailable(CF_DIB) ||
                            IsClipboardFormatAvailable(CF_ENHMETAFILE) || IsClipboardFormatAvailable(CF_METAFILEPICT);
    if (!hasPicture) return false;
    if (!OpenClipboard(nullptr)) return false;
    ComPtr<IPicture> picture;
    // The clipboard keeps its own objects: the picture gets a copy to own.
    if (HANDLE bmp = GetClipboardData(CF_BITMAP)) {
        if (HANDLE copy = CopyImage(bmp, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)) {
            picture = PictureFromHandle(copy, PICTYPE_BITMAP);
            if (!picture) DeleteObject(copy);
        }
    } else if (HANDLE emf = GetClipboardData(CF_ENHMETAFILE)) {
        if (HENHMETAFILE copy = CopyEnhMetaFileW(static_cast<HENHMETAFILE>(emf), nullptr)) {
            picture = PictureFromHandle(copy, PICTYPE_ENHMETAFILE);
            if (!picture) DeleteEnhMetaFile(copy);
        }
    }
    // Closing before the conversion is possible because the picture holds a copy. If no picture
    // was made, the current image stays, since LoadPicture_StdPicture is not reached.
    CloseClipboard();
    return picture && LoadPicture_StdPicture(picture.get());
}

namespace {
// The names of a file-drop list, read as wide or narrow names as it says.
void NamesFromDrop(HDROP drop, std::vector<std::wstring>& names) {
    names.clear();
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT len = DragQueryFileW(drop, i, nullptr, 0);
        // The length reported for a name leaves out the final zero, but the call writes one. For
        // "a.png" the buffer has 6 characters and is cut back to 5 afterwards.
        std::wstring name(len + 1, L'\0');
        DragQueryFileW(drop, i, name.data(), len + 1);
        name.resize(len);
        names.push_back(std::move(name));
    }
}
}  // namespace

bool c32bppDIB::GetDroppedFileNames(IDataObject* data, std::vector<std::wstring>& names) {
    names.clear();
    if (!data) return false;
    FORMATETC fmt{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    // Compared with S_OK rather than tested by FAILED, because other success codes do not promise
    // the format.
    if (data->QueryGetData(&fmt) != S_OK) return false;
    STGMEDIUM medium{};
    if (FAILED(data->GetData(&fmt, &medium)) || !medium.hGlobal) return false;
    NamesFromDrop(static_cast<HDROP>(medium.hGlobal), names);
    // The names are copies by now, so the medium can go; without this call its memory would leak.
    ReleaseStgMedium(&medium);
    return true;
}

// FileIndex counts from 1. An index outside the list returns false before any loading starts, so
// the current image stays.
bool c32bppDIB::LoadPicture_DropedFiles(IDataObject* data, int32_t FileIndex, int32_t iconCx, int32_t iconCy,
                                        bool SaveFormat, int32_t iconBitDepth) {
    std::vector<std::wstring> names;
    if (!GetDroppedFileNames(data, names) || FileIndex < 1 || static_cast<size_t>(FileIndex) > names.size())
        return false;
    return LoadPicture_File(names[static_cast<size_t>(FileIndex - 1)], iconCx, iconCy, SaveFormat, iconBitDepth);
}

int32_t c32bppDIB::GetPastedFileNames(std::vector<std::wstring>& ListOfFiles) {
    ListOfFiles.clear();
    if (!OpenClipboard(nullptr)) return 0;
    // The handle belongs to the clipboard: it is not freed here, and the names are copied out
    // before the clipboard is closed.
    if (HANDLE drop = GetClipboardData(CF_HDROP)) NamesFromDrop(static_cast<HDROP>(drop), ListOfFiles);
    CloseClipboard();
    return static_cast<int32_t>(ListOfFiles.size());
}

bool c32bppDIB::LoadPicture_PastedFiles(int32_t FileIndex, int32_t iconCx, int32_t iconCy, bool SaveFormat,
                                        int32_t iconBitDepth, int32_t* FileCount) {
    std::vector<std::wstring> names;
    const int32_t count = GetPastedFileNames(names);
    // Set before any of the returns below, so the caller gets the count even when the index is
    // refused.
    if (FileCount) *FileCount = count;
    // With 3 files, index 3 loads the last one and index 4 fails. Index 0 passes even for an empty
    // list and ends as a plain count query on the next line.
    if (count < FileIndex) return false;
    if (FileIndex == 0) return true;  // the call only reports the count
    if (FileIndex < 0) return false;
    return LoadPicture_File(names[static_cast<size_t>(FileIndex - 1)], iconCx, iconCy, SaveFormat, iconBitDepth);
}
