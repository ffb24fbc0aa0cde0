#!/usr/bin/env bash
# Plays a music file through the game itself (a scripted, headless run of a
# new player, whose first music file starts at once) and writes what the
# speaker played as a sound log, a list of note names and a WAV file.
#
# usage: tools/music/render_music.sh GAME_DIR FILE.MUS OUT_PREFIX [TICKS]
#   GAME_DIR    the built game folder (build/game)
#   OUT_PREFIX  writes OUT_PREFIX.log, OUT_PREFIX.txt and OUT_PREFIX.wav
#   TICKS       how long to listen (default 1200, about 66 seconds)
set -euo pipefail
game="$(cd "$1" && pwd)"
music="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
out="$3"
ticks="${4:-1200}"
here="$(cd "$(dirname "$0")" && pwd)"

work="$(mktemp -d /tmp/qdmusXXXXXX)"
trap 'rm -rf "$work"' EXIT
cp -r "$game"/. "$work"/
cp "$music" "$work/FURELISE.MUS"
printf 'type Music\nkey Enter\nwait %s\n' "$ticks" > "$work/script.txt"
rm -f "$out.log"
(cd "$work" && QUARDENT_SCRIPT=script.txt QUARDENT_SOUND_LOG="$work/sound.log" ./quardent)
cp "$work/sound.log" "$out.log"
python3 "$here/note_names.py" "$out.log" > "$out.txt"
python3 "$here/../render_wav.py" "$out.log" "$out.wav" --log
echo "wrote $out.log, $out.txt and $out.wav"
