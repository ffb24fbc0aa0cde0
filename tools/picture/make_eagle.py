#!/usr/bin/env python3
"""Draws the default background picture, an eagle soaring over mountains,
and writes it as a 640 x 350 GIF87a file (assets/EAGLE.GIF).

Everything is geometry: a sky gradient, a sun, clouds from value noise,
three mountain ranges and a forested foreground, and the eagle built from
curves and feather polygons. Shading goes through ramps of the game's 16
palette colours, ordered-dithered with an 8 x 8 Bayer matrix; polygon edges
are dithered by their coverage. Shapes are laid out in display coordinates
(640 x 480, square pixels) and drawn onto the 640 x 350 screen, whose pixels
are shown taller than wide.

The GIF's colour table holds one colour per palette index, each chosen so
that the game's colour mapping sends it back to that index (checked here).

Usage: make_eagle.py [--out FILE] [--preview PNG]
The preview shows the picture as the game displays it: mapped colours,
reduced display levels, stretched to 640 x 480.
Python 3 standard library only.
"""
import argparse
import math
import os
import random
import struct
import sys
import zlib

W, H = 640, 350           # the screen
DW, DH = 640, 480         # display coordinates the scene is laid out in
SY = H / DH               # display y -> screen y

# Palette indices of the game's standard palette.
BLACK, DGREY, BROWN, ORANGE, LRED, YELLOW, GREEN, DGREEN = 0, 1, 2, 3, 4, 5, 6, 7
TEAL, CYAN, SKY, BLUE, PINK, MAGENTA, GREY, WHITE = 8, 9, 10, 11, 12, 13, 14, 15

# The GIF colour table: for palette index i a colour the game maps to i.
GIF_COLOURS = [
    (0, 0, 0), (85, 85, 85), (120, 60, 0), (255, 170, 0),
    (255, 60, 60), (255, 255, 0), (0, 255, 0), (0, 170, 0),
    (0, 170, 170), (0, 255, 255), (0, 170, 255), (0, 0, 255),
    (255, 170, 170), (255, 0, 255), (170, 170, 170), (255, 255, 255),
]

# The game's standard palette (R, G, B), shown with two bits per component.
STANDARD_PALETTE = [
    (0, 0, 0), (64, 64, 64), (128, 64, 0), (255, 128, 0),
    (255, 64, 64), (255, 255, 0), (0, 255, 0), (0, 128, 0),
    (0, 128, 128), (0, 255, 255), (0, 128, 255), (0, 0, 255),
    (255, 128, 128), (255, 0, 255), (128, 128, 128), (255, 255, 255),
]


def shown_level(c):
    return (c >> 6) * 85


def game_colour_index(r, g, b):
    """The palette index the game draws a GIF colour with."""
    if abs(r - g) + abs(r - b) <= 16:
        if r < 32:
            return 0
        if r < 96:
            return 1
        if r < 192:
            return 14
        return 15
    if r < g or r < b:
        if b <= g:
            if b < 96:
                return 7 if g <= 192 else 6
            return 8 if b < 192 else 9
        if g < 96:
            return 11
        if r > 160 and g > 128:
            return 15
        return 10
    if r < 80:
        return 1
    if r < 128:
        return 2
    if b > g:
        return 13
    if g < 64:
        return 4
    if g < 192:
        return 3 if b < 128 else 12
    return 5


# ---------------------------------------------------------------- dithering

BAYER8 = [
    [0, 32, 8, 40, 2, 34, 10, 42],
    [48, 16, 56, 24, 50, 18, 58, 26],
    [12, 44, 4, 36, 14, 46, 6, 38],
    [60, 28, 52, 20, 62, 30, 54, 22],
    [3, 35, 11, 43, 1, 33, 9, 41],
    [51, 19, 59, 27, 49, 17, 57, 25],
    [15, 47, 7, 39, 13, 45, 5, 37],
    [63, 31, 55, 23, 61, 29, 53, 21],
]
THRESHOLD = [[(v + 0.5) / 64.0 for v in row] for row in BAYER8]


