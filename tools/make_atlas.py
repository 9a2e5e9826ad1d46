#!/usr/bin/env python3
"""Draws the UI sprites of the game windows into assets/Atlas/ (PNG, RGBA).

Every image is built from simple shapes (circles, ellipses, rounded rectangles, polygons, thick lines) with
one pixel of anti-aliasing, so the output is the same on every run. Python 3 standard library only.

    python3 tools/make_atlas.py [--out assets/Atlas]

Sets written: "UI" (attribute icons and window chrome) and "UI/product" (products, sale-price icons, the
packs of the new-product window).
"""

import argparse
import math
import os
import struct
import zlib

# ---------------------------------------------------------------------------------------------------------
# Raster


class Canvas:
    """An RGBA image of floats (straight alpha) with a drawing transform from design units to pixels."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]
        self.ox, self.oy, self.scale = 0.0, 0.0, 1.0

    def place(self, ox, oy, scale):
        """Design point (x, y) now lands on pixel (ox + x * scale, oy + y * scale)."""
        self.ox, self.oy, self.scale = ox, oy, scale

    def blend(self, index, color, coverage):
        r, g, b, a = color
        sa = a * coverage
        if sa <= 0.0:
            return
        p = self.pixels[index]
        da = p[3]
        oa = sa + da * (1.0 - sa)
        if oa <= 0.0:
            return
        for c in range(3):
            p[c] = (color[c] * sa + p[c] * da * (1.0 - sa)) / oa
        p[3] = oa

    def fill(self, sdf, bounds, color):
        """Fills where the signed distance (in pixels, negative inside) says, over the pixel bounds."""
        x0, y0, x1, y1 = bounds
        x0 = max(0, int(math.floor(x0)) - 1)
        y0 = max(0, int(math.floor(y0)) - 1)
        x1 = min(self.width, int(math.ceil(x1)) + 1)
        y1 = min(self.height, int(math.ceil(y1)) + 1)
        for y in range(y0, y1):
            py = y + 0.5
            row = y * self.width
            for x in range(x0, x1):
                d = sdf(x + 0.5, py)
                coverage = 0.5 - d
                if coverage <= 0.0:
                    continue
                self.blend(row + x, color, 1.0 if coverage >= 1.0 else coverage)

    # Shapes in design units -----------------------------------------------------------------------------

    def _pt(self, x, y):
        return self.ox + x * self.scale, self.oy + y * self.scale

    def circle(self, cx, cy, r, color):
        px, py = self._pt(cx, cy)
        pr = r * self.scale
        self.fill(lambda x, y: math.hypot(x - px, y - py) - pr, (px - pr, py - pr, px + pr, py + pr), color)

    def ellipse(self, cx, cy, rx, ry, color, ry_bottom=None):
        """An ellipse; with ry_bottom the lower half has its own radius (an egg)."""
        px, py = self._pt(cx, cy)
        prx, pry = rx * self.scale, ry * self.scale
        pryb = (ry_bottom if ry_bottom is not None else ry) * self.scale

        def sdf(x, y):
            dx = x - px
            dy = y - py
            ryy = pryb if dy > 0 else pry
            k0 = math.hypot(dx / prx, dy / ryy)
            k1 = math.hypot(dx / (prx * prx), dy / (ryy * ryy))
            if k1 == 0.0:
                return -min(prx, ryy)
            return k0 * (k0 - 1.0) / k1

        self.fill(sdf, (px - prx, py - pry, px + prx, py + pryb), color)

    def egg(self, cx, cy, r, color, outline=None, width=3.0):
        """An upright egg of half-width r centred at (cx, cy)."""
        if outline:
            self.ellipse(cx, cy, r + width, r * 1.38 + width, outline, ry_bottom=r * 1.05 + width)
        self.ellipse(cx, cy, r, r * 1.38, color, ry_bottom=r * 1.05)

    def rrect(self, x0, y0, x1, y1, radius, color):
        px0, py0 = self._pt(x0, y0)
        px1, py1 = self._pt(x1, y1)
        pr = min(radius * self.scale, (px1 - px0) / 2.0, (py1 - py0) / 2.0)
        cx, cy = (px0 + px1) / 2.0, (py0 + py1) / 2.0
        hx, hy = (px1 - px0) / 2.0 - pr, (py1 - py0) / 2.0 - pr

        def sdf(x, y):
            qx = abs(x - cx) - hx
            qy = abs(y - cy) - hy
            outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
            return outside + min(max(qx, qy), 0.0) - pr

        # Rows away from the corners are plain spans: only their two end pixels need a coverage.
        xa = max(0, int(math.floor(px0)) - 1)
        xb = min(self.width, int(math.ceil(px1)) + 1)
        ya = max(0, int(math.floor(py0)) - 1)
        yb = min(self.height, int(math.ceil(py1)) + 1)
        band_top = int(math.ceil(py0 + pr)) + 1
        band_bottom = int(math.floor(py1 - pr)) - 1
        for y in range(ya, yb):
            row = y * self.width
            if band_top <= y < band_bottom:
                for x in range(xa, xb):
                    center = x + 0.5
                    coverage = min(center - px0 + 0.5, px1 - center + 0.5, py1 - (y + 0.5) + 0.5,
                                   (y + 0.5) - py0 + 0.5, 1.0)
                    if coverage > 0.0:
                        self.blend(row + x, color, coverage)
                continue
            py = y + 0.5
            for x in range(xa, xb):
                coverage = 0.5 - sdf(x + 0.5, py)
                if coverage > 0.0:
                    self.blend(row + x, color, min(coverage, 1.0))

    def polygon(self, points, color):
        pts = [self._pt(x, y) for x, y in points]
        n = len(pts)

        def sdf(x, y):
            d = float("inf")
            inside = False
            j = n - 1
            for i in range(n):
                ax, ay = pts[i]
                bx, by = pts[j]
                ex, ey = bx - ax, by - ay
                wx, wy = x - ax, y - ay
                ee = ex * ex + ey * ey
                t = 0.0 if ee == 0.0 else max(0.0, min(1.0, (wx * ex + wy * ey) / ee))
                dx, dy = wx - ex * t, wy - ey * t
                d = min(d, dx * dx + dy * dy)
                if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                    inside = not inside
                j = i
            d = math.sqrt(d)
            return -d if inside else d

        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        self.fill(sdf, (min(xs), min(ys), max(xs), max(ys)), color)

    def line(self, x0, y0, x1, y1, width, color):
        ax, ay = self._pt(x0, y0)
        bx, by = self._pt(x1, y1)
        hw = width * self.scale / 2.0
        ex, ey = bx - ax, by - ay
        ee = ex * ex + ey * ey

        def sdf(x, y):
            wx, wy = x - ax, y - ay
            t = 0.0 if ee == 0.0 else max(0.0, min(1.0, (wx * ex + wy * ey) / ee))
            return math.hypot(wx - ex * t, wy - ey * t) - hw

        self.fill(sdf, (min(ax, bx) - hw, min(ay, by) - hw, max(ax, bx) + hw, max(ay, by) + hw), color)

    def ring(self, cx, cy, r, width, color):
        px, py = self._pt(cx, cy)
        pr = r * self.scale
        hw = width * self.scale / 2.0
        self.fill(lambda x, y: abs(math.hypot(x - px, y - py) - pr) - hw,
                  (px - pr - hw, py - pr - hw, px + pr + hw, py + pr + hw), color)

    # Output ---------------------------------------------------------------------------------------------

    def png(self):
        raw = bytearray()
        for y in range(self.height):
            raw.append(0)
            for x in range(self.width):
                r, g, b, a = self.pixels[y * self.width + x]
                raw.extend(int(round(max(0.0, min(1.0, v)) * 255.0)) for v in (r, g, b, a))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
                chunk(b"IEND", b""))


def rgb(hex_text, alpha=1.0):
    v = int(hex_text.lstrip("#"), 16)
    return ((v >> 16) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0, alpha)


# ---------------------------------------------------------------------------------------------------------
# Palette

INK = rgb("5a3a1e")          # outlines: dark brown
EGG = rgb("fff6e4")
EGG_SHADE = rgb("f1dfbf")
YOLK = rgb("ffc21a")
YOLK_DARK = rgb("f29b0c")
WHITE = rgb("ffffff")
GLASS = rgb("d8f0fb")
GOLD = rgb("ffcc33")
GOLD_DARK = rgb("d98e04")
GREEN = rgb("4cbb3c")
GREEN_DARK = rgb("2f8a24")
RED = rgb("e2483d")
RED_DARK = rgb("a82a22")
BLUE = rgb("3d8fe0")
BLUE_DARK = rgb("2460a8")
BROWN = rgb("b06a2c")
BROWN_DARK = rgb("7d4519")
CREAM = rgb("fff3d6")
GRAY = rgb("9a9a9a")

# ---------------------------------------------------------------------------------------------------------
# Pieces drawn in a 128 x 128 design box


def up_arrow(c, cx, cy, s, color=GREEN, outline=GREEN_DARK):
    """A fat upward arrow of height 2s centred on (cx, cy)."""
    def shape(grow):
        return [(cx, cy - s - grow), (cx + s * 0.9 + grow, cy - s * 0.05 + grow * 0.4),
                (cx + s * 0.38 + grow, cy - s * 0.05 + grow * 0.4), (cx + s * 0.38 + grow, cy + s + grow),
                (cx - s * 0.38 - grow, cy + s + grow), (cx - s * 0.38 - grow, cy - s * 0.05 + grow * 0.4),
                (cx - s * 0.9 - grow, cy - s * 0.05 + grow * 0.4)]
    c.polygon(shape(3.0), outline)
    c.polygon(shape(0.0), color)


def coin(c, cx, cy, r):
    c.circle(cx, cy, r + 3, GOLD_DARK)
    c.circle(cx, cy, r, GOLD)
    c.ring(cx, cy, r * 0.72, max(2.0, r * 0.1), GOLD_DARK)
    # An embossed star.
    star = []
    for i in range(10):
        angle = -math.pi / 2 + i * math.pi / 5
        rr = r * 0.48 if i % 2 == 0 else r * 0.2
        star.append((cx + rr * math.cos(angle), cy + rr * math.sin(angle)))
    c.polygon(star, GOLD_DARK)


def house(c):
    c.polygon([(14, 58), (64, 16), (114, 58)], RED_DARK)
    c.rrect(24, 52, 104, 114, 4, INK)
    c.rrect(28, 55, 100, 110, 3, RED)
    c.polygon([(8, 62), (64, 12), (120, 62), (112, 68), (64, 26), (16, 68)], INK)
    c.polygon([(12, 60), (64, 16), (116, 60), (110, 64), (64, 24), (18, 64)], WHITE)
    c.rrect(50, 70, 78, 110, 12, INK)
    c.rrect(53, 73, 75, 110, 10, CREAM)
    c.egg(64, 94, 7, EGG, INK, 2)
    c.rrect(32, 64, 46, 78, 2, CREAM)
    c.rrect(82, 64, 96, 78, 2, CREAM)
    c.rrect(16, 110, 112, 118, 3, BROWN_DARK)


def eggs(c):
    c.egg(42, 74, 22, EGG, INK)
    c.egg(86, 74, 22, EGG, INK)
    c.egg(64, 56, 24, EGG, INK)
    c.ellipse(56, 44, 6, 9, WHITE)


def claw(c):
    c.rrect(56, 4, 72, 40, 4, INK)
    c.rrect(59, 4, 69, 40, 3, GRAY)
    c.circle(64, 44, 12, INK)
    c.circle(64, 44, 9, rgb("c9c9c9"))
    c.line(56, 48, 34, 72, 12, INK)
    c.line(34, 72, 44, 102, 12, INK)
    c.line(72, 48, 94, 72, 12, INK)
    c.line(94, 72, 84, 102, 12, INK)
    c.line(56, 48, 34, 72, 7, rgb("c9c9c9"))
    c.line(34, 72, 44, 102, 7, rgb("c9c9c9"))
    c.line(72, 48, 94, 72, 7, rgb("c9c9c9"))
    c.line(94, 72, 84, 102, 7, rgb("c9c9c9"))
    c.egg(64, 86, 15, EGG, INK, 2.5)


def eggs_limit(c):
    c.egg(38, 52, 14, EGG, INK, 2.5)
    c.egg(64, 48, 14, EGG, INK, 2.5)
    c.egg(90, 52, 14, EGG, INK, 2.5)
    c.rrect(12, 62, 116, 116, 8, INK)
    c.rrect(16, 66, 112, 112, 6, BROWN)
    c.line(24, 80, 104, 80, 4, BROWN_DARK)
    c.line(24, 96, 104, 96, 4, BROWN_DARK)
    up_arrow(c, 100, 34, 20)


def steps(c):
    c.rrect(10, 86, 46, 118, 4, INK)
    c.rrect(13, 89, 43, 115, 3, BLUE)
    c.rrect(46, 62, 82, 118, 4, INK)
    c.rrect(49, 65, 79, 115, 3, BLUE)
    c.rrect(82, 38, 118, 118, 4, INK)
    c.rrect(85, 41, 115, 115, 3, BLUE)
    c.line(18, 70, 70, 22, 12, GREEN_DARK)
    c.line(18, 70, 70, 22, 7, GREEN)
    c.polygon([(58, 10), (86, 8), (82, 36)], GREEN_DARK)
    c.polygon([(62, 13), (82, 12), (79, 31)], GREEN)


def cracked_egg(c):
    """An egg split in two halves over a bowl with its yolk: the processing machine's work."""
    c.ellipse(64, 92, 52, 24, INK)
    c.ellipse(64, 90, 48, 20, rgb("7fb8e6"))
    c.ellipse(64, 84, 40, 12, WHITE)
    c.circle(64, 84, 11, YOLK)
    c.polygon([(16, 44), (26, 22), (44, 12), (52, 28), (44, 38), (52, 50), (40, 58), (22, 56)], INK)
    c.polygon([(21, 44), (29, 26), (42, 18), (47, 29), (40, 38), (47, 49), (39, 53), (25, 52)], EGG)
    c.polygon([(112, 44), (102, 22), (84, 12), (78, 26), (86, 36), (78, 48), (90, 58), (106, 56)], INK)
    c.polygon([(107, 44), (99, 26), (86, 18), (83, 27), (90, 36), (83, 47), (91, 53), (103, 52)], EGG)
    c.circle(64, 62, 7, YOLK)
    c.circle(64, 62, 4, rgb("ffe27a"))


