#!/bin/sh
# The game's real loop in a real window (Xvfb, Mesa's software rasteriser) for ten seconds at
# each of: the idle menu, idle play with the timer shown and hidden, and autoplay dragging
# pieces over a 294-piece board and over a 1,014-piece one, and autoplay at its fast pace laying
# the inside of a 486-piece board whose border is home. Prints CPU seconds per second (the
# process's own clock), frames presented per second (both from the third second on, once the
# scene has settled)
# and, for the drag, the median work of a presented frame (step, draw and present), beside
# the floor measured in the same run (one opaque full-screen copy and a present) and the ratio.
#   bench/window/run_window_bench.sh [BUILD_DIR] [--draw-every-frame]
# CASES="idle-play-timer drag-xxl" runs only those (the floor runs with a drag).
# XVFB_LOCK names the lock that keeps one X server at a time (the tests' own by default).
set -eu
build=${1:-build/release}
extra=${2:-}
seconds=${SECONDS_PER_RUN:-10}
size=2340x1080
lock=${XVFB_LOCK:-/tmp/tessellary-xvfb.lock}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

cases=${CASES:-idle-menu idle-play-timer idle-play-no-timer drag-xxl drag-x5l autoplay-x3l}
wanted() { case " $cases " in *" $1 "*) return 0 ;; esac; return 1; }

run() {  # name scene save-scenario extra-options...
  name=$1 scene=$2 save=$3
  shift 3
  wanted "$name" || return 0
  data="$work/$name"
  mkdir -p "$data"
  if [ "$save" != none ]; then "$build/bench/bench_window" "$data" "$save" >/dev/null; fi
  # One X server at a time on this machine (tests take the same lock).
  flock -o "$lock" xvfb-run -a -s "-screen 0 ${size}x24" \
    "$build/tessellary" --data-dir "$data" --scene "$scene" --size "$size" \
    --seconds "$seconds" --frame-stats "$work/$name.json" $extra "$@" >"$work/$name.log" 2>&1
  python3 - "$name" "$work/$name.json" <<'PY'
import json, sys
s = json.load(open(sys.argv[2]))
wall = s["settledWallSeconds"]  # from 2 s on: the scene has loaded and settled
print(f"{sys.argv[1]:<20} {s['settledCpuSeconds'] / wall:6.3f} cores"
      f"  {s['settledPresented'] / wall:6.1f} presents/s"
      f"  (whole run {s['cpuSeconds'] / s['wallSeconds']:6.3f} cores, {s['steps']} steps)"
      f"  median frame {s['medianWorkMs']:6.2f} ms  p95 {s['p95WorkMs']:6.2f} ms")
PY
}

run idle-menu Menu none
run idle-play-timer Game idle-play-timer
run idle-play-no-timer Game idle-play-no-timer
run drag-xxl Game drag-xxl --autoplay --no-vsync
run drag-x5l Game drag-x5l --autoplay --no-vsync
run autoplay-x3l Game border-x3l --autoplay-fast --no-vsync

drags=""
for drag in drag-xxl drag-x5l; do wanted "$drag" && drags="$drags $drag"; done
[ -n "$drags" ] || exit 0
floor=$(flock -o "$lock" xvfb-run -a -s "-screen 0 ${size}x24" \
  "$build/bench/bench_window" floor "$size" "$seconds")
echo "$floor"
for drag in $drags; do
  python3 - "$drag" "$work/$drag.json" "$floor" <<'PY'
import json, re, sys
drag = json.load(open(sys.argv[2]))["medianWorkMs"]
floor = float(re.search(r"median ([0-9.]+) ms", sys.argv[3]).group(1))
print(f"{sys.argv[1]} median {drag:.2f} ms = {drag / floor:.2f}x the floor ({floor:.2f} ms)")
PY
done
