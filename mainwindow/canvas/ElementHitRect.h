// Where an element row lies on the output picture for the pointer: its box
// in picture pixels, worked out from its record's position (ElementsPos),
// size (ElementsSize) and counting rule (ElementsPos2). The work area picks
// elements with it, and the element list and editor place the selection
// rectangle from it, so that both agree with where the press hits.
#pragma once
#include <cstdint>
#include <string_view>

struct ElementHitBox {
    int32_t left = 0, top = 0, width = 0, height = 0;
    // False for a position given by a word (an anchor or the tile text):
    // the box then follows the renderer's placement of the word.
    bool byNumbers = true;
    bool operator==(const ElementHitBox&) const = default;
};

// From the three texts. Width and height are the numbers before and after
// the "x" of the size, each taken to a whole number. A position of two
// numbers joined by "x" is in pixels; with "%" the two are percentages:
// (output size x the percentage taken to a whole number) / 100, the
// remainder dropped. A rule part "-x" (any case) counts the left edge from
// the right (output width - x - width), "-y" the top from the bottom.
ElementHitBox ElementHitRect(std::u16string_view posText, std::u16string_view sizeText,
                             std::u16string_view ruleText, int32_t outputWidth, int32_t outputHeight);
// From an element record (fields 0, 3 and 26); missing fields read empty.
ElementHitBox ElementHitRect(std::u16string_view record, int32_t outputWidth, int32_t outputHeight);

// A picture point (u, v) lies on the element strictly inside the box moved
// one pixel right and down, as the renderer draws it.
bool ElementHitRectHolds(const ElementHitBox& box, int32_t u, int32_t v);
