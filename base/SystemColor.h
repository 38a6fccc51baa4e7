// Colour values may name a system colour (0x80000000 plus the colour's
// index, as a window's back colour does); drawing needs the colour itself.
#pragma once
#include <cstdint>

// The 0x00BBGGRR colour of a system colour value; any other value as it is
// (Windows keeps its low 24 bits). The native build knows no system colours.
int32_t TranslateSystemColor(int32_t color);
