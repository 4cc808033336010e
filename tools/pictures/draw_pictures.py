#!/usr/bin/env python3
"""Draws the program's own pictures into resources/pictures/ (PNG, RGBA), with the standard
library alone.

Three kinds of picture, each drawn at four times its size and averaged down so that edges are
smooth:
- the tool buttons' pictograms (32 x 32), painted on a fine grid (`GridCanvas`);
- the drill dialog's and the 3D preview's pictures, shapes laid over each other (`ShapeCanvas`);
- the configuration-status pictures and the logo, a colour function of the position (`render`).

Run it again after changing a drawing; CMake embeds every PNG of that folder (re-run cmake after
adding a file):
    python3 tools/pictures/draw_pictures.py [output folder] [picture name ...]
"""
import math
import os
import struct
import sys
import zlib

FINE = 4  # samples per pixel and axis


def png_bytes(width, height, rows):
    """An RGBA PNG file of the given rows (bytes, four per pixel)."""
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def render(width, height, shade):
    """The PNG of shade(x, y) -> (r, g, b, a) or None, in picture units, averaged over FINE x FINE
    samples weighted by their alpha."""
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(FINE):
                for sx in range(FINE):
                    c = shade(x + (sx + 0.5) / FINE, y + (sy + 0.5) / FINE)
                    if c:
                        a = c[3] / 255.0
                        for i in range(3):
                            acc[i] += c[i] * a
                        acc[3] += a
            if acc[3] > 0:
                row += bytes([round(acc[i] / acc[3]) for i in range(3)] + [round(acc[3] / (FINE * FINE) * 255)])
            else:
                row += b"\0\0\0\0"
        rows.append(bytes(row))
    return png_bytes(width, height, rows)


# The tool buttons' pictograms.

SIZE = 32
N = SIZE * FINE

INK = (45, 62, 80)        # dark slate: outlines
BLUE = (30, 110, 190)
PAPER = (250, 250, 250)
ORANGE = (235, 130, 20)
GREEN = (40, 150, 70)
GREY = (150, 160, 170)


