#!/usr/bin/env python3
"""The red quadrant of the crop view in a screen capture: the bounding box
of pixels that are clearly red (plain or dimmed). With --colours: how many
pure red, green, blue and yellow pixels the capture holds."""
import sys
from PIL import Image

def main():
    args = sys.argv[1:]
    colours = args and args[0] == "--colours"
    img = Image.open(args[-1]).convert("RGB")
    w, h = img.size
    px = img.load()
    if colours:
        pure = {"red": (255, 0, 0), "green": (0, 255, 0), "blue": (0, 0, 255), "yellow": (255, 255, 0)}
        counts = {name: 0 for name in pure}
        for y in range(h):
            for x in range(w):
                for name, c in pure.items():
                    if px[x, y] == c:
                        counts[name] += 1
        print(" ".join(f"{k}={v}" for k, v in counts.items()))
        return
    xs, ys = [], []
    for y in range(0, h, 2):
        for x in range(0, w, 2):
            r, g, b = px[x, y]
            if r > 100 and g < 40 and b < 40:
                xs.append(x)
                ys.append(y)
    if not xs:
        print("0 0 0 0")
        return
    print(min(xs), min(ys), max(xs), max(ys))

main()
