#!/usr/bin/env python3
"""The lines of the crop rectangle's caption in a screen capture: the caption
is white text near the bottom of the rectangle, over a picture that is blue
at its bottom. Prints one line "LEFT RIGHT" (screen columns of the text's
ink) per line of the caption, top first."""
import subprocess
import sys


def main():
    path = sys.argv[1]
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True, check=True).stdout
    w, h = (int(v) for v in size.split())
    raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout

    def pixel(x, y):
        i = (y * w + x) * 3
        return raw[i], raw[i + 1], raw[i + 2]

    # The picture's blue bottom: the rows and columns largely of strong blue.
    blue = [[False] * w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            r, g, b = pixel(x, y)
            blue[y][x] = b > 180 and r < 90 and g < 90
    rows = [y for y in range(h) if sum(blue[y]) > 100]
    if not rows:
        sys.exit("no blue picture in the capture")
    bottom = rows[-1]
    cols = [x for x in range(w) if sum(blue[y][x] for y in range(bottom - 60, bottom)) > 20]
    left, right = cols[0], cols[-1]
    # The text: light pixels (white ink, also where it is antialiased) in
    # the caption's band, clear of the rectangle's frame and handles.
    ink_rows = []
    for y in range(bottom - 60, bottom - 4):
        xs = [x for x in range(left + 6, right - 5) if min(pixel(x, y)[:2]) > 120]
        if xs:
            ink_rows.append((y, xs[0], xs[-1]))
    lines, last = [], None
    for y, a, b in ink_rows:
        if last is None or y > last + 1:
            lines.append([a, b])
        else:
            lines[-1] = [min(lines[-1][0], a), max(lines[-1][1], b)]
        last = y
    for a, b in lines:
        print(a, b)


main()