def threshold(x, y):
    return THRESHOLD[y & 7][x & 7]


def ramp(colours, t, x, y):
    """The dithered colour at position t (0..1) along a ramp of indices."""
    if t <= 0.0:
        return colours[0]
    n = len(colours) - 1
    if t >= 1.0:
        return colours[n]
    p = t * n
    i = int(p)
    return colours[i + 1] if p - i > threshold(x, y) else colours[i]


def mix(a, b, t, x, y):
    """a, with a dithered share t of b."""
    return b if t > threshold(x, y) else a


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def smoothstep(a, b, v):
    t = clamp((v - a) / (b - a))
    return t * t * (3 - 2 * t)


# -------------------------------------------------------------------- noise

def _lattice(ix, iy, seed):
    n = (ix * 374761393 + iy * 668265263 + seed * 1442695041) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((n ^ (n >> 16)) & 0xFFFF) / 65535.0


def value_noise(x, y, seed):
    ix, iy = math.floor(x), math.floor(y)
    fx, fy = x - ix, y - iy
    sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    a = _lattice(ix, iy, seed)
    b = _lattice(ix + 1, iy, seed)
    c = _lattice(ix, iy + 1, seed)
    d = _lattice(ix + 1, iy + 1, seed)
    top = a + (b - a) * sx
    bottom = c + (d - c) * sx
    return top + (bottom - top) * sy


def fbm(x, y, seed, octaves=4):
    total, amplitude, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        total += amplitude * value_noise(x, y, seed + o * 17)
        norm += amplitude
        amplitude *= 0.5
        x *= 2.03
        y *= 2.03
    return total / norm


# ----------------------------------------------------------------- geometry

def bezier(p0, p1, p2, p3, steps=16):
    """Points of a cubic curve, p0 excluded, p3 included."""
    out = []
    for i in range(1, steps + 1):
        t = i / steps
        u = 1 - t
        out.append((u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
                    u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1]))
    return out


def path(start, *curves, steps=16):
    """A polyline from start through cubic curves given as (c1, c2, end)."""
    pts = [start]
    for c1, c2, end in curves:
        pts += bezier(pts[-1], c1, c2, end, steps)
    return pts


def ellipse(cx, cy, rx, ry, steps=48, angle=0.0):
    ca, sa = math.cos(angle), math.sin(angle)
    pts = []
    for i in range(steps):
        a = 2 * math.pi * i / steps
        x, y = rx * math.cos(a), ry * math.sin(a)
        pts.append((cx + x * ca - y * sa, cy + x * sa + y * ca))
    return pts


def feather(base, angle_deg, length, width, tip_round=0.5, bend=0.0):
    """A feather from its base along a direction: widest a third of the way,
    narrowing to a rounded tip. bend curves it sideways (a share of length)."""
    a = math.radians(angle_deg)
    dx, dy = math.cos(a), math.sin(a)
    nx, ny = -dy, dx
    bx, by = base
    pts_l, pts_r = [], []
    steps = 14
    for i in range(steps + 1):
        t = i / steps
        half = width / 2 * (0.55 + 0.45 * math.sin(math.pi * min(1.0, t * 1.5 + 0.05)))
        if t > 0.75:
            k = (t - 0.75) / 0.25
            half *= math.sqrt(max(0.0, 1 - k * k)) * tip_round + (1 - k) * (1 - tip_round)
        off = bend * length * math.sin(math.pi * t) * 0.5
        cx = bx + dx * length * t + nx * off
        cy = by + dy * length * t + ny * off
        pts_l.append((cx + nx * half, cy + ny * half))
        pts_r.append((cx - nx * half, cy - ny * half))
    return pts_l + pts_r[::-1]


def mirror(pts, axis=320.0):
    return [(2 * axis - x, y) for x, y in pts]


# ------------------------------------------------------------------- canvas

