"""The 42 built-in tile faces and the blank face, drawn as 40 x 40 pictures.

A tile picture shows the 36 x 36 face in its upper-right part (x 4..39,
y 0..35) and the tile's thickness in a 4-pixel strip on the left and one at
the bottom, seen from below left. Faces, in image order (image i draws
face i + 1):

  images  0.. 8  coins 1-9      (blue, green and red rings)
  images  9..17  sticks 1-9     (green and red sticks)
  images 18..26  crowns 1-9     (a black numeral over a red crown)
  images 27..30  winds N, E, S, W (a letter and an arrow)
  images 31..33  fire, jade and frame
  images 34..37  four flowers: blossom, sunflower, tulip, bellflower
  images 38..41  four seasons: spring, summer, autumn, winter
  image  42      the blank face

A 144-tile game deals faces 1..36 (images 0..35): the three suits, the
winds, the three emblems, the blossom and the sunflower.
"""

import math

from artlib import (BLACK, BLUE, BROWN, CYAN, DGREEN, DGREY, GREEN, GREY,
                    LRED, MAGENTA, ORANGE, PINK, SKY, TEAL, WHITE, YELLOW,
                    Canvas)
import glyphs

SIZE = 40
# The face's inner area (inside its outline), pixel-centre coordinates of
# the middle.
FACE_X0, FACE_Y0, FACE_X1, FACE_Y1 = 5, 1, 38, 34
CX, CY = 22.0, 18.0

# The tile body.
FACE_COLOUR = WHITE
FACE_EDGE = DGREY
SIDE_LIGHT = GREY        # the ivory layer of the side, next to the face
SIDE_BACK = DGREEN       # the coloured back of the tile
OUTLINE = BLACK


def blank_tile():
    """A tile with an empty face."""
    c = Canvas(SIZE, SIZE, OUTLINE)
    for y in range(SIZE):
        for x in range(SIZE):
            if x >= 4 and y <= 35:
                continue
            # Thickness: the left side joins the face edge x = 4 to the
            # base edge x = 0 one step down per step left; the bottom side
            # joins y = 35 to y = 39. Depth 1 lies next to the face, 4 at
            # the base's outline.
            if x < 4 and x + y < 39:
                depth = 4 - x
                if x + y <= 4:
                    continue            # outside the tile: outline colour
            else:
                depth = y - 35
                if x + y >= 74:
                    continue
            if depth >= 4:
                continue
            c.set(x, y, SIDE_LIGHT if depth <= 2 else SIDE_BACK)
    c.rect(4, 0, 39, 35, FACE_EDGE)
    c.rect(FACE_X0, FACE_Y0, FACE_X1, FACE_Y1, FACE_COLOUR)
    return c


def draw_index(c, n, colour):
    """The small numeral in the face's top-left corner."""
    c.blit(glyphs.SMALL_DIGITS[n], FACE_X0 + 1, FACE_Y0 + 1, colour)


# ---------------------------------------------------------------- coins

# Coins of each face: (left, top) of each coin and its colour (b blue,
# g green, r red). Faces 2 to 4 use the large coin, the others the small
# one; the top-left corner stays free for the index numeral.
COLUMNS_OF_3 = (10, 20, 30)
ROWS_OF_3 = (3, 14, 25)
COIN_LAYOUTS = {
    2: [(17, 4, "b"), (17, 21, "b")],
    3: [(27, 3, "b"), (17, 13, "r"), (7, 23, "g")],
    4: [(11, 5, "b"), (25, 5, "g"), (11, 20, "g"), (25, 20, "b")],
    5: [(10, 3, "b"), (30, 3, "g"), (20, 14, "r"), (10, 25, "g"), (30, 25, "b")],
    6: [(x, y, k) for y, k in zip(ROWS_OF_3, "brg") for x in (14, 26)],
    7: ([(x, 3, "g") for x in (15, 25)] + [(x, 14, "r") for x in COLUMNS_OF_3] +
        [(x, 25, "g") for x in (15, 25)]),
    8: ([(x, 3, "b") for x in COLUMNS_OF_3] + [(x, 14, "r") for x in (15, 25)] +
        [(x, 25, "b") for x in COLUMNS_OF_3]),
    9: [(x, y, k) for y, k in zip(ROWS_OF_3, "bgr") for x in COLUMNS_OF_3],
}
COIN_COLOURS = {"b": BLUE, "g": DGREEN, "r": LRED}


