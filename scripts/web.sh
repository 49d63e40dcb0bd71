#!/usr/bin/env bash
# Builds Tessellary for the browser (WebAssembly) into build/web/: index.html, the .js and .wasm,
# and the packed assets. Usage: web.sh [--serve [PORT]]
#
# The toolchain and libraries come from Debian only. Emscripten comes from its Debian package;
# SDL2 and the libraries the game links are built from Debian's source packages with emcmake into
# ~/.cache/tessellary-web (or $TESSELLARY_WEB_CACHE), once: a second build compiles only the game.
# With --serve the folder is then served on 127.0.0.1 with the headers that give the page shared
# memory (so the game's worker threads run as threads), and the address is printed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${TESSELLARY_WEB_CACHE:-$HOME/.cache/tessellary-web}"
jobs="$(nproc)"
serve=0
port=8765
if [[ "${1:-}" == "--serve" ]]; then
  serve=1
  port="${2:-$port}"
fi

sudo=""
if [[ "$(id -u)" != 0 ]]; then sudo="sudo"; fi

# --- The toolchain ------------------------------------------------------------------------------
"$root/scripts/install-deps.sh" web

# --- The libraries, from Debian's source packages ----------------------------------------------
# Source package, and the configure options that leave out everything the game does not use:
# pictures are decoded by stb_image inside SDL_image, Ogg Vorbis by stb_vorbis inside SDL_mixer.
sources=(libsdl2 zlib freetype libsdl2-image libsdl2-ttf libsdl2-mixer libspng)
mkdir -p "$cache/downloads" "$cache/src" "$cache/build"
prefix="$cache/prefix"

missing_downloads=()
for pkg in "${sources[@]}"; do
  compgen -G "$cache/downloads/${pkg}_*.orig.tar.*" >/dev/null || missing_downloads+=("$pkg")
done
if ((${#missing_downloads[@]} > 0)); then
  # A deb-src entry made from the machine's own entry, so no host name lives in this repo; it is
  # removed again, and a full update restores every package list.
  list=/etc/apt/sources.list.d/tessellary-web-src.sources
  trap '$sudo rm -f "$list"; $sudo apt-get update -qq || true' EXIT
  sed -e 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$list" >/dev/null
  $sudo apt-get update -qq
  # The release itself, not its security suite, whose mirror may lack the source of a fix.
  (cd "$cache/downloads" && apt-get source --download-only -t bookworm "${missing_downloads[@]}")
  $sudo rm -f "$list"
  $sudo apt-get update -qq
  trap - EXIT
fi

unpack() {  # unpack PKG -> prints the source folder
  local pkg="$1" tarball dir
  tarball="$(compgen -G "$cache/downloads/${pkg}_*.orig.tar.*" | head -n1)"
  dir="$cache/src/$(basename "$tarball" | sed -e 's/\.orig\.tar\..*//')"
  if [[ ! -d "$dir" ]]; then
    mkdir -p "$dir.tmp"
    tar -xf "$tarball" -C "$dir.tmp" --strip-components=1
    mv "$dir.tmp" "$dir"
  fi
  echo "$dir"
}

# Emscripten's JavaScript passes need Debian's node modules (acorn, terser), which a Node.js from
# elsewhere does not search by itself.
export NODE_PATH="/usr/share/nodejs:/usr/lib/nodejs${NODE_PATH:+:$NODE_PATH}"

# Objects for a page with shared memory must all be built with -pthread.
export CFLAGS="-O2 -pthread"
export CXXFLAGS="-O2 -pthread"
export LDFLAGS="-pthread"
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_POLICY_DEFAULT_CMP0077=NEW)

build_lib() {  # build_lib PKG cmake-options...
  local pkg="$1"; shift
  local src stamp
  src="$(unpack "$pkg")"
  stamp="$cache/build/$(basename "$src").done"
  [[ -f "$stamp" ]] && return 0
  echo "== building $(basename "$src") for the web"
  rm -rf "$cache/build/$pkg"
  emcmake cmake -S "$src" -B "$cache/build/$pkg" "${common[@]}" "$@" >"$cache/build/$pkg.log" 2>&1 ||
    { tail -30 "$cache/build/$pkg.log"; exit 1; }
  cmake --build "$cache/build/$pkg" -j "$jobs" >>"$cache/build/$pkg.log" 2>&1 ||
    { tail -30 "$cache/build/$pkg.log"; exit 1; }
  cmake --install "$cache/build/$pkg" >>"$cache/build/$pkg.log" 2>&1
  rm -rf "$cache/build/$pkg"
  touch "$stamp"
}

build_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON
build_lib zlib
build_lib freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build_lib libsdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF
build_lib libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
build_lib libsdl2-mixer -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_WAVPACK=OFF \
  -DSDL2MIXER_GME=OFF -DSDL2MIXER_CMD=OFF
build_lib libspng -DSPNG_SHARED=OFF -DSPNG_STATIC=ON -DBUILD_EXAMPLES=OFF

# --- The game ------------------------------------------------------------------------------------
emcmake cmake -S "$root" -B "$root/build/web-obj" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTESSELLARY_WEB=ON -DTESSELLARY_WEB_PREFIX="$prefix" -DTESSELLARY_BUILD_TESTS=OFF \
  -DTESSELLARY_BUILD_BENCHMARKS=OFF -DTESSELLARY_BUILD_TOOLS=OFF >/dev/null
cmake --build "$root/build/web-obj" -j "$jobs"
rm -rf "$root/build/web"
mkdir -p "$root/build/web"
cp "$root/build/web-obj/tessellary.js" "$root/build/web-obj/tessellary.wasm" \
  "$root/build/web-obj/tessellary.data" "$root/build/web/"
[[ -f "$root/build/web-obj/tessellary.worker.js" ]] && cp "$root/build/web-obj/tessellary.worker.js" "$root/build/web/"
cp "$root/web/index.html" "$root/build/web/"
[[ -d "$root/build/web-obj/fonts" ]] && cp -r "$root/build/web-obj/fonts" "$root/build/web/"
echo "Built $root/build/web ($(du -sh "$root/build/web" | cut -f1))"

if ((serve)); then
  exec python3 "$root/web/serve.py" "$root/build/web" "$port"
fi
