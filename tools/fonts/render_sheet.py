#!/usr/bin/env python3
"""Draws the game's two fonts as PNG character sheets for checking by eye.

Usage: render_sheet.py [output folder]   (default: the current folder)

Reads the font records from src/data/font_6x8.cpp and src/data/font_8x14.cpp
(the arrays the game is built with) and writes font_6x8.png and
font_8x14.png: the 256 characters as a 16 x 16 table, row r holding codes
16r..16r+15, each cell on a tinted background inside a thin grid, followed
by sample lines set without gaps as the game sets text (letters, and a
box of box-drawing characters to show that the lines join). Everything is
enlarged 3 times. Python standard library only.
"""

import os
import re
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "src", "data")
SCALE = 3

WHITE = (255, 255, 255)
GRID = (150, 150, 170)
CELL = (225, 232, 255)
INK = (0, 0, 0)

SAMPLES = [
    b"The quick brown fox jumps over the lazy dog.",
    b"THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG!",
    b"0123456789 (a+b)*c=[x/y] {p;q} <g,j> 'y' \"z\" @#$%&?",
    b"Layout: BRIDGE.LYT  Game 12345 of 65535  Tiles left: 144",
    b"\xc9\xcd\xcd\xcb\xcd\xcd\xbb \xda\xc4\xc4\xc2\xc4\xc4\xbf \xd5\xcd\xd1\xcd\xb8 \xd6\xc4\xd2\xc4\xb7 \xb0\xb1\xb2\xdb\xdc\xdf\xdd\xde \xfe OK",
    b"\xba  \xba  \xba \xb3  \xb3  \xb3 \xb3 \xb3 \xb3 \xba \xba \xba \x80\x81\x82\x84\x8e\x8f\x90\x94\x99\x9a\xa4\xa5 \xe1",
    b"\xcc\xcd\xcd\xce\xcd\xcd\xb9 \xc3\xc4\xc4\xc5\xc4\xc4\xb4 \xc6\xcd\xd8\xcd\xb5 \xc7\xc4\xd7\xc4\xb6 \xe0\xe3\xe4\xe6\xe9\xea\xeb\xf1\xf6\xf8",
    b"\xc8\xcd\xcd\xca\xcd\xcd\xbc \xc0\xc4\xc4\xc1\xc4\xc4\xd9 \xd4\xcd\xcf\xcd\xbe \xd3\xc4\xd0\xc4\xbd \x10\x11\x18\x19\x1a\x1b\x1e\x1f",
]


def read_font(name):
    """Returns the font record bytes of the array in src/data/<name>.cpp."""
    with open(os.path.join(DATA, name + ".cpp")) as f:
        text = f.read()
    body = text[text.index("{", text.index(name)) + 1:text.rindex("}")]
    body = re.sub(r"//[^\n]*", "", body)
    return bytes(int(token, 0) for token in re.findall(r"0[xX][0-9A-Fa-f]+|\d+", body))


def glyph_pixels(font, code):
    """Yields (x, y) of the set pixels of one character."""
    width, height = font[0], font[2] | font[3] << 8
    per_row = 1 if width <= 8 else 2
    start = 4 + code * height * per_row
    for y in range(height):
        row = int.from_bytes(font[start + y * per_row:start + (y + 1) * per_row], "big")
        for x in range(width):
            if row & (1 << (8 * per_row - 1 - x)):
                yield x, y


class Canvas:
    def __init__(self, width, height, colour):
        self.width, self.height = width, height
        self.rows = [bytearray(bytes(colour) * width) for _ in range(height)]

    def fill(self, x, y, w, h, colour):
        for yy in range(max(0, y), min(self.height, y + h)):
            row = self.rows[yy]
            for xx in range(max(0, x), min(self.width, x + w)):
                row[3 * xx:3 * xx + 3] = bytes(colour)

    def char(self, font, code, x, y):
        for px, py in glyph_pixels(font, code):
            self.fill(x + px * SCALE, y + py * SCALE, SCALE, SCALE, INK)

    def write_png(self, path):
        raw = b"".join(b"\x00" + bytes(row) for row in self.rows)

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data +
                    struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                    chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def render(font, path):
    width, height = font[0], font[2] | font[3] << 8
    pitch_x, pitch_y = (width + 2) * SCALE, (height + 2) * SCALE
    sample_w = max(len(s) for s in SAMPLES) * width * SCALE
    canvas_w = max(16 * pitch_x + SCALE, sample_w + 2 * SCALE)
    sheet_h = 16 * pitch_y + SCALE
    canvas = Canvas(canvas_w, sheet_h + (len(SAMPLES) * height + 4) * SCALE, WHITE)
    canvas.fill(0, 0, 16 * pitch_x + SCALE, sheet_h, GRID)
    for code in range(256):
        x = (code % 16) * pitch_x + 2 * SCALE
        y = (code // 16) * pitch_y + 2 * SCALE
        canvas.fill(x - SCALE, y - SCALE, (width + 1) * SCALE + SCALE, (height + 1) * SCALE + SCALE, WHITE)
        canvas.fill(x, y, width * SCALE, height * SCALE, CELL)
        canvas.char(font, code, x, y)
    for line, text in enumerate(SAMPLES):
        y = sheet_h + (2 + line * height) * SCALE
        for column, code in enumerate(text):
            canvas.char(font, code, SCALE + column * width * SCALE, y)
    canvas.write_png(path)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(out, exist_ok=True)
    for name in ("font_6x8", "font_8x14"):
        path = os.path.join(out, name + ".png")
        render(read_font(name), path)
        print("wrote", path)


if __name__ == "__main__":
    main()
