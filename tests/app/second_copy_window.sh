#!/bin/sh
# Under an X server: a second copy of the game on a data folder that a running copy holds says so
# in a window of its own (an X server without zenity or core fonts cannot show SDL's box), and
# stops with status 3 once the player closes it with a key.
# usage: second_copy_window.sh GAME DATA_DIR   (with DISPLAY set, e.g. through xvfb-run)
set -u
game="$1"
data="$2"
rm -rf "$data"
mkdir -p "$data"
"$game" --headless --frames 100000 --data-dir "$data" >/dev/null 2>&1 &
first=$!
second=""
trap 'kill $first $second 2>/dev/null' EXIT
i=0
while [ ! -s "$data/data.dat" ]; do
  i=$((i + 1))
  [ $i -gt 300 ] && { echo "the first copy wrote no save"; exit 1; }
  sleep 0.1
done
# SDL's X11 and D-Bus libraries keep a few allocations that the leak checker can no longer name
# once SDL has unloaded them at its quit (a window without GL keeps nothing else loading them);
# the game's own memory is checked by every other run.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 \
  "$game" --data-dir "$data" >"$data/second.out" 2>&1 &
second=$!
window=""
i=0
while [ -z "$window" ]; do
  i=$((i + 1))
  [ $i -gt 300 ] && { echo "no window told of the running copy: $(cat "$data/second.out")"; exit 1; }
  if ! kill -0 $second 2>/dev/null; then
    wait $second
    status=$?
    second=""
    echo "the second copy ended (status $status) without a window: $(cat "$data/second.out")"
    exit 1
  fi
  window=$(xdotool search --onlyvisible --name '^Tessellary$' 2>/dev/null | head -1)
  sleep 0.1
done
# A key closes it; sent again while the copy runs, in case the first came before the window
# listened.
i=0
while kill -0 $second 2>/dev/null; do
  i=$((i + 1))
  [ $i -gt 100 ] && { echo "the window did not close on a key"; exit 1; }
  xdotool key --window "$window" Return 2>/dev/null
  sleep 0.3
done
wait $second
status=$?
second=""
[ $status -eq 3 ] || { echo "second copy exited with $status: $(cat "$data/second.out")"; exit 1; }
grep -q "already open" "$data/second.out" || { echo "no message: $(cat "$data/second.out")"; exit 1; }
echo "second copy told of the running one in a window and stopped"
