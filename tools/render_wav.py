#!/usr/bin/env python3
"""Render speaker sound to a WAV file, to listen to music and effects.

The speaker plays note lists: pairs of (timer divisor, duration in ticks).
A divisor d sounds a square wave of 1193182 / d Hz; 0xFFFF (65535) is a
rest; 0 ends the list. A tick is 65536 / 1193182 s (18.2 per second).
The sound is made the way the game's speaker makes it: a band-limited
square wave at an eighth of full scale, tones above 20 kHz silent, a 3 ms
fade where the speaker switches on or off.

Input (a file, or "-" for standard input), one entry per line, "#" or ";"
starting a comment, numbers separated by blanks or commas:

  * a sound log, as written by the game with QUARDENT_SOUND_LOG=FILE:
    "tick divisor duration" per note started. A note sounds from its tick
    for its duration, or until the next note starts if that comes first
    (a new sound replaced it); a duration of 0 sounds until the next note.
    The WAV starts at the first logged tick; gaps between sounds are kept.

  * a note list: "divisor duration" per entry, played one after another
    from the start; a divisor of 0 ends it.

The kind is told by the number of values on the first line (3: log,
2: note list), or chosen with --log / --notes.

Usage:
  tools/render_wav.py INPUT OUTPUT.wav [--rate 44100] [--log | --notes]
                      [--hold SECONDS]

--hold sets how long a last note of duration 0 sounds (default 1 s).

To hear a music file, run the game with QUARDENT_SOUND_LOG=/tmp/music.log
while it plays the music, then render /tmp/music.log.
"""

import argparse
import array
import math
import sys
import wave

TIMER_CLOCK = 1193182
TICK_SECONDS = 65536 / TIMER_CLOCK
REST = 0xFFFF
AMPLITUDE = 32767 / 8
FADE_SECONDS = 0.003
HIGHEST_AUDIBLE = 20000.0


def read_rows(stream):
    rows = []
    for number, line in enumerate(stream, 1):
        for mark in "#;":
            line = line.split(mark, 1)[0]
        fields = line.replace(",", " ").split()
        if not fields:
            continue
        try:
            rows.append((number, [int(f, 0) for f in fields]))
        except ValueError:
            sys.exit(f"line {number}: not a number in {line.strip()!r}")
    return rows


def segments_from_log(rows, hold_ticks):
    """(start tick, length in ticks, divisor) of every note of a sound log."""
    notes = []
    for number, values in rows:
        if len(values) != 3:
            sys.exit(f"line {number}: a log line has three values: tick divisor duration")
        notes.append(values)
    notes.sort(key=lambda n: n[0])
    if not notes:
        return []
    first = notes[0][0]
    segments = []
    for i, (tick, divisor, duration) in enumerate(notes):
        following = notes[i + 1][0] if i + 1 < len(notes) else None
        if duration == 0:
            end = following if following is not None else tick + hold_ticks
        else:
            end = tick + duration if following is None else min(tick + duration, following)
        segments.append((tick - first, max(0, end - tick), divisor))
    return segments


def segments_from_notes(rows, hold_ticks):
    """(start tick, length in ticks, divisor) of a note list played from tick 0."""
    segments = []
    tick = 0
    for number, values in rows:
        if len(values) != 2:
            sys.exit(f"line {number}: a note list entry has two values: divisor duration")
        divisor, duration = values
        if divisor == 0:
            break
        length = duration if duration else hold_ticks
        segments.append((tick, length, divisor))
        if duration == 0:
            break  # the player stays on this note until something else plays
        tick += duration
    return segments


def blep(t, dt):
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def render(segments, rate):
    if not segments:
        return array.array("h")
    total_ticks = max(start + length for start, length, _ in segments)
    count = int(math.ceil(total_ticks * TICK_SECONDS * rate + FADE_SECONDS * rate))
    # The divisor sounding at each sample (0 = off).
    tone = [0] * count
    for start, length, divisor in segments:
        a = int(round(start * TICK_SECONDS * rate))
        b = min(count, int(round((start + length) * TICK_SECONDS * rate)))
        value = 0 if divisor == REST else divisor
        for i in range(a, b):
            tone[i] = value
    out = array.array("h", bytes(2 * count))
    phase = step = gain = 0.0
    fade = 1.0 / (FADE_SECONDS * rate)
    highest = min(HIGHEST_AUDIBLE, 0.45 * rate)
    last = None
    target = 0.0
    for i in range(count):
        divisor = tone[i]
        if divisor != last:
            last = divisor
            target = 0.0
            if divisor:
                frequency = TIMER_CLOCK / divisor
                if frequency <= highest:
                    step = frequency / rate
                    target = 1.0
        if gain < target:
            gain = min(target, gain + fade)
        elif gain > target:
            gain = max(target, gain - fade)
        if gain > 0.0 and step > 0.0:
            v = 1.0 if phase < 0.5 else -1.0
            v += blep(phase, step)
            v -= blep((phase + 0.5) % 1.0, step)
            out[i] = int(round(v * gain * AMPLITUDE))
        phase += step
        if phase >= 1.0:
            phase -= math.floor(phase)
    return out


def main():
    parser = argparse.ArgumentParser(description="Render a sound log or a note list to a WAV file.")
    parser.add_argument("input", help="sound log or note list ('-' for standard input)")
    parser.add_argument("output", help="WAV file to write")
    parser.add_argument("--rate", type=int, default=44100, help="sample rate (default 44100)")
    kind = parser.add_mutually_exclusive_group()
    kind.add_argument("--log", action="store_true", help="the input is a sound log")
    kind.add_argument("--notes", action="store_true", help="the input is a note list")
    parser.add_argument("--hold", type=float, default=1.0,
                        help="seconds a last note of duration 0 sounds (default 1)")
    args = parser.parse_args()

    if args.input == "-":
        rows = read_rows(sys.stdin)
    else:
        with open(args.input, encoding="latin-1") as f:
            rows = read_rows(f)
    is_log = args.log or (not args.notes and rows and len(rows[0][1]) == 3)
    hold_ticks = max(1, int(round(args.hold / TICK_SECONDS)))
    segments = (segments_from_log if is_log else segments_from_notes)(rows, hold_ticks)
    samples = render(segments, args.rate)
    if sys.byteorder != "little":
        samples.byteswap()
    with wave.open(args.output, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(args.rate)
        w.writeframes(samples.tobytes())
    seconds = len(samples) / args.rate
    print(f"{args.output}: {len(segments)} notes, {seconds:.2f} s")


if __name__ == "__main__":
    main()
