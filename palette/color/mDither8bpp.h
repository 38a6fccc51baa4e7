// Reduction of a 32-bit cDIB to an 8-bit cDIB and its cPal8bpp palette.
// Two palette modes (0: the 216-colour halftone cube, 1: a palette adapted to
// the picture, built from a copy of it no larger than 50 x 50) and three
// dither modes (0: nearest colour, 1: ordered 4 x 4 dither, 2: Floyd-
// Steinberg error diffusion). Every per-value step goes through tables built
// once for the whole program: the adapted palette is searched 4,096 times per
// palette (a 16 x 16 x 16 colour lookup), never once per pixel.
//
// The tables, the lookup and the modes are shared state of the program: one
// reduction runs at a time, on the user-interface thread.
#pragma once
#include <cstdint>

class cDIB;
class cPal8bpp;

// Builds the level, error and matrix tables; again gives the same values.
void InitDitherTables();
// 0: halftone cube; 1: adapted palette. Other values are refused.
void SetPaletteMode(int32_t mode);
// 0 nearest (the program's setting), 1 ordered, 2 error diffusion. Other
// values are refused.
void SetDitherMode(int32_t mode);

// Fills the colour lookup: entry r + 16 g + 256 b (each 0 to 15) is the
// palette's nearest index to (17 r, 17 g, 17 b).
void BuildColorLookup(const cPal8bpp& palette);

// Re-creates `destination` as an 8-bit image of the source's size whose
// colour table is all 256 entries of the palette and whose pixels index it.
// Unless PaletteReady, the palette is built first in the current palette mode
// (mode 1 also fills the colour lookup); with PaletteReady the palette (and
// in mode 1 the lookup of the call that built it) are used as they stand.
// The source is only read. False, with nothing written, for a source that is
// not 32 bits or a destination that cannot be made.
bool DitherTo8bpp(const cDIB& source, cDIB& destination, cPal8bpp& palette, bool PaletteReady);
