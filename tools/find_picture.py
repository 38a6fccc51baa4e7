#!/usr/bin/env python3
"""Prints the screen point of the flat picture's top-left corner: the first
pixel of colour (0, 128, 255) whose run to the right is at least MIN long,
in a screenshot (read through ImageMagick as raw RGB).
Usage: find_picture.py SHOT.png [MIN]"""
import subprocess
import sys

shot = sys.argv[1]
need = int(sys.argv[2]) if len(sys.argv) > 2 else 200
w, h = map(int, subprocess.check_output(["identify", "-format", "%w %h", shot]).split())
raw = subprocess.check_output(["convert", shot, "-depth", "8", "rgb:-"])
blue = bytes((0, 128, 255))
for y in range(h):
    row = raw[y * w * 3:(y + 1) * w * 3]
    run = 0
    for x in range(w):
        if row[3 * x:3 * x + 3] == blue:
            run += 1
            if run >= need:
                print(x - run + 1, y)
                sys.exit(0)
        else:
            run = 0
sys.exit(1)