class Canvas:
    def __init__(self):
        self.px = bytearray(W * H)

    def coverage(self, pts):
        """Yields (x, y, coverage) for the screen pixels a polygon given in
        display coordinates covers (even-odd rule, 4 sub-rows per row)."""
        sp = [(x, y * SY) for x, y in pts]
        n = len(sp)
        edges = []
        for i in range(n):
            x0, y0 = sp[i]
            x1, y1 = sp[(i + 1) % n]
            if y0 == y1:
                continue
            if y0 > y1:
                x0, y0, x1, y1 = x1, y1, x0, y0
            edges.append((y0, y1, x0, (x1 - x0) / (y1 - y0)))
        if not edges:
            return
        top = max(0, int(min(e[0] for e in edges)))
        bottom = min(H - 1, int(max(e[1] for e in edges)))
        sub = 4
        for py in range(top, bottom + 1):
            row = {}
            for s in range(sub):
                y = py + (s + 0.5) / sub
                xs = sorted(x0 + (y - y0) * slope for y0, y1, x0, slope in edges if y0 <= y < y1)
                for k in range(0, len(xs) - 1, 2):
                    a, b = max(0.0, xs[k]), min(float(W), xs[k + 1])
                    if b <= a:
                        continue
                    ia, ib = int(a), int(b)
                    if ia == ib:
                        row[ia] = row.get(ia, 0.0) + (b - a) / sub
                        continue
                    row[ia] = row.get(ia, 0.0) + (ia + 1 - a) / sub
                    for x in range(ia + 1, ib):
                        row[x] = row.get(x, 0.0) + 1.0 / sub
                    if ib < W:
                        row[ib] = row.get(ib, 0.0) + (b - ib) / sub
            for x, c in row.items():
                yield x, py, c

    def fill(self, pts, shader, soft=True):
        """Fills a polygon; shader(x, y) gives the colour of a screen pixel.
        Partly covered pixels are dithered by their coverage."""
        px = self.px
        for x, y, c in self.coverage(pts):
            if c >= 0.999 or (soft and c > threshold(x, y)) or (not soft and c >= 0.5):
                px[y * W + x] = shader(x, y)

    def solid(self, pts, colour, soft=True):
        self.fill(pts, lambda x, y: colour, soft)

    def each_pixel(self, y0, y1, fn):
        """fn(x, y, old) -> new colour or None, for screen rows y0..y1-1."""
        px = self.px
        for y in range(max(0, y0), min(H, y1)):
            for x in range(W):
                v = fn(x, y, px[y * W + x])
                if v is not None:
                    px[y * W + x] = v


# -------------------------------------------------------------------- scene

def draw_sky(cv):
    stops = [(0.0, BLUE), (0.34, SKY), (0.74, CYAN), (1.0, WHITE)]

    def sky_colour(x, y):
        d = y / SY
        t = clamp(d / 330.0)
        for i in range(len(stops) - 1):
            t0, c0 = stops[i]
            t1, c1 = stops[i + 1]
            if t <= t1:
                return mix(c0, c1, (t - t0) / (t1 - t0), x, y)
        return stops[-1][1]

    cv.each_pixel(0, H, lambda x, y, old: sky_colour(x, y))


SUN = (590.0, 66.0)


def draw_sun(cv):
    sx, sy = SUN

    def glow(x, y, old):
        d = math.hypot(x - sx, y / SY - sy)
        if d < 21:
            return WHITE
        if d < 27:
            return mix(YELLOW, WHITE, 0.5, x, y)
        if d < 110:
            # a pale halo thinning outwards
            t = (1 - (d - 27) / 83) ** 2 * 0.55
            return mix(old, WHITE, t, x, y) if old in (BLUE, SKY, CYAN) else None
        return None

    cv.each_pixel(0, int((sy + 110) * SY) + 1, glow)


