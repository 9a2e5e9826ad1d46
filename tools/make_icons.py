#!/usr/bin/env python3
"""Draws the game's app icons (the home-screen picture and the page's favicon) into a folder (PNG, RGBA).

The picture is the game's own: a hen of the factory's yard as its blocks look from the front (the colours of
the first chicken look in tools/make_factory.py) beside a golden egg, drawn with the shapes and the palette
of the UI atlas (tools/make_atlas.py), so the output is the same on every run. Python 3 standard library only.

    python3 tools/make_icons.py --out build/web/icons

Written: icon-192.png and icon-512.png (rounded, for "any" use), icon-maskable-512.png (full bleed, the
picture inside the central circle that every launcher's mask keeps), apple-touch-icon.png (180 px, full
bleed: iOS rounds the corners itself) and favicon-32.png.
"""

import argparse
import os

import make_atlas as atlas
import make_factory as factory

BACKGROUND = atlas.rgb("f6a24a")       # the title panels' orange
BACKGROUND_GLOW = atlas.rgb("ffd27a")
HEN_BODY, HEN_WING = (tuple(c) for c in factory.CHICKEN_LOOKS[1])
HEN_LEGS = (1.0, 0.6, 0.1, 1.0)        # the chickens' beak and legs
HEN_COMB = (0.9, 0.15, 0.12, 1.0)
HEN_EYE = (0.05, 0.05, 0.05, 1.0)
SHADOW = (0.35, 0.18, 0.05, 0.28)
OUTLINE = 3.0

# The maskable icon's safe zone is the circle of 40 % of the size around the centre; the picture is made to
# fit a 128-unit box whose corners are empty, and this shrinks it into that circle.
MASKABLE_SCALE = 0.72


def block(c, x0, y0, x1, y1, color, radius=2.5):
    """One of the hen's boxes seen from the front: a softly rounded rectangle with the atlas's outline."""
    c.rrect(x0 - OUTLINE, y0 - OUTLINE, x1 + OUTLINE, y1 + OUTLINE, radius + OUTLINE, atlas.INK)
    c.rrect(x0, y0, x1, y1, radius, color)


def hen(c, cx, feet):
    """The factory's hen from the front, 120 design units to the game's metre, its feet on y = feet."""
    def y(metres):
        return feet - metres * 120.0

    def x(metres):
        return cx + metres * 120.0

    c.ellipse(cx, feet, 40, 7, SHADOW)
    block(c, x(-0.11), y(0.13), x(-0.04), y(0.0), HEN_LEGS, 1.5)
    block(c, x(0.04), y(0.13), x(0.11), y(0.0), HEN_LEGS, 1.5)
    block(c, x(-0.26), y(0.42), x(-0.2), y(0.22), HEN_WING)
    block(c, x(0.2), y(0.42), x(0.26), y(0.22), HEN_WING)
    block(c, x(-0.21), y(0.48), x(0.21), y(0.12), HEN_BODY, 5)
    block(c, x(-0.03), y(0.79), x(0.03), y(0.68), HEN_COMB, 1.5)
    block(c, x(-0.12), y(0.7), x(0.12), y(0.46), HEN_BODY, 4)
    c.circle(x(-0.065), y(0.62), 3.2, HEN_EYE)
    c.circle(x(0.065), y(0.62), 3.2, HEN_EYE)
    block(c, x(-0.045), y(0.565), x(0.045), y(0.5), HEN_LEGS, 1.5)


def golden_egg(c, cx, cy, r):
    c.egg(cx, cy, r, atlas.GOLD, atlas.INK)
    c.ellipse(cx - r * 0.35, cy - r * 0.55, r * 0.22, r * 0.36, atlas.rgb("fff1b8"))


def picture(c):
    """The icon's picture in a 128 x 128 design box."""
    hen(c, 52, 112)
    golden_egg(c, 99, 95, 13)


def background(c, size, rounded):
    if rounded:
        c.rrect(0, 0, size, size, size * 0.22, BACKGROUND)
    else:
        c.rrect(0, 0, size, size, 0, BACKGROUND)
    c.ellipse(size * 0.5, size * 0.42, size * 0.36, size * 0.34, atlas.rgb("ffd27a", 0.55))


def icon(size, rounded, scale=1.0):
    c = atlas.Canvas(size, size)
    background(c, size, rounded)
    units = size / 128.0 * scale
    offset = size * (1.0 - scale) / 2.0
    c.place(offset, offset, units)
    picture(c)
    return c


def build():
    return {
        "icon-192": icon(192, rounded=True),
        "icon-512": icon(512, rounded=True),
        "icon-maskable-512": icon(512, rounded=False, scale=MASKABLE_SCALE),
        "apple-touch-icon": icon(180, rounded=False, scale=0.9),
        "favicon-32": icon(32, rounded=True),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, canvas in sorted(build().items()):
        with open(os.path.join(args.out, name + ".png"), "wb") as f:
            f.write(canvas.png())
        print("icons/%s.png %dx%d" % (name, canvas.width, canvas.height))


if __name__ == "__main__":
    main()
