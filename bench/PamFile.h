// PAM (P7) files with straight RGBA (or RGB) samples: the exchange format of
// imgbench and of pixel comparisons against reference tools.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class c32bppDIB;

// Decodes a PAM image (DEPTH 3 or 4, MAXVAL 255) into `image`, premultiplying.
bool ReadPam(const std::vector<uint8_t>& bytes, c32bppDIB& image, std::string& error);
// Encodes `image` as straight RGBA PAM (TUPLTYPE RGB_ALPHA).
std::vector<uint8_t> WritePam(const c32bppDIB& image);

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes);
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);
