#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks that every file lands where a desktop looks
# for it, and runs the installed game headless from a prefix moved after installing: it must
# start on the assets installed beside it, never on the source tree it was built from.
# Usage: check_install.sh CMAKE BUILD_DIR
set -euo pipefail
cmake="$1"; build="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
unset TESSELLARY_ASSETS

"$cmake" --install "$build" --prefix "$work/installed" >/dev/null
# A moved prefix: the game finds its data relative to its executable, not where it was configured.
mv "$work/installed" "$work/moved"
prefix="$work/moved"

fail() { echo "FAIL: $*"; exit 1; }
for file in bin/tessellary share/tessellary/assets/localization/english.json \
    share/tessellary/assets/presets/preset_1.png share/tessellary/assets/presets/backdrop.png \
    share/applications/tessellary.desktop \
    share/icons/hicolor/256x256/apps/tessellary.png share/icons/hicolor/512x512/apps/tessellary.png; do
  [[ -s "$prefix/$file" ]] || fail "$file is not installed"
done
[[ -x "$prefix/bin/tessellary" ]] || fail "bin/tessellary is not executable"

entry="$prefix/share/applications/tessellary.desktop"
grep -qx "Exec=tessellary %f" "$entry" || fail "the desktop entry does not pass the file it opens"
grep -qx "Icon=tessellary" "$entry" || fail "the desktop entry names no icon"
grep -q "^MimeType=.*image/png;.*image/jpeg;" "$entry" || fail "the desktop entry offers no image types"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry"; fi
for size in 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/tessellary.png"
  # The PNG signature, then the IHDR chunk whose width and height are the icon's size.
  expected="$(printf '%08x%08x' "$size" "$size")"
  actual="$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')"
  [[ "$actual" == "$expected" ]] || fail "the ${size}px icon is $actual"
done

# This checks where the installed game finds its files; leaks are the other tests' concern, and
# the leak checker's own thread-stopping at exit can fail on a loaded machine.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$prefix/bin/tessellary" --version | grep -q "^Tessellary [0-9]" || fail "--version"

# A few frames headless, with a screenshot as proof that it drew.
"$prefix/bin/tessellary" --headless --frames 10 --data-dir "$work/data" \
  --screenshot "$work/frame.png" >"$work/run.log" 2>&1 || { cat "$work/run.log"; fail "the installed game did not run"; }
[[ -s "$work/frame.png" ]] || fail "the installed game wrote no screenshot"
if grep -q "^\[error\]" "$work/run.log"; then cat "$work/run.log"; fail "the installed game logged an error"; fi

# Its own copy of a text resource taken away, the installed game must miss it (and name the
# installed path) rather than quietly read the source tree's.
rm "$prefix/share/tessellary/assets/localization/english.json"
LANG=C LC_ALL=C LANGUAGE= "$prefix/bin/tessellary" --headless --frames 3 --data-dir "$work/data" \
  >"$work/missing.log" 2>&1 || true
grep -q "$prefix/share/tessellary/assets/localization/english.json" "$work/missing.log" ||
  { cat "$work/missing.log"; fail "the installed game did not look in its own assets first"; }
echo "installed and ran from $prefix"
