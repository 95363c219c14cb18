#!/usr/bin/env python3
"""Writes the plug-in's icon (32x32 and 16x16, 32-bit): a blue page with a white tick.

    make_icon.py OUTPUT.ico
"""
import struct
import sys


def pixels(size):
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            u, v = (x + 0.5) / size, (y + 0.5) / size
            inside = 0.1 <= u <= 0.9 and 0.06 <= v <= 0.94
            # A tick: a short stroke down to (0.42, 0.72), then a long one up to (0.8, 0.3).
            def near(ax, ay, bx, by, width=0.075):
                dx, dy = bx - ax, by - ay
                t = max(0.0, min(1.0, ((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy)))
                px, py = ax + t * dx, ay + t * dy
                return (u - px) ** 2 + (v - py) ** 2 <= width ** 2
            tick = near(0.22, 0.52, 0.42, 0.72) or near(0.42, 0.72, 0.8, 0.3)
            if tick:
                row.append((255, 255, 255, 255))
            elif inside:
                row.append((200, 110, 30, 255))  # BGRA: a strong blue
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def image(size):
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    body = b"".join(bytes(p) for row in reversed(pixels(size)) for p in row)
    mask_row = ((size + 31) // 32) * 4
    return header + body + bytes(mask_row * size)


def main():
    sizes = [32, 16]
    images = [image(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for size, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(sys.argv[1], "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main()
