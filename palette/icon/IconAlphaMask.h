// Turns a 32-bit picture's alpha into an icon image's transparency: every
// pixel whose alpha is below 128 gets its AND-mask bit set and its colour
// made black (for 1, 4 and 8 bits the colour-table entry nearest black, index
// 0 for 1 bit; 24 bits 0, 0, 0; a 32-bit image keeps its colours). The
// picture is first resampled by nearest pixel to the icon image's size. Mask
// bits are only ever set, never cleared.
#pragma once
#include <cstdint>

class cDIB;

// The colour-table index of a palette image closest to black, as the
// palette class finds it; 0 for deeper images.
uint8_t BlackIndexOf(const cDIB& XorImage);

// Nothing happens unless the source is 32 bits and the mask is a 1-bit
// image of the XOR image's size.
void ApplyAlphaToIconImage(cDIB& XorImage, cDIB& AndMask, const cDIB& SourceImage);
