#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the Ledgerleaf icon (a ruled ledger page with a green leaf) as PNG
files of several sizes and as SVG. Pure Python: no imaging library needed."""
import math
import struct
import sys
import zlib

PAGE = (0.17, 0.06, 0.76, 0.94)  # left, top, right, bottom
RULES = [0.28, 0.40, 0.52, 0.64]
LEAF_C = (0.64, 0.66)
LEAF_A, LEAF_B, LEAF_ANGLE = 0.30, 0.15, -40.0


def in_rect(x, y, r, inset=0.0):
    return r[0] + inset <= x <= r[2] - inset and r[1] + inset <= y <= r[3] - inset


def leaf_value(x, y):
    """<= 1 inside the leaf ellipse."""
    a = math.radians(LEAF_ANGLE)
    dx, dy = x - LEAF_C[0], y - LEAF_C[1]
    u = dx * math.cos(a) + dy * math.sin(a)
    v = -dx * math.sin(a) + dy * math.cos(a)
    # A pointed leaf: narrower towards both tips.
    width = LEAF_B * max(0.0, 1.0 - (u / LEAF_A) ** 2)
    if abs(u) > LEAF_A or width <= 0:
        return 2.0, u, v
    return abs(v) / width, u, v


def colour_at(x, y, size):
    stroke = max(1.0 / size, 0.03)
    leaf, u, v = leaf_value(x, y)
    if leaf <= 1.0:
        if abs(v) < stroke * 0.6 and abs(u) < LEAF_A * 0.85:
            return (30, 100, 30, 255)  # midrib
        if leaf > 1.0 - stroke / LEAF_B:
            return (30, 100, 30, 255)
        return (70, 160, 60, 255)
    if in_rect(x, y, PAGE):
        if not in_rect(x, y, PAGE, stroke):
            return (70, 70, 80, 255)
        for r in RULES:
            if abs(y - r) < stroke * 0.5 and 0.25 <= x <= 0.68:
                return (120, 140, 175, 255)
        return (252, 252, 246, 255)
    return (0, 0, 0, 0)


def render(size, samples=4):
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size, size)
                    for i in range(3):
                        acc[i] += c[i] * c[3]
                    acc[3] += c[3]
            n = samples * samples
            alpha = acc[3] / n
            if acc[3]:
                row += bytes(int(round(acc[i] / acc[3])) for i in range(3))
            else:
                row += bytes(3)
            row.append(int(round(alpha)))
        rows.append(bytes(row))
    return rows


def png(size):
    raw = b"".join(render(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def svg():
    s = 256
    l, t, r, b = (v * s for v in PAGE)
    rules = "".join(
        f'<line x1="{0.25*s:.1f}" y1="{y*s:.1f}" x2="{0.68*s:.1f}" y2="{y*s:.1f}" stroke="#788caf" stroke-width="6"/>'
        for y in RULES)
    pts = []
    for i in range(61):
        u = -LEAF_A + 2 * LEAF_A * i / 60
        pts.append((u, LEAF_B * max(0.0, 1.0 - (u / LEAF_A) ** 2)))
    outline = pts + [(u, -w) for u, w in reversed(pts)]
    path = " ".join(f"{'M' if i == 0 else 'L'}{u*s:.1f},{w*s:.1f}" for i, (u, w) in enumerate(outline)) + " Z"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{s}" height="{s}" viewBox="0 0 {s} {s}">\n'
            f'<rect x="{l:.1f}" y="{t:.1f}" width="{r-l:.1f}" height="{b-t:.1f}" fill="#fcfcf6" stroke="#464650" stroke-width="8"/>\n'
            f'{rules}\n'
            f'<g transform="translate({LEAF_C[0]*s:.1f},{LEAF_C[1]*s:.1f}) rotate({LEAF_ANGLE})">'
            f'<path d="{path}" fill="#46a03c" stroke="#1e641e" stroke-width="7"/>'
            f'<line x1="{-LEAF_A*0.85*s:.1f}" y1="0" x2="{LEAF_A*0.85*s:.1f}" y2="0" stroke="#1e641e" stroke-width="6"/></g>\n'
            '</svg>\n')


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    for size in (16, 32, 48, 64, 128, 256):
        with open(f"{out}/ledgerleaf-{size}.png", "wb") as f:
            f.write(png(size))
    with open(f"{out}/ledgerleaf.svg", "w") as f:
        f.write(svg())
