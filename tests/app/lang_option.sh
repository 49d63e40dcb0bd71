#!/bin/sh
# --lang chooses the texts over the device's language, and a language the game has no texts in
# stops the game with the list of those it has.
# usage: lang_option.sh GAME WORK_DIR
set -u
game="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"
LANG=C.UTF-8 LC_ALL=C.UTF-8 TESSELLARY_UI_MAP="$work/map.json" \
  "$game" --lang de --headless --frames 30 --data-dir "$work/data" >"$work/log" 2>&1 ||
  { echo "the run with --lang de failed:"; cat "$work/log"; exit 1; }
grep -qi '"Neues Puzzle"' "$work/map.json" || { echo "the menu is not in German"; exit 1; }
err=$("$game" --lang ru --headless --frames 5 --data-dir "$work/data" 2>&1 >/dev/null)
status=$?
[ $status -eq 2 ] || { echo "--lang ru exited with $status: $err"; exit 1; }
echo "$err" | grep -q 'no texts in "ru"' || { echo "no reason given: $err"; exit 1; }
echo "--lang de shows German texts; --lang ru is refused"
