#!/bin/sh
# A second copy of the game on a data folder that a running copy holds says so and stops with
# status 3, without touching the save; once the first copy has ended, the folder is free again.
# usage: second_copy.sh GAME DATA_DIR
set -u
game="$1"
data="$2"
rm -rf "$data"
mkdir -p "$data"
"$game" --headless --frames 100000 --data-dir "$data" >/dev/null 2>&1 &
first=$!
trap 'kill $first 2>/dev/null' EXIT
i=0
while [ ! -s "$data/data.dat" ]; do
  i=$((i + 1))
  [ $i -gt 300 ] && { echo "the first copy wrote no save"; exit 1; }
  sleep 0.1
done
before=$(sha256sum "$data/data.dat")
err=$(LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 "$game" --headless --frames 30 --data-dir "$data" 2>&1 >/dev/null)
status=$?
[ $status -eq 3 ] || { echo "second copy exited with $status: $err"; exit 1; }
echo "$err" | grep -q "already open" || { echo "no message: $err"; exit 1; }
[ "$(sha256sum "$data/data.dat")" = "$before" ] || { echo "the second copy changed the save"; exit 1; }
ls "$data" | grep -q "\.tmp" && { echo "a temporary file is left"; exit 1; }
kill $first
wait $first 2>/dev/null
"$game" --headless --frames 5 --data-dir "$data" >/dev/null 2>&1 || { echo "the folder stayed locked"; exit 1; }
echo "second copy refused, first copy's save untouched"