def jar(c, fill, lid, lid_dark):
    c.rrect(30, 30, 98, 120, 16, INK)
    c.rrect(34, 34, 94, 116, 13, GLASS)
    c.rrect(38, 56, 90, 112, 10, fill)
    c.rrect(42, 40, 50, 100, 4, rgb("ffffff", 0.7))
    c.rrect(26, 12, 102, 36, 6, INK)
    c.rrect(30, 15, 98, 33, 4, lid)
    c.line(36, 24, 92, 24, 3, lid_dark)


def white_jar(c):
    jar(c, WHITE, rgb("7fb8e6"), BLUE_DARK)


def yolk_jar(c):
    jar(c, YOLK, rgb("f08a24"), rgb("b55a0c"))


def lightning(c):
    c.circle(64, 64, 58, BLUE_DARK)
    c.circle(64, 64, 53, BLUE)
    bolt = [(72, 12), (34, 70), (60, 70), (50, 116), (94, 52), (66, 52), (80, 12)]
    c.polygon([(x + (x - 64) * 0.08, y + (y - 64) * 0.08) for x, y in bolt], INK)
    c.polygon(bolt, YOLK)


def income(c):
    coin(c, 52, 80, 34)
    coin(c, 52, 58, 34)
    up_arrow(c, 98, 56, 26)


