#!/usr/bin/env python3
"""Draws a screen printed by screen_cells as a PNG, in the PC's text-mode
colours, with a console font in PSF format (such as Uni2-VGA16.psf.gz from
Debian's console-setup-linux).

    cells_png.py FONT CELLS PNG
"""
import gzip
import struct
import sys
import zlib

# The 16 colours of the PC text palette, by PC colour number.
PALETTE = [
    (0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
    (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
    (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
    (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF),
]


def read_font(path):
    """Returns (width, height, glyph rows by code point, rows of '?')."""
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rb") as stream:
        data = stream.read()
    glyphs = []
    table = {}
    if data[:2] == b"\x36\x04":  # PSF 1
        mode, height = data[2], data[3]
        width, count = 8, 512 if mode & 1 else 256
        bitmaps = data[4:4 + count * height]
        glyphs = [bitmaps[i * height:(i + 1) * height] for i in range(count)]
        position = 4 + count * height
        if mode & 2:
            for index in range(count):
                single = True  # after 0xFFFE come sequences, not characters
                while True:
                    (value,) = struct.unpack_from("<H", data, position)
                    position += 2
                    if value == 0xFFFF:
                        break
                    if value == 0xFFFE:
                        single = False
                    elif single:
                        table.setdefault(value, index)
    elif data[:4] == b"\x72\xb5\x4a\x86":  # PSF 2
        _, header, flags, count, size, height, width = struct.unpack_from("<7I", data, 4)
        glyphs = [data[header + i * size:header + (i + 1) * size] for i in range(count)]
        position = header + count * size
        if flags & 1:
            for index in range(count):
                end = data.index(b"\xff", position)
                for sequence in data[position:end].split(b"\xfe")[:1]:
                    for character in sequence.decode("utf-8", "replace"):
                        table.setdefault(ord(character), index)
                position = end + 1
    else:
        sys.exit(f"{path}: not a PSF font")
    if not table:
        table = {code: code for code in range(len(glyphs))}
    row_bytes = (width + 7) // 8
    fallback = glyphs[table.get(ord("?"), 0)]
    full = (1 << (row_bytes * 8)) - 1
    left = full ^ (full >> (width // 2))
    # Whole-cell blocks, drawn edge to edge whatever the font has.
    blocks = {
        0x2580: lambda r: full if r < height // 2 else 0,
        0x2584: lambda r: full if r >= height // 2 else 0,
        0x2588: lambda r: full,
        0x258C: lambda r: left,
        0x2590: lambda r: full ^ left,
    }

    def glyph(code):
        if code in blocks:
            return [blocks[code](r).to_bytes(row_bytes, "big") for r in range(height)]
        bitmap = glyphs[table[code]] if code in table else fallback
        return [bitmap[r * row_bytes:(r + 1) * row_bytes] for r in range(height)]

    return width, height, glyph


def read_cells(path):
    """Rows of (code point, foreground, background, underlined)."""
    rows = []
    with open(path, encoding="ascii") as stream:
        for line in stream:
            line = line.strip()
            cells = []
            i = 0
            while i < len(line):
                underlined = line[i + 8:i + 9] == "_"
                cells.append((int(line[i:i + 6], 16), int(line[i + 6], 16), int(line[i + 7], 16),
                              underlined))
                i += 9 if underlined else 8
            if cells:
                rows.append(cells)
    return rows


def write_png(path, width, height, pixel_rows):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    palette = b"".join(bytes(colour) for colour in PALETTE)
    raw = b"".join(b"\x00" + bytes(row) for row in pixel_rows)
    with open(path, "wb") as stream:
        stream.write(b"\x89PNG\r\n\x1a\n")
        stream.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)))
        stream.write(chunk(b"PLTE", palette))
        stream.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        stream.write(chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    width, height, glyph = read_font(sys.argv[1])
    cells = read_cells(sys.argv[2])
    pixel_rows = []
    for row in cells:
        drawn = [glyph(code) for code, _, _, _ in row]
        for line in range(height):
            pixels = []
            for (_, foreground, background, underlined), bitmap in zip(row, drawn):
                bits = int.from_bytes(bitmap[line], "big")
                if underlined and line == height - 2:
                    bits = (1 << (len(bitmap[line]) * 8)) - 1
                shift = len(bitmap[line]) * 8 - 1
                pixels.extend(foreground if bits >> (shift - x) & 1 else background for x in range(width))
            pixel_rows.append(pixels)
    write_png(sys.argv[3], width * len(cells[0]), height * len(cells), pixel_rows)


if __name__ == "__main__":
    main()
