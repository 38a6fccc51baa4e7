// The declared-size checks over an open file, read through its handle.
#pragma once
#include <windows.h>

#include <string_view>

#include "image/DeclaredPictureSize.h"

// The reads of the open file (which must outlive it); each leaves the file
// position wherever it ended.
ReadBytesAt ReadFromFile(HANDLE file);

// Over the open file's `size` bytes from its start.
ReadRefusal DeclaredSizeRefusal(HANDLE file, int64_t size);

// Over the file of that name; None when it cannot be opened (whoever opens
// it next says so).
ReadRefusal DeclaredSizeRefusal(std::wstring_view fileName);
