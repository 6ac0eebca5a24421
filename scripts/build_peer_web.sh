#!/usr/bin/env bash
# Builds the peer of scripts/measure_web.sh: the puzzle collection's keen and
# mines for the browser, from its public source (a git directory whose history
# holds the collection's upstream commits, e.g. a clone of
# https://github.com/chrisboyle/sgtpuzzles), with Debian's Emscripten at the
# collection's own release settings, and their pages from its html/jspage.pl.
# Usage: scripts/build_peer_web.sh GIT_DIR [OUT]   (OUT default build-peer; the site in OUT/site)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || { echo "usage: scripts/build_peer_web.sh GIT_DIR [OUT]" >&2; exit 2; }
git_dir=$(cd "$1" && pwd)
out=${2:-$root/build-peer}
commit=790f5851
"$root/scripts/setup.sh" emscripten
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
rm -rf "$out/src" "$out/site"
mkdir -p "$out/src" "$out/site"
git --git-dir="$git_dir" archive "$commit" | tar -x -C "$out/src"
# Debian's Emscripten knows no MIN_NODE_VERSION (nor does the page need one).
sed -i '/MIN_NODE_VERSION/d' "$out/src/cmake/platforms/emscripten.cmake"
(cd "$out/src" && emcmake cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null &&
  cmake --build build --target keen mines -j4 >/dev/null)
(cd "$out/site" && perl "$out/src/html/jspage.pl" --jspath=./ /dev/null "$out/src/html/keen.html" "$out/src/html/mines.html")
cp "$out/src/build/keen.js" "$out/src/build/keen.wasm" "$out/src/build/mines.js" "$out/src/build/mines.wasm" "$out/site/"
echo "the peer's site in $out/site"
