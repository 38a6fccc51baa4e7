/*
 * Reduces a 32-bit picture to an 8-bit icon image by building a palette, dithering a copy into it
 * and then applying the original's alpha. The palette must be sorted before dithering, because the
 * pixels store positions in it.
 */
#include "palette/icon/modCreateIcon.h"

#include "palette/dib/cDIB.h"
#include "palette/dib/cDIBDither.h"
#include "palette/icon/IconAlphaMask.h"
#include "palette/color/cPalette.h"

void Make8bppIconFormat(cDIB& XOR8, cDIB& AND8, const cDIB& XOR32) {
    if (!XOR32.HasImage() || XOR32.BPP() != 32) return;
    // The dithering changes its input, so it works on a copy.
    cDIB work(HeapDibMemory());
    XOR32.CloneTo(work);
    if (!work.HasImage()) return;
    cPalette palette;
    palette.CreateOptimal(work, 255, 8);
    palette.SetEntries(256);
    palette.SortPalette();
    palette.BuildLogicalPalette();
    DitherToColorPalette(palette, work, XOR8, true);
    XOR8.SetPalette(palette.EntryBytes());
    AND8.Cls(0);
    ApplyAlphaToIconImage(XOR8, AND8, XOR32);
}
