#!/usr/bin/env python3
"""Compares two PNG pictures pixel by pixel.

    pngcompare.py A.png B.png [--left X --top Y]

B is compared with the part of A at (X, Y) of B's size (all of A when the
sizes are equal and no place is given). Prints one line: the size, how many
pixels differ by exactly one level in some channel, and how many differ by
more. Exits 0 when no pixel differs by more than one level, 1 otherwise
(naming the first such pixel), 2 when a file cannot be read.

Only Python's standard library: 8-bit RGB, RGBA, grey and palette pictures,
not interlaced (what the project's programs and browsers write).
"""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, palette, trns = 8, [], None, None
    width = height = depth = ctype = interlace = None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if depth != 8 or interlace:
        raise ValueError(f"{path}: only 8-bit, non-interlaced pictures are read")
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else b if pb <= pc else c
                line[i] = (line[i] + pred) & 255
        rows.append(line)
        prev = line
    pixels = []
    for line in rows:
        row = []
        for x in range(width):
            px = line[x * channels:(x + 1) * channels]
            if ctype == 0:
                row.append((px[0], px[0], px[0]))
            elif ctype == 2:
                row.append(tuple(px))
            elif ctype == 3:
                row.append(tuple(palette[px[0] * 3:px[0] * 3 + 3]))
            elif ctype == 4:
                row.append((px[0], px[0], px[0]))
            else:
                row.append(tuple(px[:3]))
        pixels.append(row)
    del trns
    return width, height, pixels


def main(argv):
    args = argv[1:]
    left = top = None
    if "--left" in args:
        i = args.index("--left")
        left = int(args[i + 1])
        del args[i:i + 2]
    if "--top" in args:
        i = args.index("--top")
        top = int(args[i + 1])
        del args[i:i + 2]
    if len(args) != 2:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    try:
        wa, ha, a = read_png(args[0])
        wb, hb, b = read_png(args[1])
    except (OSError, ValueError, KeyError, zlib.error) as e:
        print(f"pngcompare: {e}", file=sys.stderr)
        return 2
    x0, y0 = left or 0, top or 0
    if left is None and top is None and (wa, ha) != (wb, hb):
        print(f"{args[1]}: {wb}x{hb}, but {args[0]} is {wa}x{ha}")
        return 1
    if x0 < 0 or y0 < 0 or x0 + wb > wa or y0 + hb > ha:
        print(f"{args[1]}: {wb}x{hb} at ({x0}, {y0}) does not fit in {args[0]} ({wa}x{ha})")
        return 1
    one = more = 0
    first = None
    for y in range(hb):
        ra, rb = a[y0 + y], b[y]
        for x in range(wb):
            pa, pb = ra[x0 + x], rb[x]
            if pa == pb:
                continue
            d = max(abs(pa[i] - pb[i]) for i in range(3))
            if d <= 1:
                one += 1
            else:
                more += 1
                if first is None:
                    first = (x, y, pa, pb)
    print(f"{args[1]}: {wb}x{hb}, {one} pixels one level apart, {more} further apart")
    if more:
        x, y, pa, pb = first
        print(f"  first at ({x}, {y}): {pa} against {pb}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
