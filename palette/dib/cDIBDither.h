// Reduction of a 32-bit cDIB into another cDIB of 1, 4, 8, 24 or 32 bits,
// to the nearest colours of a palette or to grey levels, optionally spreading
// each pixel's rounding error with the Floyd-Steinberg weights (7/16 right,
// 3/16 below left, 5/16 below, 1/16 below right).
//
// Both work in place on the pixel memory; the 32-bit input is changed: every
// pixel ends as the colour chosen for it (its alpha byte is kept). The output
// must exist with the input's width and height; otherwise, and for an input
// that is not 32 bits, nothing happens.
#pragma once

class cDIB;
class cPalette;

// Each pixel becomes its nearest palette index (ClosestIndex). Written as the
// index for 4 and 8 bits, as set (index not 0) or clear for 1 bit, and as the
// entry's colour for 24 and 32 bits.
void DitherToColorPalette(const cPalette& oPalIn, cDIB& oDIB32In, cDIB& oDIBOut, bool Diffuse);

// Grey g = (587 G + 299 R + 114 B) / 1000; 1 bit: g >= 128 is white; 4 bits:
// the nearest of 16 levels (g / 17 rounded), the level x 17 being the grey;
// 8, 24 and 32 bits: g itself (an 8-bit output carries a grey table).
void DitherToGreyScale(cDIB& oDIB32In, cDIB& oDIBOut, bool Diffuse);
