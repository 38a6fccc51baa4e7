"""What the slideshow checks read from a program the builder wrote: the
entries of the payload it carries (printed as they are read), and which
slide colour a pixel shows.
"""
import struct


def payload(path):
    data = open(path, "rb").read()
    length = struct.unpack("<i", data[-4:])[0]
    archive = data[length - 1:-4]
    assert archive[:3] == b"PKZ", "no archive at L - 1"
    count = struct.unpack("<i", archive[4:8])[0]
    pos = struct.unpack("<h", archive[8:10])[0] - 1
    entries = []
    for _ in range(count):
        n = struct.unpack("<H", archive[pos:pos + 2])[0]
        name = archive[pos + 2:pos + 2 + n].decode("gbk", "replace")
        size = struct.unpack("<i", archive[pos + 2 + n:pos + 6 + n])[0]
        entries.append((name, archive[pos + 6 + n:pos + 6 + n + size]))
        pos += 6 + n + size
    print(f"file {len(data)} bytes, L {length}, payload {len(archive)} bytes, {count} entries:",
          ", ".join(name for name, _ in entries))
    return entries


def kind(rgb):
    r, g, b = rgb[:3]
    if r > 200 and g < 60 and b < 60:
        return "red"
    if g > 200 and r < 60 and b < 60:
        return "green"
    if b > 200 and r < 60 and g < 60:
        return "blue"
    return "other%s" % (tuple(rgb[:3]),)
