#!/usr/bin/env bash
# Regenerates the game's sound effects and music from the synthesiser in this folder.
# Usage: generate.sh [path/to/sound_generator]
# Without an argument the generator is compiled here with g++. Needs sox with Ogg Vorbis support
# (scripts/packages/audio-tools.txt). Short effects stay WAV; the fanfare and the music are
# encoded as Ogg Vorbis.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if [[ $# -ge 1 ]]; then
  generator="$1"
else
  generator="$work/sound_generator"
  g++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -Wshadow -Werror "$here"/*.cpp -o "$generator"
fi

if ! { sox --help-format vorbis 2>&1 || true; } | grep -q "^Writes:"; then
  echo "sox cannot write Ogg Vorbis; install the packages in scripts/packages/audio-tools.txt" >&2
  exit 1
fi

"$generator" "$work/out"

sounds="$root/assets/sounds"
music="$root/assets/music"
mkdir -p "$sounds" "$music"

# -R keeps sox's random numbers fixed, so the same input always gives the same Ogg bytes.
encode() { sox -R "$1" -C "$3" "$2"; }

for name in button_click piece_up piece_down; do
  rm -f "$sounds/$name.ogg"
  cp "$work/out/$name.wav" "$sounds/$name.wav"
done
rm -f "$sounds/puzzle_complete.wav"
encode "$work/out/puzzle_complete.wav" "$sounds/puzzle_complete.ogg" 6
encode "$work/out/music.wav" "$music/music.ogg" 5

echo "Wrote:"
ls -l "$sounds" "$music"