def draw_clouds(cv):
    # Soft banks of cloud: a few elliptical envelopes shaped by noise.
    banks = [
        (95, 150, 150, 26, 3), (245, 118, 110, 18, 5), (455, 168, 170, 28, 7),
        (610, 128, 90, 16, 11), (330, 196, 200, 20, 13), (30, 214, 120, 18, 19),
    ]

    def cloud(x, y, old):
        d = y / SY
        best = None
        for cx, cy, rx, ry, seed in banks:
            ex = (x - cx) / rx
            ey = (d - cy) / ry
            e = ex * ex + ey * ey * 1.6
            if e > 2.4:
                continue
            n = fbm(x / 38.0, d / 22.0, seed, 4)
            dens = (1.0 - e / 2.4) * 1.3 + (n - 0.55) * 1.4 - 0.25
            # flat, shaded bases: thin out quickly below the centre line
            if ey > 0.2:
                dens -= (ey - 0.2) * 1.4
            if dens <= 0:
                continue
            shade = clamp(0.35 + ey * 0.45 + (0.5 - n) * 0.6)
            if dens < 0.25:
                return mix(old, WHITE if shade < 0.5 else GREY, dens / 0.25 * 0.9, x, y)
            best = ramp([WHITE, WHITE, GREY], shade, x, y)
        return best

    cv.each_pixel(int(80 * SY), int(250 * SY), cloud)


def midpoint_ridge(x0, x1, y0, y1, rough, rng, depth=7):
    pts = [(x0, y0), (x1, y1)]
    amp = rough
    for _ in range(depth):
        out = [pts[0]]
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            out.append(((ax + bx) / 2, (ay + by) / 2 + rng.uniform(-amp, amp)))
            out.append((bx, by))
        pts = out
        amp *= 0.55
    return pts


def draw_peak(cv, rng, peak, left, right, base, lit, shadow, snow_lit, snow_shadow,
              snow_depth, rough, streak_seed):
    """One mountain: jagged flanks from the peak to the base, a wandering
    ridge line parting the sunlit right face from the shaded left one, and
    a ragged snow cap."""
    px, py = peak
    left_edge = midpoint_ridge(left, px, base, py, rough, rng)
    right_edge = midpoint_ridge(px, right, py, base, rough, rng)
    outline = left_edge + right_edge[1:] + [(right, base + 40), (left, base + 40)]
    ridge = midpoint_ridge(py, base, 0.0, 0.0, (right - left) * 0.05, rng, 6)
    ridge_x = {}
    for yv, xo in ridge:
        ridge_x[int(yv)] = px + xo + (yv - py) * (right - px - (px - left)) * 0.25 / max(1.0, base - py)
    snow_line = {}
    for i in range(int(left), int(right) + 2):
        snow_line[i] = py + snow_depth * (0.6 + 0.8 * value_noise(i / 9.0, 0.5, streak_seed))

    def ridge_at(d):
        k = int(d)
        while k not in ridge_x and k > py - 2:
            k -= 1
        return ridge_x.get(k, px)

    def shader(x, y):
        d = y / SY
        sunny = x >= ridge_at(d)
        depth = clamp((d - py) / max(1.0, base - py))
        streak = fbm(x / 6.0 + d / 14.0 * (1 if sunny else -1), d / 40.0, streak_seed, 3)
        if d < snow_line.get(x, py) + (streak - 0.5) * 16:
            return ramp(snow_lit if sunny else snow_shadow, clamp(depth * 2.2 + (streak - 0.5)), x, y)
        t = clamp(depth * 0.8 + (0.55 - streak) * 0.9)
        return ramp(lit if sunny else shadow, t, x, y)

    cv.fill(outline, shader)