def coins_face(n):
    c = blank_tile()
    if n == 1:
        for r, colour in ((13, BLUE), (11.5, WHITE), (10, LRED), (8.5, WHITE),
                          (7, DGREEN), (5.5, WHITE), (4, BLUE)):
            c.disc(CX + 1, CY + 1, r, colour)
    else:
        coin = glyphs.COIN_11 if n <= 4 else glyphs.COIN_8
        for x, y, key in COIN_LAYOUTS[n]:
            c.blit(coin, x, y, COIN_COLOURS[key])
    draw_index(c, n, BLUE)
    return c


# ---------------------------------------------------------------- sticks


def stick(c, x, y, height, colour=DGREEN):
    """A stick 4 pixels wide with its top-left corner at (x, y): a dark
    rim, a light core and dark nodes at both ends and in the middle."""
    light = GREEN if colour == DGREEN else PINK
    c.rect(x, y, x + 3, y + height - 1, colour)
    c.rect(x + 1, y + 1, x + 2, y + height - 2, light)
    for node in (y, y + height // 2, y + height - 1):
        c.rect(x, node, x + 3, node, colour)


def sticks_face(n):
    c = blank_tile()
    if n == 1:
        # One tall stalk with two leaves.
        c.polygon([(CX - 1, CY - 4), (CX - 11, CY - 9), (CX - 4, CY - 1)], GREEN)
        c.polygon([(CX + 1, CY + 2), (CX + 12, CY - 5), (CX + 4, CY + 6)], GREEN)
        c.line(CX - 1.5, CY - 4, CX - 10, CY - 8.5, DGREEN, 1)
        c.line(CX + 1.5, CY + 2, CX + 11, CY - 4.5, DGREEN, 1)
        c.rect(int(CX) - 2, 3, int(CX) + 2, 33, DGREEN)
        c.rect(int(CX) - 1, 4, int(CX), 32, GREEN)
        for y in (3, 13, 23, 33):
            c.rect(int(CX) - 2, y, int(CX) + 2, y, DGREEN)
        draw_index(c, 1, DGREEN)
        return c
    for x, y, colour in stick_layout(n):
        stick(c, x, y, 9 if n in (7, 9) else 13, colour)
    draw_index(c, n, DGREEN)
    return c


def stick_layout(n):
    """(left, top, colour) of each stick of an n-stick face: two rows of tall
    sticks, or three rows of short ones for 7 and 9."""
    two_rows = (4, 20)
    three_rows = (4, 14, 24)
    g, r = DGREEN, LRED
    return {
        2: [(20, y, g) for y in two_rows],
        3: [(20, 4, g), (14, 20, g), (26, 20, g)],
        4: [(x, y, g) for y in two_rows for x in (14, 26)],
        5: [(x, y, g) for y in two_rows for x in (11, 29)] + [(20, 12, r)],
        6: [(x, y, g) for y in two_rows for x in (12, 20, 28)],
        7: [(20, 4, r)] + [(x, y, g) for y in three_rows[1:] for x in (12, 20, 28)],
        8: [(x, y, g) for y in two_rows for x in (10, 17, 24, 31)],
        9: [(x, y, r if x == 20 else g) for y in three_rows for x in (12, 20, 28)],
    }[n]


# ---------------------------------------------------------------- crowns


def crowns_face(n):
    c = blank_tile()
    c.blit(glyphs.BIG_DIGITS[n], int(CX) - 5, 3, BLACK)
    c.blit(glyphs.CROWN, int(CX) - 8, 21)
    return c


# ---------------------------------------------------------------- winds


def arrow(c, direction, colour):
    """A small arrow below the wind letter, pointing north, east, south or
    west."""
    x, y = CX, 29.0
    shapes = {
        "N": [(x, y - 4), (x + 5, y + 2), (x - 5, y + 2)],
        "S": [(x, y + 3), (x + 5, y - 3), (x - 5, y - 3)],
        "E": [(x + 6, y), (x - 1, y - 4), (x - 1, y + 4)],
        "W": [(x - 6, y), (x + 1, y - 4), (x + 1, y + 4)],
    }
    c.polygon(shapes[direction], colour)
    if direction == "E":
        c.rect(int(x) - 6, int(y) - 1, int(x) - 1, int(y), colour)
    if direction == "W":
        c.rect(int(x), int(y) - 1, int(x) + 5, int(y), colour)


def wind_face(letter):
    c = blank_tile()
    c.blit(glyphs.WIND_LETTERS[letter], int(CX) - 7, 4, BLACK)
    arrow(c, letter, TEAL)
    return c


# ---------------------------------------------------------------- emblems


def fire_face():
    c = blank_tile()
    outer = [(CX, 2.5), (CX + 4, 9), (CX + 9, 13), (CX + 11, 20), (CX + 9, 27),
             (CX + 4, 32), (CX - 4, 32), (CX - 9, 27), (CX - 11, 20), (CX - 8, 12),
             (CX - 5, 16), (CX - 4, 9)]
    c.polygon(outer, LRED)
    middle = [(CX + 1, 10), (CX + 7, 18), (CX + 7, 25), (CX + 3, 30), (CX - 4, 30),
              (CX - 7, 25), (CX - 6, 19), (CX - 2, 22)]
    c.polygon(middle, ORANGE)
    core = [(CX, 18), (CX + 4, 24), (CX + 2, 29), (CX - 3, 29), (CX - 4, 25)]
    c.polygon(core, YELLOW)
    return c


def jade_face():
    c = blank_tile()
    outer = [(CX, 3), (CX + 13, 18), (CX, 33), (CX - 13, 18)]
    c.polygon(outer, DGREEN)
    inner = [(CX, 8), (CX + 8, 18), (CX, 28), (CX - 8, 18)]
    c.polygon(inner, GREEN)
    c.polygon([(CX, 8), (CX - 8, 18), (CX - 4, 18), (CX, 12)], WHITE)
    for x0, y0, x1, y1 in ((CX, 3, CX, 8), (CX + 13, 18, CX + 8, 18),
                           (CX, 33, CX, 28), (CX - 13, 18, CX - 8, 18)):
        c.line(x0, y0, x1, y1, GREEN, 1)
    return c


def frame_face():
    c = blank_tile()
    c.frame(FACE_X0 + 4, FACE_Y0 + 3, FACE_X1 - 4, FACE_Y1 - 3, BLUE, 2)
    c.frame(FACE_X0 + 8, FACE_Y0 + 7, FACE_X1 - 8, FACE_Y1 - 7, SKY, 1)
    for x, y in ((FACE_X0 + 4, FACE_Y0 + 3), (FACE_X1 - 7, FACE_Y0 + 3),
                 (FACE_X0 + 4, FACE_Y1 - 6), (FACE_X1 - 7, FACE_Y1 - 6)):
        c.rect(x, y, x + 3, y + 3, BLUE)
    return c


# ---------------------------------------------------------------- flowers


def stem(c, x, y0, y1, leaves=True):
    c.line(x, y0, x, y1, DGREEN, 2)
    if leaves:
        c.ellipse(x - 5, y1 - 6, 5, 2, GREEN, math.radians(-30))
        c.ellipse(x + 5, y1 - 9, 5, 2, GREEN, math.radians(30))


def blossom_face():
    c = blank_tile()
    c.line(CX - 13, 33, CX - 1, 21, BROWN, 2.5)
    c.line(CX - 7, 27, CX - 12, 22, BROWN, 1.5)
    fx, fy = CX + 2, 15
    petals = [(fx + 7.5 * math.cos(math.radians(-90 + 72 * k)),
               fy + 7.5 * math.sin(math.radians(-90 + 72 * k))) for k in range(5)]
    for px, py in petals:
        c.disc(px, py, 6, MAGENTA)
    for px, py in petals:
        c.disc(px, py, 5, PINK)
    for k in range(5):
        a = math.radians(-54 + 72 * k)
        c.line(fx, fy, fx + 11 * math.cos(a), fy + 11 * math.sin(a), MAGENTA, 1)
    c.disc(fx, fy, 3.5, YELLOW)
    c.disc(fx, fy, 1.5, ORANGE)
    # A bud on the twig.
    c.disc(CX - 13, 21, 3, MAGENTA)
    c.disc(CX - 13, 21, 2, PINK)
    return c


def sunflower_face():
    c = blank_tile()
    stem(c, CX, 20, 34)
    for k in range(12):
        a = math.radians(30 * k)
        c.ellipse(CX + 8 * math.cos(a), 14 + 8 * math.sin(a), 4, 2, YELLOW, a)
    c.disc(CX, 14, 5.5, BROWN)
    c.disc(CX - 1.5, 12.5, 1.5, ORANGE)
    return c


def tulip_face():
    c = blank_tile()
    stem(c, CX, 18, 34)
    cup = [(CX - 8, 5), (CX - 4, 10), (CX, 4), (CX + 4, 10), (CX + 8, 5),
           (CX + 8, 14), (CX + 5, 19), (CX - 5, 19), (CX - 8, 14)]
    c.polygon(cup, LRED)
    c.polygon([(CX, 4), (CX + 4, 10), (CX + 3, 17), (CX - 1, 17), (CX - 3, 10)], ORANGE)
    return c


def bell(c, x, y):
    """A bell-shaped flower hanging from (x, y)."""
    outline = [(x - 2, y), (x + 2, y), (x + 4, y + 3), (x + 4.5, y + 7), (x + 7, y + 11),
               (x + 3.5, y + 10), (x, y + 12), (x - 3.5, y + 10), (x - 7, y + 11),
               (x - 4.5, y + 7), (x - 4, y + 3)]
    c.polygon(outline, BLUE)
    inner = [(x - 1, y + 1.5), (x + 1, y + 1.5), (x + 3, y + 4), (x + 3.5, y + 8),
             (x + 4, y + 9.5), (x, y + 10.5), (x - 4, y + 9.5), (x - 3.5, y + 8), (x - 3, y + 4)]
    c.polygon(inner, SKY)
    c.line(x, y + 10, x, y + 12.5, YELLOW, 1)


def bellflower_face():
    c = blank_tile()
    c.line(CX - 8, 34, CX - 8, 10, DGREEN, 2)
    c.line(CX - 8, 10, CX - 3, 5, DGREEN, 2)
    c.line(CX - 3, 5, CX + 5, 5, DGREEN, 2)
    c.line(CX + 5, 5, CX + 8, 9, DGREEN, 1.5)
    c.line(CX - 8, 17, CX - 3, 17, DGREEN, 1.5)
    c.line(CX - 3, 17, CX, 20, DGREEN, 1.5)
    c.ellipse(CX - 13, 26, 5, 2, GREEN, math.radians(-50))
    c.ellipse(CX - 3, 30, 5, 2, GREEN, math.radians(50))
    bell(c, CX + 8, 8)
    bell(c, CX, 19)
    return c


# ---------------------------------------------------------------- seasons


def spring_face():
    c = blank_tile()
    c.ellipse(CX, 33, 13, 5, BROWN)
    c.rect(FACE_X0, 35, FACE_X1, 35, FACE_EDGE)
    c.line(CX, 30, CX, 12, DGREEN, 2)
    c.ellipse(CX - 7, 16, 8, 4, GREEN, math.radians(-25))
    c.ellipse(CX + 7, 21, 8, 4, GREEN, math.radians(25))
    c.line(CX - 13, 13, CX - 1, 18, DGREEN, 1)
    c.line(CX + 13, 18, CX + 1, 23, DGREEN, 1)
    c.ellipse(CX, 8, 3, 5, GREEN)
    return c


def summer_face():
    c = blank_tile()
    for k in range(12):
        a = math.radians(30 * k)
        tip = 15 if k % 2 == 0 else 12
        c.polygon([(CX + tip * math.cos(a), CY + tip * math.sin(a)),
                   (CX + 8 * math.cos(a + 0.28), CY + 8 * math.sin(a + 0.28)),
                   (CX + 8 * math.cos(a - 0.28), CY + 8 * math.sin(a - 0.28))], ORANGE)
    c.disc(CX, CY, 8.5, ORANGE)
    c.disc(CX, CY, 7.5, YELLOW)
    return c


# A maple leaf around (0, 0), y downwards.
MAPLE_LEAF = [(0, -15), (3, -9), (8, -11), (6, -4), (13, -6), (11, -1), (14, 1), (7, 3),
              (9, 8), (2, 5), (1, 7), (-1, 7), (-2, 5), (-9, 8), (-7, 3), (-14, 1),
              (-11, -1), (-13, -6), (-6, -4), (-8, -11), (-3, -9)]


def autumn_face():
    c = blank_tile()
    x, y = CX, CY - 1
    c.polygon([(x + px * 1.1, y + py * 1.0) for px, py in MAPLE_LEAF], BROWN)
    c.polygon([(x + px * 0.95, y + py * 0.92 + 0.5) for px, py in MAPLE_LEAF], ORANGE)
    c.line(x, y + 2, x, y + 16, BROWN, 1.5)
    for tx, ty in ((0, -12), (10, -4), (-10, -4), (6, 5), (-6, 5)):
        c.line(x, y + 2, x + tx, y + ty, BROWN, 1)
    return c


def winter_face():
    c = blank_tile()
    for k in range(6):
        a = math.radians(90 + 60 * k)
        ex, ey = CX + 14 * math.cos(a), CY + 14 * math.sin(a)
        c.line(CX, CY, ex, ey, SKY, 2)
        for along, spread in ((7, 4.5), (11, 3)):
            bx, by = CX + along * math.cos(a), CY + along * math.sin(a)
            for turn in (-0.8, 0.8):
                c.line(bx, by, bx + spread * math.cos(a + turn), by + spread * math.sin(a + turn),
                       SKY, 1.5)
    c.disc(CX, CY, 2.5, BLUE)
    return c


# ---------------------------------------------------------------- all


def all_faces():
    """The 43 pictures in image order."""
    faces = [coins_face(n) for n in range(1, 10)]
    faces += [sticks_face(n) for n in range(1, 10)]
    faces += [crowns_face(n) for n in range(1, 10)]
    faces += [wind_face(w) for w in "NESW"]
    faces += [fire_face(), jade_face(), frame_face()]
    faces += [blossom_face(), sunflower_face(), tulip_face(), bellflower_face()]
    faces += [spring_face(), summer_face(), autumn_face(), winter_face()]
    faces.append(blank_tile())
    assert len(faces) == 43
    return faces


FACE_NAMES = ([f"coins {n}" for n in range(1, 10)] + [f"sticks {n}" for n in range(1, 10)] +
              [f"crowns {n}" for n in range(1, 10)] + [f"wind {w}" for w in "NESW"] +
              ["fire", "jade", "frame", "blossom", "sunflower", "tulip", "bellflower",
               "spring", "summer", "autumn", "winter", "blank"])
