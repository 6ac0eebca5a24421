#!/usr/bin/env bash
# Makes the browser's site in build-web/site/: index.html, tarnzahl.js,
# tarnzahl.wasm and TARN.IMG, and for the install and play without the network
# manifest.webmanifest, icons/ and the service worker sw.js, for any static
# web server under any path, e.g.
#   python3 -m http.server -d build-web/site
# TARN.IMG and the title picture are made by the host tools of a native build
# (build-web/host), the game by Emscripten (build-web/wasm).
# Usage: scripts/build_web.sh [--out DIR]   (default build-web)
set -euo pipefail
# shellcheck source=SCRIPTDIR/common.sh
source "$(dirname "$0")/common.sh"
out=build-web
while [ $# -gt 0 ]; do
  case $1 in
    --out) out=$2; shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
jobs=$(build_jobs)

extra=(emscripten)
command -v npm >/dev/null || extra+=(npm)
scripts/setup.sh "${extra[@]}"
# Emscripten's own scripts run on node and find their modules (acorn and
# others) where Debian's node packages keep theirs, whichever node is first.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

host=$out/host
wasm=$out/wasm
site=$out/site
# Configured each time (a second): a target added meanwhile is then known.
cmake -S . -B "$host" -DCMAKE_BUILD_TYPE=Release -DTARN_SDL=OFF -DTARN_TESTS=OFF >/dev/null
cmake --build "$host" --target tarn_img make_title_picture make_icons -j"$jobs" >/dev/null
title=$(cd "$host" && pwd)/generated/title_picture_data.cpp
cmake --build "$host" --target tarn_game -j"$jobs" >/dev/null  # makes the title picture's source
[ -f "$title" ] || { echo "no title picture source at $title" >&2; exit 1; }

# Small before fast: the game waits on the player nearly all the time. The
# whole program optimised at link time, without exceptions and type
# information, which the game does not use.
size_flags="-Oz -flto -fno-exceptions -fno-rtti"
[ -f "$wasm/CMakeCache.txt" ] ||
  emcmake cmake -S . -B "$wasm" -DCMAKE_BUILD_TYPE=MinSizeRel -DTARN_TITLE_CPP="$title" "-DTARN_WERROR=$(werror_setting)" \
    "-DCMAKE_CXX_FLAGS_MINSIZEREL=$size_flags -DNDEBUG" "-DCMAKE_EXE_LINKER_FLAGS=$size_flags" >/dev/null 2>&1
cmake --build "$wasm" --target tarnzahl -j"$jobs" >/dev/null

# Emscripten leaves the glue's names long; terser shortens them (Module is
# the page's handle on the runtime, so its name stays), html-minifier-terser
# the page with its style and script. Both are pinned in
# platform/web/minify/package-lock.json.
minify=platform/web/minify
npm_ci $minify

rm -rf "$site"
mkdir -p "$site"
cp "$wasm/tarnzahl.wasm" "$host/TARN.IMG" "$site/"
node $minify/page.js platform/web/index.html "$site/index.html"
$minify/node_modules/.bin/terser "$wasm/tarnzahl.js" --toplevel --mangle reserved=[Module] --compress passes=2 \
  -o "$site/tarnzahl.js"
# What installs the site and keeps it for play without the network: the
# manifest with the game's icons, and last the service worker, which names
# every file of the site with its SHA-256.
cp platform/web/manifest.webmanifest "$site/"
"$host/make_icons" --web assets/symbols.txt "$site/icons"
build=$(node $minify/site_worker.js platform/web/service_worker.js "$site")
gz=0
for f in $(find "$site" -type f); do gz=$((gz + $(gzip -9c "$f" | wc -c))); done
echo "site in $site (build $build): $(du -sb "$site" | cut -f1) bytes, $gz bytes with gzip -9 file by file"
