#!/usr/bin/env python3
"""Draws the main window's tool-button pictures (32 x 32 PNG with alpha) into resources/pictures.

The pictures are simple pictograms made of lines, rectangles, circles and polygons, drawn on a
four-times finer grid and averaged down, so that their edges are smooth. Run once after a change:
    python3 tools/draw_tool_pictures.py
"""
import math
import os
import struct
import sys
import zlib

SIZE = 32
FINE = 4
N = SIZE * FINE

INK = (45, 62, 80)        # dark slate: outlines
BLUE = (30, 110, 190)
PAPER = (250, 250, 250)
ORANGE = (235, 130, 20)
GREEN = (40, 150, 70)
GREY = (150, 160, 170)


class Canvas:
    def __init__(self):
        self.px = [[None] * N for _ in range(N)]

    def _paint(self, covered, colour, box):
        x0, y0, x1, y1 = box
        for fy in range(max(0, int(y0 * FINE)), min(N, int(math.ceil(y1 * FINE)) + 1)):
            y = (fy + 0.5) / FINE
            row = self.px[fy]
            for fx in range(max(0, int(x0 * FINE)), min(N, int(math.ceil(x1 * FINE)) + 1)):
                if covered((fx + 0.5) / FINE, y):
                    row[fx] = colour  # None erases

    def polygon(self, points, colour):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]

        def inside(x, y):
            hit = False
            j = len(points) - 1
            for i, (xi, yi) in enumerate(points):
                xj, yj = points[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    hit = not hit
                j = i
            return hit

        self._paint(inside, colour, (min(xs), min(ys), max(xs), max(ys)))

    def rect(self, x0, y0, x1, y1, colour):
        self.polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], colour)

    def line(self, a, b, width, colour):
        (ax, ay), (bx, by) = a, b
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy or 1e-9
        half = width / 2.0

        def near(x, y):
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
            px, py = ax + t * dx - x, ay + t * dy - y
            return px * px + py * py <= half * half

        self._paint(near, colour, (min(ax, bx) - half, min(ay, by) - half, max(ax, bx) + half, max(ay, by) + half))

    def lines(self, points, width, colour, closed=False):
        for i in range(len(points) - (0 if closed else 1)):
            self.line(points[i], points[(i + 1) % len(points)], width, colour)

    def frame(self, x0, y0, x1, y1, width, colour):
        self.lines([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], width, colour, closed=True)

    def disc(self, cx, cy, r, colour):
        self._paint(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour, (cx - r, cy - r, cx + r, cy + r))

    def ring(self, cx, cy, r, width, colour):
        lo, hi = r - width / 2.0, r + width / 2.0
        self._paint(lambda x, y: lo * lo <= (x - cx) ** 2 + (y - cy) ** 2 <= hi * hi, colour,
                    (cx - hi, cy - hi, cx + hi, cy + hi))

    def png(self):
        raw = bytearray()
        for y in range(SIZE):
            raw.append(0)
            for x in range(SIZE):
                r = g = b = a = 0
                for fy in range(y * FINE, (y + 1) * FINE):
                    for fx in range(x * FINE, (x + 1) * FINE):
                        c = self.px[fy][fx]
                        if c is not None:
                            r += c[0]
                            g += c[1]
                            b += c[2]
                            a += 1
                if a:
                    raw += bytes((r // a, g // a, b // a, a * 255 // (FINE * FINE)))
                else:
                    raw += b"\0\0\0\0"

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
                chunk(b"IEND", b""))


def page(c, x0=7, y0=3, x1=25, y1=29, fold=6):
    outline = [(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)]
    c.polygon(outline, PAPER)
    c.lines(outline, 1.6, INK, closed=True)
    c.lines([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)], 1.2, INK)


def documentation(c):
    page(c)
    for y in (12, 16, 20, 24):
        c.line((10, y), (22, y), 1.4, BLUE)


def datasheet(c):
    page(c)
    c.frame(10, 11, 22, 25, 1.2, BLUE)
    for y in (15.7, 20.3):
        c.line((10, y), (22, y), 1.0, BLUE)
    c.line((15, 11), (15, 25), 1.0, BLUE)


def reliability_datasheet(c):
    page(c)
    c.lines([(10.5, 18), (14.5, 23), (22, 12)], 2.6, GREEN)


def copy(c):
    page(c, 4, 2, 19, 23, 5)
    page(c, 12, 9, 28, 30, 5)
    for y in (17, 21, 25):
        c.line((15, y), (25, y), 1.2, BLUE)


def cube(c, x, y, s, colour=BLUE):
    d = s * 0.45
    front = [(x, y + d), (x + s, y + d), (x + s, y + d + s), (x, y + d + s)]
    top = [(x, y + d), (x + d, y), (x + d + s, y), (x + s, y + d)]
    side = [(x + s, y + d), (x + d + s, y), (x + d + s, y + s), (x + s, y + d + s)]
    c.polygon(front, (120, 175, 225))
    c.polygon(top, (190, 220, 245))
    c.polygon(side, (80, 140, 200))
    for face in (front, top, side):
        c.lines(face, 1.3, colour, closed=True)


