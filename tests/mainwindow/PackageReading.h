// Reads a template package back: its header's count and total, and each
// entry's name and bytes, through the archive class as the program does.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/clsFilePKZ.h"

struct PackageEntries {
    int32_t count = -1, total = -1;
    std::vector<std::u16string> names;
    std::vector<std::vector<uint8_t>> data;
};

inline PackageEntries ReadPackage(const std::u16string& path) {
    PackageEntries p;
    std::vector<uint8_t> shared;
    clsFilePKZ pkz(&shared);
    pkz.FileName(path);
    if (!pkz.OpenAchive()) return p;
    p.count = pkz.FileCount();
    p.total = pkz.FileLength();
    for (int32_t i = 0; i < p.count; ++i) {
        shared.clear();
        pkz.ExtractFile(i);
        p.names.push_back(pkz.GetFileInfo(i).value_or(u"?"));
        p.data.push_back(shared);
    }
    pkz.CloseAchive();
    return p;
}
