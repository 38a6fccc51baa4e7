#!/usr/bin/env python3
"""The slideshow programs of the player's bound check: makes the program
whose album picture is a hostile file from one the builder wrote, and reads
the screenshots of a program running: per shot, which slide colours show
and whether the player's note does (a box in the system's tip background,
NOTE as "R G B", the prefix's InfoWindow colour).

    check.py swap-album PROGRAM OUT PICTURE   (entry 2 replaced by PICTURE)
    check.py frames NOTE slides PROGRAM SHOT...  (shot k: slide k)
    check.py frames NOTE album PROGRAM SHOT...   (shot 0: the album picture's
                                                  note; shot k: slide k - 1)
    check.py names PROGRAM                       (the slides' names in entry
                                                  order, one a line)
"""
import contextlib
import io
import os
import struct
import sys

from PIL import Image, ImageChops, ImageFilter

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from slideshow_program import kind, payload  # noqa: E402


def swap_album(program, out, picture):
    data = open(program, "rb").read()
    length = struct.unpack("<i", data[-4:])[0]
    version = data[length - 1 + 3]
    entries = payload(program)
    entries[2] = (entries[2][0], open(picture, "rb").read())
    body = b"".join(struct.pack("<H", len(n.encode("gbk"))) + n.encode("gbk") + struct.pack("<i", len(d)) + d
                    for n, d in entries)
    header = b"PKZ" + bytes([version]) + struct.pack("<ih", len(entries), 15) + \
        struct.pack("<i", sum(len(d) for _, d in entries))
    open(out, "wb").write(data[:length - 1] + header + body + struct.pack("<i", length))
    payload(out)
    return 0


def seen(shot, note):
    """The slide colours and the note a screenshot shows."""
    img = Image.open(shot).convert("RGB")
    # The note: a solid block of its background, 7 x 7 pixels at least (its
    # padding is 10); nothing else on the screen is that colour so widely.
    masks = [band.point(lambda v, c=c: 255 if v == c else 0) for band, c in zip(img.split(), note)]
    block = ImageChops.multiply(ImageChops.multiply(masks[0], masks[1]), masks[2]).filter(ImageFilter.MinFilter(7))
    found = {"note"} if block.getbbox() else set()
    # A slide is some 360 x 260 pixels (a sixteenth of that in the reduced
    # shot).
    small = img.resize((img.width // 4, img.height // 4), Image.NEAREST)
    counts = {}
    for rgb in small.getdata():
        k = kind(rgb)
        counts[k] = counts.get(k, 0) + 1
    return found | {k for k in ("red", "blue") if counts.get(k, 0) >= 2000}


def slide_kinds(program):
    entries = payload(program)
    kinds = []
    for name, data in entries[3:]:
        k = name.split("-")[1].split(".")[0] if "-" in name else "?"
        kinds.append(k)
    print("slides in entry order:", kinds)
    return kinds


def frames(note, first, program, shots):
    """Shot k shows slide k ("slides") or, after the album picture's note in
    shot 0, slide k - 1 ("album"), cyclically: the hostile slide as the note
    alone, the others in their colour without it."""
    kinds = slide_kinds(program)
    expected = (["note"] if first == "album" else []) + kinds
    failed = 0
    for k, shot in enumerate(shots):
        want = expected[k] if k < len(expected) else kinds[(k - len(expected)) % len(kinds)]
        if not os.path.exists(shot):  # the run was ended before this frame
            print(f"shot {k}: none taken FAIL")
            failed += 1
            continue
        got = seen(shot, note)
        ok = got == {"note"} if want in ("note", "huge") else got == {want}
        print(f"shot {k}: expected {'the note' if want in ('note', 'huge') else want}, seen {sorted(got)}",
              "ok" if ok else "FAIL")
        failed += 0 if ok else 1
    return 1 if failed else 0


if __name__ == "__main__":
    command = sys.argv[1]
    if command == "swap-album":
        sys.exit(swap_album(*sys.argv[2:5]))
    if command == "names":
        with contextlib.redirect_stdout(io.StringIO()):  # payload() tells what it read
            entries = payload(sys.argv[2])
        print("\n".join(name for name, _ in entries[3:]))
        sys.exit(0)
    sys.exit(frames(tuple(int(v) for v in sys.argv[2].split()), sys.argv[3], sys.argv[4], sys.argv[5:]))
