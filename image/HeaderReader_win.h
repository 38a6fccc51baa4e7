// The header reads (HeaderReader.h) through an open file's handle.
#pragma once
#include <windows.h>

#include "image/HeaderReader.h"

// The reads of the open file (which must outlive it); each leaves the file
// position wherever it ended.
ReadBytesAt ReadFromFile(HANDLE file);
