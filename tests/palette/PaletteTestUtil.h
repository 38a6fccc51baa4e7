// Helpers for the palette tests: small images, temporary files and, in the
// native build, running the reference tools (ImageMagick, giflib, icoutils).
#pragma once
#include "ProcessScratch.h"
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "palette/dib/cDIB.h"

// Sets pixel (x, y) of a 32-bit image (y = memory row).
inline void Put32(cDIB& dib, int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    uint8_t* p = dib.Row(y) + x * 4;
    p[0] = b;
    p[1] = g;
    p[2] = r;
    p[3] = a;
}

inline std::array<uint8_t, 4> Get32(const cDIB& dib, int32_t x, int32_t y) {
    const uint8_t* p = dib.Row(y) + x * 4;
    return {p[2], p[1], p[0], p[3]};  // red, green, blue, alpha
}

// A 32-bit image from RGBA bytes, rows top first.
inline cDIB Dib32FromRgba(int32_t w, int32_t h, const std::vector<uint8_t>& rgba) {
    cDIB dib;
    EXPECT_TRUE(dib.Create(w, h, 32));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const uint8_t* s = rgba.data() + (static_cast<size_t>(y) * w + x) * 4;
            Put32(dib, x, y, s[0], s[1], s[2], s[3]);
        }
    return dib;
}

inline std::filesystem::path TestTempDir() {
    auto dir = ProcessScratchDir() / "palette";
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::vector<uint8_t> bytes;
    if (FILE* f = std::fopen(file.string().c_str(), "rb")) {
        uint8_t buffer[65536];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
        std::fclose(f);
    }
    return bytes;
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(file.string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

#ifndef _WIN32
// The standard output of a shell command, or nothing when it fails.
inline std::optional<std::string> RunTool(const std::string& command) {
    FILE* p = popen((command + " 2>/dev/null").c_str(), "r");
    if (!p) return std::nullopt;
    std::string out;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    if (pclose(p) != 0) return std::nullopt;
    return out;
}

inline bool HaveTool(const char* name) {
    return RunTool(std::string("command -v ") + name).has_value();
}

// The pixel indices giflib decodes from a GIF whose palette entry i has red
// i, rows top first (the file goes through gif2rgb); empty on failure.
inline std::vector<uint8_t> GiflibIndices(const std::vector<uint8_t>& gif, const std::string& name) {
    const auto file = TestTempDir() / (name + ".gif");
    const auto rgb = TestTempDir() / (name + ".rgb");
    WriteBytes(file, gif);
    std::filesystem::remove(rgb);
    if (!RunTool("gif2rgb -1 -o " + rgb.string() + " " + file.string())) return {};
    const std::vector<uint8_t> bytes = ReadBytes(rgb);
    std::vector<uint8_t> indices;
    for (size_t i = 0; i + 2 < bytes.size(); i += 3) indices.push_back(bytes[i]);
    return indices;
}

#define REQUIRE_TOOL(name) \
    if (!HaveTool(name)) GTEST_SKIP() << name << " is not installed"
#endif
