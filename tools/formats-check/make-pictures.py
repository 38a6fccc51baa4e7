#!/usr/bin/env python3
"""Writes the pictures of the formats check into a folder: four-quarter
pictures as an uncompressed 24-bit TGA (64 x 48, rows bottom up), an icon
and a cursor (48 x 48 and 32 x 32, one 32-bit bitmap entry each, with an
empty AND mask), and prints for each file its size and the colour of each
quarter (top left, top right, bottom left, bottom right) as Pillow reads
the file back: the values the check compares the screen with."""
import struct
import sys

from PIL import Image

QUARTERS = [(250, 20, 30), (20, 230, 40), (30, 40, 220), (200, 200, 20)]


def colour(x, y, w, h):
    return QUARTERS[(1 if x >= w // 2 else 0) + (2 if y >= h // 2 else 0)]


def tga(w, h):
    head = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, w, h, 24, 0)
    rows = b"".join(bytes(c for x in range(w) for c in reversed(colour(x, y, w, h))) for y in reversed(range(h)))
    return head + rows


def icon(w, h, kind, hotspot=(0, 0)):
    xor = b"".join(bytes(c for x in range(w) for c in colour(x, y, w, h)[::-1] + (255,))
                   for y in reversed(range(h)))
    mask_row = ((w + 31) // 32) * 4
    dib = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 32, 0, len(xor) + mask_row * h, 0, 0, 0, 0)
    dib += xor + bytes(mask_row * h)
    fields = (1, 32) if kind == 1 else hotspot
    entry = struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, fields[0], fields[1], len(dib), 6 + 16)
    return struct.pack("<HHH", 0, kind, 1) + entry + dib


def main(folder):
    files = {"quarters.tga": tga(64, 48), "quarters.ico": icon(48, 48, 1), "quarters.cur": icon(32, 32, 2, (3, 2))}
    for name, data in files.items():
        with open(f"{folder}/{name}", "wb") as f:
            f.write(data)
        with Image.open(f"{folder}/{name}") as im:
            im = im.convert("RGB")
            w, h = im.size
            corners = [im.getpixel((x, y)) for y in (0, h - 1) for x in (0, w - 1)]
        print(name, w, h, " ".join(",".join(map(str, c)) for c in corners))


if __name__ == "__main__":
    main(sys.argv[1])
