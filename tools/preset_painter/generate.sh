#!/bin/sh
# Builds the preset painter and repaints assets/presets/preset_1.png ... preset_6.png.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="${BUILD_DIR:-$root/build/presets}"
# The painter is configured on its own so the rest of the tree need not build.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target preset_painter
mkdir -p "$root/assets/presets"
"$build/preset_painter" "$root/assets/presets" "$@"
