// GDI+'s own JPEG encoder over an image's pixels, for comparing it with the
// program's encoder in imgbench.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class c32bppDIB;

bool GdipEncodeJpeg(const c32bppDIB& image, int32_t quality, std::vector<uint8_t>& out, std::string& error);
