#!/usr/bin/env bash
# One interoperability step between the game and Mono's BinaryFormatter, run by CTest.
# Usage: run.sh STEP CASE WORKDIR MONO INTEROP_EXE GAME_INTEROP SAVE_TOOL PICTURE [GAME]
set -euo pipefail
step=$1 case=$2 work=$3 mono=$4 exe=$5 game=$6 tool=$7 picture=$8 app=${9:-}
mkdir -p "$work"
f="$work/$step.$case.dat"
case "$step" in
  mono-to-game)  "$mono" "$exe" write "$case" "$f" "$picture"; "$game" check "$case" "$f" ;;
  game-to-mono)  "$game" write "$case" "$f"; "$mono" "$exe" check "$case" "$f" "$picture" ;;
  round-trip)
    # The game's file read by Mono and written again, then read by the game as it left it.
    "$game" write "$case" "$f"; "$mono" "$exe" copy "$f" "$f.mono"; "$game" check "$case" "$f.mono" ;;
  same-bytes)
    "$mono" "$exe" write "$case" "$f.mono" "$picture"; "$game" write "$case" "$f.game"
    cmp "$f.mono" "$f.game" && echo "$case: the game writes the bytes Mono writes" ;;
  dump)
    "$mono" "$exe" write "$case" "$f" "$picture"
    "$tool" dump "$f" > "$f.json"; "$game" check-dump "$case" "$f.json" ;;
  other-root)
    "$mono" "$exe" write other-root "$f" "$picture"; "$game" expect-other-root "$f"
    if "$tool" check "$f" 2> "$f.err"; then echo "check accepted another root" >&2; exit 1; fi
    [[ $(wc -l < "$f.err") == 1 ]] || { echo "check printed more than one line" >&2; exit 1; } ;;
  tool)
    "$game" write "$case" "$f"
    "$tool" check "$f"
    "$tool" extract "$f" "$work/pictures.$case"
    n=$(find "$work/pictures.$case" -name '*.png' | wc -l)
    [[ $n == 3 ]] || { echo "extract wrote $n pictures, not 3" >&2; exit 1; }
    cmp "$work/pictures.$case/11111111-1111-4111-8111-111111111111.png" "$picture"
    # A damaged file: cut in the middle of its last picture's record list; the whole pictures
    # before the cut are still rescued.
    head -c $(( $(stat -c %s "$f") - 40 )) "$f" > "$f.cut"
    if "$tool" check "$f.cut" 2>/dev/null; then echo "check accepted a cut file" >&2; exit 1; fi
    if "$tool" dump "$f.cut" > /dev/null 2>&1; then echo "dump accepted a cut file" >&2; exit 1; fi
    "$tool" extract "$f.cut" "$work/rescued.$case"
    n=$(find "$work/rescued.$case" -name 'recovered-*.png' | wc -l)
    [[ $n -ge 1 ]] || { echo "extract rescued no picture from a cut file" >&2; exit 1; } ;;
  play)
    # Mono's file played in the play scene and saved by it: every puzzle is still there, under
    # its own name and an identity of its own, and the current one is the one that was current.
    data="$work/play.$case"
    rm -rf "$data"; mkdir -p "$data"
    "$mono" "$exe" write "$case" "$data/data.dat" "$picture"
    "$app" --headless --scene Game --frames 300 --data-dir "$data" > "$data/run.log" 2>&1 ||
      { cat "$data/run.log" >&2; exit 1; }
    "$tool" dump "$data/data.dat" > "$f.json"
    python3 - "$f.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
