/*
 * Rewrites a GIF's frames and colour tables in place so that the written file gets smaller.
 * OptimizeGIF sets the order: transparency and disposal are tidied, tables are packed and merged,
 * frames are compared with their predecessors, and borders are cropped, optionally followed by a
 * second round of packing and merging. The passes meet in each frame's localPalette, which must
 * hold the colours its pixels index even when the frame uses the global table, so a change to the
 * global table has to be copied into those frames. Frame numbers start at 1, and the working
 * tables leave slot 0 unused to match.
 */
#include "palette/gif/GifOptimiser.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "base/ProgressSink.h"
#include "palette/gif/cGIF.h"

namespace {
constexpr uint8_t kMaskTable[8] = {0, 0, 0, 0, 255, 255, 255, 0};

// Progress of one pass; every call is optional.
class Progress {
public:
    explicit Progress(IProgressSink* sink) : sink_(sink) {}
    void SetMax(int32_t max) const {
        if (sink_) sink_->SetMax(max);
    }
    // Without a sink this is 0, so PackLocalPalettes can add to it without testing for one.
    int32_t Max() const { return sink_ ? sink_->Max() : 0; }
    // Frame n's step: messages run on even frames.
    void Step(int32_t frame, int32_t value) const {
        if (!sink_) return;
        if (frame % 2 == 0) sink_->PumpMessages();
        sink_->Value(value);
    }
    void Done() const {
        if (!sink_) return;
        sink_->PumpMessages();
        sink_->Value(0);
    }

private:
    IProgressSink* sink_;
};

// A frame without an image counts as 0 wide and 0 high, so pixel loops skip it and its rectangle
// is empty.
int32_t Width(const GifFrame& f) { return f.xorImage.HasImage() ? f.xorImage.Width() : 0; }
int32_t Height(const GifFrame& f) { return f.xorImage.HasImage() ? f.xorImage.Height() : 0; }

// Disposal 2 (background) and 3 (previous) restore what lay under the frame.
bool Restores(const GifFrame& f) { return f.disposalMethod == 2 || f.disposalMethod == 3; }

// The frame's rectangle on the screen.
GifArea ScreenArea(const GifFrame& f) { return {f.left, f.top, f.left + Width(f), f.top + Height(f)}; }

// Rectangles that do not meet give an inverted result, which Empty() reports: {0,0,10,10} and
// {20,0,30,10} give {20,0,10,10}. Test Empty() before using the result as an area.
GifArea Intersection(const GifArea& a, const GifArea& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// The transparent index, or -1 (which no pixel equals) for an opaque frame.
int32_t TransparentIndex(const GifFrame& f) { return f.useTransparentColor ? f.transparentColorIndex : -1; }

// Compares colours rather than indices, because the two frames may use different tables and one
// table may hold a colour twice. All four bytes of the entries must match.
bool SameColor(const GifFrame& a, uint8_t ia, const GifFrame& b, uint8_t ib) {
    return std::memcmp(&a.localPalette[ia * 4u], &b.localPalette[ib * 4u], 4) == 0;
}

// Hands out each pixel by reference, so a visitor can rewrite it, as Renumber does.
template <typename Visit>
void ForEachPixel(GifFrame& f, Visit visit) {
    for (int32_t y = 0; y < Height(f); ++y) {
        uint8_t* row = f.xorImage.Row(y);
        for (int32_t x = 0; x < Width(f); ++x) visit(row[x]);
    }
}

// Flags are added and not reset here, so PackGlobalPalette can gather the use of several frames in
// one array.
void MarkUsed(GifFrame& f, std::array<bool, 256>& used) {
    ForEachPixel(f, [&](uint8_t v) { used[v] = true; });
}

// The transparent index goes through the same map as the pixels, so pixels that matched it before
// still match it. Callers must replace the table themselves and call FrameMask afterwards,
// directly or through ShareGlobalTable.
void Renumber(GifFrame& f, const std::array<uint8_t, 256>& map) {
    ForEachPixel(f, [&](uint8_t& v) { v = map[v]; });
    f.transparentColorIndex = map[f.transparentColorIndex];
}

// The used entries of a table moved to its front in ascending order.
struct Compaction {
    // While the table is being built this is also the next free slot.
    int32_t used = 0;
    std::array<uint8_t, 256> oldToNew{};  // unused entries map to 0
    GifPalette table{};
};

// With entries 0, 3 and 7 in use, oldToNew[3] is 1, oldToNew[7] is 2 and used ends as 3. The table
// entries from 3 on stay zero.
Compaction Compact(const GifPalette& old, const std::array<bool, 256>& used) {
    Compaction c;
    for (int32_t i = 0; i < 256; ++i) {
        if (!used[i]) continue;
        c.oldToNew[i] = static_cast<uint8_t>(c.used);
        std::memcpy(&c.table[c.used * 4u], &old[i * 4u], 4);
        ++c.used;
    }
    return c;
}

// Every frame on the global table takes the global table as it now stands.
void ShareGlobalTable(cGIF& gif) {
    for (int16_t n = 1; n <= gif.FramesCount(); ++n) {
        GifFrame& f = *gif.Frame(n);
        if (f.localPaletteUsed) continue;
        f.localPaletteEntries = gif.GlobalPaletteEntries();
        // Copies the full table, not just the counted entries, so nothing of the frame's earlier
        // table remains behind them.
        std::memcpy(f.localPalette.data(), gif.lpGlobalPalette(), f.localPalette.size());
        gif.FrameMask(n, f.transparentColorIndex);
    }
}

// Compacts every frame's own table; the progress range grows by one step
// for each of them.
void PackLocalPalettes(cGIF& gif, const Progress& progress) {
    int32_t own = 0;
    for (int16_t n = 1; n <= gif.FramesCount(); ++n) own += gif.Frame(n)->localPaletteUsed ? 1 : 0;
    progress.SetMax(progress.Max() + own);
    for (int16_t n = 1; n <= gif.FramesCount(); ++n) {
        progress.Step(n, n);
        // Frames on the global table return 0 at once, so the loop need not pick out the others.
        PackLocalPalette(gif, n);
    }
}

// A frame (from 2) that shows nothing new may go, unless it or its
// predecessor restores: it then marks the moment of that restoration.
bool Foldable(cGIF& gif, int16_t f) {
    return !Restores(*gif.Frame(f)) && !Restores(*gif.Frame(static_cast<int16_t>(f - 1)));
}

// Frames from 2 on whose area to keep is empty give their delay to their
// predecessor and go, where they may (delays add up to at most 65535); the
// working tables (by frame number) follow the removals.
void DropEmptyFrames(cGIF& gif, std::vector<GifArea>& keep, std::vector<bool>& crop) {
    // Runs from the last frame down, so a removal shifts only frames already dealt with. A run of
    // empty frames also passes its time along: with delays 10 and 20 on frames 3 and 4, frame 3
    // first becomes 30 and then hands 30 to frame 2.
    for (auto n = static_cast<int16_t>(keep.size() - 1); n >= 2; --n) {
        if (!keep[n].Empty()) continue;
        if (!Foldable(gif, n)) {
            // The frame has to stay, and an empty area is nothing to crop to, so it keeps its full
            // size.
            crop[n] = false;
            continue;
        }
        GifFrame& before = *gif.Frame(static_cast<int16_t>(n - 1));
        before.delay = static_cast<uint16_t>(std::min(0xFFFF, before.delay + gif.Frame(n)->delay));
        gif.FrameRemove(n);
        // Both tables lose the same slot as the GIF, so index n keeps meaning frame n for the
        // caller's crop loop.
        keep.erase(keep.begin() + n);
        crop.erase(crop.begin() + n);
    }
}

// The bounding box of the points of `area` for which `marked` holds, or an
// empty area: rows first from the top and from the bottom, then columns
// between them from the left and from the right.
template <typename Marked>
GifArea BoundingBox(const GifArea& area, Marked marked) {
    // Points marked at (3,2) and (5,7) in the area {0,0,10,10} give the box {3,2,6,8}, since right
    // and bottom are exclusive.
    auto rowMarked = [&](int32_t y) {
        for (int32_t x = area.left; x < area.right; ++x)
            if (marked(x, y)) return true;
        return false;
    };
    auto columnMarked = [&](int32_t x, int32_t top, int32_t bottom) {
        for (int32_t y = top; y < bottom; ++y)
            if (marked(x, y)) return true;
        return false;
    };
    GifArea box{};
    int32_t top = area.top;
    while (top < area.bottom && !rowMarked(top)) ++top;
    // No row held a marked point, so the empty box goes back. Past this test at least one marked
    // point exists, which is why the three searches below need no limit of their own: each stops
    // at that point at the latest.
    if (top == area.bottom) return box;
    int32_t bottom = area.bottom;
    while (!rowMarked(bottom - 1)) --bottom;
    int32_t left = area.left;
    while (!columnMarked(left, top, bottom)) ++left;
    int32_t right = area.right;
    while (!columnMarked(right - 1, top, bottom)) --right;
    return {left, top, right, bottom};
}
}  // namespace

bool NormalizeFrames(cGIF& gif, IProgressSink* sink) {
    const Progress progress(sink);
    const int16_t count = gif.FramesCount();
    progress.SetMax(2 * count);
    for (int16_t n = 1; n <= count; ++n) {
        progress.Step(n, n);
        GifFrame& f = *gif.Frame(n);
        // This must come before the disposal check below, which treats a frame as opaque by this
        // flag. A frame that declares a transparent index no pixel has counts as opaque from here
        // on.
        if (f.useTransparentColor) {
            bool found = false;
            for (int32_t y = 0; y < Height(f) && !found; ++y) {
                const uint8_t* row = f.xorImage.Row(y);
                found = std::find(row, row + Width(f), f.transparentColorIndex) != row + Width(f);
            }
            if (found) continue;
            f.useTransparentColor = false;
        }
        // The table growth below looks at this index without checking the flag, so a leftover
        // value in an opaque frame would enlarge the global table for nothing.
        f.transparentColorIndex = 0;
    }
    for (int16_t n = 2; n <= count; ++n) {
        progress.Step(n, count + n);
        GifFrame& previous = *gif.Frame(static_cast<int16_t>(n - 1));
        const GifFrame& f = *gif.Frame(n);
        const GifArea p = ScreenArea(previous);
        // When the intersection equals p, the predecessor lies wholly inside this frame:
        // {10,10,20,20} under {0,0,50,50}. An opaque frame then paints over everything the
        // restoration would have changed, so the restoration can be dropped.
        const GifArea i = Intersection(ScreenArea(f), p);
        // A frame that restores the picture before itself (disposal 3) would
        // bring the predecessor's restoration back, so that one stays.
        if (Restores(previous) && !f.useTransparentColor && f.disposalMethod != 3 && !i.Empty() && i == p)
            previous.disposalMethod = 0;
    }
    if (count > 0) gif.Frame(count)->disposalMethod = 0;
    if (gif.GlobalPaletteExists()) {
        // Entry counts grow until the index in use lies inside the table: a background index of 7
        // with 4 entries makes 8. The transparent indices of frames on the global table are
        // treated the same way below.
        if (gif.ScreenBackgroundColorIndex() >= gif.GlobalPaletteEntries())
            gif.SetGlobalPaletteEntries(static_cast<int16_t>(gif.ScreenBackgroundColorIndex() + 1));
        int32_t highest = gif.GlobalPaletteEntries() - 1;
        for (int16_t n = 1; n <= count; ++n)
            if (!gif.Frame(n)->localPaletteUsed) highest = std::max<int32_t>(highest, gif.Frame(n)->transparentColorIndex);
        if (highest >= gif.GlobalPaletteEntries()) gif.SetGlobalPaletteEntries(static_cast<int16_t>(highest + 1));
    }
    for (int16_t n = 1; n <= count; ++n) {
        GifFrame& f = *gif.Frame(n);
        if (f.localPaletteUsed && f.useTransparentColor && f.transparentColorIndex >= f.localPaletteEntries)
            f.localPaletteEntries = static_cast<int16_t>(f.transparentColorIndex + 1);
    }
    progress.Done();
    return true;
}

int16_t PackGlobalPalette(cGIF& gif, IProgressSink* sink) {
    const Progress progress(sink);
    const int16_t count = gif.FramesCount();
    progress.SetMax(2 * count);
    const int16_t entries = gif.GlobalPaletteEntries();
    if (!gif.GlobalPaletteExists()) {
        progress.Done();
        return 0;
    }
    bool anyOnGlobal = false;
    for (int16_t n = 1; n <= count; ++n) anyOnGlobal |= !gif.Frame(n)->localPaletteUsed;
    // With no frame left on the global table it is removed whole, and its full entry count is
    // reported as saved.
    if (!anyOnGlobal) {
        gif.SetGlobalPaletteExists(false);
        gif.SetGlobalPaletteEntries(0);
        std::memset(gif.lpGlobalPalette(), 0, sizeof(GifPalette));
        progress.Done();
        return entries;
    }
    // The packed table is written over the global one, so compaction reads from a copy.
    GifPalette old;
    std::memcpy(old.data(), gif.lpGlobalPalette(), old.size());
    std::array<bool, 256> used{};
    for (int16_t n = 1; n <= count; ++n) {
        progress.Step(n, n);
        if (!gif.Frame(n)->localPaletteUsed) MarkUsed(*gif.Frame(n), used);
    }
    const Compaction c = Compact(old, used);
    // If every entry is in use the order would not change either, so the table and the pixels are
    // left alone.
    if (c.used < entries) {
        std::memcpy(gif.lpGlobalPalette(), c.table.data(), c.table.size());
        // At least one entry stays, even when the frames hold no pixels and nothing was marked.
        gif.SetGlobalPaletteEntries(static_cast<int16_t>(std::max(c.used, 1)));
        // The background index does not mark its entry as used; if no pixel uses that entry, the
        // index becomes 0.
        gif.SetScreenBackgroundColorIndex(c.oldToNew[gif.ScreenBackgroundColorIndex()]);
        for (int16_t n = 1; n <= count; ++n) {
            progress.Step(n, count + n);
            GifFrame& f = *gif.Frame(n);
            if (f.localPaletteUsed) continue;
            // Table, count, pixels and mask change together here, so the frame's own copy keeps
            // describing its pixels.
            f.localPalette = c.table;
            f.localPaletteEntries = gif.GlobalPaletteEntries();
            Renumber(f, c.oldToNew);
            gif.FrameMask(n, f.transparentColorIndex);
        }
    }
    progress.Done();
    return static_cast<int16_t>(entries - gif.GlobalPaletteEntries());
}

int16_t PackLocalPalette(cGIF& gif, int16_t nFrame) {
    GifFrame* f = gif.Frame(nFrame);
    if (!f) return -1;
    if (!f->localPaletteUsed) return 0;
    const int16_t entries = f->localPaletteEntries;
    std::array<bool, 256> used{};
    MarkUsed(*f, used);
    const Compaction c = Compact(f->localPalette, used);
    // Works as in PackGlobalPalette but within one frame, so no other frame has to follow the new
    // numbering.
    if (c.used < entries) {
        f->localPalette = c.table;
        f->localPaletteEntries = static_cast<int16_t>(std::max(c.used, 1));
        Renumber(*f, c.oldToNew);
        gif.FrameMask(nFrame, f->transparentColorIndex);
    }
    return static_cast<int16_t>(entries - f->localPaletteEntries);
}

int16_t MergeLocalPalettes(cGIF& gif, IProgressSink* sink) {
    const Progress progress(sink);
    const int16_t count = gif.FramesCount();
    progress.SetMax(count);
    // A working copy of the global table that grows as frames are merged. Without a global table
    // it starts with no entries, and the first frame merged creates one.
    GifPalette table{};
    int32_t entries = 0;
    if (gif.GlobalPaletteExists()) {
        std::memcpy(table.data(), gif.lpGlobalPalette(), table.size());
        entries = std::clamp<int32_t>(gif.GlobalPaletteEntries(), 0, 256);
    }
    int16_t merged = 0;
    for (int16_t n = 1; n <= count; ++n) {
        progress.Step(n, n);
        GifFrame& f = *gif.Frame(n);
        if (!f.localPaletteUsed) continue;
        const int32_t local = std::clamp<int32_t>(f.localPaletteEntries, 0, 256);
        // A global entry can be matched once per frame, so two local indices are not folded into
        // one. If a frame's transparent entry has the same colour as an opaque one, they stay
        // apart: with one such entry in the global table, the first takes it and the second is
        // appended.
        std::array<bool, 256> taken{};
        std::array<std::optional<uint8_t>, 256> match{};
        int32_t matched = 0;
        for (int32_t i = 0; i < local; ++i)
            for (int32_t j = 0; j < entries; ++j)
                if (!taken[j] && std::memcmp(&table[j * 4u], &f.localPalette[i * 4u], 4) == 0) {
                    match[i] = static_cast<uint8_t>(j);
                    taken[j] = true;
                    ++matched;
                    break;
                }
        // The new colours must fit as a whole. With 250 entries, a local table of 16 with 9
        // matches needs 7 more and only 6 are free, so the frame keeps its table. Nothing has been
        // written yet at this point, and a later frame may still fit.
        if (local - matched > 256 - entries) continue;
        std::array<uint8_t, 256> map{};
        for (int32_t i = 0; i < local; ++i) {
            if (!match[i]) {
                // New colours go at the end, so the indices of frames already on the global table
                // stay valid.
                std::memcpy(&table[entries * 4u], &f.localPalette[i * 4u], 4);
                match[i] = static_cast<uint8_t>(entries++);
            }
            map[i] = *match[i];
        }
        f.localPaletteUsed = false;
        Renumber(f, map);
        gif.SetGlobalPaletteEntries(static_cast<int16_t>(entries));
        gif.SetGlobalPaletteExists(true);
        std::memcpy(gif.lpGlobalPalette(), table.data(), table.size());
        ++merged;
    }
    // Done once at the end because the table may grow with each merge. Until then the merged
    // frames still carry their former local colours in localPalette.
    if (merged > 0) ShareGlobalTable(gif);
    progress.Done();
    return merged;
}

bool DiffFrames(cGIF& gif, int32_t DiffMode, IProgressSink* sink) {
    if (DiffMode != 0 && DiffMode != 1) return false;
    const Progress progress(sink);
    const int16_t count = gif.FramesCount();
    progress.SetMax(count);
    // Working tables by frame number (slot 0 unused).
    std::vector<GifArea> rects(count + 1), keep(count + 1);
    std::vector<bool> crop(count + 1, false);
    for (int16_t n = 1; n <= count; ++n) rects[n] = ScreenArea(*gif.Frame(n));

    if (DiffMode == 1) {
        // Frames drawn over a predecessor that stays get a transparent index
        // to show it through: a new last entry of their table.
        int32_t globalIndex = -1;
        for (int16_t n = 2; n <= count; ++n) {
            progress.Step(n, n);
            GifFrame& f = *gif.Frame(n);
            // These frames gain nothing from a new index: after a restoration the predecessor's
            // pixels are no longer underneath, without overlap there is nothing to compare, and a
            // frame with a transparent index can use the one it has.
            if (Restores(*gif.Frame(static_cast<int16_t>(n - 1))) || Intersection(rects[n - 1], rects[n]).Empty() ||
                f.useTransparentColor)
                continue;
            if (f.localPaletteUsed) {
                // A full table has no room for another entry. The frame stays opaque, and the
                // comparison below skips it.
                if (f.localPaletteEntries >= 256) continue;
                ++f.localPaletteEntries;
                f.transparentColorIndex = static_cast<uint8_t>(f.localPaletteEntries - 1);
                f.useTransparentColor = true;
                gif.FrameMask(n, f.transparentColorIndex);
                continue;
            }
            // One extra global entry serves all frames on the global table and is added when the
            // first of them needs it: 16 entries become 17 and the shared index is 16. The larger
            // count is then copied to those frames.
            if (globalIndex < 0) {
                if (gif.GlobalPaletteEntries() >= 256) continue;
                gif.SetGlobalPaletteEntries(static_cast<int16_t>(gif.GlobalPaletteEntries() + 1));
                globalIndex = gif.GlobalPaletteEntries() - 1;
                ShareGlobalTable(gif);
            }
            f.transparentColorIndex = static_cast<uint8_t>(globalIndex);
            f.useTransparentColor = true;
            gif.FrameMask(n, f.transparentColorIndex);
        }
    }

    // Downwards, so that every frame meets its predecessor as it came in.
    for (int16_t n = static_cast<int16_t>(count - 1); n >= 1; --n) {
        progress.Step(n, count - n);
        const GifFrame& previous = *gif.Frame(n);
        GifFrame& next = *gif.Frame(static_cast<int16_t>(n + 1));
        // Starts from the whole rectangle, so a frame that is skipped below is not taken for an
        // empty one by DropEmptyFrames.
        if (DiffMode == 0) keep[n + 1] = rects[n + 1];
        const GifArea i = Intersection(rects[n], rects[n + 1]);
        // Only a predecessor that stays on the screen can be compared with. After disposal 2 or 3
        // the next frame is drawn over something else.
        if (Restores(previous) || i.Empty()) continue;
        const int32_t previousClear = TransparentIndex(previous);
        const int32_t nextClear = TransparentIndex(next);
        // Both accessors take screen coordinates and subtract the frame's own corner, as the two
        // frames may start at different places.
        auto previousAt = [&](int32_t x, int32_t y) { return previous.xorImage.Row(y - previous.top)[x - previous.left]; };
        auto nextAt = [&](int32_t x, int32_t y) -> uint8_t& { return next.xorImage.Row(y - next.top)[x - next.left]; };
        if (DiffMode == 1) {
            if (nextClear < 0) continue;
            for (int32_t y = i.top; y < i.bottom; ++y)
                for (int32_t x = i.left; x < i.right; ++x) {
                    const uint8_t p = previousAt(x, y);
                    uint8_t& v = nextAt(x, y);
                    // Where the predecessor is transparent, an earlier frame shows through and its
                    // colour is not known here, so the pixel stays. Because the loop runs
                    // downwards, the predecessor's pixels have not yet been turned transparent
                    // themselves; going upwards, a colour repeated over three frames would be
                    // cleared only in the second.
                    if (p != previousClear && SameColor(previous, p, next, v)) v = static_cast<uint8_t>(nextClear);
                }
            gif.FrameMask(static_cast<int16_t>(n + 1), next.transparentColorIndex);
            continue;
        }
        // A frame that reaches beyond its predecessor draws over pixels not compared here, so it
        // stays whole.
        if (!(i == rects[n + 1])) continue;
        // A point counts as changed when the colours differ or when just one of the two pixels is
        // transparent. If only the columns 40 to 59 in rows 50 to 54 differ, the area to keep is
        // {40,50,60,55} on the screen.
        keep[n + 1] = BoundingBox(i, [&](int32_t x, int32_t y) {
            const uint8_t p = previousAt(x, y);
            const uint8_t v = nextAt(x, y);
            return !SameColor(previous, p, next, v) || ((p == previousClear) != (v == nextClear));
        });
        crop[n + 1] = !(keep[n + 1] == i);
    }

    if (DiffMode == 0) {
        // Removal comes first, while the tables still match the frame numbers. The loop after it
        // reads the frame count again because it may have shrunk.
        DropEmptyFrames(gif, keep, crop);
        for (int16_t n = 2; n <= gif.FramesCount(); ++n) {
            GifFrame& f = *gif.Frame(n);
            // Restoring to the background clears the whole rectangle, which a
            // smaller frame would no longer do.
            if (!crop[n] || f.disposalMethod == 2) continue;
            const GifArea& k = keep[n];
            // CropFrame expects the image's own pixels, so the frame's corner is taken off: a
            // frame at left 10 that keeps from screen column 40 is cut from its column 30.
            CropFrame(gif, n, {k.left - f.left, k.top - f.top, k.right - f.left, k.bottom - f.top});
        }
    }
    progress.Done();
    return true;
}

bool CropTransparentBorders(cGIF& gif, IProgressSink* sink) {
    const Progress progress(sink);
    const int16_t count = gif.FramesCount();
    progress.SetMax(count);
    std::vector<GifArea> keep(count + 1);
    std::vector<bool> crop(count + 1, false);
    for (int16_t n = 1; n <= count; ++n) {
        progress.Step(n, n);
        GifFrame& f = *gif.Frame(n);
        const GifArea whole{0, 0, Width(f), Height(f)};
        // These areas are in the image's own pixels, not on the screen as in DiffFrames, and go to
        // CropFrame unchanged.
        keep[n] = whole;
        if (!f.useTransparentColor) continue;
        keep[n] = BoundingBox(whole, [&](int32_t x, int32_t y) { return f.xorImage.Row(y)[x] != f.transparentColorIndex; });
        crop[n] = !(keep[n] == whole);
    }
    DropEmptyFrames(gif, keep, crop);
    // The test for an empty area matters for frame 1, which DropEmptyFrames does not look at: when
    // wholly transparent it has nothing to crop to and stays as it is.
    for (int16_t n = 1; n <= gif.FramesCount(); ++n)
        if (crop[n] && !keep[n].Empty() && gif.Frame(n)->disposalMethod != 2) CropFrame(gif, n, keep[n]);
    progress.Done();
    return true;
}

bool CropFrame(cGIF& gif, int16_t nFrame, GifArea area) {
    GifFrame* f = gif.Frame(nFrame);
    if (!f || area.Empty() || area.left < 0 || area.top < 0 || area.right > Width(*f) || area.bottom > Height(*f))
        return false;
    const int32_t w = area.right - area.left, h = area.bottom - area.top;
    // Both new images are created before the frame is touched, so a failed creation leaves it
    // unchanged.
    cDIB cut;
    if (!cut.Create(w, h, 8)) return false;
    cDIB mask;
    if (!mask.Create(w, h, 1)) return false;
    mask.SetPalette(kMaskTable);
    // At 8 bits a pixel is one byte, so w is also the number of bytes to copy from each row.
    for (int32_t y = 0; y < h; ++y) std::memcpy(cut.Row(y), f->xorImage.Row(area.top + y) + area.left, w);
    f->xorImage = std::move(cut);
    f->andImage = std::move(mask);
    // The corner moves by what was cut off, so the remaining pixels stay in place on the screen:
    // left 10 with 30 columns removed becomes 40.
    f->left = static_cast<int16_t>(f->left + area.left);
    f->top = static_cast<int16_t>(f->top + area.top);
    return gif.FrameMask(nFrame, f->transparentColorIndex);
}

void OptimizeGIF(cGIF& gif, int32_t DiffMode, bool Repack, bool ClearInterlace, IProgressSink* sink) {
    const Progress progress(sink);
    NormalizeFrames(gif, sink);
    // Packing before merging leaves fewer colours to fit into the 256 global entries, and may free
    // the entry that mode 1 of DiffFrames needs for a transparent index.
    PackGlobalPalette(gif, sink);
    PackLocalPalettes(gif, progress);
    if (gif.FramesCount() > 1) {
        MergeLocalPalettes(gif, sink);
        DiffFrames(gif, DiffMode, sink);
    }
    // Comes after differencing because mode 1 turns repeated pixels transparent, which can create
    // borders that were not there before.
    CropTransparentBorders(gif, sink);
    // Differencing and cropping can leave colours that no pixel uses any more, and the space won
    // may let a local table merge that did not fit the first time.
    if (Repack && gif.FramesCount() > 1) {
        PackGlobalPalette(gif, sink);
        PackLocalPalettes(gif, progress);
        MergeLocalPalettes(gif, sink);
    }
    if (ClearInterlace)
        for (int16_t n = 1; n <= gif.FramesCount(); ++n) gif.Frame(n)->interlaced = false;
}

bool OptimizeAndSaveGIF(cGIF& gif, std::u16string_view FileName, int32_t DiffMode, bool Repack, bool ClearInterlace,
                        IProgressSink* sink) {
    OptimizeGIF(gif, DiffMode, Repack, ClearInterlace, sink);
    // The GIF in memory keeps its changes even when the write fails.
    return gif.Save(FileName, sink);
}
