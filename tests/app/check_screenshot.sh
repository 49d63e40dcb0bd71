#!/usr/bin/env bash
# Runs the game for a number of frames and checks that it wrote a real screenshot.
# Usage: check_screenshot.sh EXPECTED_DRIVER OUT.png -- COMMAND...
set -euo pipefail
expected="$1"; out="$2"; shift 3
rm -f "$out"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
"$@" --screenshot "$out" 2>&1 | tee "$log"
grep -q "Video driver $expected" "$log" || { echo "expected the $expected video driver"; exit 1; }
[[ -s "$out" ]] || { echo "no screenshot at $out"; exit 1; }
head -c 8 "$out" | od -An -tx1 | grep -q "89 50 4e 47" || { echo "$out is not a PNG"; exit 1; }