def video(c):
    c.rrect(8, 24, 120, 104, 16, rgb("6a3fb5"))
    c.rrect(14, 30, 114, 98, 12, rgb("8a5fd8"))
    c.polygon([(50, 42), (50, 86), (88, 64)], WHITE)


def arrow_right(c):
    c.polygon([(10, 46), (70, 46), (70, 24), (118, 64), (70, 104), (70, 82), (10, 82)], GREEN_DARK)
    c.polygon([(16, 52), (76, 52), (76, 37), (108, 64), (76, 91), (76, 76), (16, 76)], GREEN)


def close_button(c):
    c.circle(64, 64, 60, RED_DARK)
    c.circle(64, 64, 54, RED)
    c.line(42, 42, 86, 86, 16, WHITE)
    c.line(86, 42, 42, 86, 16, WHITE)


def padlock(c):
    c.circle(64, 64, 60, rgb("f07c1e"))
    c.circle(64, 64, 54, rgb("ffa23c"))
    c.ring(64, 50, 18, 9, INK)
    c.rrect(38, 54, 90, 96, 8, INK)
    c.rrect(42, 58, 86, 92, 6, GOLD)
    c.circle(64, 72, 6, INK)
    c.rrect(61, 72, 67, 84, 2, INK)


def tip_arrow(c):
    """The edge marker's pointer: a triangle at the right edge of the box, turned about the centre."""
    c.polygon([(94, 44), (122, 64), (94, 84)], rgb("a34e00"))
    c.polygon([(97, 50), (117, 64), (97, 78)], rgb("ff8c1a"))


