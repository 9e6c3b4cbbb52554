#!/usr/bin/env python3
"""Draws the Cubeworks icon: a little voxel factory tower with a cube breaking
off beside it, in the game's warm colours.

The picture is one list of flat polygons on a 256 x 256 canvas. The SVG writes
them as they are; the PNGs come from the same list through a small scanline
filler with 4 x 4 samples a pixel, so the vector and the bitmaps never drift
apart.

    scripts/make-icon.py [--out DIR]     writes cubeworks.svg and cubeworks-N.png
    scripts/make-icon.py --check DIR     exits 1 when DIR's files differ from what
                                         this script draws (a stale icon)
"""
import argparse
import math
import os
import struct
import sys
import zlib

CANVAS = 256
SIZES = (48, 64, 128, 256)
SAMPLES = 4  # per pixel side

COS30 = math.cos(math.radians(30))

# Warm palette: each block colour as (top, left, right) faces, lit from the
# upper left the way the game's tower is.
BRICK = ("#e2603f", "#b8402a", "#8c2c1f")
ORANGE = ("#f59a3c", "#d3722a", "#a8531f")
AMBER = ("#ffd166", "#e6a93d", "#bf842a")
ROOF = ("#7a4a3a", "#5c3429", "#43251d")
STACK = ("#b9a394", "#93796a", "#6e5a4f")
WINDOW = "#fff1b8"
SHADOW = "#2b1a1466"
BACKDROP = "#3a2230"
RING = "#5a3444"


def iso(origin, s, x, y, z):
    """Screen point of grid point (x, y, z) for blocks of side s (y up is -z)."""
    ox, oy = origin
    return (ox + (x - y) * s * COS30, oy + (x + y) * s * 0.5 - z * s)


def block(origin, s, x, y, z, colours, size=1.0):
    """The three faces of the block at (x, y, z) seen from above (+x, +y, +z)."""
    top, left, right = colours
    e = size
    p = lambda a, b, c: iso(origin, s, x + a, y + b, z + c)
    return [
        (top, [p(0, 0, e), p(e, 0, e), p(e, e, e), p(0, e, e)]),
        (left, [p(0, e, 0), p(e, e, 0), p(e, e, e), p(0, e, e)]),
        (right, [p(e, 0, 0), p(e, e, 0), p(e, e, e), p(e, 0, e)]),
    ]


def window(origin, s, x, y, z, face):
    """A lit window in the middle of a block's left (+y) or right (+x) face."""
    lo, hi = 0.3, 0.7
    if face == "left":
        p = lambda a, c: iso(origin, s, x + a, y + 1, z + c)
    else:
        p = lambda a, c: iso(origin, s, x + 1, y + a, z + c)
    return [(WINDOW, [p(lo, 0.25), p(hi, 0.25), p(hi, 0.7), p(lo, 0.7)])]


def circle(cx, cy, r, colour, steps=64):
    return [(colour, [(cx + r * math.cos(2 * math.pi * i / steps), cy + r * math.sin(2 * math.pi * i / steps))
                      for i in range(steps)])]


def shapes():
    """The whole picture, back to front."""
    out = []
    out += circle(128, 128, 124, RING)
    out += circle(128, 128, 114, BACKDROP)

    s = 30.0
    origin = (108.0, 168.0)  # screen point of the tower's grid corner (0, 0, 0)
    # A soft shadow on the ground under the tower.
    out.append((SHADOW, [iso(origin, s, -0.4, -0.4, 0), iso(origin, s, 2.5, -0.4, 0),
                         iso(origin, s, 2.5, 2.5, 0), iso(origin, s, -0.4, 2.5, 0)]))

    # The tower: three storeys of 2 x 2 blocks, a roof, and a chimney on the
    # back corner. Blocks are drawn by x + y + z, which is back to front for a
    # view down the (1, 1, 1) diagonal.
    cubes = []
    for z, colours in enumerate((BRICK, ORANGE, AMBER)):
        for x in range(2):
            for y in range(2):
                cubes.append((x, y, z, colours))
    cubes.sort(key=lambda c: (c[0] + c[1] + c[2], c[2]))
    for x, y, z, colours in cubes:
        out += block(origin, s, x, y, z, colours)
        if y == 1:
            out += window(origin, s, x, y, z, "left")
        if x == 1:
            out += window(origin, s, x, y, z, "right")
    # The flat roof over the top storey, and the chimney standing on it.
    out.append((ROOF[0], [iso(origin, s, 0, 0, 3), iso(origin, s, 2, 0, 3), iso(origin, s, 2, 2, 3),
                          iso(origin, s, 0, 2, 3)]))
    out += block(origin, s, 0.2, 0.2, 3, STACK, 0.6)

    # A product cube breaking apart beside the tower: the cube cracked in
    # two halves, and shards flying off.
    b = 40.0
    borigin = (190.0, 92.0)
    out += block(borigin, b, 0, 0, 0, BRICK, 0.55)
    out += block((borigin[0] + 5, borigin[1] - 7), b, 0.45, 0, 0.2, AMBER, 0.5)
    for (dx, dy, size, colours) in ((-30, -30, 0.2, ORANGE), (22, -34, 0.16, AMBER), (30, 10, 0.2, BRICK),
                                    (-6, -52, 0.13, ORANGE), (34, -12, 0.12, AMBER)):
        out += block((borigin[0] + dx, borigin[1] + dy), b, 0, 0, 0, colours, size)
    return out


