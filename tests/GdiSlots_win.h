// Whether GDI objects stay behind, read from the process's GDI handle table
// (GetGuiResources answers 0 under Wine, so a count before and after proves
// nothing there). The low word of a GDI handle is its slot in the table; a
// new object takes a free slot, the one given back last first, and only
// when none is free a slot past the highest used. A batch of new brushes
// larger than the free slots therefore ends on the slot whose number is the
// count of objects in use plus a constant: work that gives back every object
// it made leaves it where it was (whichever slots its objects took, and a
// kept object that moved to another slot too), and each object left behind
// moves it up by one.
#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

inline int HighestFreshGdiSlot() {
    // More than the free slots any test program leaves.
    constexpr int kBatch = 4096;
    std::vector<HBRUSH> brushes;
    brushes.reserve(kBatch);
    int highest = 0;
    for (int i = 0; i < kBatch; ++i) {
        brushes.push_back(CreateSolidBrush(RGB(i & 0xFF, 0, 0)));
        highest = std::max<int>(highest, LOWORD(reinterpret_cast<UINT_PTR>(brushes.back())));
    }
    for (auto b = brushes.rbegin(); b != brushes.rend(); ++b) DeleteObject(*b);
    return highest;
}
