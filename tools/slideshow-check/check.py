#!/usr/bin/env python3
"""Reads a slideshow program the builder wrote and the screenshots of it
running, and prints what a user would see: the payload's entries, where the
slides sit, the colour at the centre of the picture rectangle in each
screenshot and one pixel outside it against the album picture's own.

    check.py album PROGRAM.exe SHOT...      (the album window's screenshots)
    check.py saver PROGRAM.scr SHOT          (a screenshot of "/s")
"""
import io
import os
import sys

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from slideshow_program import kind, payload  # noqa: E402

BACK = (0xD5, 0xD6, 0xE1)  # ImageBackColor 14800597 (0x00E1D6D5) as RGB


def find_box(img, colour):
    px = img.load()
    w, h = img.size
    xs, ys = [], []
    for y in range(0, h, 2):
        for x in range(0, w, 2):
            if kind(px[x, y]) == colour:
                xs.append(x)
                ys.append(y)
    if not xs:
        return None
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def album(program, shots):
    entries = payload(program)
    picture = Image.open(io.BytesIO(entries[2][1])).convert("RGBA")
    print("entry 2:", picture.size)
    slides = []
    for name, data in entries[3:]:
        slides.append((name, kind(Image.open(io.BytesIO(data)).convert("RGB").getpixel((320, 240)))))
    print("slides in entry order:", slides)
    images = [Image.open(s).convert("RGB") for s in shots]
    box = None
    for img in images:
        box = find_box(img, "red")
        if box:
            break
    if not box:
        print("FAIL: no red slide on any screenshot")
        return 1
    x0, y0, x1, y1 = box
    print(f"red slide on screen at {x0},{y0} to {x1},{y1} ({x1 - x0 + 1} x {y1 - y0 + 1} within 2 px)")
    cx, cy = (x0 + x1) // 2, (y0 + y1) // 2
    # The picture rectangle starts 20 px into the album picture (frame 20).
    ox, oy = x0 - 20, y0 - 20
    seq = [kind(img.getpixel((cx, cy))) for img in images]
    print("centre of the picture rectangle per screenshot:", " ".join(seq))
    order = []
    for k in seq:
        if not order or order[-1] != k:
            order.append(k)
    print("in order:", " -> ".join(order))
    r, g, b, a = picture.getpixel((10, 10))
    expected = tuple(round(c * a / 255 + bk * (255 - a) / 255) for c, bk in zip((r, g, b), BACK))
    seen = images[0].getpixel((ox + 10, oy + 10))
    print(f"outside the rectangle, album pixel (10,10): entry 2 {expected} on screen {seen}")
    ok = max(abs(p - q) for p, q in zip(expected, seen)) <= 2
    expected_order = [k for _, k in slides]
    cyc = " ".join(order)
    repeated = expected_order * (len(order) // max(1, len(expected_order)) + 2)
    good_order = any(" ".join(repeated[i:i + len(order)]) == cyc for i in range(len(expected_order)))
    print("outside pixel", "ok" if ok else "FAIL", "- order", "ok" if good_order else "FAIL")
    return 0 if ok and good_order else 1


def saver(program, shot):
    payload(program)
    img = Image.open(shot).convert("RGB")
    w, h = img.size
    corners = [img.getpixel(p) for p in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1))]
    print(f"screen {w} x {h}, corners {corners}, back colour {BACK}")
    ok = all(max(abs(p - q) for p, q in zip(c, BACK)) <= 2 for c in corners)
    print("full screen", "ok" if ok else "FAIL")
    return 0 if ok else 1


if __name__ == "__main__":
    if sys.argv[1] == "album":
        sys.exit(album(sys.argv[2], sys.argv[3:]))
    sys.exit(saver(sys.argv[2], sys.argv[3]))