def gear(c):
    """The settings button: a cream gear on a round plate of the money bar's browns."""
    c.circle(64, 64, 62, rgb("2e1c0e", 0.95))
    c.circle(64, 64, 57, rgb("5b3a1f", 0.92))
    teeth, outer, inner = 8, 46, 35
    points = []
    for k in range(teeth):
        centre = 2 * math.pi * k / teeth
        for radius, offset in ((inner, -0.30), (outer, -0.19), (outer, 0.19), (inner, 0.30)):
            points.append((64 + radius * math.cos(centre + offset), 64 + radius * math.sin(centre + offset)))
    c.polygon(points, CREAM)
    c.circle(64, 64, 15, rgb("5b3a1f"))


def x2_badge(c):
    """The income boost: a green badge reading "x2"."""
    c.circle(64, 64, 60, GREEN_DARK)
    c.circle(64, 64, 54, GREEN)
    c.circle(64, 56, 44, rgb("69cf57"))
    c.line(22, 46, 52, 84, 13, INK)
    c.line(52, 46, 22, 84, 13, INK)
    c.line(22, 46, 52, 84, 8, WHITE)
    c.line(52, 46, 22, 84, 8, WHITE)
    # The "2": an upper bow, a diagonal down to the left, a flat foot.
    bow = [(66 + 18 * math.cos(math.radians(a)), 52 + 16 * math.sin(math.radians(a)))
           for a in range(200, 381, 30)]
    strokes = list(zip(bow, bow[1:])) + [(bow[-1], (68, 88)), ((68, 88), (106, 88))]
    for width, color in ((13, INK), (8, WHITE)):
        for (x0, y0), (x1, y1) in strokes:
            c.line(x0, y0, x1, y1, width, color)


