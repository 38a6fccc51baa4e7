/*
 * Loads libraries through the wide Windows interface and finds exports by name or ordinal. Handles
 * travel as void* and are cast back to HMODULE here, so only values from LoadCallLibrary belong in
 * the other calls.
 */
#include <windows.h>

#include "base/DynamicLibrary.h"
#include "base/WinHandles_win.h"

namespace {
std::wstring WideName(std::string_view name) {
    // The first call measures, the second fills. The length is passed explicitly because a
    // string_view need not end in a null, so the count includes no terminator; a failed conversion
    // gives an empty name.
    const int n = MultiByteToWideChar(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), nullptr, 0);
    std::wstring w(n > 0 ? n : 0, L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), w.data(), n);
    return w;
}
}  // namespace

void* LoadCallLibrary(std::string_view name) {
    if (name.empty()) return nullptr;
    const std::wstring w = WideName(name);
    return LoadLibraryExW(w.c_str(), nullptr, LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
}

void UnloadCallLibrary(void* library) {
    if (library) FreeLibrary(static_cast<HMODULE>(library));
}

void* FindCallExport(void* library, std::string_view name) {
    if (!library || name.empty()) return nullptr;
    HMODULE module = static_cast<HMODULE>(library);
    if (name[0] == '#') {
        unsigned long ordinal = 0;
        // One to five digits after "#", so the sum stays at 99999 or less and cannot overflow.
        if (name.size() < 2 || name.size() > 6) return nullptr;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return nullptr;
            ordinal = ordinal * 10 + static_cast<unsigned long>(c - '0');
        }
        // MAKEINTRESOURCEA carries the ordinal in the low 16 bits, so "#65535" is the last one
        // accepted and "#70000" finds nothing.
        if (ordinal == 0 || ordinal > 0xFFFF) return nullptr;
        return reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(ordinal)));
    }
    const std::string n(name);
    return reinterpret_cast<void*>(GetProcAddress(module, n.c_str()));
}

bool CallLibraryExportExists(std::string_view name, std::string_view exportName) {
    UniqueModule module(static_cast<HMODULE>(LoadCallLibrary(name)));
    const std::string n(exportName);
    return module && GetProcAddress(module.get(), n.c_str()) != nullptr;
}

void ClearSystemLastError() { SetLastError(0); }
uint32_t SystemLastError() { return GetLastError(); }

std::vector<std::string> SystemZlibFileNames() { return {"zlib1.dll", "zlib.dll"}; }
