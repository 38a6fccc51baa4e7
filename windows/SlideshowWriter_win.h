// The program's own system part of the slideshow writer: the player from
// resource 101 "CUSTOM" of the running program, temporary files from the
// system's temporary-file service, the folder search, the composed picture
// as PNG bytes, and a progress sink (the builder's status bar).
#pragma once
#include <windows.h>

#include "windows/SlideshowWriter.h"

class c32bppDIB;

class ProgramSlideshowSystem : public ISlideshowSystem {
public:
    ProgramSlideshowSystem(const c32bppDIB& picture, IProgressSink& progress, HMODULE module = nullptr)
        : picture_(picture), progress_(progress), module_(module) {}
    std::vector<uint8_t> PlayerBytes() override;
    std::u16string NewTempFile() override;
    std::vector<std::u16string> FindPictures(std::u16string_view folder) override;
    std::vector<uint8_t> PicturePng() override;
    IProgressSink& Progress() override { return progress_; }

private:
    const c32bppDIB& picture_;
    IProgressSink& progress_;
    HMODULE module_;
};

// The bytes of a resource of `module` (the running program when null);
// empty when it has none.
std::vector<uint8_t> ResourceBytes(HMODULE module, int32_t id, const wchar_t* type);
