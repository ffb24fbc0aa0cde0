"""The play screen's default border pieces and background tile.

Border: a gilded moulding 8 pixels deep, drawn from a profile (the colour
at each depth, 0 outermost) with a row of beads along its middle; the
corners are mitred and carry a small square stud. The eight pieces are, in
order: top-left corner, top edge, top-right corner, right edge,
bottom-right corner, bottom edge, bottom-left corner, left edge.

Background: a 64 x 64 tile, seamless when repeated: a dark field with a
faint diamond lattice and small teal knots where the lattice lines cross.
"""

from artlib import BLACK, BROWN, DGREY, ORANGE, TEAL, YELLOW, Canvas

# Colour at each depth of the moulding, from the outer edge inwards.
PROFILE = [BLACK, YELLOW, ORANGE, ORANGE, ORANGE, BROWN, BROWN, BLACK]
# Beads along the moulding: at depths 3 and 4, by position along the edge.
BEAD = {2: BROWN, 3: YELLOW, 4: YELLOW, 5: BROWN}


def edge_colour(depth, along):
    if depth in (3, 4) and along in BEAD:
        return BEAD[along]
    return PROFILE[depth]


def border_piece(index):
    c = Canvas(8, 8)
    for y in range(8):
        for x in range(8):
            # Depth from the outer edge of the frame and position along it.
            top, bottom, left, right = y, 7 - y, x, 7 - x
            if index == 1:
                c.set(x, y, edge_colour(top, x))
            elif index == 5:
                c.set(x, y, edge_colour(bottom, x))
            elif index == 7:
                c.set(x, y, edge_colour(left, y))
            elif index == 3:
                c.set(x, y, edge_colour(right, y))
            else:
                # Corners: mitred moulding, a stud where the beads meet.
                vertical = {0: top, 2: top, 4: bottom, 6: bottom}[index]
                horizontal = {0: left, 2: right, 4: right, 6: left}[index]
                depth = min(vertical, horizontal)
                colour = PROFILE[depth]
                if 2 <= vertical <= 5 and 2 <= horizontal <= 5:
                    colour = YELLOW if 3 <= vertical <= 4 and 3 <= horizontal <= 4 else BROWN
                c.set(x, y, colour)
    return c


def border_pieces():
    return [border_piece(i) for i in range(8)]


def background_tile():
    size = 64
    c = Canvas(size, size, BLACK)
    for y in range(size):
        for x in range(size):
            # Two families of diagonal lines, 32 pixels apart.
            a = (x + y) % 32
            b = (x - y) % 32
            if a == 0 or b == 0:
                c.set(x, y, DGREY)
    # Knots where the lines cross (at (0, 0), (16, 16), (32, 0), ...).
    for kx in range(0, size, 32):
        for ky in range(0, size, 32):
            for cx, cy in ((kx, ky), (kx + 16, ky + 16)):
                for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)):
                    c.set((cx + dx) % size, (cy + dy) % size, TEAL)
    # Small dots in the middle of each diamond.
    for kx in range(0, size, 32):
        for ky in range(0, size, 32):
            for cx, cy in ((kx + 16, ky), (kx, ky + 16)):
                c.set(cx % size, cy % size, DGREY)
    return c
