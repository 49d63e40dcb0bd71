#!/usr/bin/env bash
# Builds Tessellary for the browser (WebAssembly) into build/web/: index.html, the .js and .wasm,
# and the packed assets, for a page with shared memory, and in sliced/ the same game built without
# threads for a page without it; a web app manifest and a service worker that keeps it playable
# offline; beside each file the server compresses, its .gz (and .br) copy. Usage: web.sh [--serve [PORT]]
#
# The toolchain and libraries come from Debian only. Emscripten comes from its Debian package;
# SDL2 and the libraries the game links are built from Debian's source packages with emcmake into
# ~/.cache/tessellary-web (or $TESSELLARY_WEB_CACHE), once: a second build compiles only the game.
# With --serve the folder is then served on 127.0.0.1 with the headers that give the page shared
# memory (so the game's worker threads run as threads), and the address is printed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${TESSELLARY_WEB_CACHE:-$HOME/.cache/tessellary-web}"
jobs="${TESSELLARY_WEB_JOBS:-$(nproc)}"  # build jobs; a shared machine asks for fewer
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
# SDL_image decodes with its built-in stb_image and SDL_mixer Ogg Vorbis with stb_vorbis; the
# game's own decoders on worker threads use libspng and libjpeg-turbo.
sources=(libsdl2 zlib freetype libsdl2-image libsdl2-ttf libsdl2-mixer libspng libjpeg-turbo)
mkdir -p "$cache/downloads" "$cache/src"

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

# Two library sets: objects for a page with shared memory must all be built with -pthread, and
# objects built so cannot link into a page without it. Each set has its own prefix and stamps.
set_variant() {  # set_variant threads|sliced
  variant="$1"
  if [[ "$variant" == threads ]]; then
    prefix="$cache/prefix"
    builds="$cache/build"
    export CFLAGS="-O2 -pthread" CXXFLAGS="-O2 -pthread" LDFLAGS="-pthread"
    sdl_threads=ON
  else
    prefix="$cache/sliced/prefix"
    builds="$cache/sliced/build"
    export CFLAGS="-O2" CXXFLAGS="-O2" LDFLAGS=""
    sdl_threads=OFF
  fi
  mkdir -p "$prefix" "$builds"
  common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
    -DCMAKE_POLICY_DEFAULT_CMP0077=NEW)
}

build_lib() {  # build_lib PKG cmake-options...
  local pkg="$1"; shift
  local src stamp
  src="$(unpack "$pkg")"
  stamp="$builds/$(basename "$src").done"
  [[ -f "$stamp" ]] && return 0
  echo "== building $(basename "$src") for the web ($variant)"
  rm -rf "$builds/$pkg"
  emcmake cmake -S "$src" -B "$builds/$pkg" "${common[@]}" "$@" >"$builds/$pkg.log" 2>&1 ||
    { tail -30 "$builds/$pkg.log"; exit 1; }
  cmake --build "$builds/$pkg" -j "$jobs" >>"$builds/$pkg.log" 2>&1 ||
    { tail -30 "$builds/$pkg.log"; exit 1; }
  cmake --install "$builds/$pkg" >>"$builds/$pkg.log" 2>&1
  rm -rf "$builds/$pkg"
  touch "$stamp"
}

build_zlib() {  # zlib's CMake wants Windows files the Debian source leaves out: build it directly
  local src stamp
  src="$(unpack zlib)"
  stamp="$builds/$(basename "$src").done"
  [[ -f "$stamp" ]] && return 0
  echo "== building $(basename "$src") for the web ($variant)"
  rm -rf "$builds/zlib"
  mkdir -p "$builds/zlib" "$prefix/lib" "$prefix/include"
  local objects=()
  for file in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast \
    inflate inftrees trees uncompr zutil; do
    emcc $CFLAGS -DHAVE_UNISTD_H -c "$src/$file.c" -o "$builds/zlib/$file.o" &
    objects+=("$builds/zlib/$file.o")
  done
  wait
  emar rcs "$prefix/lib/libz.a" "${objects[@]}"
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
  rm -rf "$builds/zlib"
  touch "$stamp"
}