def cash(c):
    """Free cash: a stack of banknotes with coins in front."""
    for dx, dy in ((10, 14), (4, 26), (-2, 38)):
        c.rrect(14 + dx, 20 + dy, 104 + dx, 70 + dy, 8, rgb("1f6b1a"))
        c.rrect(18 + dx, 24 + dy, 100 + dx, 66 + dy, 6, rgb("7fd36a"))
        c.ellipse(59 + dx, 45 + dy, 14, 14, rgb("3c9a2e"))
        c.ellipse(59 + dx, 45 + dy, 9, 9, rgb("b9eea8"))
    coin(c, 84, 96, 20)
    coin(c, 104, 104, 16)


def fly_wings(c):
    """The flying bonus's badge, designed 200 x 150: a gold ring on two white wings; the reward's picture sits
    in the ring."""
    for side in (1, -1):
        def wing(grow):
            pts = [(100, 60), (70, 36), (36, 24), (14, 26), (8, 38), (24, 48), (10, 58), (22, 70), (14, 80),
                   (34, 90), (28, 100), (56, 106), (100, 96)]
            return [(100 + side * (x - 100) * (1 + grow), 75 + (y - 75) * (1 + grow)) for x, y in pts]
        c.polygon(wing(0.06), INK)
        c.polygon(wing(0.0), WHITE)
        for y, reach in ((50, 30), (66, 24), (82, 32)):
            c.line(100 - side * 40, y, 100 - side * (40 + reach), y - 6, 3, rgb("c9d6e0"))
    c.circle(100, 75, 58, GOLD_DARK)
    c.circle(100, 75, 52, GOLD)
    c.circle(100, 75, 45, CREAM)


