#!/usr/bin/env bash
# Builds one fuzz target with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer,
# and fuzzes it for SECONDS (default 60), seeded with real files:
#   reader   the save-file stream reader, seeded with real save files
#   picture  the picture loader (every format it reads, through SDL_image, libspng and
#            libjpeg-turbo), seeded with small pictures of each format
# Usage: tests/fuzz/run.sh [SECONDS] [TARGET]; BUILD_DIR overrides the output folder (build/fuzz).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
seconds="${1:-60}"
target="${2:-reader}"
out="${BUILD_DIR:-$root/build/fuzz}"
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer "-fsanitize=fuzzer,address,undefined"
  -fno-sanitize-recover=all -I"$root/src")
extra=()
case "$target" in
  reader)
    sources=(
      "$root/src/platform/serialization/document.cpp"
      "$root/src/platform/serialization/reader.cpp"
      "$root/src/platform/serialization/writer.cpp"
      "$root/src/platform/errors/contract.cpp"
    )
    seeds=("$root"/tests/utilities/data/golden/*.dat)
    # Crashes land in $out as crash-*; the run fails on the first one.
    extra=(-max_len=65536 -rss_limit_mb=2048)
    ;;
  picture)
    sources=("$root"/src/platform/image/{picture_loader,image_header,gif_layout,image_transform,jpeg_decoder,png_decoder,box_shrink,sdl_surface}.cpp
      "$root/src/platform/errors/contract.cpp")
    seeds=("$root"/tests/fuzz/pictures/*)
    read -r -a libs <<<"$(pkg-config --cflags --libs sdl2 SDL2_image spng libjpeg)"
    flags+=("${libs[@]}")
    # The loader's bounds in the target allow about 40 MB a decode: one allocation of more is a
    # decoder that sized its buffer from something the header check did not see.
    extra=(-max_len=16384 -rss_limit_mb=1024 -malloc_limit_mb=128)
    ;;
  *)
    echo "unknown target: $target (reader or picture)" >&2
    exit 2
    ;;
esac
mkdir -p "$out/$target"
clang++ "${flags[@]}" "${sources[@]}" "$root/tests/fuzz/${target}_fuzz.cpp" -o "$out/${target}_fuzz"
corpus="$out/$target/corpus"
mkdir -p "$corpus"
cp -n "${seeds[@]}" "$corpus/" 2>/dev/null || true
cd "$out/$target"
# Crashes land in $out/$target as crash-*, oom-* or timeout-*; the run fails on the first one.
SDL_VIDEODRIVER=offscreen "../${target}_fuzz" -max_total_time="$seconds" -timeout=10 "${extra[@]}" \
  -print_final_stats=1 corpus
