#!/usr/bin/env python3
"""Before-and-after contact sheets of the gallery, one per screen group.

    tools/gallery/contact-sheets.py BEFORE_DIR AFTER_DIR docs/gallery/before-after

(a folder of its own: `make gallery` clears the gallery's own pictures before drawing them).

Each sheet pairs every picture of its group as it was (left) and as it is (right), at half size,
four pairs to a row, so a change of look can be judged screen by screen. Pictures are the
gallery's own PNG files (8-bit RGB or RGBA, not interlaced); a picture missing on one side shows
as a grey panel. Needs only the standard library.
"""
import os
import struct
import sys
import zlib

GROUPS = {
    "gym": ("gym-", "machine-", "effect-", "level-up", "flying-bonus", "readme-gym"),
    "fight": ("fight-", "match-", "readme-fight"),
    "story": ("intro-", "tutorial-", "loading"),
    "menus": ("clients-", "settings-", "exit-", "ad-", "press-"),
    "phones": ("phone-",),
}


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, w, h, ctype = 8, b"", 0, 0, 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and interlace == 0 and ctype in (2, 6), path
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    bpp = 4 if ctype == 6 else 3
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    # RGB rows
    if bpp == 4:
        rows = [bytes(r[i] for i in range(len(r)) if i % 4 != 3) for r in rows]
    return w, h, rows


def half(w, h, rows):
    out = []
    for y in range(0, h - 1, 2):
        r = rows[y]
        out.append(bytes(r[x * 6 + k] for x in range(w // 2) for k in range(3)))
    return w // 2, len(out), out


def write_png(path, w, h, rows):
    raw = b"".join(b"\x00" + r for r in rows)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


def main():
    before, after, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    names = sorted(set(n for d in (before, after) for n in os.listdir(d) if n.endswith(".png")))
    for group, prefixes in GROUPS.items():
        pictures = [n for n in names if n.startswith(prefixes)]
        if not pictures:
            continue
        cw, ch, gap, per_row = 207, 368, 8, 4
        pair_w = cw * 2 + gap
        rows_n = (len(pictures) + per_row - 1) // per_row
        W = per_row * (pair_w + 3 * gap) + gap
        H = rows_n * (ch + 3 * gap) + gap
        canvas = [bytearray(b"\x1a\x1f\x3a" * W) for _ in range(H)]
        for i, name in enumerate(pictures):
            x0 = gap + (i % per_row) * (pair_w + 3 * gap)
            y0 = gap + (i // per_row) * (ch + 3 * gap)
            for side, d in enumerate((before, after)):
                p = os.path.join(d, name)
                if os.path.exists(p):
                    w, h, rows = half(*read_png(p))
                else:
                    w, h, rows = cw, ch, [b"\x60" * (cw * 3)] * ch
                x = x0 + side * (cw + gap)
                for y in range(min(h, ch)):
                    canvas[y0 + y][x * 3:(x + min(w, cw)) * 3] = rows[y][:min(w, cw) * 3]
        write_png(os.path.join(out, f"before-after-{group}.png"), W, H, [bytes(r) for r in canvas])
        print(f"before-after-{group}.png: {len(pictures)} pictures")


if __name__ == "__main__":
    main()
