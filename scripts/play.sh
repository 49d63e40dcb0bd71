#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game,
# e.g. scripts/play.sh --fullscreen, or scripts/play.sh ~/Pictures/beach.jpg
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" play
cmake --preset release -S "$root" >/dev/null
cmake --build "$root/build/release" --target tessellary
exec "$root/build/release/tessellary" "$@"
