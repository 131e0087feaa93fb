"""PNG files that decode quickly.

Every image is a smooth gradient or a flat panel, which deflate compresses well with
no row filter at all; without filters the decoder only inflates and copies rows, and
deflate's fastest level leaves long matches that inflate quickly. The program decodes
the large panels at every start, so this encoding is chosen for decoding speed, not
for the smallest file. The bytes depend only on the pixels and zlib's output for
them, so they are the same on every run.
"""

import struct
import zlib

import numpy as np

SIGNATURE = b"\x89PNG\r\n\x1a\n"
LEVEL = 1


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def encode(image):
    """An 8-bit RGB or RGBA PIL image as PNG bytes: filter type 0 on every row, zlib level 1."""
    colour_type = {"RGB": 2, "RGBA": 6}[image.mode]
    pixels = np.asarray(image, dtype=np.uint8)
    height, width = pixels.shape[:2]
    rows = pixels.reshape(height, -1)
    raw = np.concatenate([np.zeros((height, 1), np.uint8), rows], axis=1).tobytes()
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    return SIGNATURE + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(raw, LEVEL)) + _chunk(b"IEND", b"")
