/*
 * Wraps dlopen and its companions for run-time loading, with errno as the last-error value.
 */
#include <dlfcn.h>

#include <cerrno>

#include "base/DynamicLibrary.h"

void* LoadCallLibrary(std::string_view name) {
    const std::string n(name);
    // RTLD_NOW makes a library with unresolved symbols fail here, not at a later call; RTLD_LOCAL
    // keeps its symbols from libraries loaded afterwards.
    return dlopen(n.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void UnloadCallLibrary(void* library) {
    if (library) dlclose(library);
}

void* FindCallExport(void* library, std::string_view name) {
    if (!library || name.empty() || name[0] == '#') return nullptr;  // no ordinals here
    const std::string n(name);
    return dlsym(library, n.c_str());
}

bool CallLibraryExportExists(std::string_view name, std::string_view exportName) {
    void* lib = LoadCallLibrary(name);
    const bool found = lib && FindCallExport(lib, exportName) != nullptr;
    // Runs after a failed load too; UnloadCallLibrary ignores null.
    UnloadCallLibrary(lib);
    return found;
}

void ClearSystemLastError() { errno = 0; }
uint32_t SystemLastError() { return static_cast<uint32_t>(errno); }

std::vector<std::string> SystemZlibFileNames() { return {"libz.so.1", "libz.so"}; }