names = [p["puzzleName"] for p in d["puzzles"]]
guids = [p["guid"] for p in d["puzzles"]]
current = [p["puzzleName"] for p in d["puzzles"] if p["guid"] == d["currentPuzzle"]]
faults = []
if names != ["First", "Second", "Third"]: faults.append("puzzles %s, not First, Second, Third" % names)
if len(set(guids)) != len(guids): faults.append("identities shared: %s" % guids)
if current != ["Third"]: faults.append("current puzzle %s, not Third" % current)
if faults: sys.exit("; ".join(faults))
print("three puzzles, three identities, Third current")
PY
    ;;
  continue)
    # Mono's file of the larger sizes continued in the play scene, autoplay laying pieces, and
    # saved by it: the 1,014-piece puzzle keeps its size, its border and its time, and gains
    # pieces, each in its own cell.
    data="$work/continue.$case"
    rm -rf "$data"; mkdir -p "$data"
    "$mono" "$exe" write "$case" "$data/data.dat" "$picture"
    "$app" --headless --size 2340x1080 --scene Game --frames 240 --autoplay --data-dir "$data" \
      > "$data/run.log" 2>&1 || { cat "$data/run.log" >&2; exit 1; }
    "$tool" dump "$data/data.dat" > "$f.json"
    "$mono" "$exe" read "$data/data.dat"
    python3 - "$f.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
p = d["puzzles"][0]
s = p["puzzleState"]
cells = [(i, j, c) for i, row in enumerate(s) for j, c in enumerate(row) if c != [-1, -1]]
faults = []
if d["currentPuzzle"] != p["guid"]: faults.append("the 1,014-piece puzzle is no longer current")
if p["puzzleSize"] != 9 or (len(s), len(s[0])) != (26, 39): faults.append("size %s" % p["puzzleSize"])
if any(c != [i, j] for i, j, c in cells): faults.append("a piece lies out of its cell")
if len(cells) <= 126: faults.append("%d pieces laid, no more than the border" % len(cells))
if p["currentTime"] <= 5 * 3600 + 7: faults.append("time %d did not go on" % p["currentTime"])
if [q["puzzleSize"] for q in d["puzzles"]] != [9, 7, 8]: faults.append("the sizes changed")
if faults: sys.exit("; ".join(faults))
print("%d of 1014 pieces home, time %d s" % (len(cells), p["currentTime"]))
PY
    ;;
  turned)
    # Mono's file continued in the play scene with every piece of its current puzzle turned (the
    # turns kept beside it in preferences.json), autoplay turning pieces upright as it lays them:
    # Mono still reads the save, each piece laid lies upright in its own cell, and the turns
    # stay beside the save, not in it.
    data="$work/turned.$case"
    rm -rf "$data"; mkdir -p "$data"
    "$mono" "$exe" write "$case" "$data/data.dat" "$picture"
    guid=11111111-1111-4111-8111-111111111111
    printf '{"version": 1, "turns": {"%s": "%s"}}\n' "$guid" "$(printf '1%.0s' $(seq 54))" \
      > "$data/preferences.json"
    "$app" --headless --scene Game --frames 900 --autoplay --data-dir "$data" \
      > "$data/run.log" 2>&1 || { cat "$data/run.log" >&2; exit 1; }
    "$mono" "$exe" read "$data/data.dat"
    "$tool" dump "$data/data.dat" > "$f.json"
    python3 - "$f.json" "$data/preferences.json" "$guid" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
turns = json.load(open(sys.argv[2]))["turns"][sys.argv[3]]
p = [q for q in d["puzzles"] if q["guid"] == sys.argv[3]][0]
s = p["puzzleState"]
columns = len(s[0])
cells = [(i, j, c) for i, row in enumerate(s) for j, c in enumerate(row) if c != [-1, -1]]
faults = []
if "turns" in json.dumps(d): faults.append("the save holds turns")
if any(c != [i, j] for i, j, c in cells): faults.append("a piece lies out of its cell")
if any(turns[i * columns + j] != "0" for i, j, c in cells): faults.append("a laid piece is turned")
if len(cells) < 3: faults.append("only %d pieces laid" % len(cells))
if faults: sys.exit("; ".join(faults))
print("%d pieces laid upright in their cells; %d still turned in the tray" % (len(cells), turns.count("1")))
PY
    ;;
  *) echo "unknown step $step" >&2; exit 2 ;;
esac
