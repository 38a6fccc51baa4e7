// The text a script's tip box shows: the tip's lines broken to the box's
// width and no more of them than its height holds, so that the box of any
// tip stays on the screen with its button.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// How many of the leading characters of `text` fit in `width` pixels in the
// box's font (0 when not even the first does).
using TipFit = std::function<size_t(std::u16string_view text, int32_t width)>;

// What the box may hold: lines of `width` pixels at the most, `lines` of
// them at the most.
struct TipRoom {
    int32_t width = 0;
    int32_t lines = 0;
};

// Each line of `tip` (ended by CR LF, LF or CR) is broken where it is wider
// than the room: after its last space that fits, else after the last
// character that does (never inside a surrogate pair), at least one
// character a line; the spaces at a break are dropped. The lines, joined
// by CR LF, are cut to the room's count, the last kept one ending in "…"
// when anything is left out. A tip that fits is as it is. Only the
// characters that can show are measured: a line of a megabyte costs what
// the room holds.
std::u16string FittedTipText(std::u16string_view tip, TipRoom room, const TipFit& fit);
