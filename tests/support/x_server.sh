#!/usr/bin/env bash
# Runs a command under an X server of its own (Xvfb through xvfb-run, a 1280x720 screen, or the
# one $TESSELLARY_X_SCREEN names, e.g. 2340x1080x24).
# The server never resets: by default Xvfb resets each time its last client leaves, and a
# client that connects while it does (a game opening its window just after a helper such as
# xdotool, or its own message box, has left) fails to connect or loses its connection at once.
# Several may run at once, also from other build trees on the machine: a server's number is
# chosen and the server started under the lock file, which is let go once the command runs in
# it, so two starts never take one number. The lock is not inherited by the server or the
# command, so a server left behind by a killed run does not keep it.
# Usage: x_server.sh COMMAND [ARGUMENTS...]
set -euo pipefail
lock=/tmp/tessellary-xvfb.lock
ready="$(mktemp -u /tmp/tessellary-x-ready.XXXXXXXX)"
exec 9>>"$lock"
flock 9
# The command tells its process id, once in the server, through the file `ready`.
# shellcheck disable=SC2016  # expanded by the inner shell
xvfb-run -a -s "-screen 0 ${TESSELLARY_X_SCREEN:-1280x720x24} -noreset" sh -c 'echo $$ >"$0.tmp" && mv "$0.tmp" "$0" && exec "$@"' \
  "$ready" "$@" 9>&- &
run=$!
while [[ ! -e "$ready" ]] && kill -0 "$run" 2>/dev/null; do sleep 0.05; done
exec 9>&-
command_pid="$(cat "$ready" 2>/dev/null || true)"
rm -f "$ready"
# A signal goes to the command, which ends its own way; xvfb-run then ends the server.
trap '[[ -n "$command_pid" ]] && kill -TERM "$command_pid" 2>/dev/null || true' TERM INT HUP
# A signal stops the wait: wait again until the command has ended.
while true; do
  status=0
  wait "$run" || status=$?
  kill -0 "$run" 2>/dev/null || exit "$status"
done