# Products ------------------------------------------------------------------------------------------------


def protein_powder(c):
    c.rrect(24, 30, 104, 120, 12, INK)
    c.rrect(28, 34, 100, 116, 9, rgb("3b7dd8"))
    c.rrect(20, 14, 108, 36, 6, INK)
    c.rrect(24, 17, 104, 33, 4, rgb("26374f"))
    c.rrect(32, 54, 96, 98, 6, WHITE)
    c.egg(64, 76, 12, EGG, INK, 2)
    c.line(40, 92, 88, 92, 3, rgb("3b7dd8"))


def face_mask(c):
    c.circle(64, 64, 60, rgb("ffd6e0"))
    c.ellipse(64, 66, 40, 52, INK)
    c.ellipse(64, 66, 36, 48, WHITE)
    c.ellipse(48, 56, 9, 6, rgb("ffd6e0"))
    c.ellipse(80, 56, 9, 6, rgb("ffd6e0"))
    c.ellipse(64, 92, 11, 5, rgb("ffd6e0"))
    c.circle(42, 76, 6, rgb("ffb3c4"))
    c.circle(86, 76, 6, rgb("ffb3c4"))


def protein_bar(c):
    body = [(14, 78), (82, 12), (114, 44), (46, 110)]
    c.polygon([(x + (x - 64) * 0.07, y + (y - 61) * 0.07) for x, y in body], INK)
    c.polygon(body, rgb("d9473c"))
    c.polygon([(30, 78), (80, 28), (98, 46), (48, 96)], rgb("8a4b21"))
    c.line(44, 78, 78, 44, 4, rgb("b86b34"))
    c.line(54, 84, 86, 52, 4, rgb("b86b34"))
    c.polygon([(14, 78), (30, 62), (36, 68), (26, 90)], rgb("f2f2f2"))
    c.polygon([(114, 44), (98, 60), (92, 54), (102, 32)], rgb("f2f2f2"))


def mayonnaise(c):
    c.rrect(40, 4, 60, 24, 4, INK)
    c.rrect(43, 6, 57, 24, 3, RED)
    c.rrect(30, 20, 70, 34, 4, INK)
    c.rrect(33, 22, 67, 32, 3, RED)
    c.rrect(22, 30, 78, 122, 16, INK)
    c.rrect(26, 34, 74, 118, 13, rgb("fff2b3"))
    c.rrect(28, 62, 72, 98, 4, RED)
    c.egg(50, 80, 8, YOLK, INK, 2)
    c.egg(96, 84, 22, EGG, INK, 3)
    c.circle(96, 90, 11, YOLK)


