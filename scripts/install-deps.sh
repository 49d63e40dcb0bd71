#!/usr/bin/env bash
# Installs the Debian packages the game needs (only those that are missing), with sudo when not
# root. Usage: install-deps.sh [build|play|test|web]; "play" adds what playing on a desktop uses
# (play.txt: the gallery's file chooser), "test" adds what the test suite needs, "web" is only the
# browser build's toolchain. With --list after it, prints the packages the set names and installs
# nothing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
lists=("$here/packages/build.txt")
if [[ "${1:-build}" == "web" ]]; then lists=("$here/packages/web.txt"); fi
if [[ "${1:-build}" == "play" ]]; then lists+=("$here/packages/play.txt"); fi
if [[ "${1:-build}" == "test" ]]; then
  for f in "$here"/packages/*.txt; do
    case "$(basename "$f")" in build.txt | play.txt) ;; *) lists+=("$f") ;; esac
  done
fi
mapfile -t wanted < <(sed -e 's/#.*//' "${lists[@]}" | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)
if [[ "${2:-}" == "--list" ]]; then printf '%s\n' "${wanted[@]}"; exit 0; fi
missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if ((${#missing[@]} == 0)); then exit 0; fi
echo "Installing: ${missing[*]}"
sudo=""
if [[ "$(id -u)" != 0 ]]; then sudo="sudo"; fi
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
