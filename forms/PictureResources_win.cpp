/*
 * Loads a picture by resource name, either through an installed loader or through the system's OLE
 * decoder. A missing resource or a failed step gives an empty pointer.
 */
#include "forms/PictureResources_win.h"

#include <olectl.h>

#include <cstring>

#include "base/WideText_win.h"

namespace {
PictureLoader& Installed() {
    // Empty until SetPictureLoader is called; setting an empty loader brings the system decoder
    // back.
    static PictureLoader loader;
    return loader;
}

ComPtr<IPicture> LoadWithSystemDecoder(const std::u16string& name) {
    HMODULE module = GetModuleHandleW(nullptr);
    const std::wstring wide = ToWide(name);
    HRSRC found = FindResourceW(module, wide.c_str(), RT_RCDATA);
    if (!found) return {};
    const DWORD size = SizeofResource(module, found);
    HGLOBAL loaded = LoadResource(module, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes || size == 0) return {};
    // The stream works on a movable global block, so the resource bytes are copied into one.
    UniqueGlobal copy(GlobalAlloc(GMEM_MOVEABLE, size));
    if (!copy) return {};
    void* to = GlobalLock(copy.get());
    if (!to) return {};
    std::memcpy(to, bytes, size);
    GlobalUnlock(copy.get());
    ComPtr<IStream> stream;
    // FALSE leaves the block to `copy`, which is declared before the stream and therefore freed
    // after the stream is released.
    if (FAILED(CreateStreamOnHGlobal(copy.get(), FALSE, stream.put()))) return {};
    ComPtr<IPicture> picture;
    OleLoadPicture(stream.get(), static_cast<LONG>(size), FALSE, IID_IPicture, reinterpret_cast<void**>(picture.put()));
    return picture;
}
}  // namespace

void SetPictureLoader(PictureLoader loader) { Installed() = std::move(loader); }

ComPtr<IPicture> LoadPictureResource(const PictureRef& picture) {
    if (picture.empty()) return {};
    return Installed() ? Installed()(picture.resource) : LoadWithSystemDecoder(picture.resource);
}
