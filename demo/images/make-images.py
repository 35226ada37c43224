#!/usr/bin/env python3
"""Draws the demo's image-list pictures and writes them as PNG strips.

    python3 demo/images/make-images.py      # rewrites demo/images/*.png

Each strip holds one list's images side by side (ImageList1: six 32 x 32 tab
pictures; ImageList2: four 16 x 16 close buttons, normal, hover, pressed and the
focus ring; ImageList3: eight 20 x 20 scroll arrows, left, right, down, up,
plain and highlighted). Shapes are tested per sample, 4 x 4 samples a pixel,
so edges are smooth and the output is the same on every machine. Only the
standard library is used.
"""
import math
import os
import struct
import zlib

SAMPLES = 4


class Image:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]  # premultiplied RGBA, 0..1

    def fill(self, inside, colour, box=None):
        """Composites colour (r, g, b[, a]) over every sample where inside(x, y)."""
        r, g, b = (c / 255.0 for c in colour[:3])
        a = colour[3] / 255.0 if len(colour) > 3 else 1.0
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        for py in range(max(0, int(y0)), min(self.h, int(math.ceil(y1)))):
            for px in range(max(0, int(x0)), min(self.w, int(math.ceil(x1)))):
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if inside(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES):
                            hits += 1
                if not hits:
                    continue
                cov = a * hits / (SAMPLES * SAMPLES)
                p = self.px[py * self.w + px]
                p[0] = r * cov + p[0] * (1 - cov)
                p[1] = g * cov + p[1] * (1 - cov)
                p[2] = b * cov + p[2] * (1 - cov)
                p[3] = cov + p[3] * (1 - cov)

    def paste(self, other, left):
        for y in range(other.h):
            for x in range(other.w):
                self.px[y * self.w + left + x] = list(other.px[y * other.w + x])

    def png(self):
        rows = bytearray()
        for y in range(self.h):
            rows.append(0)
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                if a > 0:
                    r, g, b = r / a, g / a, b / a
                rows += bytes(min(255, int(round(v * 255))) for v in (r, g, b, a))

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data +
                    struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

        return (b"\x89PNG\r\n\x1a\n" +
                chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


# ------------------------------------------------------------------ shapes ---

def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r_out, r_in):
    return lambda x, y: r_in * r_in <= (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out


def ellipse(cx, cy, rx, ry, angle=0.0):
    c, s = math.cos(angle), math.sin(angle)

    def inside(x, y):
        dx, dy = x - cx, y - cy
        u, v = dx * c + dy * s, -dx * s + dy * c
        return (u / rx) ** 2 + (v / ry) ** 2 <= 1

    return inside


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def round_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit

    return inside


def segment(ax, ay, bx, by, width):
    """A stroke of the given width with round ends."""
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy or 1e-9
    half = width / 2.0

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= half * half

    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


def wedge(cx, cy, a0, a1):
    """Points whose angle around (cx, cy) lies between a0 and a1 (radians)."""
    def inside(x, y):
        a = math.atan2(y - cy, x - cx) % (2 * math.pi)
        return a0 <= a < a1

    return inside


# --------------------------------------------------- ImageList1: tab pictures ---

def leaf_fan():
    im = Image(32, 32)
    colours = [(220, 60, 50), (240, 150, 30), (235, 205, 40), (90, 180, 60), (40, 140, 200), (140, 80, 190)]
    for i, col in enumerate(colours):
        angle = math.radians(200 + i * 28)
        cx, cy = 16 + 9 * math.cos(angle), 27 + 9 * math.sin(angle)
        leaf = ellipse(cx, cy, 10, 4.2, angle)
        im.fill(leaf, (60, 40, 30, 160))
        im.fill(ellipse(cx, cy, 9.2, 3.4, angle), col)
        im.fill(segment(16, 27, 16 + 16 * math.cos(angle), 27 + 16 * math.sin(angle), 0.8), (255, 255, 255, 120))
    im.fill(disc(16, 27, 3), (110, 70, 40))
    return im


def key_tile():
    im = Image(32, 32)
    im.fill(round_rect(1, 1, 31, 31, 6), (190, 90, 10))
    im.fill(round_rect(2, 2, 30, 30, 5), (250, 140, 30))
    im.fill(round_rect(3, 3, 29, 16, 4), (255, 175, 80, 120))
    white = (255, 255, 255)
    im.fill(ring(11, 16, 6, 3), white)
    im.fill(rect(16, 14.5, 27, 17.5), white)
    im.fill(rect(21, 17, 23.5, 21), white)
    im.fill(rect(25, 17, 27, 20), white)
    return im


def parasol():
    im = Image(32, 32)
    cx, cy, r = 16, 15, 14
    canopy = lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r and y <= cy
    for i in range(8):
        a0 = math.pi + i * math.pi / 8
        col = (245, 130, 20) if i % 2 == 0 else (250, 215, 40)
        part = wedge(cx, cy, a0 % (2 * math.pi), (a0 + math.pi / 8) % (2 * math.pi) or 2 * math.pi)
        im.fill(lambda x, y, p=part: canopy(x, y) and p(x, y), col)
    for i in range(4):  # scalloped rim
        im.fill(lambda x, y, i=i: disc(5.5 + 7 * i, cy, 3.5)(x, y) and y >= cy and y <= cy + 2.5,
                (245, 130, 20) if i % 2 == 0 else (250, 215, 40))
    im.fill(segment(16, 2, 16, 29, 1.6), (120, 80, 40))
    im.fill(segment(16, 29, 19.5, 29, 1.6), (120, 80, 40))
    im.fill(disc(16, 1.8, 1.4), (120, 80, 40))
    return im


def tree():
    im = Image(32, 32)
    im.fill(polygon([(13.5, 31), (18.5, 31), (17.5, 19), (14.5, 19)]), (120, 75, 35))
    dark, light = (30, 120, 40), (70, 170, 60)
    for (cx, cy, r) in [(16, 10, 8), (9.5, 16, 6.5), (22.5, 16, 6.5), (16, 18, 6.5)]:
        im.fill(disc(cx, cy, r), dark)
    for (cx, cy, r) in [(14, 8, 4.5), (8.5, 14.5, 3.5), (20.5, 13.5, 3.5)]:
        im.fill(disc(cx, cy, r), light)
    return im


def kite():
    im = Image(32, 32)
    top, right, bottom, left, mid = (16, 1), (27, 11), (16, 25), (5, 11), (16, 11)
    im.fill(polygon([top, right, mid]), (220, 40, 60))
    im.fill(polygon([right, bottom, mid]), (40, 110, 220))
    im.fill(polygon([bottom, left, mid]), (250, 200, 30))
    im.fill(polygon([left, top, mid]), (60, 170, 80))
    im.fill(segment(16, 1, 16, 25, 0.9), (60, 40, 30))
    im.fill(segment(5, 11, 27, 11, 0.9), (60, 40, 30))
    tail = [(16, 25), (13, 27.5), (18, 29), (14, 31.5)]
    for a, b in zip(tail, tail[1:]):
        im.fill(segment(a[0], a[1], b[0], b[1], 0.9), (60, 40, 30))
    im.fill(polygon([(12, 26.5), (14.5, 27.5), (12.5, 29)]), (220, 40, 60))
    im.fill(polygon([(17, 28.5), (19.5, 29.5), (17.5, 31)]), (40, 110, 220))
    return im


def crab():
    im = Image(32, 32)
    red, dark = (215, 45, 35), (150, 25, 20)
    for side in (-1, 1):
        for k in range(3):  # legs
            x0, y0 = 16 + side * 7, 20 + k * 2.5
            im.fill(segment(x0, y0, x0 + side * 6, y0 + 3 + k, 1.6), dark)
        im.fill(segment(16 + side * 6, 16, 16 + side * 10, 10, 2.2), dark)  # arm
        claw = minus(disc(16 + side * 11, 7, 4.5), polygon([(16 + side * 11, 7), (16 + side * 16, 1), (16 + side * 16, 7)]))
        im.fill(claw, red)
    im.fill(ellipse(16, 20, 10, 7), dark)
    im.fill(ellipse(16, 19.5, 9, 6), red)
    im.fill(ellipse(14, 17.5, 4, 2, 0.3), (240, 110, 90, 150))
    for side in (-1, 1):
        im.fill(segment(16 + side * 3, 14, 16 + side * 3.5, 10.5, 1.2), dark)
        im.fill(disc(16 + side * 3.5, 10, 1.9), (255, 255, 255))
        im.fill(disc(16 + side * 3.5, 10, 0.9), (0, 0, 0))
    return im


# ---------------------------------------------- ImageList2: close buttons ---

def close_button(face, edge):
    im = Image(16, 16)
    im.fill(disc(8, 8, 6.6), edge)
    im.fill(disc(8, 8, 5.8), face)
    im.fill(lambda x, y: disc(8, 8, 5.8)(x, y) and y < 7.5, (255, 255, 255, 50))
    im.fill(segment(5.4, 5.4, 10.6, 10.6, 1.7), (255, 255, 255))
    im.fill(segment(10.6, 5.4, 5.4, 10.6, 1.7), (255, 255, 255))
    return im


def focus_ring():
    im = Image(16, 16)
    im.fill(ring(8, 8, 8, 6.6), (0, 0, 0))
    return im


# ---------------------------------------------- ImageList3: scroll arrows ---

def arrow(direction, highlighted):
    im = Image(20, 20)
    if highlighted:
        im.fill(disc(10, 10, 9.3), (190, 150, 0))
        im.fill(disc(10, 10, 8.4), (255, 215, 40))
    else:
        # A pale face inside the ring keeps the arrow readable on the dark
        # schemes too.
        im.fill(disc(10, 10, 8.6), (250, 250, 250, 190))
        im.fill(ring(10, 10, 9.3, 8.1), (90, 90, 90))
    # A chevron pointing right, turned to the direction.
    turn = {"right": 0, "down": 90, "left": 180, "up": 270}[direction]
    c, s = math.cos(math.radians(turn)), math.sin(math.radians(turn))
    pts = [(-1.8, -4.2), (2.6, 0), (-1.8, 4.2)]
    pts = [(10 + x * c - y * s, 10 + x * s + y * c) for x, y in pts]
    colour = (60, 40, 0) if highlighted else (70, 70, 70)
    im.fill(segment(*pts[0], *pts[1], 2.2), colour)
    im.fill(segment(*pts[1], *pts[2], 2.2), colour)
    return im


def strip(images):
    out = Image(sum(i.w for i in images), images[0].h)
    left = 0
    for i in images:
        out.paste(i, left)
        left += i.w
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    lists = {
        "ImageList1.png": [leaf_fan(), key_tile(), parasol(), tree(), kite(), crab()],
        "ImageList2.png": [close_button((150, 150, 150), (95, 95, 95)),
                           close_button((225, 50, 45), (160, 30, 25)),
                           close_button((160, 25, 20), (100, 10, 10)),
                           focus_ring()],
        "ImageList3.png": [arrow(d, h) for h in (False, True) for d in ("left", "right", "down", "up")],
    }
    for name, images in lists.items():
        with open(os.path.join(here, name), "wb") as f:
            f.write(strip(images).png())
        print(os.path.join(here, name))


if __name__ == "__main__":
    main()