build_spng() {  # one source file; its CMake insists on a shared library
  local src stamp
  src="$(unpack libspng)"
  stamp="$builds/$(basename "$src").done"
  [[ -f "$stamp" ]] && return 0
  echo "== building $(basename "$src") for the web ($variant)"
  mkdir -p "$builds/libspng"
  emcc $CFLAGS -DSPNG_STATIC -I"$prefix/include" -c "$src/spng/spng.c" -o "$builds/libspng/spng.o"
  emar rcs "$prefix/lib/libspng_static.a" "$builds/libspng/spng.o"
  cp "$src/spng/spng.h" "$prefix/include/"
  rm -rf "$builds/libspng"
  touch "$stamp"
}

build_libraries() {  # build_libraries threads|sliced
  set_variant "$1"
  build_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS="$sdl_threads"
  build_zlib
  build_lib freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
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
  build_spng
  # CMake cannot read type sizes off a WebAssembly test program; wasm32 has 4-byte size_t and long.
  build_lib libjpeg-turbo -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DWITH_JAVA=OFF -DCMAKE_INSTALL_LIBDIR="$prefix/lib" -DHAVE_SIZE_T=TRUE -DSIZE_T=4 \
    -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4
}

build_libraries threads
build_libraries sliced

# --- The game ------------------------------------------------------------------------------------
# What the page packs (tessellary.data) is what the menu needs: the assets but for the preset
# pictures, the sounds and the music, and the Latin faces. The rest streams in after the first frame, as
# files of their own (web/loading.js); the CJK faces too stay files of their own.
pack="$root/build/web-pack"
rest="$root/build/web-rest"
rm -rf "$pack" "$rest"
mkdir -p "$pack/fonts" "$rest/assets/presets" "$rest/assets/music" "$rest/assets/sounds"
cp -r "$root/assets" "$pack/assets"
# The preset pictures are most of the download: the page has them at 1350x900 instead of
# 1800x1200 (still sharper than a phone's board shows them), and as JPEG at quality 92 without
# chroma subsampling, a third of the PNG's bytes with no loss to see on a phone. They keep their
# names: the game's image loader tells the format from the bytes. Made once per picture into the
# cache.
mkdir -p "$cache/presets"
for picture in "$root"/assets/presets/*.png; do
  # The desktop's ready backdrop: the page makes its own from its smaller first picture below.
  [[ "$(basename "$picture")" == backdrop.png ]] && continue
  small="$cache/presets/$(sha256sum "$picture" | cut -c1-16)-1350-q92.jpg"
  [[ -f "$small" ]] ||
    convert "$picture" -resize '1350x900>' -strip -sampling-factor 4:4:4 -quality 92 "$small"
  cp "$small" "$rest/assets/presets/$(basename "$picture")"
done
rm -rf "$pack/assets/presets" "$pack/assets/music" "$pack/assets/sounds"
cp "$root"/assets/music/* "$rest/assets/music/"
# The sounds are of no use before a first touch (browsers keep sound off until then); decoding
# them and opening the audio device waits too.
cp "$root"/assets/sounds/* "$rest/assets/sounds/"
# The menu's art: the first preset at half the page's size, as the menu draws it, instead of the
# whole picture; and the table's felt, an opaque gradient, as JPEG (447 KB of PNG to 28 KB).
mkdir -p "$pack/assets/presets"
convert "$rest/assets/presets/preset_1.png" -resize 50% -strip -sampling-factor 4:4:4 -quality 92 \
  "jpeg:$pack/assets/presets/backdrop.png"
convert "$root/assets/ui/table_background.png" -strip -sampling-factor 4:4:4 -quality 90 \
  "jpeg:$pack/assets/ui/table_background.png"
for weight in Regular Medium Bold; do
  cp "/usr/share/fonts/truetype/quicksand/Quicksand-$weight.ttf" "$pack/fonts/"
done
# CJK text draws from small faces holding only the characters of the game's own texts (those of
# the language the region's face draws, and printable ASCII), one per region the game draws:
# Japanese, Korean and simplified Chinese, the collection's faces 0, 1 and 2. The whole
# collection is fetched only when a title needs a character outside them.
cjk=/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
mkdir -p "$rest/fonts"
for region in jp:0:japanese kr:1:korean sc:2:chinese; do
  IFS=: read -r name face language <<<"$region"
  python3 - "$root/assets/localization/$language.json" >"$rest/texts.txt" <<'PY'
import json, sys
chars = {chr(c) for c in range(0x20, 0x7F)}
def walk(value):
    if isinstance(value, str):
        chars.update(value)
    elif isinstance(value, dict):
        for item in value.values():
            walk(item)
    elif isinstance(value, list):
        for item in value:
            walk(item)
with open(sys.argv[1], encoding="utf-8") as table:
    walk(json.load(table))
chars.discard("\n")
print("".join(sorted(chars)))
PY
  hb-subset --font-file="$cjk" --face-index="$face" --text-file="$rest/texts.txt" \
    --output-file="$rest/fonts/NotoSansCJK$name-texts.otf"
done
rm "$rest/texts.txt"
pack_hash="$(cd "$pack" && find . -type f | sort | xargs sha256sum | sha256sum | cut -c1-16)"

build_game() {  # build_game threads|sliced FOLDER: the game for one library set, into FOLDER
  set_variant "$1"
  local obj="$2" threads=ON preset=web
  [[ "$variant" == threads ]] || { threads=OFF; preset=web-sliced; }
  # nlohmann-json is header-only: the Debian package's headers serve the web build as they are.
  [[ -d "$prefix/include/nlohmann" ]] || cp -r /usr/include/nlohmann "$prefix/include/"
  # A build folder configured against another library cache keeps that cache's library paths.
  if [[ "$(cat "$obj/library-cache" 2>/dev/null)" != "$prefix" ]]; then rm -rf "$obj"; fi
  mkdir -p "$obj"
  # The preset (warnings are errors, as in the desktop's dev build), with this run's folders.
  (cd "$root" && emcmake cmake --preset "$preset" -S "$root" -B "$obj" \
    -DTESSELLARY_WEB_PREFIX="$prefix" -DTESSELLARY_WEB_THREADS="$threads" \
    -DTESSELLARY_WEB_ASSETS="$pack/assets" -DTESSELLARY_WEB_FONTS="$pack/fonts" >/dev/null)
  echo "$prefix" >"$obj/library-cache"
  # The packed files are read at link time: other files, another link.
  if [[ "$(cat "$obj/pack-hash" 2>/dev/null)" != "$pack_hash" ]]; then rm -f "$obj/tessellary.js"; fi
  cmake --build "$obj" -j "$jobs"
  echo "$pack_hash" >"$obj/pack-hash"
}

# The page with shared memory runs the game's work on worker threads; a page without it (served
# without cross-origin isolation) loads the sliced build from sliced/, which runs that work in
# slices of the main loop. index.html picks one.
build_game threads "$root/build/web-obj"
build_game sliced "$root/build/web-obj-sliced"

out="$root/build/web"
rm -rf "$out"
mkdir -p "$out/fonts" "$out/sliced" "$out/icons"
cp "$root/build/web-obj"/tessellary.{js,wasm,data,worker.js} "$out/"
cp "$root/build/web-obj-sliced"/tessellary.{js,wasm,data} "$out/sliced/"
cp "$root/web/index.html" "$root/web/taps.js" "$root/web/keyboard.js" "$root/web/reader.js" \
  "$root/web/manifest.webmanifest" "$out/"
cp -r "$rest"/. "$out/"
cp "$cjk" "$out/fonts/"
# The installed app's icons, from the app icon.
cp "$root/packaging/icons/tessellary_512.png" "$out/icons/tessellary-512.png"
convert "$root/packaging/icons/tessellary_512.png" -resize 192x192 -strip "$out/icons/tessellary-192.png"

# The loading screen learns the files and sizes of the first download and what streams in after
# it; the service worker precaches all of it, the build the page runs under a hash of its files'
# contents.
python3 - "$out" "$root/web/service-worker.js" "$root/web/loading.js" <<'PY'
import hashlib, json, os, sys
out, worker_template, loading_template = sys.argv[1:4]
size = lambda name: os.path.getsize(os.path.join(out, name))
# The sound effects first, then the presets' small copies, then the first picture and the music,
# then the other pictures.
rest = (sorted("assets/sounds/" + name for name in os.listdir(os.path.join(out, "assets/sounds")))
        + [f"assets/presets/preview_{n}.png" for n in range(1, 7)] + ["assets/presets/preset_1.png"]
        + sorted("assets/music/" + name for name in os.listdir(os.path.join(out, "assets/music")))
        + [f"assets/presets/preset_{n}.png" for n in range(2, 7)])
texts_faces = {region: f"fonts/NotoSansCJK{region}-texts.otf" for region in ("jp", "kr", "sc")}
loading = {
    "first": {"threads": {name: size(name) for name in ("tessellary.wasm", "tessellary.data")},
              "sliced": {name: size(name) for name in ("sliced/tessellary.wasm",
                                                       "sliced/tessellary.data")}},
    "textsFaces": {region: {"path": path, "size": size(path)} for region, path in texts_faces.items()},
    "cjkFace": "fonts/NotoSansCJK-Regular.ttc",
    "rest": rest,
}
with open(os.path.join(out, "loading.js"), "w") as target:
    target.write(open(loading_template).read().replace("@LOADING_FILES@", json.dumps(loading)))
common = ["./", "index.html", "loading.js", "taps.js", "keyboard.js", "reader.js", "manifest.webmanifest",
          "icons/tessellary-192.png", "icons/tessellary-512.png"]
common += sorted(texts_faces.values()) + rest
files = {"common": common,
         "threads": ["tessellary.js", "tessellary.wasm", "tessellary.data", "tessellary.worker.js"],
         "sliced": ["sliced/tessellary.js", "sliced/tessellary.wasm", "sliced/tessellary.data"]}
digest = hashlib.sha256()
for name in [f for group in files.values() for f in group if f != "./"]:
    digest.update(name.encode() + b"\0")
    with open(os.path.join(out, name), "rb") as source:
        digest.update(hashlib.sha256(source.read()).digest())
text = open(worker_template).read().replace("@VERSION@", digest.hexdigest()[:16])
text = text.replace("@FILES@", json.dumps(files))
with open(os.path.join(out, "service-worker.js"), "w") as target:
    target.write(text)
PY

# Compressed copies for the server to send (web/serve.py; any server that sends NAME.gz or
# NAME.br for NAME): gzip always, Brotli when the machine has it. Made once per content into the
# cache, as the CJK face and an unchanged build need not be packed again.
mkdir -p "$cache/compressed"
compress() {  # compress FILE: writes FILE.gz (and FILE.br)
  local file="$1" key scratch
  key="$cache/compressed/$(sha256sum "$file" | cut -c1-32)"
  scratch="$key.$BASHPID.tmp"  # two files of one content (the builds share their data) may pack at once
  [[ -f "$key.gz" ]] || { gzip -9 -n -c "$file" >"$scratch" && mv -f "$scratch" "$key.gz"; }
  cp "$key.gz" "$file.gz"
  if command -v brotli >/dev/null; then
    # The densest setting for the code; one much faster for the large files (the CJK face took
    # minutes at the densest).
    local quality=11
    (($(stat -c %s "$file") < 4000000)) || quality=9
    [[ -f "$key.br" ]] || { brotli -q "$quality" -c "$file" >"$scratch" && mv -f "$scratch" "$key.br"; }
    cp "$key.br" "$file.br"
  fi
}
while IFS= read -r -d '' file; do
  compress "$file" &
  (($(jobs -r | wc -l) < 6)) || wait -n
done < <(find "$out" -type f \( -name '*.js' -o -name '*.wasm' -o -name '*.data' -o -name '*.html' \
  -o -name '*.webmanifest' -o -name '*.ttc' -o -name '*.otf' \) -print0)
wait

# What comes before the first frame (the page, its scripts, the code and the packed files), and
# what streams in after it.
first=$(( $(cat "$out"/tessellary.{js,wasm,data,worker.js} "$out"/{index.html,loading.js,taps.js,keyboard.js,reader.js} | wc -c) ))
sliced=$(( $(cat "$out"/sliced/tessellary.{js,wasm,data} "$out"/{index.html,loading.js,taps.js,keyboard.js,reader.js} | wc -c) ))
streamed=$(( $(cat "$out"/assets/presets/* "$out"/assets/music/* "$out"/assets/sounds/* | wc -c) ))
echo "Built $out: $((first / 1024)) KiB before the first frame ($((sliced / 1024)) KiB for the" \
  "sliced build), $((streamed / 1024)) KiB streamed in after it, without the CJK faces"

if ((serve)); then
  exec python3 "$root/web/serve.py" "$out" "$port"
fi
