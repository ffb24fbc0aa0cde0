#!/usr/bin/env python3
"""Renders PNG previews of the art, in the colours the display shows:

  faces.png    the 43 tile pictures enlarged 3 times, in image order
  icons.png    the five button icons on the grey panel, enlarged 4 times
  border.png   the eight border pieces and the background tile, enlarged
  screen.png   the upper-left part of a play screen at 2 x: the background
               tile repeated, the border frame, the side buttons with their
               icons and a few overlapping tiles on three layers
  highlight.png  the same corner with one tile highlighted and one removed

Usage: preview.py [output directory]   (default: art-preview)
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import BLACK, GREY, TEAL, WHITE, Canvas, write_png  # noqa: E402
import faces  # noqa: E402
import icons  # noqa: E402
import screen_art  # noqa: E402
from artlib import canvas_from_picture  # noqa: E402


def grid(pictures, columns, scale, gap, background):
    w = max(p.width for p in pictures) * scale
    h = max(p.height for p in pictures) * scale
    rows = (len(pictures) + columns - 1) // columns
    c = Canvas(columns * (w + gap) + gap, rows * (h + gap) + gap, background)
    for i, p in enumerate(pictures):
        c.paste(p.scaled(scale), gap + (i % columns) * (w + gap), gap + (i // columns) * (h + gap))
    return c


def tile_origin(x, y, z):
    """Top-left corner of the picture of the tile anchored at board cell
    (x, y, z)."""
    return 18 * x - 2 * (x % 2) + 4 * z + 26, 18 * y - 2 * (y % 2) - 4 * z + 1


def draw_board(screen, tiles, pictures, highlighted=()):
    """Draws the tiles block by block as the game does: every 4 x 4 block
    shows the tile in front there (higher layers, then lower rows, then
    left columns), except that the upper half of a tile's left strip gives
    way to a neighbour half a row up on the left."""
    cells = {(x, y, z): face for x, y, z, face in tiles}
    owner = {}
    order = sorted(cells, key=lambda t: (-t[2], -t[1], t[0]))
    for x, y, z in order:
        ox, oy = tile_origin(x, y, z)
        for br in range(10):
            for bc in range(10):
                key = ((ox - 26) // 4 + bc, (oy - 1) // 4 + br)
                if key in owner:
                    continue
                if bc == 0 and br < 5 and (x - 2, y - 1, z) in cells:
                    continue
                owner[key] = (x, y, z, bc, br)
    for (sx, sy), (x, y, z, bc, br) in owner.items():
        picture = pictures[cells[(x, y, z)] - 1]
        invert = (x, y, z) in highlighted and bc != 0 and br != 9
        for dy in range(4):
            for dx in range(4):
                colour = picture.get(bc * 4 + dx, br * 4 + dy)
                screen.set(26 + sx * 4 + dx, 1 + sy * 4 + dy, 15 - colour if invert else colour)


def panel(screen, x, y, w, h):
    """A raised grey panel inside a dark frame, like the play screen's
    boxes and buttons."""
    screen.rect(x, y, x + w - 1, y + h - 1, BLACK)
    screen.rect(x + 1, y + 1, x + w - 2, y + h - 2, TEAL)
    px, py, pw, ph = x + 4, y + 4, w - 7, h - 7
    screen.rect(px, py, px + pw - 1, py + ph - 1, GREY)
    screen.rect(px, py, px + pw - 1, py, WHITE)
    screen.rect(px, py, px, py + ph - 1, WHITE)
    screen.rect(px, py + ph - 1, px + pw - 1, py + ph - 1, BLACK)
    screen.rect(px + pw - 1, py, px + pw - 1, py + ph - 1, BLACK)


def play_screen(pictures, tiles, highlighted=()):
    screen = Canvas(640, 350, BLACK)
    tile = screen_art.background_tile()
    for y in range(7, 343):
        for x in range(8, 632):
            screen.set(x, y, tile.get(x % 64, y % 64))
    pieces = screen_art.border_pieces()
    for x in range(16, 617, 8):
        screen.paste(pieces[1], x, 7)
        screen.paste(pieces[5], x, 335)
    for y in range(15, 328, 8):
        screen.paste(pieces[7], 8, y)
        screen.paste(pieces[3], 624, y)
    screen.paste(pieces[0], 8, 7)
    screen.paste(pieces[2], 624, 7)
    screen.paste(pieces[6], 8, 335)
    screen.paste(pieces[4], 624, 335)
    for x, w in ((19, 124), (151, 124), (283, 73), (364, 124), (496, 124)):
        panel(screen, x, 0, w, 20)
    for x in (19, 324):
        panel(screen, x, 330, 297, 20)
    icon = {name: canvas_from_picture(p) for name, p, _ in icons.ICONS}
    places = [("icon_menu", 11, 68), ("icon_menu", 30, 68), ("icon_moves", 24, 112),
              ("icon_undo", 23, 155), ("icon_restart", 19, 202), ("icon_shell", 19, 246)]
    for y in (50, 94, 138, 182, 226):
        panel(screen, 0, y, 56, 40)
    for name, x, y in places:
        screen.paste(icon[name], x, y)
    draw_board(screen, tiles, pictures, highlighted)
    return screen


# A small arrangement: two rows with a half-row step, a second layer and a
# tile on the third layer, using faces from every group.
SAMPLE_TILES = (
    [(x, 4, 0, f) for x, f in zip(range(4, 20, 2), (1, 5, 9, 10, 14, 18, 19, 23))] +
    [(x, 6, 0, f) for x, f in zip(range(4, 20, 2), (27, 28, 29, 30, 31, 32, 33, 34))] +
    [(x, 8, 0, f) for x, f in zip(range(4, 20, 2), (35, 36, 37, 38, 39, 40, 41, 42))] +
    [(2, 7, 0, 3), (20, 7, 0, 22)] +
    [(x, 5, 1, f) for x, f in zip(range(8, 16, 2), (12, 25, 7, 16))] +
    [(x, 7, 1, f) for x, f in zip(range(8, 16, 2), (2, 24, 33, 13))] +
    [(11, 6, 2, 31)] +
    [(x, 11, 0, f) for x, f in zip(range(4, 12, 2), (6, 20, 26, 17))] +
    [(x, 12, 0, f) for x, f in zip(range(13, 19, 2), (8, 11, 4))] +
    [(x, 13, 0, f) for x, f in zip(range(4, 12, 2), (15, 21, 43, 30))]
)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "art-preview"
    os.makedirs(out, exist_ok=True)
    pictures = faces.all_faces()
    write_png(os.path.join(out, "faces.png"), grid(pictures, 9, 3, 6, TEAL))
    icon_pictures = [canvas_from_picture(p) for _, p, _ in icons.ICONS]
    write_png(os.path.join(out, "icons.png"), grid(icon_pictures, 5, 4, 8, GREY))
    border = grid(screen_art.border_pieces(), 8, 8, 4, TEAL)
    tile = screen_art.background_tile()
    big = Canvas(max(border.width, 256), border.height + 4 + 128 * 2, TEAL)
    big.paste(border, 0, 0)
    for ty in range(2):
        for tx in range(4):
            big.paste(tile.scaled(2), tx * 128 if tx * 128 < big.width else 0, border.height + 4 + ty * 128)
    write_png(os.path.join(out, "border.png"), big)
    screen = play_screen(pictures, SAMPLE_TILES)
    crop = Canvas(400, 280)
    for y in range(crop.height):
        crop.pixels[y] = screen.pixels[y][:crop.width]
    write_png(os.path.join(out, "screen.png"), crop.scaled(2))
    write_png(os.path.join(out, "screen_full.png"), screen)
    tiles = [t for t in SAMPLE_TILES if t[:3] != (13, 12, 0)]
    lit = play_screen(pictures, tiles, highlighted={(10, 7, 1), (8, 4, 0)})
    for y in range(crop.height):
        crop.pixels[y] = lit.pixels[y][:crop.width]
    write_png(os.path.join(out, "highlight.png"), crop.scaled(2))
    print("previews written to", out)


if __name__ == "__main__":
    main()
