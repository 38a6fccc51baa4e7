/*
 * Times index lookups in an archive it first builds in the temporary folder. The archive is
 * written and closed in a scope of its own before the timed runs reopen it. A bad entry count
 * gives 2, a failed archive call 1.
 */
#include "bench/BenchArchive.h"

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/clsFilePKZ.h"

int ArchiveIndexCommand(const std::vector<std::string>& args, int repeat) {
    // atoi gives 0 for text that is not a number, which the next test turns into a usage error.
    const int entries = args.empty() ? 1000 : std::atoi(args[0].c_str());
    if (entries < 1) return 2;
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "imgbench-index.pkz";
    {
        clsFilePKZ pkz;
        pkz.FileName(file.u16string());
        if (!pkz.CreateAchive()) return 1;
        const std::vector<uint8_t> data(1000, 0x42);
        for (int i = 0; i < entries; ++i) {
            const std::string name = "entry" + std::to_string(i) + ".bin";
            if (!pkz.AddByteFile(std::u16string(name.begin(), name.end()), data)) return 1;
        }
        if (!pkz.UpDateHeader()) return 1;
        pkz.CloseAchive();
    }
    std::vector<double> ms;
    // At least one run is made, so the median below has an element to read.
    for (int run = 0; run < std::max(1, repeat); ++run) {
        const auto t0 = std::chrono::steady_clock::now();
        // A new object for each run puts its construction, opening and closing inside the measured
        // time.
        clsFilePKZ pkz;
        pkz.FileName(file.u16string());
        if (!pkz.OpenAchive()) return 1;
        for (int32_t i = 0; i < pkz.FileCount(); ++i)
            if (!pkz.GetFileInfo(i) || !pkz.GetFileLength(i)) return 1;
        pkz.CloseAchive();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::filesystem::remove(file);
    std::sort(ms.begin(), ms.end());
    // With an even number of runs this is the upper of the two middle values: index 2 of 4.
    std::printf("%d entries: open and every GetFileInfo(i), GetFileLength(i): median %.3f ms over %zu runs\n",
                entries, ms[ms.size() / 2], ms.size());
    return 0;
}
