/*
 * Asks GetVersionExW for the running version and copies its fields into a SystemVersion; if both
 * calls fail, the struct's defaults are returned.
 */
#include <windows.h>

#include "base/SystemVersion.h"

SystemVersion QuerySystemVersion() {
    SystemVersion v;
    // The extended record first, the basic one when that is refused.
    OSVERSIONINFOEXW ex{};
    // GetVersionExW tells the two record layouts apart by this size, so it must be set before the
    // call.
    ex.dwOSVersionInfoSize = sizeof(ex);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&ex))) {
        v.platformId = static_cast<int32_t>(ex.dwPlatformId);
        v.major = static_cast<int32_t>(ex.dwMajorVersion);
        v.minor = static_cast<int32_t>(ex.dwMinorVersion);
        v.build = static_cast<int32_t>(ex.dwBuildNumber);
        v.servicePackMajor = ex.wServicePackMajor;
        return v;
    }
    // This record has no service pack field, so servicePackMajor keeps its default 0.
    OSVERSIONINFOW basic{};
    basic.dwOSVersionInfoSize = sizeof(basic);
    if (GetVersionExW(&basic)) {
        v.platformId = static_cast<int32_t>(basic.dwPlatformId);
        v.major = static_cast<int32_t>(basic.dwMajorVersion);
        v.minor = static_cast<int32_t>(basic.dwMinorVersion);
        v.build = static_cast<int32_t>(basic.dwBuildNumber);
    }
#pragma GCC diagnostic pop
    return v;
}
