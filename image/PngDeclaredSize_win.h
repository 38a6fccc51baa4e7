// The declared-size check over an open file, read through its handle.
#pragma once
#include <windows.h>

#include "image/PngDeclaredSize.h"

// Over the open file's `size` bytes from its start; leaves the file position
// wherever the last read ended.
ReadRefusal PngDeclaredSizeRefusal(HANDLE file, int64_t size);
