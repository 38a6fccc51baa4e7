// The readers under test take files: each input is written to one scratch
// file per process first.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

inline std::u16string FuzzInputFile(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/qm-fuzz-" + std::to_string(getpid());
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return std::u16string(path.begin(), path.end());
}
