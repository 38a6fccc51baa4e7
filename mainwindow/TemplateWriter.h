// Writing a template package (".spz"): the enciphered settings script as
// entry 0, named after the program, and, while the mask's size rules the
// output, the mask picture as entry 1. The package is made under a
// temporary name beside the chosen path and replaces it only once complete,
// so a failed write leaves an old package byte for byte. The command
// (Saving_win.cpp) writes the preview picture beside it afterwards.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The preview beside a package: the path up to the last "." of its file
// name, followed by ".jpg" (".jpg" appended when the name has no dot).
std::u16string TemplatePreviewPath(std::u16string_view packagePath);

// A package named "*.jpg" (any case) would have its preview written over
// it: such a name is refused before anything is touched.
bool PreviewWouldReplacePackage(std::u16string_view packagePath);

// The mask file entry 1 carries: under size rule 0, when ImageMask is a
// plain file name (the rule by which the composition takes it as a mask)
// and `maskFileExists` says the Mask folder holds it; empty otherwise.
std::u16string TemplateMaskFile(int32_t sizeRule, std::u16string_view imageMask, std::u16string_view maskFolder,
                                bool maskFileExists);

struct TemplatePackageJob {
    std::u16string packagePath;
    std::u16string scriptEntryName;  // the program's base name and ".spt"
    std::span<const uint8_t> script; // enciphered
    std::u16string maskFile;         // full path, empty for none
};

// True when the package stands complete at its path. A script that is
// empty, a mask that cannot be read or a write that fails leave the path as
// it was and no temporary file.
bool WriteTemplatePackage(const TemplatePackageJob& job);
