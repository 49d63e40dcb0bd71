#!/bin/sh
# bench_new's Session in a real window (Xvfb, Mesa's software rasteriser) at 2340x1080: the game's
# own loop over a save of 50 puzzles, from the menu's start through a 294-piece START to a
# deletion undone in the browser. Prints each step's longest frame (main-thread CPU and wall
# time) and the 99th percentile of all frames.
#   bench/window/run_session_bench.sh [BUILD_DIR] [benchmark options...]
set -eu
build=${1:-build/release}
[ $# -gt 0 ] && shift
size=2340x1080
export SDL_AUDIODRIVER=dummy
# One X server at a time on this machine (tests take the same lock).
exec flock -o /tmp/tessellary-xvfb.lock xvfb-run -a -s "-screen 0 ${size}x24" \
  "$build/bench/bench_new" --window --benchmark_filter='^Session' "$@"