def draw_mountains(cv):
    rng = random.Random(1987)
    # Far range: hazy blue, small snow caps.
    far = [((70, 268), -60, 190, 350), ((210, 250), 100, 330, 350), ((360, 262), 250, 470, 350),
           ((505, 244), 400, 620, 350), ((640, 266), 560, 720, 350)]
    for peak, l, r, b in far:
        draw_peak(cv, rng, peak, l, r, b, [WHITE, SKY], [SKY, SKY, TEAL], [WHITE], [WHITE, SKY],
                  18, 9, 3)
    # Middle range: grey rock with broad snow fields.
    mid = [((-10, 276), -120, 120, 400), ((150, 262), 40, 290, 400), ((300, 292), 210, 400, 400),
           ((455, 252), 330, 590, 400), ((615, 284), 520, 720, 400)]
    for peak, l, r, b in mid:
        draw_peak(cv, rng, peak, l, r, b, [WHITE, GREY, GREY, DGREY], [GREY, DGREY, DGREY, BLACK],
                  [WHITE], [WHITE, GREY, GREY], 40, 13, 5)
    # Near range: dark rock, little snow.
    near = [((40, 330), -70, 170, 440), ((230, 342), 120, 360, 440), ((410, 322), 300, 520, 440),
            ((590, 316), 480, 720, 440)]
    for peak, l, r, b in near:
        draw_peak(cv, rng, peak, l, r, b, [GREY, DGREY, DGREY, BLACK], [DGREY, DGREY, BLACK, BLACK],
                  [WHITE, GREY], [GREY, DGREY], 14, 14, 9)


def draw_forest(cv):
    rng = random.Random(4242)
    # A dark wooded ridge, then rows of pines in front of it.
    hill = midpoint_ridge(-20, 660, 424, 420, 16, rng, 7)

    def hill_colour(x, y):
        d = y / SY
        n = fbm(x / 14.0, d / 8.0, 31, 3)
        return ramp([DGREEN, BLACK, BLACK], clamp((d - 412) / 50 + (0.55 - n) * 0.9 + 0.35), x, y)

    cv.fill(hill + [(660, 490), (-20, 490)], hill_colour)

    def pine(cx, base, height, width):
        """A fir: stacked, drooping tiers of branches on a short trunk."""
        tiers = 5
        right = [(cx, base - height)]
        for i in range(1, tiers + 1):
            yy = base - height + height * 0.88 * i / tiers
            ww = width * (0.25 + 0.75 * i / tiers) / 2
            right.append((cx + ww, yy + 3))
            if i < tiers:
                right.append((cx + ww * 0.3, yy - 1))
        right += [(cx + 2.2, base - height * 0.12), (cx + 2.2, base + 4)]
        left = [(2 * cx - x, y) for x, y in right[1:]][::-1]
        return right + left

    def pine_colour(cx):
        def shade(x, y):
            return ramp([GREEN, DGREEN, DGREEN, BLACK, BLACK], clamp(0.45 + (cx - x) * 0.09), x, y)
        return shade

    rows = [(428, 30, 20, 30, 0.3), (446, 26, 26, 40, 0.15), (466, 22, 34, 50, 0.1), (490, 18, 44, 62, 0.1)]
    for base_y, count, hmin, hmax, skip in rows:
        for i in range(count):
            if rng.random() < skip:
                continue
            cx = (i + rng.uniform(0.0, 0.9)) * (DW + 40) / count - 20
            h = rng.uniform(hmin, hmax)
            cv.fill(pine(cx, base_y + rng.uniform(-4, 4), h, h * 0.7), pine_colour(cx))


# -------------------------------------------------------------------- eagle

def wing_shapes():
    """The left wing's pieces (display coordinates): the primaries spread as
    fingers at the tip, the secondaries along the trailing edge, the lining
    and its covert feathers. The right wing mirrors it."""
    rng = random.Random(77)
    primaries = []
    for i in range(7):
        t = i / 6
        base = (136 - 32 * math.sin(t * math.pi * 0.5) + 8 * t, 134 + 68 * t)
        angle = 200 - 50 * t                 # from up-left to down-left
        length = 106 - 28 * t + (6 if i == 1 else 0)
        primaries.append(feather(base, angle, length, 17 - 3 * t, tip_round=0.6, bend=0.04))
    secondaries = []
    for i in range(11):
        t = i / 10
        base = (116 + t * 176, 196 + t * 26 + math.sin(t * math.pi) * 6)
        angle = 104 - t * 18
        length = 50 - t * 8 + math.sin(t * math.pi) * 8
        secondaries.append(feather(base, angle, length, 27, tip_round=0.95))
    lining = path((304.0, 194.0),
                  ((262, 168), (204, 128), (146, 126)),
                  ((120, 126), (100, 136), (96, 154)),
                  ((98, 184), (106, 200), (116, 208)),
                  ((180, 220), (250, 232), (306, 242)))
    coverts = []
    for r, (count, size) in enumerate([(12, 11), (11, 13), (10, 15)]):
        for i in range(count):
            t = (i + 0.5 * (r % 2) + rng.uniform(-0.2, 0.2)) / count
            x = 118 + t * 176 + r * 3
            lead = 130 + 62 * max(0.0, t) ** 1.8
            y = lead + 8 + r * 15 + rng.uniform(-2, 2) + t * r * 3
            coverts.append(feather((x, y), 98 - t * 16 + rng.uniform(-6, 6), size + 5,
                                   size + rng.uniform(-1.5, 1.5), tip_round=1.0))
    return primaries, secondaries, lining, coverts