class GridCanvas:
    """A tool-button picture: SIZE x SIZE pixels painted on a FINE-times finer grid, later paint
    covering earlier paint (None erases); each pixel is the average of its fine cells."""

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
        rows = []
        for y in range(SIZE):
            row = bytearray()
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
                    row += bytes((r // a, g // a, b // a, a * 255 // (FINE * FINE)))
                else:
                    row += b"\0\0\0\0"
            rows.append(bytes(row))
        return png_bytes(SIZE, SIZE, rows)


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


def intranet_search(c):
    # A magnifying glass over a page: the search in the maker's own network and its tools.
    page(c, 4, 2, 21, 26, 5)
    for y in (9, 13, 17):
        c.line((7, y), (15, y), 1.2, BLUE)
    c.line((22, 22), (29, 29), 3.4, INK)
    c.disc(18, 18, 7, (200, 228, 250))
    c.ring(18, 18, 7, 2.2, INK)


TOOL_PICTURES = {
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
    "intranet_search": intranet_search,
}


# The drill dialog's and the 3D preview's pictures.

STEEL = (150, 160, 172, 255)
STEEL_LIGHT = (196, 204, 214, 255)
STEEL_DARK = (96, 106, 120, 255)
MARK_BLUE = (0, 102, 170, 255)
WHITE = (255, 255, 255, 255)
BLACK = (30, 30, 30, 255)


class ShapeCanvas:
    """Shapes are (test(x, y) -> bool, colour) painted in order; later shapes cover earlier ones."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.shapes = []

    def add(self, test, colour):
        self.shapes.append((test, colour))

    def rect(self, x0, y0, x1, y1, colour):
        self.add(lambda x, y: x0 <= x <= x1 and y0 <= y <= y1, colour)

    def circle(self, cx, cy, r, colour):
        self.add(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour)

    def ring(self, cx, cy, r0, r1, colour, gap=None):
        def test(x, y):
            d = math.hypot(x - cx, y - cy)
            if not r0 <= d <= r1:
                return False
            if gap is None:
                return True
            a = math.degrees(math.atan2(cy - y, x - cx)) % 360
            return not (gap[0] <= a <= gap[1])
        self.add(test, colour)

    def polygon(self, points, colour):
        def test(x, y):
            inside = False
            n = len(points)
            for i in range(n):
                (xa, ya), (xb, yb) = points[i], points[(i + 1) % n]
                if (ya > y) != (yb > y) and x < (xb - xa) * (y - ya) / (yb - ya) + xa:
                    inside = not inside
            return inside
        self.add(test, colour)

    def line(self, xa, ya, xb, yb, width, colour):
        length = math.hypot(xb - xa, yb - ya)

        def test(x, y):
            t = max(0.0, min(1.0, ((x - xa) * (xb - xa) + (y - ya) * (yb - ya)) / (length * length)))
            return math.hypot(x - (xa + t * (xb - xa)), y - (ya + t * (yb - ya))) <= width / 2
        self.add(test, colour)

    def png(self):
        def shade(x, y):
            colour = None
            for test, c in self.shapes:
                if test(x, y):
                    colour = c
            return colour

        return render(self.width, self.height, shade)


def drill_template():
    """A flat mounting plate seen from above with its drill holes and centre marks."""
    c = ShapeCanvas(120, 120)
    c.rect(14, 24, 106, 96, STEEL_DARK)
    c.rect(16, 26, 104, 94, STEEL_LIGHT)
    for hx, hy in ((30, 40), (90, 40), (30, 80), (90, 80)):
        c.circle(hx, hy, 7, WHITE)
        c.ring(hx, hy, 7, 8.5, STEEL_DARK)
        c.line(hx - 11, hy, hx + 11, hy, 1, MARK_BLUE)
        c.line(hx, hy - 11, hx, hy + 11, 1, MARK_BLUE)
    c.circle(60, 60, 13, WHITE)
    c.ring(60, 60, 13, 14.5, STEEL_DARK)
    c.line(40, 60, 80, 60, 1, MARK_BLUE)
    c.line(60, 40, 60, 80, 1, MARK_BLUE)
    return c


def full_cad_model():
    """A cylinder with its mounting block in a three-quarter view."""
    c = ShapeCanvas(120, 120)
    # block
    c.polygon([(18, 62), (58, 50), (98, 62), (58, 74)], STEEL_LIGHT)
    c.polygon([(18, 62), (58, 74), (58, 100), (18, 88)], STEEL)
    c.polygon([(58, 74), (98, 62), (98, 88), (58, 100)], STEEL_DARK)
    # barrel standing on the block
    c.rect(40, 22, 76, 62, STEEL)
    c.rect(58, 22, 76, 62, STEEL_DARK)
    c.add(lambda x, y: ((x - 58) / 18) ** 2 + ((y - 62) / 6) ** 2 <= 1, STEEL_DARK)
    c.rect(40, 22, 58, 62, STEEL)
    c.add(lambda x, y: ((x - 58) / 18) ** 2 + ((y - 22) / 6) ** 2 <= 1, STEEL_LIGHT)
    # piston rod
    c.rect(55, 8, 61, 22, STEEL_DARK)
    c.add(lambda x, y: ((x - 58) / 3) ** 2 + ((y - 8) / 1.5) ** 2 <= 1, STEEL_LIGHT)
    return c


def update_preview():
    """Two arrows chasing each other round a circle: load the preview again."""
    c = ShapeCanvas(24, 24)
    c.ring(12, 12, 6.5, 9, MARK_BLUE, gap=(60, 110))
    c.polygon([(15.5, 1.5), (22, 6.5), (14, 10)], MARK_BLUE)
    return c


def align_window(docked):
    """A main window with a small window beside it; docked: the small one touches the big one."""
    c = ShapeCanvas(22, 11)
    colour = BLACK if docked else STEEL_DARK
    c.rect(0, 0, 10, 11, colour)
    c.rect(1, 2, 9, 10, WHITE)
    x = 11 if docked else 14
    c.rect(x, 2, x + 7, 9, colour)
    c.rect(x + 1, 4, x + 6, 8, WHITE)
    if not docked:
        c.line(11.5, 5.5, 13.5, 5.5, 1, colour)
    return c


# The configuration-status pictures and the logo.

def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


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

    return render(size, size, shade)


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

    return render(width, width, shade)


def all_pictures():
    """Every picture by name, as a function that returns its PNG bytes."""
    pictures = {}
    for name, draw in TOOL_PICTURES.items():
        def tool_png(draw=draw):
            canvas = GridCanvas()
            draw(canvas)
            return canvas.png()
        pictures[name] = tool_png
    pictures.update({
        "drill_template": lambda: drill_template().png(),
        "full_cad_model": lambda: full_cad_model().png(),
        "update_preview": lambda: update_preview().png(),
        "align_docked": lambda: align_window(True).png(),
        "align_undocked": lambda: align_window(False).png(),
    })
    check = [(6.5, 12.5, 10.5, 16.5), (10.5, 16.5, 17.5, 8.0)]
    cross = [(8, 8, 16, 16), (16, 8, 8, 16)]
    question = [(9, 9, 12, 7), (12, 7, 15, 9), (15, 9, 12, 13), (12, 13, 12, 14.5), (12, 17.5, 12, 17.6)]
    pictures.update({
        "configuration_unchecked": lambda: status_picture((255, 150, 0), question),
        "configuration_confirmed": lambda: status_picture((0, 150, 60), check),
        "configuration_not_valid": lambda: status_picture((208, 0, 25), cross),
        "logo": logo_picture,
    })
    return pictures


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    args = sys.argv[1:]
    folder = os.path.join(here, "..", "..", "resources", "pictures")
    if args and not args[0].isidentifier():
        folder = args.pop(0)
    pictures = all_pictures()
    for name in args or sorted(pictures):
        with open(os.path.join(folder, name + ".png"), "wb") as out:
            out.write(pictures[name]())


if __name__ == "__main__":
    main()