def egg_tart(c):
    points = []
    for i in range(24):
        angle = i * math.pi / 12
        rr = 58 if i % 2 == 0 else 52
        points.append((64 + rr * math.cos(angle), 68 + rr * 0.8 * math.sin(angle)))
    c.polygon(points, rgb("8a4b1a"))
    c.ellipse(64, 68, 50, 40, rgb("d9913f"))
    c.ellipse(64, 66, 40, 31, rgb("b9702b"))
    c.ellipse(64, 66, 37, 28, YOLK)
    c.circle(52, 60, 5, rgb("c96d12"))
    c.circle(76, 72, 4, rgb("c96d12"))
    c.circle(70, 56, 3, rgb("c96d12"))
    c.ellipse(54, 58, 10, 5, rgb("ffe27a"))


def cookie(c):
    c.circle(64, 64, 56, rgb("8a4b1a"))
    c.circle(64, 64, 52, rgb("d9913f"))
    for x, y, r in ((44, 44, 8), (78, 38, 7), (88, 70, 9), (56, 84, 8), (36, 70, 6), (70, 62, 6), (66, 100, 5)):
        c.circle(x, y, r, rgb("4a2812"))


PRODUCTS = {
    "ProteinPowder": protein_powder,
    "Mask": face_mask,
    "ProteinBar": protein_bar,
    "Mayonnaise": mayonnaise,
    "EggTart": egg_tart,
    "Cookie": cookie,
}

# ---------------------------------------------------------------------------------------------------------
# Images


def icon(draw, size=128):
    c = Canvas(size, size)
    c.place(0, 0, size / 128.0)
    draw(c)
    return c


def sized(draw, width, height, scale=1.0):
    """A picture drawn at its native size; `scale` pixels per design unit."""
    c = Canvas(width, height)
    c.place(0, 0, scale)
    draw(c)
    return c


def sale_price_icon(product, size=128):
    """The product with a coin and a rising arrow: its sale price goes up."""
    c = Canvas(size, size)
    s = size / 128.0
    c.place(0, 0, s * 0.86)
    PRODUCTS[product](c)
    c.place(0, 0, s)
    coin(c, 96, 96, 22)
    up_arrow(c, 110, 70, 14)
    return c


def pack(product, size=256):
    """A carton with the product printed on its front: the new-product window's picture."""
    c = Canvas(size, size)
    s = size / 128.0
    c.place(0, 0, s)
    c.polygon([(14, 40), (38, 20), (122, 20), (98, 40)], INK)
    c.polygon([(18, 38), (40, 23), (116, 23), (96, 38)], rgb("d69a5c"))
    c.polygon([(98, 40), (122, 20), (122, 98), (98, 120)], INK)
    c.polygon([(100, 41), (119, 25), (119, 96), (100, 114)], rgb("a86a32"))
    c.rrect(12, 38, 100, 122, 4, INK)
    c.rrect(16, 42, 96, 118, 3, rgb("c4823f"))
    c.rrect(22, 48, 90, 112, 6, CREAM)
    c.place(22 * s, 48 * s, s * 68 / 128.0)
    PRODUCTS[product](c)
    return c


def two_jars(size=256):
    c = Canvas(size, size)
    s = size / 128.0
    c.place(-4 * s, 8 * s, s * 0.8)
    white_jar(c)
    c.place(30 * s, 18 * s, s * 0.8)
    yolk_jar(c)
    return c


def panel(width, height, radius, border, face, edge, inner=None):
    """A rounded panel at its native size, so its corners are never stretched."""
    c = Canvas(width, height)
    c.rrect(0, 0, width, height, radius, edge)
    c.rrect(border, border, width - border, height - border, max(1, radius - border), face)
    if inner:
        c.rrect(border, border, width - border, border + (height - 2 * border) * 0.45, max(1, radius - border),
                inner)
    return c