def draw_wing(cv, side):
    primaries, secondaries, lining, coverts = wing_shapes()
    flip = (lambda p: p) if side < 0 else mirror

    def flight_shade(seed, lighter):
        def shade(x, y):
            d = y / SY
            n = fbm(x / 3.0, d / 8.0, seed, 2)
            bars = 0.5 + 0.5 * math.sin((x * 0.5 + d) * 0.55)
            return ramp([BROWN, DGREY, DGREY, BLACK], clamp(lighter + bars * 0.35 + (n - 0.5) * 0.9), x, y)
        return shade

    # Outermost feathers first, so that the inner ones overlap them.
    for pts in primaries:
        outline = flip(pts)
        cv.solid(grow(outline, 1.5), BLACK)
        cv.fill(outline, flight_shade(71, 0.35))
    for pts in reversed(secondaries):
        outline = flip(pts)
        cv.solid(grow(outline, 1.5), BLACK)
        cv.fill(outline, flight_shade(73, 0.2))

    lit = 0.12 if side > 0 else 0.0          # the sun is on the right

    def lining_shade(x, y):
        d = y / SY
        n = fbm(x / 5.0, d / 4.0, 77, 3)
        return ramp([ORANGE, BROWN, BROWN, DGREY, BLACK], clamp((d - 130) / 110 + (0.5 - n) * 0.8 - lit + 0.3), x, y)

    cv.solid(grow(flip(lining), 1.5), BLACK)
    cv.fill(flip(lining), lining_shade)
    for pts in coverts:
        outline = flip(pts)
        cv.solid(grow(outline, 1.2), DGREY)

        def shade(x, y, top=min(p[1] for p in pts)):
            d = y / SY
            return ramp([ORANGE, BROWN, BROWN, DGREY, DGREY], clamp((d - top) / 20 - lit + 0.3), x, y)

        cv.fill(outline, shade)
    # The sunlit leading edge.
    edge = path((300.0, 192.0), ((262, 166), (204, 126), (146, 124)), ((122, 124), (106, 130), (98, 142)))
    band = edge + [(p[0], p[1] + 3.5) for p in reversed(edge)]
    cv.fill(flip(band), lambda x, y: mix(BROWN, ORANGE, 0.5 + lit * 3, x, y))


def grow(pts, amount):
    """A polygon pushed outwards from its centre by amount (display units)."""
    cx = sum(p[0] for p in pts) / len(pts)
    cy = sum(p[1] for p in pts) / len(pts)
    out = []
    for x, y in pts:
        dx, dy = x - cx, y - cy
        d = math.hypot(dx, dy) or 1.0
        out.append((x + dx / d * amount, y + dy / d * amount))
    return out


def draw_tail(cv):
    """The white fan of the tail: separate rounded feathers."""
    for i in range(9):
        t = i / 8
        angle = 90 + (t - 0.5) * 44
        base = (320 + (t - 0.5) * 18, 266)
        length = 76 - abs(t - 0.5) * 22
        pts = feather(base, angle, length, 22, tip_round=1.0)
        cv.solid(grow(pts, 1.5), GREY if 0 < i < 8 else DGREY)

        def shade(x, y, cx=base[0]):
            d = y / SY
            return ramp([WHITE, WHITE, GREY, DGREY], clamp(0.5 - (d - 266) / 90 + abs(x - cx) * 0.012), x, y)

        cv.fill(pts, shade)


