#!/bin/sh
# The save file's faults that are not broken content, on the real executable:
# - a save the player may not read is left where it is, as it is, and the game runs on without
#   writing over it (run as an unprivileged user: root reads any file);
# - a save file that is a link is written through it: the link stays, its target is the save;
# - a lock that cannot be taken (a folder by its name) stops the game with the reason, as a
#   running copy does, before it reads or writes anything.
# usage: save_file_faults.sh GAME WORK_DIR
set -u
game="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"
fail() { echo "$*"; exit 1; }
run() { "$game" --headless --frames 5 --data-dir "$@"; }

# A save the player may not read.
denied="$work/denied"
mkdir -p "$denied"
run "$denied" >/dev/null 2>&1 || fail "the first start failed"
[ -s "$denied/data.dat" ] || fail "the first start wrote no save"
before=$(sha256sum < "$denied/data.dat")
chmod 000 "$denied/data.dat"
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || { echo "setpriv is missing: cannot run as another user"; exit 77; }
  chown -R nobody "$denied"
  as_player="setpriv --reuid=nobody --regid=nogroup --clear-groups --"
else
  as_player=""
fi
err=$(HOME="$denied" $as_player "$game" --headless --frames 30 --data-dir "$denied" 2>&1 >/dev/null)
status=$?
chmod 600 "$denied/data.dat"
[ $status -eq 0 ] || fail "the game stopped with $status: $err"
echo "$err" | grep -q "Permission denied" || fail "the reason was not given: $err"
[ "$(sha256sum < "$denied/data.dat")" = "$before" ] || fail "the save was written over"
ls "$denied" | grep -q "unreadable\|\.tmp" && fail "the save was moved or copied: $(ls "$denied")"

# A save file that is a link, first to nothing yet, then to the save the first run made.
linked="$work/linked"
mkdir -p "$linked/elsewhere"
ln -s elsewhere/puzzles.dat "$linked/data.dat"
for start in first second; do
  run "$linked" >/dev/null 2>&1 || fail "the $start start failed"
  [ -L "$linked/data.dat" ] || fail "the link was replaced by a file at the $start start"
  [ -f "$linked/elsewhere/puzzles.dat" ] && [ -s "$linked/elsewhere/puzzles.dat" ] ||
    fail "the link's target was not written at the $start start"
done
ls "$linked" "$linked/elsewhere" | grep -q "\.tmp\|unreadable" && fail "files were left: $(ls -R "$linked")"

# A lock that cannot be taken.
locked="$work/locked"
mkdir -p "$locked/data.dat.lock"
err=$(LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 run "$locked" 2>&1 >/dev/null)
status=$?
[ $status -eq 4 ] || fail "the game ran with a lock it could not take (status $status): $err"
echo "$err" | grep -q "data.dat.lock: Is a directory" || fail "the reason was not given: $err"
[ -e "$locked/data.dat" ] && fail "the game wrote a save without its lock"
echo "an unreadable save left alone, a linked save written through, an untakeable lock refused"
