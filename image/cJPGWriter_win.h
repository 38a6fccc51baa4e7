// The own JPEG encoder writing a file (Windows file interface).
#pragma once
#include <cstdint>
#include <string>

#include "image/cJPGWriter.h"

// The stream written to a file in one write. The file is created (or
// truncated, keeping its attributes) before encoding, so a failed encode
// leaves it empty; a short write leaves what was written.
bool EncodeJpegToFile(const std::wstring& FileName, const c32bppDIB& image, int32_t Quality,
                      int32_t TransparentFillColor);
