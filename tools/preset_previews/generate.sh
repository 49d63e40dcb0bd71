#!/bin/sh
# Remakes assets/presets/preview_1.png ... preview_6.png and backdrop.png from the presets, with a release build
# of the game's tree (BUILD_DIR, by default build/release).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="${BUILD_DIR:-$root/build/release}"
cmake --build "$build" --target preset_previews
"$build/tools/preset_previews/preset_previews" "$root/assets/presets"
