// Writing a whole file safely: the bytes go to a temporary file in the same
// folder, which replaces the target only once it is complete. A failure
// leaves the old file as it was and no temporary file behind.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

bool ReplaceFileContents(std::wstring_view path, std::span<const uint8_t> bytes);
