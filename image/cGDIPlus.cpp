/*
 * Compiled only off Windows, where the bridge's operations all report failure, with tokens set to
 * 0 and encoder output emptied, so that callers can treat it like a Windows system on which GDI+
 * does not start.
 */
#include "image/cGDIPlus.h"

#ifndef _WIN32
// No GDI+ off Windows.
cGDIPlus::~cGDIPlus() = default;
bool cGDIPlus::isGDIplusOk(uintptr_t& gdiToken, bool) {
    gdiToken = 0;
    return false;
}
bool cGDIPlus::GdiPlusStartStop(uintptr_t& token, bool) {
    token = 0;
    return false;
}
bool cGDIPlus::LoadWithGdiPlus(std::u16string_view, std::span<const uint8_t>, c32bppDIB&, uintptr_t) {
    return false;
}
bool cGDIPlus::SaveToPNG(std::vector<uint8_t>& out, const c32bppDIB&, uintptr_t, float, float) {
    out.clear();
    return false;
}
bool cGDIPlus::SaveToJPG(std::vector<uint8_t>& out, const c32bppDIB&, int32_t, int32_t, uintptr_t, float, float) {
    out.clear();
    return false;
}
bool cGDIPlus::RenderWithGdiPlus(const c32bppDIB&, HDC__*, const RenderArgs&) { return false; }
#endif
