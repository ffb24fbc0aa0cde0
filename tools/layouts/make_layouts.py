#!/usr/bin/env python3
"""Builds the layout files (.LYT) of the game from the text pictures in this
folder, one source file per layout (*.txt).

A source file holds a few header lines and one picture per layer:

    name: PYRAMID            file name without ".LYT" (at most 8 characters)
    author: Quardent team    author text (at most 21 characters)
    start: auto              or "start: X Y Z": where the pointer goes after a
                             deal, in board coordinates (column, row, layer)
    screen: strict           or "screen: lenient" (see below)
    layer 0
    ..####....
    ..####....
    layer 1
    ...

A picture shows one layer on the editor's half-tile grid: one character per
grid cell, "#" where a tile covers the cell and "." where none does. A tile
covers two columns and two rows, so each tile shows as a 2 x 2 block of "#";
column 0 and row 0 of a picture are the first column and row a layout can
use (board column 2, board row 2). Blocks are split into tiles from the top
left: the first covered cell in reading order is a tile's top-left corner
(its anchor), and so on, so every picture stands for one set of tiles or is
refused. Lines starting with "#" before the first "layer" line, and empty
lines, are comments.

The checks are the layout editor's own placement rules: anchors in columns
2..30 and rows 2..17 of the board, layers 0..4, no two tiles of one layer
overlapping, and every tile above layer 0 resting with all four quarters on
tiles of the layer below. A layout holds 4 to 168 tiles, a multiple of 4.
With "screen: strict" (the default) every tile picture must also lie inside
the board region of the play screen (x 42..620, y 1..324), clear of the
side buttons and the boxes.

The record is written as the editor writes it: the positions from the top
layer down, within a layer row by row, within a row column by column; the
bytes after the last position are zero. "start: auto" puts the pointer on
the tile of the highest layer nearest the middle of the layout.

Usage: make_layouts.py [source files...]   (default: every *.txt here)
Writes the files into assets/ and prints one line per layout.
"""

import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "..", "assets")

MAX_POSITIONS = 168
RECORD_SIZE = 512
AUTHOR_SIZE = 22
MARGIN = 2
COLUMNS = 29          # anchor columns 0..28 (board 2..30)
ROWS = 16            # anchor rows 0..15 (board 2..17)
LAYERS = 5
BOARD_REGION = (42, 1, 620, 324)   # x0, y0, x1, y1 of the board on the screen


class LayoutError(Exception):
    pass


def tile_screen_box(x, y, z):
    """Pixel box (x0, y0, x1, y1) of the 40 x 40 picture of a tile at board
    cell (x, y, z)."""
    sx = 18 * x - 2 * (x % 2) + 4 * z + 26
    sy = 18 * y - 2 * (y % 2) - 4 * z + 1
    return sx, sy, sx + 39, sy + 39


def split_into_tiles(picture, layer, source):
    """The anchors of the tiles that cover the picture's "#" cells."""
    height = len(picture)
    width = max((len(r) for r in picture), default=0)
    cells = [[False] * (width + 1) for _ in range(height + 1)]
    for y, row in enumerate(picture):
        for x, c in enumerate(row):
            if c == "#":
                cells[y][x] = True
            elif c != ".":
                raise LayoutError("%s: layer %d: unknown character %r in row %d" % (source, layer, c, y))
    claimed = [[False] * (width + 1) for _ in range(height + 1)]
    tiles = []
    for y in range(height):
        for x in range(width):
            if not cells[y][x] or claimed[y][x]:
                continue
            for dy in (0, 1):
                for dx in (0, 1):
                    if not cells[y + dy][x + dx] or claimed[y + dy][x + dx]:
                        raise LayoutError(
                            "%s: layer %d: the cells from column %d, row %d do not make whole tiles"
                            % (source, layer, x, y))
                    claimed[y + dy][x + dx] = True
            tiles.append((x, y))
    return tiles


def read_source(path):
    header = {"author": "", "start": "auto", "screen": "strict"}
    layers = []
    current = None
    with open(path) as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n").rstrip()
            if current is None and (not line or line.startswith("#")):
                continue
            if line.startswith("layer "):
                z = int(line.split()[1])
                if z != len(layers):
                    raise LayoutError("%s:%d: layers must come in order 0, 1, ..." % (path, number))
                current = []
                layers.append(current)
            elif current is not None:
                if line:
                    current.append(line)
            elif ":" in line:
                key, value = line.split(":", 1)
                header[key.strip()] = value.strip()
            else:
                raise LayoutError("%s:%d: neither a header line nor a layer" % (path, number))
    if "name" not in header:
        raise LayoutError("%s: no name" % path)
    return header, layers


