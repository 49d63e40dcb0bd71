#!/bin/sh
# The package sets of scripts/install-deps.sh: "play" (what scripts/play.sh installs) holds the
# gallery's file chooser, "test" (the test suite's) does not.
# usage: check_play_packages.sh SOURCE_DIR
set -u
root="$1"
deps="$root/scripts/install-deps.sh"
grep -q 'install-deps.sh" play' "$root/scripts/play.sh" || { echo "play.sh does not install the play set"; exit 1; }
bash "$deps" play --list | grep -qx zenity || { echo "the play set lacks zenity"; exit 1; }
if bash "$deps" test --list | grep -qx zenity; then echo "the test set installs zenity"; exit 1; fi
echo "play installs zenity, test does not"
