#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test through CTest (unit and scene tests, interoperability with Mono, command-line
# runs, the real window), builds the browser version and plays it in headless Chromium, then
# fuzzes the save-file reader for a minute and the picture loader for 45 seconds.
#
# The real-window tests take one X server at a time and leave most cores idle: on a machine with
# cores to spare (TESSELLARY_TEST_BESIDE=1, the default from 10 cores on) the browser build and
# the fuzzers run beside CTest. The browser road, which times its first frames, always runs once
# the rest is done. Each stage says how long it took.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" test
cd "$root"
cores="$(nproc)"
beside="${TESSELLARY_TEST_BESIDE:-$((cores >= 10 ? 1 : 0))}"

started=$SECONDS
stage_done() {  # stage_done NAME START
  echo "[test] $1: $((SECONDS - $2)) s"
}

# The browser build, through the same library cache; beside CTest at a lower priority, so that it
# takes the cores the tests leave idle and no more.
web_build() {
  local priority=()
  ((beside)) && priority=(nice -n 10)
  "${priority[@]}" bash scripts/web.sh >build/web.log 2>&1 || { tail -40 build/web.log; return 1; }
}
# The save-file reader and the picture loader under coverage-guided fuzzing, for a bounded time
# each; the two fuzz at once, each on a core of its own.
fuzz() {
  local reader picture failed=0
  bash tests/fuzz/run.sh 60 >build/fuzz.log 2>&1 &
  reader=$!
  bash tests/fuzz/run.sh 45 picture >build/fuzz-picture.log 2>&1 &
  picture=$!
  wait "$reader" || { tail -40 build/fuzz.log; failed=1; }
  wait "$picture" || { tail -40 build/fuzz-picture.log; failed=1; }
  return "$failed"
}
web_and_fuzz() {
  local at=$SECONDS
  web_build
  stage_done "browser build" "$at"
  at=$SECONDS
  fuzz
  stage_done "fuzzing" "$at"
}

at=$SECONDS
cmake --preset asan >/dev/null
cmake --build build/asan
stage_done "build" "$at"

beside_pid=""
if ((beside)); then
  web_and_fuzz &
  beside_pid=$!
fi
at=$SECONDS
ctest_status=0
results="$root/build/asan/ctest-results.xml"
ctest --preset asan --output-junit "$results" || ctest_status=$?
# LeakSanitizer's tracer now and then crashes at a process's exit on a loaded machine, before
# the leak check has run: a test whose one fault is that crash runs once more; any other failure
# stands.
if ((ctest_status != 0)) && rerun="$(python3 scripts/tracer_crashes.py "$results")"; then
  echo "[test] the leak checker's tracer crashed at the end of: $rerun; running those again"
  ctest_status=0
  ctest --preset asan -R "$rerun" || ctest_status=$?
fi
stage_done "ctest" "$at"
if [[ -n "$beside_pid" ]]; then
  at=$SECONDS
  wait "$beside_pid" || { echo "The browser build or the fuzzers failed."; exit 1; }
  stage_done "waited for the browser build and the fuzzers" "$at"
fi
((ctest_status == 0)) || exit "$ctest_status"
if ((!beside)); then
  at=$SECONDS
  web_build
  stage_done "browser build" "$at"
fi
# The browser build played in headless Chromium.
at=$SECONDS
python3 tests/web/road.py --site build/web --work build/test-data/web
stage_done "browser road" "$at"
if ((!beside)); then
  at=$SECONDS
  fuzz
  stage_done "fuzzing" "$at"
fi
stage_done "all" "$started"
echo "All tests passed."
