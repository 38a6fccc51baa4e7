// A scratch folder of this test process's own, removed when the process
// ends: test programs that run side by side (parallel cases, other builds on
// the machine) never write the same file.
#pragma once
#include <filesystem>
#include <string>
#include <system_error>
#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

inline const std::filesystem::path& ProcessScratchDir() {
    struct Owner {
        std::filesystem::path dir;
        Owner() {
#ifdef _WIN32
            const int pid = _getpid();
#else
            const int pid = static_cast<int>(getpid());
#endif
            dir = std::filesystem::temp_directory_path() / ("qm-tests-" + std::to_string(pid));
            std::filesystem::create_directories(dir);
        }
        ~Owner() {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
    };
    static const Owner owner;
    return owner.dir;
}
