#!/usr/bin/env python3
"""Prints the cjpeg quality whose quantisation tables come closest to a JPEG
file's (djpeg lists both), for files whose tables follow the standard's
scaled example tables. ImageMagick's own estimate (%Q) falls back to 92 for
tables a little coarser than libjpeg's at qualities below 50.
Usage: quality.py FILE.jpg"""
import subprocess
import sys
import tempfile


def tables(jpeg_bytes):
    err = subprocess.run(["djpeg", "-verbose", "-verbose"], input=jpeg_bytes, capture_output=True).stderr.decode()
    out, current = [], None
    for line in err.splitlines():
        if line.startswith("Define Quantization Table"):
            current = []
            out.append(current)
        elif current is not None and line.strip() and line.strip().split()[0].isdigit() and len(current) < 64:
            current.extend(int(v) for v in line.split())
        else:
            current = None
    return out


def main():
    with open(sys.argv[1], "rb") as f:
        seen = tables(f.read())
    best = None
    with tempfile.NamedTemporaryFile(suffix=".ppm") as ppm:
        ppm.write(b"P6 8 8 255\n" + bytes(8 * 8 * 3))
        ppm.flush()
        for q in range(1, 101):
            ref = tables(subprocess.run(["cjpeg", "-quality", str(q), "-baseline", ppm.name],
                                        capture_output=True).stdout)
            d = sum(abs(a - b) for s, r in zip(seen, ref) for a, b in zip(s, r))
            if best is None or d < best[0]:
                best = (d, q)
    print(best[1])


main()