def parse_colour(hex_colour):
    h = hex_colour.lstrip("#")
    r, g, b = int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16)
    a = int(h[6:8], 16) if len(h) == 8 else 255
    return r, g, b, a


def svg(picture):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<svg xmlns="http://www.w3.org/2000/svg" width="{CANVAS}" height="{CANVAS}" '
             f'viewBox="0 0 {CANVAS} {CANVAS}">',
             '  <title>Cubeworks</title>']
    for colour, points in picture:
        r, g, b, a = parse_colour(colour)
        pts = " ".join(f"{x:.2f},{y:.2f}" for x, y in points)
        fill = f"#{r:02x}{g:02x}{b:02x}"
        opacity = f' fill-opacity="{a / 255:.3f}"' if a < 255 else ""
        lines.append(f'  <polygon points="{pts}" fill="{fill}"{opacity}/>')
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def raster(picture, size):
    """RGBA rows of the picture at size x size pixels (non-zero winding is not
    needed: every polygon here is simple, so even-odd fills them)."""
    n = size * SAMPLES
    scale = n / CANVAS
    # Premultiplied samples, one flat list per channel.
    buf = [[0.0] * (n * n) for _ in range(4)]
    for colour, points in picture:
        r, g, b, a = parse_colour(colour)
        alpha = a / 255.0
        src = (r / 255.0 * alpha, g / 255.0 * alpha, b / 255.0 * alpha, alpha)
        pts = [(x * scale, y * scale) for x, y in points]
        ys = [p[1] for p in pts]
        y0, y1 = max(0, int(math.floor(min(ys)))), min(n - 1, int(math.ceil(max(ys))))
        for row in range(y0, y1 + 1):
            sy = row + 0.5
            xs = []
            for i in range(len(pts)):
                (ax, ay), (bx, by) = pts[i], pts[(i + 1) % len(pts)]
                if (ay <= sy < by) or (by <= sy < ay):
                    xs.append(ax + (sy - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                c0 = max(0, int(math.ceil(xs[i] - 0.5)))
                c1 = min(n, int(math.ceil(xs[i + 1] - 0.5)))
                if c1 <= c0:
                    continue
                base = row * n
                for ch in range(4):
                    chan = buf[ch]
                    if alpha >= 1.0:
                        chan[base + c0:base + c1] = [src[ch]] * (c1 - c0)
                    else:
                        keep = 1.0 - alpha
                        for k in range(base + c0, base + c1):
                            chan[k] = src[ch] + chan[k] * keep
    rows = []
    area = SAMPLES * SAMPLES
    for py in range(size):
        row = bytearray()
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                base = (py * SAMPLES + sy) * n + px * SAMPLES
                for ch in range(4):
                    acc[ch] += sum(buf[ch][base:base + SAMPLES])
            a = acc[3] / area
            if a <= 0.0:
                row += bytes(4)
                continue
            row += bytes(min(255, round(acc[ch] / area / a * 255)) for ch in range(3))
            row.append(min(255, round(a * 255)))
        rows.append(bytes(row))
    return rows


def png(rows, size):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + r for r in rows)  # filter type 0 on every row
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def png_pixels(data):
    """(width, height, raw scanlines) of a PNG this script wrote, or None."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    pos, width, height, idat = 8, None, None, b""
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    try:
        return width, height, zlib.decompress(idat)
    except zlib.error:
        return None


def outputs():
    picture = shapes()
    files = {"cubeworks.svg": svg(picture).encode()}
    for size in SIZES:
        files[f"cubeworks-{size}.png"] = png(raster(picture, size), size)
    return files


def check(folder):
    stale = []
    for name, data in outputs().items():
        path = os.path.join(folder, name)
        try:
            with open(path, "rb") as f:
                have = f.read()
        except OSError:
            stale.append(f"{name}: missing")
            continue
        # PNGs are compared by their pixels, so another zlib's packing of the
        # same picture is not a difference.
        same = (png_pixels(have) == png_pixels(data)) if name.endswith(".png") else have == data
        if not same:
            stale.append(f"{name}: differs from what make-icon.py draws")
    for line in stale:
        print(line, file=sys.stderr)
    return 1 if stale else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "packaging", "icons"))
    parser.add_argument("--check", metavar="DIR")
    args = parser.parse_args()
    if args.check:
        return check(args.check)
    os.makedirs(args.out, exist_ok=True)
    for name, data in outputs().items():
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
