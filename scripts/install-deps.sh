#!/usr/bin/env bash
# Installs the Debian packages the game needs (only those that are missing), with sudo when not
# root. Usage: install-deps.sh [build|test|web]; "test" adds what the test suite needs, "web" is
# only the browser build's toolchain.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
lists=("$here/packages/build.txt")
if [[ "${1:-build}" == "web" ]]; then lists=("$here/packages/web.txt"); fi
if [[ "${1:-build}" == "test" ]]; then
  for f in "$here"/packages/*.txt; do [[ "$f" == "$here/packages/build.txt" ]] || lists+=("$f"); done
fi
mapfile -t wanted < <(sed -e 's/#.*//' "${lists[@]}" | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)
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
