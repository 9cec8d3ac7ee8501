#!/usr/bin/env python3
"""Compares two screenshots of the game (8-bit RGB or RGBA PNGs as --screenshot writes them).

Usage: tools/pngdiff.py BEFORE.png AFTER.png [--diff OUT.png] [--threshold N]
Prints the share of pixels whose largest channel difference is above the threshold (default 8 of 255),
the mean and the largest channel difference; --diff writes the differing pixels in red over a faded
copy of BEFORE. Exit code 0 when the pictures have the same size, 1 when not.
"""
import argparse
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise SystemExit(f"{path}: only 8-bit RGB/RGBA, not interlaced")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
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
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    pixels = [[tuple(row[x * channels:x * channels + 3]) for x in range(width)] for row in rows]
    return width, height, pixels


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in rows)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--diff")
    parser.add_argument("--threshold", type=int, default=8)
    args = parser.parse_args()
    w1, h1, a = read_png(args.before)
    w2, h2, b = read_png(args.after)
    if (w1, h1) != (w2, h2):
        print(f"sizes differ: {w1}x{h1} and {w2}x{h2}")
        return 1
    over, total, largest, marked = 0, 0, 0, []
    for y in range(h1):
        row = []
        for x in range(w1):
            d = max(abs(p - q) for p, q in zip(a[y][x], b[y][x]))
            total += d
            largest = max(largest, d)
            if d > args.threshold:
                over += 1
                row.append((255, 0, 0))
            else:
                row.append(tuple(128 + v // 2 for v in a[y][x]))
        marked.append(row)
    count = w1 * h1
    print(f"{w1}x{h1}: {100.0 * over / count:.3f}% of pixels differ by more than {args.threshold}; "
          f"mean difference {total / count:.3f}, largest {largest}")
    if args.diff:
        write_png(args.diff, w1, h1, marked)
    return 0


if __name__ == "__main__":
    sys.exit(main())
