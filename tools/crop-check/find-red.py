#!/usr/bin/env python3
"""The red quadrant of the crop view in a screen capture: the bounding box
of the rows and columns that are largely red (plain or dimmed). With --colours: how many
pure red, green, blue and yellow pixels the capture holds."""
import subprocess
import sys


def load(path):
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True, check=True).stdout
    w, h = (int(v) for v in size.split())
    raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return w, h, raw

def main():
    args = sys.argv[1:]
    colours = args and args[0] == "--colours"
    w, h, raw = load(args[-1])

    def pixel(x, y):
        i = (y * w + x) * 3
        return raw[i], raw[i + 1], raw[i + 2]
    if colours:
        pure = {"red": (255, 0, 0), "green": (0, 255, 0), "blue": (0, 0, 255), "yellow": (255, 255, 0)}
        counts = {name: 0 for name in pure}
        for i in range(0, len(raw), 3):
            p = (raw[i], raw[i + 1], raw[i + 2])
            for name, c in pure.items():
                if p == c:
                    counts[name] += 1
        print(" ".join(f"{k}={v}" for k, v in counts.items()))
        return
    # Rows and columns with a long run of red only: the red of the caption's
    # icon is left out.
    rows, cols = {}, {}
    for y in range(0, h, 2):
        for x in range(0, w, 2):
            r, g, b = pixel(x, y)
            if r > 100 and g < 40 and b < 40:
                rows[y] = rows.get(y, 0) + 1
                cols[x] = cols.get(x, 0) + 1
    ys = [y for y, n in rows.items() if n >= 20]
    xs = [x for x, n in cols.items() if n >= 20]
    if not xs or not ys:
        print("0 0 0 0")
        return
    print(min(xs), min(ys), max(xs), max(ys))

main()
