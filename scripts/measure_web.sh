#!/usr/bin/env bash
# The web edition's figures for the README, in one run: the site's size
# compressed, and in headless Chromium (tests/web/measure_web.js) the first
# picture on a first and on a returning visit, a click's latency, the
# processor use with a task running and the memory; side by side with the
# puzzle collection's keen and mines when their built site is given. About two
# minutes with the peer, one without.
# Usage: scripts/measure_web.sh [--peer DIR]
#   --peer DIR  the peer's built site, keen.html, keen.js, keen.wasm and the
#               same of mines (scripts/build_peer_web.sh makes one); also
#               taken from $TARN_PEER_SITE. Without it: our figures alone.
set -euo pipefail
# shellcheck source=SCRIPTDIR/common.sh
source "$(dirname "$0")/common.sh"
peer=${TARN_PEER_SITE:-}
while [ $# -gt 0 ]; do
  case $1 in
    --peer) peer=$2; shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
if [ -n "$peer" ]; then
  for f in keen.html keen.js keen.wasm mines.html mines.js mines.wasm; do
    [ -f "$peer/$f" ] || { echo "the peer's site $peer has no $f" >&2; exit 2; }
  done
  peer=$(cd "$peer" && pwd)
fi
scripts/setup.sh chromium python3
scripts/build_web.sh >/dev/null
npm_ci tests/web

site=build-web/site
# Bytes and bytes with gzip -9 (and brotli, where there is one) of the files named, one line each and in all.
sizes() {
  local folder=$1 total=0 total_gz=0 f gz br
  shift
  for f in "$@"; do
    gz=$(gzip -9c "$folder/$f" | wc -c)
    br=""
    command -v brotli >/dev/null && br=", $(brotli -c -q 11 "$folder/$f" | wc -c)"
    total=$((total + $(stat -c %s "$folder/$f")))
    total_gz=$((total_gz + gz))
    echo "    $f: $(stat -c %s "$folder/$f"), $gz$br"
  done
  echo "    in all: $total, $total_gz with gzip -9"
}
echo "the sites, file by file: bytes, with gzip -9, with brotli when there is one"
echo "  Tarnzahl, the game:"
sizes "$site" index.html tarnzahl.js tarnzahl.wasm TARN.IMG
echo "  Tarnzahl, its install and play without the network:"
sizes "$site" manifest.webmanifest sw.js $(cd "$site" && ls icons/*)
if [ -n "$peer" ]; then
  for game in keen mines; do
    echo "  $game:"
    sizes "$peer" $game.html $game.js $game.wasm
  done
else
  echo "  (no peer given: scripts/measure_web.sh --peer DIR measures the puzzle collection's keen and mines beside it)"
fi

# Both sites from one server, each in a folder of its own.
www=$(mktemp -d)
trap '[ -n "$web_server_pid" ] && kill "$web_server_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$www"' EXIT
ln -s "$root/$site" "$www/tarnzahl"
[ -n "$peer" ] && ln -s "$peer" "$www/peer"
web_server "$www" tarnzahl/ /dev/null
node tests/web/measure_web.js "${web_url}tarnzahl/" ${peer:+"${web_url}peer/"}
