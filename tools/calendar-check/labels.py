#!/usr/bin/env python3
"""Reads the weekday labels of a two-weeks-per-row month calendar element
from two screenshots: BEFORE (the flat photo of rgb(0, 128, 255) alone) and
AFTER (the calendar element over it, 230 x 150, padding 10, so 14 columns
of round(210 / 14) = 15 and rows of 130 / 5 = 26; the labels' centres lie
at round(10 + (i + 0.5) * 15), round(10 + 1.75 * 26) of the element).
The element's place is found as the one near the click at picture (40, 40)
where the labels' grey (C0C0C0) ink lies. Prints, for each of the seven
first labels, how many pixels of its cell differ from the label a week
later (the same day), then the fewest pixels by which two of the seven
differ from each other."""
import sys

from PIL import Image


def half_even(v):
    f = int(v // 1)
    d = v - f
    return f + 1 if d > 0.5 or (d == 0.5 and f % 2) else f


def main(before, after):
    base = Image.open(before).convert("RGB")
    px = base.load()
    w, h = base.size
    blue = (0, 128, 255)
    origin = next((x, y) for y in range(h - 20) for x in range(w - 20)
                  if px[x, y] == blue and px[x + 20, y] == blue and px[x, y + 20] == blue and px[x + 20, y + 20] == blue)
    shot = Image.open(after).convert("RGB").load()
    centres = [half_even(10 + (i + 0.5) * 15) for i in range(14)]
    middle = half_even(10 + 1.75 * 26)

    def grey(x, y):
        return all(abs(c - 192) < 25 for c in shot[x, y])

    def ink(ex, ey):
        return sum(grey(ex + c + dx, ey + middle + dy) for c in centres for dx in range(-6, 7) for dy in range(-6, 7))

    ex, ey = max(((origin[0] + 40 + d, origin[1] + 40 + e) for d in range(-4, 5) for e in range(-4, 5)),
                 key=lambda p: ink(*p))

    def cell(i):
        return [shot[ex + centres[i] + dx, ey + middle + dy] for dy in range(-8, 9) for dx in range(-7, 8)]

    def differ(i, j):
        return sum(max(abs(p - q) for p, q in zip(a, b)) > 24 for a, b in zip(cell(i), cell(j)))

    print("element at", ex - origin[0], ey - origin[1], "label ink", ink(ex, ey))
    print("same day a week later:", " ".join(str(differ(i, i + 7)) for i in range(7)))
    print("two days apart at least:", min(differ(i, j) for i in range(7) for j in range(i + 1, 7)))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
