// Building the images of an icon file from the composed picture.
#pragma once

class cDIB;

// Fills an 8-bit icon image and its mask from the 32-bit image of the same
// size: an adaptive palette (255 colours, 8 levels, counted as 256 and sorted
// brightest first), Floyd-Steinberg dithering into it, and transparency from
// the 32-bit image's alpha (below 128: mask bit set, index nearest black).
void Make8bppIconFormat(cDIB& XOR8, cDIB& AND8, const cDIB& XOR32);
