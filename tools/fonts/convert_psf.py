#!/usr/bin/env python3
"""Makes src/data/font_8x14.cpp from an 8 x 14 Linux console font (PSF).

The console font is looked up by Unicode code point through its Unicode
table, so each of the 256 character codes of the game (laid out as code
page 437) gets the console font's glyph for the same character. Codes the
fonts have no glyph for take a similar glyph (FALLBACKS below) or else stay
blank; 0x00, 0x20 and 0xFF are always blank.

Usage: convert_psf.py [-o output.cpp] [font.psf.gz ...]
With several fonts, a character is taken from the first font that has it.
Default fonts: FullGreek-Terminus14.psf.gz, then Uni2-Terminus14.psf.gz, both
from /usr/share/consolefonts of the Debian package console-setup-linux
(Terminus Font, SIL Open Font License 1.1; see assets/LICENSES.md).
"""

import argparse
import gzip
import os
import struct

# The full Greek set carries the double box-drawing lines and the solid
# triangles; the Uni2 set of the same design adds the few accented letters
# the first one lacks.
DEFAULT_FONTS = [
    "/usr/share/consolefonts/FullGreek-Terminus14.psf.gz",
    "/usr/share/consolefonts/Uni2-Terminus14.psf.gz",
]
HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, "..", "..", "src", "data", "font_8x14.cpp")

WIDTH = 8
HEIGHT = 14

# Code page 437 to Unicode. Codes 0x01-0x1F and 0x7F are the usual display
# symbols of that code page; 0x00, 0x20 and 0xFF are blank and map to None.
CP437 = [
    None, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    None,
] + list(range(0x21, 0x7F)) + [
    0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, None,
]
assert len(CP437) == 256

# Stand-ins tried, in order, when the font lacks a character: similar
# shapes the console fonts commonly carry.
FALLBACKS = {
    0x2219: [0x00B7],          # bullet operator -> middle dot
    0x03B5: [0x2208],          # small epsilon -> element-of sign
    0x03A3: [0x2211],          # capital sigma -> n-ary summation
    0x00B5: [0x03BC],          # micro sign -> small mu
    0x03A9: [0x2126],          # capital omega -> ohm sign
    0x2302: [0x2206],          # house -> increment
    0x221F: [0x2514],          # right angle -> box corner
    0x25BA: [0x25B6, 0x25B8],  # right-pointing pointer -> triangle
    0x25C4: [0x25C0, 0x25C2],  # left-pointing pointer -> triangle
    0x25A0: [0x25AE],          # black square -> vertical rectangle
}


def read_psf(path):
    """Returns (width, height, glyphs, unicode map code point -> glyph).

    Both PSF versions end with a Unicode table holding, glyph by glyph, the
    code points it draws, then optional sequences of combining characters
    (which the game has no use for), then a terminator.
    """
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rb") as f:
        data = f.read()
    if data[:2] == b"\x36\x04":
        mode, charsize = data[2], data[3]
        count = 512 if mode & 1 else 256
        width, height, offset, has_table = 8, charsize, 4, bool(mode & 6)
    elif data[:4] == b"\x72\xb5\x4a\x86":
        (_, offset, flags, count, charsize, height,
         width) = struct.unpack_from("<7I", data, 4)
        has_table = bool(flags & 1)
    else:
        raise SystemExit(f"{path}: not a PSF font")
    glyphs = [data[offset + i * charsize:offset + (i + 1) * charsize]
              for i in range(count)]
    rest = data[offset + count * charsize:]
    if not has_table:
        entries = []
    elif data[:2] == b"\x36\x04":
        # 16-bit code points; 0xFFFF ends a glyph, 0xFFFE starts a sequence
        units = struct.unpack(f"<{len(rest) // 2}H", rest[:len(rest) // 2 * 2])
        entries, current = [], []
        for unit in units:
            if unit == 0xFFFF:
                entries.append(current[:current.index(0xFFFE)] if 0xFFFE in current else current)
                current = []
            else:
                current.append(unit)
    else:
        # UTF-8 text; byte 0xFF ends a glyph, 0xFE starts a sequence
        entries = [[ord(ch) for ch in entry.split(b"\xfe")[0].decode("utf-8")]
                   for entry in rest.split(b"\xff")[:-1]]
    table = {}
    for glyph, points in enumerate(entries[:count]):
        for point in points:
            table.setdefault(point, glyph)
    return width, height, glyphs, table


def convert(paths):
    """Builds the font record from the given fonts, the first one first."""
    fonts = []
    for path in paths:
        width, height, glyphs, table = read_psf(path)
        if (width, height) != (WIDTH, HEIGHT):
            raise SystemExit(f"{path}: font is {width} x {height}, need {WIDTH} x {HEIGHT}")
        fonts.append((os.path.basename(path), glyphs, table))
    out = bytearray([WIDTH, 0, HEIGHT & 0xFF, HEIGHT >> 8])
    notes = []
    for code, point in enumerate(CP437):
        rows = bytes(HEIGHT)
        if point is not None:
            found = None
            for candidate in [point] + FALLBACKS.get(point, []):
                for name, glyphs, table in fonts:
                    if candidate in table:
                        found = (name, glyphs[table[candidate]][:HEIGHT], candidate)
                        break
                if found:
                    break
            if found:
                name, rows, candidate = found
                if candidate != point:
                    notes.append(f"0x{code:02X}: U+{point:04X} drawn with U+{candidate:04X} of {name}")
                elif name != fonts[0][0]:
                    notes.append(f"0x{code:02X}: U+{point:04X} taken from {name}")
            else:
                notes.append(f"0x{code:02X}: U+{point:04X} in none of the fonts, left blank")
        out += bytes(rows)
    return out, notes


def write_cpp(font, path, sources):
    names = " and ".join(os.path.basename(source) for source in sources)
    lines = [
        "// Generated by tools/fonts/convert_psf.py from " + names + ";",
        "// do not edit by hand. Glyphs of Terminus Font (SIL Open Font License 1.1,",
        "// see assets/LICENSES.md), laid out by code page 437.",
        '#include "platform/gr.h"',
        "",
        "const uint8_t font_8x14[4 + 256 * 14] = {",
        "    " + ", ".join(f"0x{b:02X}" for b in font[:4]) + ",",
    ]
    for code in range(256):
        start = 4 + code * HEIGHT
        rows = ", ".join(f"0x{b:02X}" for b in font[start:start + HEIGHT])
        lines.append(f"    {rows},  // 0x{code:02X}")
    lines.append("};")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    parser = argparse.ArgumentParser(description="Converts 8 x 14 PSF console fonts "
                                     "into the game's font_8x14 record.")
    parser.add_argument("-o", "--output", default=DEFAULT_OUT, help="C++ file to write")
    parser.add_argument("fonts", nargs="*", default=DEFAULT_FONTS, help="PSF fonts, first one first")
    args = parser.parse_args()
    font, notes = convert(args.fonts)
    target = args.output
    write_cpp(font, target, args.fonts)
    for note in notes:
        print(note)
    print(f"wrote {os.path.normpath(target)}")


if __name__ == "__main__":
    main()
