// The operating-system version enters the program through this one seam, so
// that every version-dependent rule can be tested for each system family.
#pragma once
#include <cstdint>
#include <optional>

struct SystemVersion {
    // 1 = the 95 family (95, 98, ME), 2 = the NT family.
    int32_t platformId = 2;
    int32_t major = 10;
    int32_t minor = 0;
    int32_t build = 0;
    int32_t servicePackMajor = 0;
};

// The injected version when one is set, else the running system's.
SystemVersion CurrentSystemVersion();

// Tests inject a version; std::nullopt returns to the real one.
void OverrideSystemVersion(std::optional<SystemVersion> version);

// The running system's version (platform code; natively an NT 10 system).
SystemVersion QuerySystemVersion();