def draw_body(cv):
    body = path((320.0, 176.0),
                ((352, 178), (358, 214), (352, 244)),
                ((348, 268), (334, 288), (320, 290)),
                ((306, 288), (292, 268), (288, 244)),
                ((282, 214), (288, 178), (320, 176)))
    cv.solid(grow(body, 2), BLACK)

    def body_shade(x, y):
        d = y / SY
        n = fbm(x / 4.0, d / 4.0, 91, 3)
        edge = abs(x - 326) / 34
        return ramp([ORANGE, BROWN, BROWN, DGREY, BLACK], clamp(edge * 0.75 + (d - 190) / 240 + (0.5 - n) * 0.6), x, y)

    cv.fill(body, body_shade)
    # Feet drawn up under the body, talons closed.
    for fx in (307, 333):
        foot = ellipse(fx, 286, 8, 6, 20)
        cv.solid(grow(foot, 1.5), BLACK)
        cv.fill(foot, lambda x, y: ramp([YELLOW, ORANGE], clamp((y / SY - 282) / 9), x, y))
        for k in (-5, 0, 5):
            cv.solid([(fx + k - 1.5, 290), (fx + k + 1.5, 290), (fx + k, 298)], BLACK)


def draw_head(cv):
    # White neck feathers ending in a ragged collar over the brown body.
    collar = [(296.0, 178.0)]
    for i in range(13):
        t = i / 12
        x = 296 + t * 50
        collar.append((x, 196 + (7 if i % 2 else 0) + math.sin(t * math.pi) * 6))
    collar += [(346.0, 178.0), (340.0, 150.0), (300.0, 150.0)]
    cv.solid(grow(collar, 1.5), DGREY)

    def white_shade(x, y):
        d = y / SY
        n = fbm(x / 3.0, d / 3.0, 97, 2)
        return ramp([WHITE, WHITE, GREY], clamp((334 - x) / 70 + (d - 150) / 90 + (0.5 - n) * 0.5), x, y)

    cv.fill(collar, white_shade)
    head = path((300.0, 168.0),
                ((296, 148), (308, 134), (324, 134)),
                ((340, 134), (346, 148), (344, 164)),
                ((342, 176), (320, 182), (300, 168)))
    cv.solid(grow(head, 1.5), DGREY)
    cv.fill(head, white_shade)
    # The hooked beak, facing left.
    beak = path((305.0, 152.0),
                ((296, 148), (282, 150), (276, 160)),
                ((272, 168), (276, 176), (280, 178)),
                ((280, 172), (284, 168), (290, 168)),
                ((296, 170), (302, 170), (306, 166)))
    cv.solid(grow(beak, 1.4), BLACK)
    cv.fill(beak, lambda x, y: ramp([YELLOW, YELLOW, ORANGE], clamp((y / SY - 152) / 18 + (x - 300) / 60), x, y))
    cv.solid([(282, 167.5), (300, 166.5), (300, 168.5), (284, 169)], ORANGE, soft=False)  # the mouth line
    # Fierce eye under a heavy brow.
    cv.solid(ellipse(308, 152, 4.2, 4.2, 16), BLACK)
    cv.solid(ellipse(308, 152, 3.0, 3.0, 16), YELLOW)
    cv.solid(ellipse(307.4, 152, 1.6, 1.6, 12), BLACK)
    cv.solid([(298, 148), (316, 144), (320, 147), (300, 150.5)], DGREY)


def draw_eagle(cv):
    draw_tail(cv)
    draw_wing(cv, -1)
    draw_wing(cv, +1)
    draw_body(cv)
    draw_head(cv)


def draw_scene():
    cv = Canvas()
    draw_sky(cv)
    draw_sun(cv)
    draw_clouds(cv)
    draw_mountains(cv)
    draw_forest(cv)
    draw_eagle(cv)
    return cv.px


