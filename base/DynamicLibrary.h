// Libraries loaded by name at run time (the optional zlib), and the system's
// last-error value around a call into one. Windows looks for a library only
// beside the program and in the system folder (never in the current folder,
// where a planted copy could be run); elsewhere the dynamic loader's own
// search applies.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

void* LoadCallLibrary(std::string_view name);
void UnloadCallLibrary(void* library);
// An export by name, or by ordinal for "#N" (where the system has them).
void* FindCallExport(void* library, std::string_view name);
// Whether a library loads and exports `exportName` (loaded and unloaded again).
bool CallLibraryExportExists(std::string_view name, std::string_view exportName);
void ClearSystemLastError();
uint32_t SystemLastError();

// The names this system's zlib goes by, the usual one first.
std::vector<std::string> SystemZlibFileNames();
