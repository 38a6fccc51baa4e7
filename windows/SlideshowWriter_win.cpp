/*
 * Supplies the slideshow writer with what it needs from Windows: the player from the module's
 * resources, temporary file names, the photo search and the composed picture as PNG. Failures are
 * reported as empty results, which the writer tests for.
 */
#include "windows/SlideshowWriter_win.h"

#include "app/clsFindFileApi.h"
#include "app/clsFindFileApi_win.h"
#include "app/modCommon_win.h"
#include "app/modMain.h"
#include "base/WideText_win.h"
#include "image/c32bppDIB.h"

std::vector<uint8_t> ResourceBytes(HMODULE module, int32_t id, const wchar_t* type) {
    // A null module means the running executable.
    if (!module) module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
    if (!found) return {};
    HGLOBAL loaded = LoadResource(module, found);
    const DWORD size = SizeofResource(module, found);
    const auto* bytes = loaded ? static_cast<const uint8_t*>(LockResource(loaded)) : nullptr;
    if (!bytes || size == 0) return {};
    // The bytes are copied out because the locked resource memory belongs to the module and lasts
    // only while it is loaded.
    return std::vector<uint8_t>(bytes, bytes + size);
}

std::vector<uint8_t> ProgramSlideshowSystem::PlayerBytes() { return ResourceBytes(module_, 101, L"CUSTOM"); }

std::u16string ProgramSlideshowSystem::NewTempFile() {
    std::wstring folder;  // the temporary folder
    return ToU16(MakeTempFileName(L"", folder, App().AppTitleText));
}

std::vector<std::u16string> ProgramSlideshowSystem::FindPictures(std::u16string_view folder) {
    clsFindFileApi search(SystemFileEnumerator());
    search.FindFiles(folder, u"*.jpg", kFindFiles, false);
    std::vector<std::u16string> found;
    // Search results are numbered from 1, and an index that yields no path is skipped.
    for (int32_t i = 1; i <= search.Count(); ++i)
        if (std::optional<std::u16string> path = search.Files(i)) found.push_back(std::move(*path));
    return found;
}

std::vector<uint8_t> ProgramSlideshowSystem::PicturePng() {
    std::vector<uint8_t> png;
    // A failed save may leave part of the data behind; clearing it makes the writer see no
    // picture.
    if (!picture_.SaveToStream_PNG(png, 0, 0)) png.clear();
    return png;
}
