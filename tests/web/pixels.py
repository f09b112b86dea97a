"""Reads the 8-bit RGB and RGBA PNG files a browser screenshot produces, with zlib alone."""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


class Image:
    def __init__(self, width, height, channels, rows):
        self.width = width
        self.height = height
        self.channels = channels
        self.rows = rows  # one bytes object per row, `channels` bytes per pixel

    def pixel(self, x, y):
        """The (r, g, b) of a pixel."""
        start = x * self.channels
        return tuple(self.rows[y][start:start + 3])

    def colours(self, step=1):
        """The set of distinct (r, g, b) values, sampling every `step`-th pixel both ways."""
        seen = set()
        for y in range(0, self.height, step):
            row = self.rows[y]
            for x in range(0, self.width, step):
                start = x * self.channels
                seen.add(bytes(row[start:start + 3]))
        return seen

    def region_colours(self, left, top, right, bottom, step=1):
        """Distinct colours inside the box [left, right) x [top, bottom)."""
        return Image(right - left, bottom - top, self.channels,
                     [row[left * self.channels:right * self.channels] for row in self.rows[top:bottom]]).colours(step)


def decode(data):
    """The image of a PNG file's bytes; ValueError for anything but a non-interlaced 8-bit
    RGB or RGBA image."""
    if not data.startswith(SIGNATURE):
        raise ValueError("not a PNG file")
    offset = len(SIGNATURE)
    header = None
    compressed = bytearray()
    while offset < len(data):
        length, kind = struct.unpack(">I4s", data[offset:offset + 8])
        body = data[offset + 8:offset + 8 + length]
        offset += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            break
    if header is None:
        raise ValueError("PNG file without a header")
    width, height, depth, colour_type, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour_type)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"unsupported PNG: depth {depth}, colour type {colour_type}, interlace {interlace}")
    raw = zlib.decompress(bytes(compressed))
    stride = width * channels
    rows = []
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        row = bytearray(raw[start + 1:start + 1 + stride])
        _unfilter(kind, row, previous, channels)
        rows.append(bytes(row))
        previous = row
    return Image(width, height, channels, rows)


def _unfilter(kind, row, previous, bpp):
    if kind == 0:
        return
    if kind == 1:
        for i in range(bpp, len(row)):
            row[i] = (row[i] + row[i - bpp]) & 0xFF
    elif kind == 2:
        for i in range(len(row)):
            row[i] = (row[i] + previous[i]) & 0xFF
    elif kind == 3:
        for i in range(len(row)):
            left = row[i - bpp] if i >= bpp else 0
            row[i] = (row[i] + ((left + previous[i]) >> 1)) & 0xFF
    elif kind == 4:
        for i in range(len(row)):
            a = row[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            predictor = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
            row[i] = (row[i] + predictor) & 0xFF
    else:
        raise ValueError(f"unknown PNG row filter {kind}")


def share_differing(first, second, tolerance):
    """The share of pixels whose largest channel difference between two images of one size
    exceeds `tolerance`, and a grey image of the differences (brighter is more different)."""
    if (first.width, first.height) != (second.width, second.height):
        raise ValueError(f"sizes differ: {first.width}x{first.height} and {second.width}x{second.height}")
    differing = 0
    rows = []
    for y in range(first.height):
        a, b = first.rows[y], second.rows[y]
        row = bytearray()
        for x in range(first.width):
            i, j = x * first.channels, x * second.channels
            gap = max(abs(a[i] - b[j]), abs(a[i + 1] - b[j + 1]), abs(a[i + 2] - b[j + 2]))
            differing += gap > tolerance
            row += bytes((min(255, gap * 3),)) * 3
        rows.append(bytes(row))
    return differing / (first.width * first.height), Image(first.width, first.height, 3, rows)


def encode(image):
    """The PNG file bytes of an image (filter 0, zlib level 6)."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    colour_type = {3: 2, 4: 6}[image.channels]
    header = struct.pack(">IIBBBBB", image.width, image.height, 8, colour_type, 0, 0, 0)
    raw = b"".join(b"\0" + row for row in image.rows)
    return SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b"")