# ---------------------------------------------------------------- GIF output

def lzw_encode(pixels, min_code_size, restart_when_full=True):
    """GIF LZW: codes of growing width, least significant bit first; a
    clear code starts the stream and, unless restart_when_full is False,
    follows every filled table (otherwise coding goes on with the 4096
    entries made)."""
    clear = 1 << min_code_size
    end = clear + 1
    out = bytearray()
    bit_buffer = 0
    bit_count = 0

    def emit(code, size):
        nonlocal bit_buffer, bit_count
        bit_buffer |= code << bit_count
        bit_count += size
        while bit_count >= 8:
            out.append(bit_buffer & 0xFF)
            bit_buffer >>= 8
            bit_count -= 8

    size = min_code_size + 1
    table = {}
    next_code = end + 1
    emit(clear, size)
    prefix = pixels[0]
    for p in pixels[1:]:
        key = (prefix << 8) | p
        code = table.get(key)
        if code is not None:
            prefix = code
            continue
        emit(prefix, size)
        if next_code < 4096:
            table[key] = next_code
            next_code += 1
            # A decoder learns each entry one code later, so the width grows
            # once a code beyond the current width has been handed out.
            if next_code > (1 << size) and size < 12:
                size += 1
            if next_code == 4096 and restart_when_full:
                emit(clear, size)
                table.clear()
                next_code = end + 1
                size = min_code_size + 1
        prefix = p
    emit(prefix, size)
    emit(end, size)
    if bit_count:
        out.append(bit_buffer & 0xFF)
    return bytes(out)


def gif87a(pixels, width, height, colours, restart_when_full=True):
    bits = max(1, (len(colours) - 1).bit_length())
    table = bytearray()
    for r, g, b in colours:
        table += bytes((r, g, b))
    table += bytes(3 * ((1 << bits) - len(colours)))
    data = bytearray(b"GIF87a")
    data += struct.pack("<HHBBB", width, height, 0x80 | ((bits - 1) << 4) | (bits - 1), 0, 0)
    data += table
    data += b","
    data += struct.pack("<HHHHB", 0, 0, width, height, 0)
    min_code_size = max(2, bits)
    data.append(min_code_size)
    stream = lzw_encode(pixels, min_code_size, restart_when_full)
    for i in range(0, len(stream), 255):
        chunk = stream[i:i + 255]
        data.append(len(chunk))
        data += chunk
    data.append(0)
    data += b";"
    return bytes(data)


# ------------------------------------------------------------- PNG preview

def write_png(path_out, width, height, rgb_rows):
    def chunk(kind, body):
        c = struct.pack(">I", len(body)) + kind + body
        return c + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rgb_rows)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path_out, "wb") as f:
        f.write(png)


def preview(pixels, path_out):
    """The picture as the game shows it, stretched to the 4:3 display."""
    shown = []
    for r, g, b in GIF_COLOURS:
        pr, pg, pb = STANDARD_PALETTE[game_colour_index(r, g, b)]
        shown.append((shown_level(pr), shown_level(pg), shown_level(pb)))
    rows = []
    for dy in range(DH):
        y = min(H - 1, int(dy * SY))
        row = bytearray()
        for x in range(W):
            row += bytes(shown[pixels[y * W + x]])
        rows.append(row)
    write_png(path_out, DW, DH, rows)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "EAGLE.GIF"))
    parser.add_argument("--preview", help="also write a PNG as the game displays the picture")
    args = parser.parse_args()

    for i, (r, g, b) in enumerate(GIF_COLOURS):
        if game_colour_index(r, g, b) != i:
            sys.exit(f"colour table entry {i} would be drawn with colour {game_colour_index(r, g, b)}")

    pixels = draw_scene()
    with open(args.out, "wb") as f:
        f.write(gif87a(pixels, W, H, GIF_COLOURS))
    if args.preview:
        preview(pixels, args.preview)


if __name__ == "__main__":
    main()
