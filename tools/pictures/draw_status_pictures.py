#!/usr/bin/python3
"""Draws the configuration-status pictures and the logo of resources/pictures.

Each picture is drawn at four times its size and averaged down, so edges are smooth. Run it
from the source folder: python3 tools/pictures/draw_status_pictures.py
"""
import math
import struct
import zlib

SCALE = 4


def write_png(path, width, height, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def render(size, shade):
    """shade(x, y) in picture units -> (r, g, b, a) or None; averaged over SCALE x SCALE samples."""
    pixels = []
    for y in range(size):
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SCALE):
                for sx in range(SCALE):
                    c = shade(x + (sx + 0.5) / SCALE, y + (sy + 0.5) / SCALE)
                    if c:
                        a = c[3] / 255.0
                        for i in range(3):
                            acc[i] += c[i] * a
                        acc[3] += a
            n = SCALE * SCALE
            alpha = acc[3] / n
            if acc[3] > 0:
                pixels += [round(acc[i] / acc[3]) for i in range(3)] + [round(alpha * 255)]
            else:
                pixels += [0, 0, 0, 0]
    return pixels


def status_picture(fill, mark):
    size = 24
    centre, radius = size / 2, size / 2 - 1

    def shade(x, y):
        d = math.hypot(x - centre, y - centre)
        if d > radius:
            return None
        for (ax, ay, bx, by) in mark:
            if segment_distance(x, y, ax, ay, bx, by) < 1.6:
                return (255, 255, 255, 255)
        if d > radius - 1.2:
            return tuple(int(c * 0.7) for c in fill) + (255,)
        return fill + (255,)

    return size, render(size, shade)


def logo_picture():
    width = 48

    def shade(x, y):
        # A rounded square in the program's blue with a white "Z" stroke.
        m, r = 2.0, 8.0
        cx = min(max(x, m + r), width - m - r)
        cy = min(max(y, m + r), width - m - r)
        if math.hypot(x - cx, y - cy) > r:
            return None
        strokes = [(13, 14, 35, 14), (35, 14, 13, 34), (13, 34, 35, 34)]
        if any(segment_distance(x, y, *s) < 2.6 for s in strokes):
            return (255, 255, 255, 255)
        return (0, 84, 159, 255)

    return width, render(width, shade)


def main():
    check = [(6.5, 12.5, 10.5, 16.5), (10.5, 16.5, 17.5, 8.0)]
    cross = [(8, 8, 16, 16), (16, 8, 8, 16)]
    question = [(9, 9, 12, 7), (12, 7, 15, 9), (15, 9, 12, 13), (12, 13, 12, 14.5), (12, 17.5, 12, 17.6)]
    pictures = {
        "configuration_unchecked": status_picture((255, 150, 0), question),
        "configuration_confirmed": status_picture((0, 150, 60), check),
        "configuration_not_valid": status_picture((208, 0, 25), cross),
        "logo": logo_picture(),
    }
    for name, (size, pixels) in pictures.items():
        write_png("resources/pictures/%s.png" % name, size, size, pixels)


if __name__ == "__main__":
    main()
