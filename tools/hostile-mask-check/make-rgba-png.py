#!/usr/bin/env python3
# A real RGBA PNG of SIDE x SIDE pixels of one colour, (40, 160, 90, 128):
# every row the same, so deflate holds it at nearly its largest ratio
# (16384 x 16384 in about 1 MB). Written as it is deflated, row by row.
#   make-rgba-png.py FILE SIDE
import struct
import sys
import zlib


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def main():
    path, side = sys.argv[1], int(sys.argv[2])
    deflate = zlib.compressobj(9)
    row = b"\0" + bytes([40, 160, 90, 128]) * side
    data = b"".join(deflate.compress(row) for _ in range(side)) + deflate.flush()
    header = struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) + chunk(b"IEND", b""))


main()
