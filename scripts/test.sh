#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test through CTest: unit and scene tests, command-line runs, the real window.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" test
cd "$root"
cmake --preset asan >/dev/null
cmake --build build/asan
ctest --preset asan
echo "All tests passed."
