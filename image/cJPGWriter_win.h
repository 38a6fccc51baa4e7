// The own JPEG encoder writing a file (Windows file interface).
#pragma once
#include <cstdint>
#include <string>

#include "image/cJPGWriter.h"

// The stream encoded in memory, then made the whole file; a failed encode or
// write leaves an old file as it was.
bool EncodeJpegToFile(const std::wstring& FileName, const c32bppDIB& image, int32_t Quality,
                      int32_t TransparentFillColor);
