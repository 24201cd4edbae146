#!/usr/bin/env python3
# Packs a generated terrain file into the terrain fuzz target's input: the
# resource fork's length (4 bytes, big-endian), the fork, then the data fork.
import struct
import sys

terrain, out = sys.argv[1], sys.argv[2]
with open(terrain + ".rsrc", "rb") as f:
    fork = f.read()
with open(terrain, "rb") as f:
    data = f.read()
with open(out, "wb") as f:
    f.write(struct.pack(">I", len(fork)) + fork + data)
