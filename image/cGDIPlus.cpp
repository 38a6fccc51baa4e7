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
#endif
