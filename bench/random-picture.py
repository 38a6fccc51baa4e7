# Writes a random opaque RGBA picture as a PAM file, the effects' test
# picture in the bench scripts.
#   python3 bench/random-picture.py OUT.pam [WIDTH HEIGHT]   (4000 x 3000)
import os
import sys

out = sys.argv[1]
w, h = (int(sys.argv[2]), int(sys.argv[3])) if len(sys.argv) > 3 else (4000, 3000)
px = bytearray(os.urandom(w * h * 4))
px[3::4] = b"\xff" * (w * h)
with open(out, "wb") as f:
    f.write(b"P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (w, h))
    f.write(px)
