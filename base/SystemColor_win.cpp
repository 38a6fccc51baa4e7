/*
 * Resolves a system colour value through OLE and keeps the low 24 bits, also when OLE refuses it.
 */
#include <windows.h>
#include <ole2.h>
#include <olectl.h>

#include "base/SystemColor.h"

int32_t TranslateSystemColor(int32_t color) {
    COLORREF rgb = 0;
    if (OleTranslateColor(static_cast<OLE_COLOR>(color), nullptr, &rgb) != S_OK) return color & 0xFFFFFF;
    return static_cast<int32_t>(rgb & 0xFFFFFF);
}
