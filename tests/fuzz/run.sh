#!/usr/bin/env bash
# Builds the stream reader alone with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and fuzzes it for SECONDS (default 60), seeded with real save files.
# Usage: tests/fuzz/run.sh [SECONDS]; BUILD_DIR overrides the output folder (build/fuzz).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
seconds="${1:-60}"
out="${BUILD_DIR:-$root/build/fuzz}"
mkdir -p "$out/corpus"
sources=(
  "$root/src/platform/serialization/document.cpp"
  "$root/src/platform/serialization/reader.cpp"
  "$root/src/platform/serialization/writer.cpp"
  "$root/src/platform/core/contract.cpp"
  "$root/tests/fuzz/reader_fuzz.cpp"
)
clang++ -std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined \
  -fno-sanitize-recover=all -I"$root/src" "${sources[@]}" -o "$out/reader_fuzz"
cp -n "$root"/tests/utilities/data/golden/*.dat "$out/corpus/" 2>/dev/null || true
cd "$out"
# Crashes land in $out as crash-*; the run fails on the first one.
./reader_fuzz -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 corpus
