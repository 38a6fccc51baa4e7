// Premultiplied pixels hold no colour byte above their alpha; pixel effects
// may leave such bytes ("stored as computed"), which overflow later blends.
#pragma once

class c32bppDIB;

// Lowers each blue, green and red byte to its pixel's alpha.
void LimitColourToAlpha(c32bppDIB& image);
