/*
 * Answers version queries from one shared override while it is set, otherwise from a system query
 * made once and kept.
 */
#include "base/SystemVersion.h"

namespace {
std::optional<SystemVersion>& Override() {
    static std::optional<SystemVersion> v;
    return v;
}
}  // namespace

SystemVersion CurrentSystemVersion() {
    if (Override()) return *Override();
    static const SystemVersion real = QuerySystemVersion();
    return real;
}

void OverrideSystemVersion(std::optional<SystemVersion> version) { Override() = version; }
