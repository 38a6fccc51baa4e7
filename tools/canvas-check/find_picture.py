#!/usr/bin/env python3
"""Prints the screen point of the flat picture's top-left corner: the first
pixel of colour (0, 128, 255) whose run to the right is at least MIN long,
in a screenshot. Usage: find_picture.py SHOT.png [MIN]"""
import sys
from PIL import Image

img = Image.open(sys.argv[1]).convert("RGB")
need = int(sys.argv[2]) if len(sys.argv) > 2 else 200
w, h = img.size
px = img.load()
for y in range(h):
    run = 0
    for x in range(w):
        if px[x, y] == (0, 128, 255):
            run += 1
            if run >= need:
                print(x - run + 1, y)
                sys.exit(0)
        else:
            run = 0
sys.exit(1)
