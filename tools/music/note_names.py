#!/usr/bin/env python3
"""Prints a sound log or a note list as note names, to check a melody.

Each line: start tick, note name with its octave in scientific pitch
(A4 = 440 Hz), the interval in semitones from the note before, and the
length in ticks. Rests show as "rest".

usage: tools/music/note_names.py INPUT   (a sound log "tick divisor duration"
                                          or a note list "divisor duration")
"""
import math
import sys

TIMER_CLOCK = 1193182
REST = 0xFFFF
NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]


def note_of(divisor):
    semis = round(12 * math.log2(TIMER_CLOCK / divisor / 440.0))  # from A4
    midi = 69 + semis
    return midi, f"{NAMES[midi % 12]}{midi // 12 - 1}"


def main():
    rows = []
    with open(sys.argv[1]) as f:
        for line in f:
            line = line.split("#", 1)[0].split(";", 1)[0]
            values = [int(v, 0) for v in line.replace(",", " ").split()]
            if values:
                rows.append(values)
    tick = 0
    previous = None
    for values in rows:
        if len(values) == 3:
            tick, divisor, duration = values
        else:
            divisor, duration = values
        if divisor == 0:
            break
        if divisor == REST:
            print(f"{tick:6d}  rest        {duration:3d}")
        elif divisor < 60:  # above hearing: the lead-in of the sound effects
            print(f"{tick:6d}  (silent)    {duration:3d}")
        else:
            midi, name = note_of(divisor)
            step = "" if previous is None else f"{midi - previous:+d}"
            print(f"{tick:6d}  {name:<4} {step:>4}   {duration:3d}")
            previous = midi
        if len(values) == 2:
            tick += duration


if __name__ == "__main__":
    main()
