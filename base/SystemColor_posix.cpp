/*
 * Hands every colour value back unchanged, system colour values included.
 */
#include "base/SystemColor.h"

int32_t TranslateSystemColor(int32_t color) { return color; }