def build():
    ui = {
        "icon_House": icon(house),
        "icon_Eggs": icon(eggs),
        "icon_catch": icon(claw),
        "icon_eggsLimit": icon(eggs_limit),
        "icon_steps": icon(steps),
        "icon_EggProcessing": icon(cracked_egg),
        "icon_WhiteJar": icon(white_jar),
        "icon_YolkJar": icon(yolk_jar),
        "icon_coin": icon(lambda c: coin(c, 64, 64, 56)),
        "icon_speed": icon(lightning),
        "icon_income": icon(income),
        "icon_ad": icon(video, 64),
        "icon_unlock": icon(padlock, 72),
        "arrow_value": icon(arrow_right, 48),
        "arrow_tip": icon(tip_arrow, 124),
        "btn_close": icon(close_button, 80),
        "icon_x2": icon(x2_badge),
        "icon_cash": icon(cash),
        "icon_settings": icon(gear, 86),
        "fly_wings_170x128": sized(fly_wings, 170, 128, 0.85),
        # Window chrome at the sizes the templates use.
        "panel_window_680x760": panel(680, 760, 36, 8, rgb("fff3d6"), rgb("c98a3e")),
        "panel_window_680x580": panel(680, 580, 36, 8, rgb("fff3d6"), rgb("c98a3e")),
        "panel_window_600x800": panel(600, 800, 36, 8, rgb("fff3d6"), rgb("c98a3e")),
        "panel_row_640x176": panel(640, 176, 22, 4, rgb("ffffff"), rgb("e6c79a")),
        "panel_icon_136": panel(136, 136, 20, 4, rgb("fde6b8"), rgb("e0b46e")),
        "panel_title_460x96": panel(460, 96, 30, 6, rgb("f08a24"), rgb("a85512"), rgb("f6a24a")),
        "panel_money_380x86": panel(380, 86, 43, 5, rgb("5b3a1f", 0.92), rgb("2e1c0e", 0.95)),
        "panel_collect_700x210": panel(700, 210, 34, 6, rgb("5b3a1f", 0.92), rgb("2e1c0e", 0.95)),
        "panel_offer_420x340": panel(420, 340, 28, 5, rgb("fde6b8"), rgb("e0b46e")),
        "panel_badge_150x132": panel(150, 132, 24, 5, rgb("2e4a7a", 0.9), rgb("17263f", 0.95)),
        "btn_green_190x86": panel(190, 86, 24, 5, GREEN, GREEN_DARK, rgb("69cf57")),
        "btn_lack_190x86": panel(190, 86, 24, 5, rgb("b8b8b8"), rgb("7d7d7d"), rgb("c8c8c8")),
        "btn_blue_190x64": panel(190, 64, 22, 4, rgb("8a5fd8"), rgb("5b35a0"), rgb("a07be6")),
        "btn_collect_250x120": panel(250, 120, 30, 6, GREEN, GREEN_DARK, rgb("69cf57")),
        "btn_ok_260x100": panel(260, 100, 28, 6, GREEN, GREEN_DARK, rgb("69cf57")),
    }
    product = {}
    for name in PRODUCTS:
        product[name] = icon(PRODUCTS[name])
        product[name + "Pack"] = pack(name)
    for i, name in enumerate(("ProteinPowder", "Mask", "ProteinBar"), start=1):
        product["whiteUP_%d" % i] = sale_price_icon(name)
    for i, name in enumerate(("Mayonnaise", "EggTart", "Cookie"), start=1):
        product["yolkUP_%d" % i] = sale_price_icon(name)
    product["Jar"] = two_jars()
    return {"UI": ui, "UI/product": product}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    default_out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Atlas")
    parser.add_argument("--out", default=default_out)
    args = parser.parse_args()
    for folder, images in build().items():
        target = os.path.join(args.out, folder)
        os.makedirs(target, exist_ok=True)
        for name, canvas in sorted(images.items()):
            with open(os.path.join(target, name + ".png"), "wb") as f:
                f.write(canvas.png())
            print("Atlas/%s/%s.png %dx%d" % (folder, name, canvas.width, canvas.height))


if __name__ == "__main__":
    main()
