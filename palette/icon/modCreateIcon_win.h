// Writing the composed picture as an icon file through GDI+ (which must be
// running): a 32-bit image of the requested size and, when asked, an 8-bit
// image with an adaptive palette and a transparency mask.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

// `bytes` is a picture file GDI+ can read (the composition passes PNG).
// With `iconFormat` not 0 the 8-bit image is added. The result is that of
// writing the file; pictures GDI+ cannot read give transparent images.
// Sizes outside 1 to kMaxIconSide (4096, what the icon reader takes back)
// write nothing (False).
bool CreateIconFile(std::span<const uint8_t> bytes, std::u16string_view fileName, int32_t width, int32_t height,
                    int32_t iconFormat);
