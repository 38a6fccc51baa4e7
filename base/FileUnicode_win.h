// The wide/narrow file routines: the narrow interface is used where the
// system has no Unicode desktop (the 9x family), with names converted
// through the ANSI code page.
#pragma once
#include <windows.h>

#include "base/WinHandles_win.h"

// Wide is chosen from the system when `wide` is false (desktop window is
// Unicode on NT). Reading opens an existing file shared for reading; writing
// replaces the file, keeping the old file's attributes.
UniqueFile OpenFileUnicode(const wchar_t* fileName, bool forReading, bool wide = false);
bool DeleteFileUnicode(const wchar_t* fileName, bool wide = false);
bool FileExistsUnicode(const wchar_t* fileName, bool wide = false);
