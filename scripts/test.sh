#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test through CTest (unit and scene tests, interoperability with Mono, command-line
# runs, the real window), builds the browser version and plays it in headless Chromium, then
# fuzzes the save-file reader for a minute and the picture loader for 45 seconds.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" test
cd "$root"
cmake --preset asan >/dev/null
cmake --build build/asan
ctest --preset asan
# The browser build, through the same library cache, played in headless Chromium.
bash scripts/web.sh >build/web.log 2>&1 || { tail -40 build/web.log; exit 1; }
python3 tests/web/road.py --site build/web --work build/test-data/web
# The save-file reader under coverage-guided fuzzing, for a bounded time.
bash tests/fuzz/run.sh 60 >build/fuzz.log 2>&1 || { tail -40 build/fuzz.log; exit 1; }
# The picture loader (every format, the libraries behind it included), the same way.
bash tests/fuzz/run.sh 45 picture >build/fuzz-picture.log 2>&1 || { tail -40 build/fuzz-picture.log; exit 1; }
echo "All tests passed."
