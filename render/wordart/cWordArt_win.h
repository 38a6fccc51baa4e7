// The program's font objects as word-art caption fonts.
#pragma once
#include "image/c32bppDIB.h"
#include "render/wordart/cWordArt.h"

// Name, size and styles of a standard font; bold from a weight above 550,
// as the standard font reports Bold.
CaptionFont CaptionFontFrom(const StdFont& font);
