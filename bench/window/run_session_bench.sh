#!/bin/sh
# bench_new's Session in a real window (Xvfb, Mesa's software rasteriser) at 2340x1080: the game's
# own loop over a save of 50 puzzles, from the menu's start through a 294-piece START to a
# deletion undone in the browser. Prints each step's longest frame (main-thread CPU and wall
# time) and the 99th percentile of all frames.
#   bench/window/run_session_bench.sh [BUILD_DIR] [benchmark options...]
set -eu
build=${1:-build/release}
[ $# -gt 0 ] && shift
here=$(cd "$(dirname "$0")" && pwd)
export SDL_AUDIODRIVER=dummy
# An X server of its own, started under the lock the tests take.
TESSELLARY_X_SCREEN=2340x1080x24 exec "$here/../../tests/support/x_server.sh" \
  "$build/bench/bench_new" --window --benchmark_filter='^Session' "$@"