def build_layout(path):
    header, pictures = read_source(path)
    name = header["name"]
    if not (1 <= len(name) <= 8) or name != name.upper() or not name.isalnum():
        raise LayoutError("%s: the name must be 1 to 8 capital letters or digits" % path)
    if len(header["author"]) > AUTHOR_SIZE - 1:
        raise LayoutError("%s: the author text is longer than %d characters" % (path, AUTHOR_SIZE - 1))
    if len(pictures) > LAYERS:
        raise LayoutError("%s: more than %d layers" % (path, LAYERS))

    # Covered cells per layer, and the tiles.
    tiles = []
    covered = []
    for z, picture in enumerate(pictures):
        anchors = split_into_tiles(picture, z, path)
        cells = set()
        for x, y in anchors:
            if x >= COLUMNS or y >= ROWS:
                raise LayoutError("%s: layer %d: the tile at column %d, row %d lies outside the board"
                                  % (path, z, x, y))
            cells |= {(x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1)}
            tiles.append((x, y, z))
        covered.append(cells)
    for x, y, z in tiles:
        if z == 0:
            continue
        for cell in ((x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1)):
            if cell not in covered[z - 1]:
                raise LayoutError("%s: layer %d: the tile at column %d, row %d does not rest fully on layer %d"
                                  % (path, z, x, y, z - 1))

    count = len(tiles)
    if count < 4 or count > MAX_POSITIONS or count % 4:
        raise LayoutError("%s: %d tiles; a layout holds 4 to %d, a multiple of 4" % (path, count, MAX_POSITIONS))

    if header["screen"] == "strict":
        bx0, by0, bx1, by1 = BOARD_REGION
        for x, y, z in tiles:
            x0, y0, x1, y1 = tile_screen_box(x + MARGIN, y + MARGIN, z)
            if x0 < bx0 or y0 < by0 or x1 > bx1 or y1 > by1:
                raise LayoutError("%s: the tile at column %d, row %d, layer %d reaches outside the board region"
                                  " (%d, %d)-(%d, %d)" % (path, x, y, z, x0, y0, x1, y1))
    elif header["screen"] != "lenient":
        raise LayoutError("%s: screen is strict or lenient" % path)

    # The editor's order: the top layer first, then rows, then columns.
    tiles.sort(key=lambda t: (-t[2], t[1], t[0]))

    if header["start"] == "auto":
        top = max(z for _, _, z in tiles)
        xs = [x for x, _, _ in tiles]
        ys = [y for _, y, _ in tiles]
        mid_x = (min(xs) + max(xs)) / 2
        mid_y = (min(ys) + max(ys)) / 2
        x, y, z = min((t for t in tiles if t[2] == top),
                      key=lambda t: ((t[0] - mid_x) ** 2 + (t[1] - mid_y) ** 2, t[1], t[0]))
        start = (x + MARGIN, y + MARGIN, z)
    else:
        start = tuple(int(v) for v in header["start"].split())
        if len(start) != 3:
            raise LayoutError("%s: start is three numbers" % path)

    record = struct.pack("<Hhhh", count, *start)
    record += b"".join(struct.pack("BBB", x, y, z) for x, y, z in tiles)
    record += bytes(RECORD_SIZE - len(record))
    author = header["author"].encode("ascii")
    data = record + author + bytes(AUTHOR_SIZE - len(author))
    layer_counts = [sum(1 for t in tiles if t[2] == z) for z in range(len(pictures))]
    return name, data, layer_counts, start


def checksum(data):
    words = struct.unpack("<256H", data[:RECORD_SIZE])
    return sum(words) & 0xFFFF


def main(argv):
    sources = argv[1:] or sorted(
        os.path.join(HERE, f) for f in os.listdir(HERE) if f.endswith(".txt"))
    for source in sources:
        try:
            name, data, layer_counts, start = build_layout(source)
        except LayoutError as e:
            print("error: %s" % e, file=sys.stderr)
            return 1
        out = os.path.join(ASSETS, name + ".LYT")
        with open(out, "wb") as f:
            f.write(data)
        print("%-8s %3d tiles, layers %s, start %s, checksum %d"
              % (name, sum(layer_counts), "+".join(map(str, layer_counts)), start, checksum(data)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