def cad(c):
    cube(c, 5, 5, 16)


def cad_compare(c):
    cube(c, 2, 3, 11)
    cube(c, 15, 14, 11)


def accessories(c):
    # A hexagon nut beside a screw.
    cx, cy, r = 11, 12, 8
    hexagon = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in range(0, 360, 60)]
    c.polygon(hexagon, GREY)
    c.lines(hexagon, 1.4, INK, closed=True)
    c.disc(cx, cy, 3.4, (255, 255, 255))
    c.ring(cx, cy, 3.4, 1.3, INK)
    c.rect(18, 15, 28, 19, GREY)
    c.frame(18, 15, 28, 19, 1.2, INK)
    c.rect(21, 19, 25, 30, GREY)
    c.frame(21, 19, 25, 30, 1.2, INK)
    for y in (22, 25, 28):
        c.line((21, y), (25, y - 1.5), 1.0, INK)


def basket(c):
    body = [(4, 13), (28, 13), (25, 28), (7, 28)]
    c.polygon(body, ORANGE)
    c.lines(body, 1.6, INK, closed=True)
    for x in (11, 16, 21):
        c.line((x, 15.5), (x - (x - 16) * 0.15, 26), 1.3, INK)
    c.lines([(9, 13), (13, 4), (19, 4), (23, 13)], 1.8, INK)


def spare_parts(c):
    # A wrench.
    c.line((8, 24), (20, 12), 4.2, GREY)
    c.ring(22.5, 9.5, 5.2, 3.2, GREY)
    c.polygon([(22.5, 9.5), (27, 3.5), (30, 7), (25, 12)], None)
    c.disc(7.5, 24.5, 3.0, GREY)
    c.line((8, 24), (20, 12), 1.0, INK)


def operating_instructions(c):
    # An open book.
    left = [(3, 7), (15.5, 9), (15.5, 28), (3, 26)]
    right = [(16.5, 9), (29, 7), (29, 26), (16.5, 28)]
    for side in (left, right):
        c.polygon(side, PAPER)
        c.lines(side, 1.5, INK, closed=True)
    for y in (13, 17, 21):
        c.line((6, y - 1), (13, y), 1.1, BLUE)
        c.line((19, y), (26, y - 1), 1.1, BLUE)


def compare(c):
    c.rect(3, 6, 12, 27, (190, 220, 245))
    c.frame(3, 6, 12, 27, 1.4, INK)
    c.rect(20, 6, 29, 27, (190, 220, 245))
    c.frame(20, 6, 29, 27, 1.4, INK)
    c.line((13, 12.5), (19, 12.5), 1.6, ORANGE)
    c.polygon([(19.5, 10), (19.5, 15), (22, 12.5)], ORANGE)
    c.line((13, 20.5), (19, 20.5), 1.6, ORANGE)
    c.polygon([(12.5, 18), (12.5, 23), (10, 20.5)], ORANGE)


def show_online(c):
    c.disc(16, 16, 12, (200, 228, 250))
    c.ring(16, 16, 12, 1.6, BLUE)
    c.line((4, 16), (28, 16), 1.2, BLUE)
    c.line((16, 4), (16, 28), 1.2, BLUE)
    for half in (5.5,):
        steps = [(16 + half * math.sin(math.radians(a)), 16 - 12 * math.cos(math.radians(a))) for a in range(0, 181, 15)]
        c.lines(steps, 1.2, BLUE)
        c.lines([(32 - x, y) for x, y in steps], 1.2, BLUE)
    c.line((6, 10), (26, 10), 1.0, BLUE)
    c.line((6, 22), (26, 22), 1.0, BLUE)


def kelmora(c):
    # A circuit: a contact between two wires, with a coil symbol below.
    c.line((3, 9), (11, 9), 1.6, INK)
    c.line((11, 9), (19, 4), 1.6, INK)
    c.line((20, 9), (29, 9), 1.6, INK)
    c.disc(11, 9, 1.8, INK)
    c.disc(20, 9, 1.8, INK)
    c.rect(10, 18, 22, 27, (190, 220, 245))
    c.frame(10, 18, 22, 27, 1.6, BLUE)
    c.line((16, 13), (16, 18), 1.6, INK)
    c.line((3, 22.5), (10, 22.5), 1.6, INK)
    c.line((22, 22.5), (29, 22.5), 1.6, INK)


PICTURES = {
    "accessories": accessories,
    "documentation": documentation,
    "datasheet": datasheet,
    "reliability_datasheet": reliability_datasheet,
    "cad": cad,
    "cad_compare": cad_compare,
    "copy": copy,
    "kelmora": kelmora,
    "basket": basket,
    "spare_parts": spare_parts,
    "operating_instructions": operating_instructions,
    "compare": compare,
    "show_online": show_online,
}


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "pictures")
    names = sys.argv[1:] or sorted(PICTURES)
    for name in names:
        canvas = Canvas()
        PICTURES[name](canvas)
        with open(os.path.join(folder, name + ".png"), "wb") as out:
            out.write(canvas.png())


if __name__ == "__main__":
    main()
