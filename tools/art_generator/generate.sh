#!/bin/sh
# Builds the art generator and rewrites the generated assets under assets/pieces and assets/ui
# and the application icon under packaging/icons,
# then checks that the edge masks fit together. Pass a path to also write a review sheet:
#   tools/art_generator/generate.sh [/tmp/contact_sheet.png]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/build/art"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTESSELLARY_BUILD_TESTS=OFF -DTESSELLARY_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target art_generator
generator="$build/tools/art_generator/art_generator"
"$generator" --assets "$root/assets"
"$generator" --icon "$root/packaging/icons"
"$generator" --verify "$root/assets/pieces"
if [ $# -ge 1 ]; then
  "$generator" --contact-sheet "$root/assets" "$1"
fi
