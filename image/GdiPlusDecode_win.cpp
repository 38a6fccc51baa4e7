#include "image/GdiPlusDecode_win.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <optional>
#include <string>

#include "base/FileUnicode_win.h"
#include "image/DeclaredPictureSize.h"
#include "image/HeaderReader_win.h"
#include "image/modParsers_win.h"

namespace {
DecodeObserver g_observer = nullptr;

// Whether the `size` bytes `read` reads may be handed to the decoder; tells
// the observer when they are.
bool MayDecode(int64_t size, const ReadBytesAt& read) {
    const DeclaredPicture walked = WalkDeclaredPicture(size, read);
    if (walked.refusal != ReadRefusal::None) return false;
    if (g_observer) g_observer(walked.largest ? walked.largest->width : 0, walked.largest ? walked.largest->height : 0);
    return true;
}

// The same for the file of that name, read through its own handle, closed
// before the decoder opens the file.
bool MayDecodeFile(const std::wstring& name) {
    const UniqueFile file = OpenFileUnicode(name.c_str(), true);
    LARGE_INTEGER size{};
    return file && GetFileSizeEx(file.get(), &size) && MayDecode(size.QuadPart, ReadFromFile(file.get()));
}
}  // namespace

void ObserveImageDecoding(DecodeObserver observer) { g_observer = observer; }

GdipImage DecodeImageBytes(std::span<const uint8_t> bytes) {
    GdipImage image;
    if (bytes.empty() || !MayDecode(static_cast<int64_t>(bytes.size()), ReadFromBytes(bytes))) return image;
    ComPtr<IStream> stream = BytesToStream(bytes);
    if (!stream || Gdiplus::DllExports::GdipLoadImageFromStream(stream.get(), image.put()) != Gdiplus::Ok)
        image.reset();
    return image;
}

GdipImage DecodeImageFile(std::wstring_view fileName) {
    GdipImage image;
    const std::wstring name(fileName);
    if (!MayDecodeFile(name)) return image;
    if (Gdiplus::DllExports::GdipLoadImageFromFile(name.c_str(), image.put()) != Gdiplus::Ok) image.reset();
    return image;
}

UniqueGdiObject DecodeBitmapFile(std::wstring_view fileName) {
    const std::wstring name(fileName);
    if (!MayDecodeFile(name)) return UniqueGdiObject();
    return UniqueGdiObject(
        LoadImageW(nullptr, name.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
}
